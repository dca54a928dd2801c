#include "files/printfile.h"

#include "pdfpages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include <sys/stat.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t permissionsOf(const QString& path)
{
    struct stat info {};
    return ::stat(path.toStdString().c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Draws one line of text on a page of the printer, and with large also a picture of noise,
// which no compression makes smaller, so that the file runs to many times the pieces it is
// read back in; false when the printer cannot start.
bool drawLine(QPrinter& printer, bool large = false)
{
    QPainter g;
    if (!g.begin(&printer)) {
        return false;
    }
    g.drawText(100, 100, "Cell parameters:");
    if (large) {
        QImage noise(600, 600, QImage::Format_RGB32);
        std::uint32_t seed = 37;
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise.setPixel(x, y, seed >> 8);
            }
        }
        g.drawImage(QPointF(100, 200), noise);
    }
    g.end();
    return true;
}

// Prints one line of text, and with large a picture of noise (drawLine), to the PDF file at path
// through printWhole; damage, when given, then changes the bytes in the file the printer wrote,
// as writes that failed without a word would.
std::optional<std::string> printLine(const QString& path,
                                     const std::function<void(QByteArray&)>& damage = {},
                                     bool large = false)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const auto message = printWhole(printer, [&](QPrinter& chosen) {
        if (!drawLine(chosen, large)) {
            return PrintStatus::notStarted;
        }
        if (damage) {
            QByteArray pdf = readBytes(chosen.outputFileName());
            damage(pdf);
            writeBytes(chosen.outputFileName(), pdf);
        }
        return PrintStatus::printed;
    });
    EXPECT_EQ(printer.outputFileName(), path);
    return message;
}

// Where the cross-reference table begins.
qsizetype table(const QByteArray& pdf)
{
    return pdf.lastIndexOf("\nxref\n") + 1;
}

}  // namespace

// Qt's PDF writer reports no failed write: the file is read back, and one that lost bytes
// anywhere is reported and never takes the place of the file that was there.
TEST(PrintWhole, KeepsTheOlderFileWhereThePrintedOneLostBytes)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.pdf");
    writeBytes(target, "an older print");
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    const Case cases[] = {
        {"nothing written", [](QByteArray& pdf) { pdf.clear(); }},
        {"its last bytes lost", [](QByteArray& pdf) { pdf.chop(3); }},
        {"cut inside its table", [](QByteArray& pdf) { pdf.truncate(table(pdf) + 40); }},
        // Every object in place, but the table's own place moved.
        {"bytes lost before its table",
         [](QByteArray& pdf) { pdf.remove(table(pdf) - 8, 4); }},
        {"bytes lost in the middle", [](QByteArray& pdf) { pdf.remove(pdf.size() / 2, 512); }},
        {"an entry of its table lost",
         [](QByteArray& pdf) { pdf.remove(table(pdf) + 30, 20); }},
    };
    // A small file, and one read back in many pieces.
    for (const bool large : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (large ? ", large" : ""));
            EXPECT_EQ(printLine(target, c.damage, large),
                      "'out.pdf' could not be printed: not all of it reached the disk. Nothing "
                      "was printed.");
            EXPECT_EQ(readBytes(target), "an older print");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"out.pdf"});
        }
    }
    const QString large = dir.filePath("large.pdf");
    EXPECT_EQ(printLine(large, {}, true), std::nullopt);
    EXPECT_GT(QFile(large).size(), 4 << 16);
}

// The file printed beside the target takes its place with the permissions the target had; a new
// file gets those of any new file, not those of a private temporary one.
TEST(PrintWhole, GivesThePrintedFileThePermissionsOfTheOlderOneOrOfANewFile)
{
    QTemporaryDir dir;
    const QString older = dir.filePath("older.pdf");
    writeBytes(older, "an older print");
    ASSERT_EQ(::chmod(older.toStdString().c_str(), 0604), 0);
    const QString fresh = dir.filePath("new.pdf");
    const mode_t mask = ::umask(027);
    EXPECT_EQ(printLine(older), std::nullopt);
    EXPECT_EQ(printLine(fresh), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(pdfPages(older), 1);
    EXPECT_EQ(pdfPages(fresh), 1);
    EXPECT_EQ(permissionsOf(older), 0604u);
    EXPECT_EQ(permissionsOf(fresh), 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"new.pdf", "older.pdf"}));
}

// A print that runs out of memory, saying so or letting std::bad_alloc through, is reported:
// to a file, the file it began is removed and the older one kept; to a printer, which has the
// pages drawn before, the message says so.
TEST(PrintWhole, ReportsAPrintThatRanOutOfMemory)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.pdf");
    writeBytes(target, "an older print");
    for (const bool thrown : {false, true}) {
        SCOPED_TRACE(thrown ? "thrown" : "returned");
        const auto ranOut = [thrown](QPrinter& chosen) {
            if (!drawLine(chosen)) {
                return PrintStatus::notStarted;
            }
            if (thrown) {
                throw std::bad_alloc();
            }
            return PrintStatus::outOfMemory;
        };
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        EXPECT_EQ(printWhole(printer, ranOut),
                  "'out.pdf' could not be printed: there was not enough memory for it. Nothing "
                  "was printed.");
        EXPECT_EQ(printer.outputFileName(), target);
        EXPECT_EQ(readBytes(target), "an older print");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});

        QPrinter system;
        ASSERT_TRUE(system.outputFileName().isEmpty());
        EXPECT_EQ(printWhole(system,
                             [thrown](QPrinter&) {
                                 if (thrown) {
                                     throw std::bad_alloc();
                                 }
                                 return PrintStatus::outOfMemory;
                             }),
                  "The print stopped: there was not enough memory for it. The pages drawn "
                  "before it stopped, if any, went to the printer.");
    }
}
