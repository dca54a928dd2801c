#include "files/textprint.h"

#include "files/listings.h"
#include "files/printsetup.h"
#include "fixture.h"
#include "pdfpages.h"
#include "scripteddialogs.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <optional>
#include <set>
#include <utility>

namespace {

QFont courier()
{
    QFont font("Courier", 12);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Prints rows through the dialog seam into a PDF in the font, Courier 12 unless given, and
// returns its page count; the printer has the given page layout, or its own when there is none.
int printRows(Model& m, const std::vector<std::string>& rows, const QString& pdf,
              const std::optional<QPageLayout>& layout = std::nullopt,
              const QFont& font = courier())
{
    RowList box;
    for (const auto& row : rows) {
        box.addRow(row);
    }
    ScriptedDialogs script;
    script.answerPageSetup(true).answerPrint([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (layout) {
            printer.setPageLayout(*layout);
        }
        return true;
    });
    QPrinter printer;
    EXPECT_TRUE(setUpPrinter(m, printer));
    EXPECT_EQ(printText(printer, font, m, box, noProgress()), PrintStatus::printed);
    return pdfPages(pdf);
}

struct Page {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    double margin;  // mm on every side
};

const Page pages[] = {
    {"Letter", QPageSize::Letter, QPageLayout::Portrait, 0},
    {"Legal", QPageSize::Legal, QPageLayout::Portrait, 10},
    {"A4", QPageSize::A4, QPageLayout::Portrait, 0},
    {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape, 0},
    {"A4 landscape", QPageSize::A4, QPageLayout::Landscape, 10},
    {"A5", QPageSize::A5, QPageLayout::Portrait, 0},
    {"A5 landscape", QPageSize::A5, QPageLayout::Landscape, 5},
    {"A6 with wide margins", QPageSize::A6, QPageLayout::Portrait, 20},
};

QPageLayout layoutOf(const Page& page)
{
    return QPageLayout(QPageSize(page.size), page.orientation,
                       QMarginsF(page.margin, page.margin, page.margin, page.margin),
                       QPageLayout::Millimeter);
}

// The words of a text, split at its blanks and line feeds.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blanks("[ \\t\\n]+");
    return text.split(blanks, Qt::SkipEmptyParts);
}

// Rows of a distance listing, each told apart by its number; the listing's blank rows print
// nothing a PDF keeps, so there are none.
std::vector<std::string> numberedRows(int count)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back("    C1     O" + std::to_string(i) + " (  " + std::to_string(i) +
                       "55501)  0.2500,  0.5000, -0.1250 is   1.4" + std::to_string(i % 10) +
                       "00 \u00C5");
    }
    return rows;
}

// The lines of all pages of a PDF file, in order.
QStringList printedLinesOf(const QString& pdf)
{
    QStringList printed;
    for (const QStringList& page : pdfPageTexts(pdf)) {
        printed += page;
    }
    return printed;
}

// The rows of a listing as they print: without the blanks at their ends.
std::vector<std::string> shownRows(std::vector<std::string> rows)
{
    for (auto& row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
    }
    return rows;
}

// The text block's width and a row's width in Courier 12, in points, on a PDF printer with the
// page layout.
std::pair<double, double> blockAndRowWidth(const QPageLayout& layout, const std::string& row)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(layout);
    const double unit = printer.resolution() / 72.0;
    return {textBlock(printer).width() / unit,
            QFontMetricsF(courier(), &printer).horizontalAdvance(QString::fromStdString(row)) /
                unit};
}

}  // namespace

TEST(PrintText, PrintsAsManyPagesAsTheTextNeeds)
{
    QTemporaryDir dir;
    Model m = openedModel();
    EXPECT_EQ(printRows(m, {}, dir.filePath("empty.pdf")), 1);
    EXPECT_EQ(printRows(m, {"Cell parameters:", "10.2, 12.5, 7.8, 90, 105.3, 90"},
                        dir.filePath("short.pdf")),
              1);
    // 684 points hold about fifty lines of 12-point type: 200 rows need four or five pages.
    const std::vector<std::string> many(200, "  1)    Fe1  0.25000  0.00000 -0.12500 color 1");
    const int pages = printRows(m, many, dir.filePath("long.pdf"));
    EXPECT_GE(pages, 4);
    EXPECT_LE(pages, 5);
}

TEST(TextBlock, KeepsTheUsualBlockWhereThePageHoldsItAndStaysOnThePaperElsewhere)
{
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layoutOf(page));
        const double unit = printer.resolution() / 72.0;
        const QRectF paper = printer.paperRect(QPrinter::Point);
        const QRectF printable = printer.pageRect(QPrinter::Point);
        // In points on the paper; the painter starts at the printable corner.
        const QRectF b = textBlock(printer);
        const QRectF block(printable.x() + b.x() / unit, printable.y() + b.y() / unit,
                           b.width() / unit, b.height() / unit);
        // 36 points in from the paper's edge, or at the printer's margin where that is wider,
        // and as far as the usual 540 x 684 or up to 36 points before the paper ends, whichever
        // comes first; never beyond the printable area.
        EXPECT_NEAR(block.x(), std::max(36.0, printable.left()), 1e-6);
        EXPECT_NEAR(block.y(), std::max(36.0, printable.top()), 1e-6);
        EXPECT_NEAR(block.right(),
                    std::min({block.x() + 540, paper.right() - 36, printable.right()}), 1e-6);
        EXPECT_NEAR(block.bottom(),
                    std::min({block.y() + 684, paper.bottom() - 36, printable.bottom()}), 1e-6);
        if (page.size == QPageSize::Letter && page.orientation == QPageLayout::Portrait) {
            EXPECT_EQ(block, QRectF(36, 36, 540, 684));  // the page the block was made for
        }
    }
    // A4 with the printer's own margins (Qt's are 10 points): as wide as the paper allows.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_GT(printer.pageLayout().margins(QPageLayout::Point).left(), 0);
    const double unit = printer.resolution() / 72.0;
    EXPECT_NEAR(textBlock(printer).width() / unit,
                printer.paperRect(QPrinter::Point).width() - 72, 1e-6);
}

// Every row of every listing prints on one line of the block on A4 and on Letter, whatever
// margins the printer keeps for itself (Qt's own are 10 points; up to 36 they take nothing
// more). Distances rows, 72 characters with their leading blanks (518 points of Courier 12), fit
// the block of either paper in Courier 12; the selected-atom list's rows (79 characters) and the
// out-of-plane listing's (84) print in the largest size at which they fit, not smaller.
TEST(PrintText, PrintsEachRowOfAListingOnOneLineOnA4AndLetter)
{
    Model m = openedModel();
    std::vector<std::string> distances;
    std::vector<std::string> plane;
    for (int i = 1; i <= 60; ++i) {
        const std::string n = std::to_string(10 + i);
        const std::string place = " ( " + n + "55501) -0.1500, -0.2500, -0.3750 is ";
        distances.push_back("    C1    O" + n + place + " 1.4" + n + "0 \u00C5 (100 pm)");
        plane.push_back("   O" + n + place + "-2.32" + n +
                        " \u00C5 (100 pm) from drawing plane");
    }
    // 200 codes of eight digits; each row but the last ends in ", ".
    m.latom = 200;
    for (Integer i = 1; i <= m.latom; ++i) {
        m.atomsid(i) = (100 + i) * 100000 + 55501;
    }
    RowList selected;
    selectedAtomList(m, selected);
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        qsizetype widest;  // characters, as printed
    };
    const Case cases[] = {
        {"Distances", distances, 72},
        {"selected atoms", selected.rows, 79},
        {"out of plane", plane, 84},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const std::vector<std::string> rows = shownRows(c.rows);
        const std::string widest = *std::max_element(
            rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.size() < b.size(); });
        ASSERT_EQ(QString::fromStdString(widest).size(), c.widest) << c.name;
        for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
            for (const double margin : {0.0, 10.0, 18.0, 36.0}) {
                const QString name =
                    QString("%1 %2 %3 pt").arg(c.name, QPageSize(size).key()).arg(margin);
                SCOPED_TRACE(name.toStdString());
                const QPageLayout layout(QPageSize(size), QPageLayout::Portrait,
                                         QMarginsF(margin, margin, margin, margin),
                                         QPageLayout::Point);
                const QString pdf = dir.filePath(name + ".pdf");
                printRows(m, c.rows, pdf, layout);
                const QStringList printed = printedLinesOf(pdf);
                ASSERT_EQ(printed.size(), static_cast<qsizetype>(rows.size()));
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    EXPECT_EQ(printed[static_cast<qsizetype>(i)].toStdString(), rows[i]);
                }
                const std::set<double> sizes = pdfTextSizes(pdf);
                ASSERT_EQ(sizes.size(), 1u);
                const double printedSize = *sizes.begin();
                const auto [block, widest12] = blockAndRowWidth(layout, widest);
                if (widest12 <= block) {
                    EXPECT_EQ(printedSize, 12);
                } else {
                    EXPECT_LT(printedSize, 12);
                    EXPECT_GE(printedSize, 8);
                    // No smaller than it must be: a point larger, the row would not fit.
                    EXPECT_GT(widest12 * (printedSize + 1) / 12, block) << printedSize;
                }
            }
        }
    }
}

// Below 8 points Courier no longer reads well. A text whose widest row would need less prints
// at 8 points, where every row that fits there takes one line, and a row wider still breaks at
// its blanks into lines, as any row too wide for the block does; a single word too wide is
// shrunk, but to no less than 6 points, as in a text of 12.
TEST(PrintText, PrintsNoSmallerThanEightPointsAndBreaksOnlyARowTooWideThere)
{
    Model m = openedModel();
    m.latom = 40;
    for (Integer i = 1; i <= m.latom; ++i) {
        m.atomsid(i) = (100 + i) * 100000 + 55501;
    }
    RowList box;
    selectedAtomList(m, box);
    // An atom row with a long comment: some 170 characters, wider than A4's block at 8 points.
    const std::string wide = " 20)   OW10  0.38800  0.39600  0.09900 color 2 hollow       "
                             "occupancy 0.15, minor water site, refined with the restraints of "
                             "the second model against the data measured at 100 K";
    box.rows.insert(box.rows.begin() + 3, wide);
    // 164 characters without a blank: too wide for the block even at 6 points.
    const std::string word = "/home/crystals/structures/2024/whewellite_at_low_temperature/"
                             "second_model_with_the_minor_water_sites_refined_against_the_data_"
                             "measured_at_100K_final.dvk";
    box.rows.insert(box.rows.begin() + 5, word);
    const std::vector<std::string> rows = shownRows(box.rows);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("floor.pdf");
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    printRows(m, box.rows, pdf, layout);
    // At the floor, or as near above it as the printer's whole pixels allow (8.25 at 96 dpi);
    // the word smaller.
    const std::set<double> sizes = pdfTextSizes(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_GE(*sizes.rbegin(), 8);
    EXPECT_LT(*sizes.rbegin(), 8.5);
    EXPECT_GE(*sizes.begin(), 6);

    const QStringList printed = printedLinesOf(pdf);
    ASSERT_EQ(printed.size(), static_cast<qsizetype>(rows.size()) + 2);
    for (qsizetype i = 0, line = 0; i < static_cast<qsizetype>(rows.size()); ++i, ++line) {
        const QString row = QString::fromStdString(rows[static_cast<std::size_t>(i)]);
        if (row.toStdString() == wide) {
            // Two lines, broken at a blank, every word kept in order.
            EXPECT_EQ(wordsOf(printed[line] + " " + printed[line + 1]), wordsOf(row));
            ++line;
        } else if (row.toStdString() == word) {
            // Two pieces, every character kept in order.
            EXPECT_EQ(printed[line] + printed[line + 1], row);
            ++line;
        } else {
            EXPECT_EQ(printed[line], row);
        }
    }
}

TEST(PrintText, PutsNoMoreRowsOnAPageThanThePaperHolds)
{
    // A page holds at most as many rows as its printable height holds lines of the font; one
    // row more than three such pages must take a fourth page, or rows fell off the paper.
    QTemporaryDir dir;
    Model m = openedModel();
    for (const Page& page : pages) {
        if (page.orientation == QPageLayout::Portrait && page.size != QPageSize::A5) {
            continue;  // the pages shorter than the usual block are the ones that matter here
        }
        SCOPED_TRACE(page.name);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layoutOf(page));
        const double lineHeight = QFontMetricsF(courier(), &printer).height();
        const auto fit = static_cast<std::size_t>(printer.height() / lineHeight);
        const std::vector<std::string> rows(3 * fit + 1, "  1)    Fe1  0.25000  0.00000");
        EXPECT_GE(printRows(m, rows, dir.filePath(QString(page.name) + ".pdf"), layoutOf(page)),
                  4);
    }
}

TEST(PrintText, PrintsEveryRowInOrderAcrossPages)
{
    QTemporaryDir dir;
    Model m = openedModel();
    const QString pdf = dir.filePath("listing.pdf");
    auto rows = numberedRows(400);
    // Now and then a row wider than the block holds even at the smallest size the text takes,
    // which breaks into lines of its own.
    for (std::size_t i = 49; i < rows.size(); i += 50) {
        rows[i] = "Selected atoms: " + std::to_string(i) + " 155501 255501 355501 455501 555501 " +
                  "655501 755501 855501 955501 1055501 1155501 1255501 1355501 1455501 1555501 " +
                  "1655501 1755501 1855501 1955501";
    }
    ASSERT_GT(printRows(m, rows, pdf), 3);
    const auto pages = pdfPageTexts(pdf);
    ASSERT_GT(pages.size(), 3u);
    QStringList printed;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // Every page full but the last, which holds what is left: no blank or short page.
        if (page + 1 < pages.size()) {
            EXPECT_EQ(pages[page].size(), pages[0].size()) << "page " << page + 1;
        } else {
            EXPECT_FALSE(pages[page].isEmpty());
        }
        printed += pages[page];
    }
    EXPECT_GT(printed.size(), static_cast<qsizetype>(rows.size()));
    QString want;
    for (const auto& row : rows) {
        want += QString::fromStdString(row) + "\n";
    }
    EXPECT_EQ(wordsOf(printed.join(' ')), wordsOf(want));
    EXPECT_EQ(printed.front().toStdString(), rows.front());
}

namespace {

// The rows of a distance listing with what decides where its lines and pages break: a blank
// row, blanks at a row's end, rows holding line ends of other kinds (a carriage return, one
// before a line feed, a paragraph separator, the marks of a text frame, a line separator) and a
// tab; with longRows also a row wider than the block even at 8 points, which breaks at its
// blanks, and a word wider still, which shrinks and breaks.
std::vector<std::string> listingWithEveryBreak(bool longRows)
{
    std::vector<std::string> rows = numberedRows(230);
    rows[5] = "";
    rows[12] += "        ";
    rows[20] = "Title\rwith a carriage return";
    rows[33] = "Cell\r\nparameters";
    rows[40] = "\r\r";
    rows[47] = "first\u2029second";
    rows[58] = "frame\uFDD0marks\uFDD1end";
    rows[66] = "a\ttab";
    rows[70] = "line\u2028separator";
    rows[80] = "   ";
    if (longRows) {
        rows[100] = " 20)   OW10  0.38800  0.39600  0.09900 color 2 hollow       occupancy 0.15, "
                    "minor water site, refined with the restraints of the second model against "
                    "the data measured at 100 K";
        rows[150] = "/home/crystals/structures/2024/whewellite_at_low_temperature/second_model_"
                    "with_the_minor_water_sites_refined_against_the_data_measured_at_100K.dvk";
    }
    return rows;
}

// A printed file as its sizes, then each page's lines, each with its baseline.
std::string pagesOf(const QString& pdf)
{
    std::string text = "sizes";
    for (const double size : pdfTextSizes(pdf)) {
        text += " " + QString::number(size, 'f', 2).toStdString();
    }
    text += "\n";
    for (const std::vector<PdfLine>& page : pdfPageLines(pdf)) {
        text += "page\n";
        for (const PdfLine& line : page) {
            text += QString::number(line.y, 'f', 2).toStdString() + " " +
                    line.text.toStdString() + "\n";
        }
    }
    return text;
}

}  // namespace

// The pages recorded in tests/data/printtext-pages.txt were printed when the rows went through
// a text document holding the whole text; printed straight from the list, every line is the
// same, at the same place, in the same size, on the same page. They were printed in DejaVu Sans
// Mono, which the program's dependencies bring, so that the fonts a system has for Courier do
// not change them.
TEST(PrintText, PrintsTheSamePagesAsFromATextDocument)
{
    QFile recorded(ZEZEZUZ_TEST_DATA "/printtext-pages.txt");
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QStringList parts = QString::fromUtf8(recorded.readAll()).split("case ");
    ASSERT_EQ(parts.size(), 3);
    QFont font(parts[0].section(u'\n', 0, 0).section(u' ', 1), 12);
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).family() != font.family()) {
        GTEST_SKIP() << "The pages were printed in " << font.family().toStdString()
                     << ", which this system lacks.";
    }
    Model m = openedModel();
    QTemporaryDir dir;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    for (const bool longRows : {false, true}) {
        const QString& part = parts[longRows ? 2 : 1];
        const std::string name = part.section(u'\n', 0, 0).toStdString();
        SCOPED_TRACE(name);
        const QString pdf = dir.filePath(QString::fromStdString(name) + ".pdf");
        printRows(m, listingWithEveryBreak(longRows), pdf, layout, font);
        EXPECT_EQ(pagesOf(pdf), part.section(u'\n', 1).toStdString());
    }
}

namespace {

// A list that cannot give out a row from its failAt-th request on (counted from 1 over all
// requests): copying the row out throws std::bad_alloc, as where memory has run out.
class ListOutOfMemory final : public OutputList {
public:
    ListOutOfMemory(std::vector<std::string> rows, int failAt)
        : rows_(std::move(rows)), failAt_(failAt)
    {
    }
    void removeAll() override { rows_.clear(); }
    void addRow(const std::string& text) override { rows_.push_back(text); }
    Integer listCount() const override { return static_cast<Integer>(rows_.size()); }
    std::string cell(Integer row) const override
    {
        if (++requests_ >= failAt_) {
            throw std::bad_alloc();
        }
        return rows_[static_cast<std::size_t>(row)];
    }

private:
    std::vector<std::string> rows_;
    int failAt_;
    mutable int requests_ = 0;
};

}  // namespace

// Every row is read twice, to find the widest and to print it. Where memory runs out in the
// first pass nothing reaches the printer; in the second the job ends with the pages drawn so
// far, whole, as at a Cancel.
TEST(PrintText, StopsWhereMemoryRunsOutWithThePagesDrawnSoFar)
{
    QTemporaryDir dir;
    Model m = openedModel();
    const std::vector<std::string> rows = numberedRows(300);
    const int count = static_cast<int>(rows.size());
    const auto print = [&](int failAt, const QString& pdf) {
        ListOutOfMemory box(rows, failAt);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const PrintStatus status = printText(printer, courier(), m, box, noProgress());
        EXPECT_NE(printer.printerState(), QPrinter::Active);
        return status;
    };
    const QString wholePdf = dir.filePath("whole.pdf");
    ASSERT_EQ(print(2 * count + 1, wholePdf), PrintStatus::printed);
    const auto whole = pdfPageTexts(wholePdf);
    ASSERT_GT(whole.size(), 3u);
    for (const int failAt : {1, count, count + 1, count + count / 2, 2 * count}) {
        SCOPED_TRACE(failAt);
        const QString pdf = dir.filePath(QString("failed%1.pdf").arg(failAt));
        EXPECT_EQ(print(failAt, pdf), PrintStatus::outOfMemory);
        if (failAt <= count) {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        // The first pages of the whole print, the last of them as far as it came.
        const auto pages = pdfPageTexts(pdf);
        ASSERT_FALSE(pages.empty());
        ASSERT_LE(pages.size(), whole.size());
        const std::size_t last = pages.size() - 1;
        EXPECT_TRUE(std::equal(pages.begin(), pages.begin() + last, whole.begin()));
        EXPECT_EQ(pages[last], whole[last].mid(0, pages[last].size()));
    }
}

TEST(PrintText, StopsAtCancelWithThePagesPrintedSoFar)
{
    QTemporaryDir dir;
    Model m = openedModel();
    RowList box;
    box.addRows(numberedRows(300));
    // Prints the rows, cancelling at the given report (0: never); the PDF's pages, or none when
    // no file was written, and the reports made.
    const auto print = [&](int cancelAt, const QString& pdf) {
        ScriptedDialogs script;
        if (cancelAt > 0) {
            script.cancelProgressAt(cancelAt);
        }
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const auto progress = dialogs().progress("Print Text");
        const PrintStatus status = printText(printer, courier(), m, box, *progress);
        EXPECT_EQ(status, cancelAt > 0 ? PrintStatus::cancelled : PrintStatus::printed);
        return std::pair(QFile::exists(pdf) ? pdfPageTexts(pdf) : std::vector<QStringList>{},
                         script.progressReports());
    };
    const auto [whole, reports] = print(0, dir.filePath("whole.pdf"));
    ASSERT_GT(whole.size(), 2u);
    ASSERT_GT(reports, 3);
    for (const int cancelAt : {1, 2, 3, static_cast<int>(reports) / 2, static_cast<int>(reports)}) {
        SCOPED_TRACE(cancelAt);
        const auto [pages, made] =
            print(cancelAt, dir.filePath(QString("cancelled%1.pdf").arg(cancelAt)));
        EXPECT_EQ(made, cancelAt);  // no report after the Cancel
        // Whole pages, the first ones of the full print, and fewer of them.
        EXPECT_LT(pages.size(), whole.size());
        EXPECT_TRUE(std::equal(pages.begin(), pages.end(), whole.begin()));
    }
}

TEST(PrintedLines, BreaksLongRowsOnlyAtBlanksAndKeepsEveryWordWhole)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(layoutOf(pages[5]));  // A5 portrait: some 48 characters a line
    const qreal width = textBlock(printer).width();
    const QFont font = courier();
    const QFontMetricsF metrics(font, &printer);
    struct Case {
        const char* why;
        QString row;
        std::optional<QString> alone;  // the one line it prints as; none when it breaks
    };
    const Case cases[] = {
        {"a short row", "  1)    Fe1  0.25000  0.00000", "  1)    Fe1  0.25000  0.00000"},
        {"numbers that must not split at their points",
         "  12)   O12     0.25000    .50000   -.12500   color 11 type 4   .5000  .7500", {}},
        {"a long name among the numbers",
         "Atom C12A_disordered_part_two at 0.1250 0.5000 0.8750 bonded to O1 and N3", {}},
        {"an indentation its first word does not fit behind",
         QString(40, u' ') + "O1_of_the_coordinated_water", "O1_of_the_coordinated_water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto lines = printedLines(c.row, font, printer, width);
        ASSERT_FALSE(lines.empty());
        QStringList words;
        for (const PrintedLine& line : lines) {
            EXPECT_EQ(line.scale, 1) << line.text.toStdString();
            EXPECT_LE(metrics.horizontalAdvance(line.text), width) << line.text.toStdString();
            words += wordsOf(line.text);
        }
        EXPECT_EQ(words, wordsOf(c.row));  // no word was split, none lost
        if (c.alone) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, *c.alone);
        } else {
            EXPECT_GT(lines.size(), 1u);
        }
    }
}

TEST(PrintedLines, ShrinksAWordWiderThanTheLineAndBreaksOnlyOneTooWideAtHalfSize)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(layoutOf(pages[5]));
    const qreal width = textBlock(printer).width();
    QFont font = courier();
    const auto advance = [&](const PrintedLine& line) {
        QFont scaled = font;
        scaled.setPointSizeF(font.pointSizeF() * line.scale);
        return QFontMetricsF(scaled, &printer).horizontalAdvance(line.text);
    };

    // Some 60 characters: alone on its line, smaller, but whole and at least half size.
    const QString path = "/home/crystals/structures/2024/whewellite_at_low_temperature";
    const auto shrunk = printedLines("File " + path + " read", font, printer, width);
    ASSERT_EQ(shrunk.size(), 3u);
    EXPECT_EQ(shrunk[0].text, "File");
    EXPECT_EQ(shrunk[1].text, path);
    EXPECT_LT(shrunk[1].scale, 1);
    EXPECT_GE(shrunk[1].scale, 0.5);
    EXPECT_LE(advance(shrunk[1]), width);
    EXPECT_EQ(shrunk[2].text, "read");

    // More than two lines' worth: broken at half size, every character kept in order.
    const QString word(150, u'x');
    const auto broken = printedLines(word, font, printer, width);
    ASSERT_GT(broken.size(), 1u);
    QString joined;
    for (const PrintedLine& line : broken) {
        EXPECT_EQ(line.scale, 0.5);
        EXPECT_LE(advance(line), width);
        joined += line.text;
    }
    EXPECT_EQ(joined, word);
}

TEST(PrintedLines, KeepsBlankRowsAndLeavesOutBlanksAtLineEnds)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto lines = printedLines("Cell:\n\n   \nlast   \n", courier(), printer,
                                    textBlock(printer).width());
    std::vector<QString> texts;
    for (const PrintedLine& line : lines) {
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<QString>{"Cell:", "", "", "last", ""}));
}

TEST(SetUpPrinter, StoresTheConfirmedPageSetupAndReusesIt)
{
    Model m = openedModel();
    {
        ScriptedDialogs script;
        script.answerPageSetup(false);
        QPrinter printer;
        EXPECT_FALSE(setUpPrinter(m, printer));  // no printer dialog follows
        EXPECT_EQ(m.PrinterSettings, "");
    }
    {
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrint([](QPrinter&) { return false; });
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        EXPECT_FALSE(setUpPrinter(m, printer));
        EXPECT_NE(m.PrinterSettings.find("orientation=landscape"), std::string::npos);
    }
    {
        // A fresh printer starts from the stored settings.
        bool landscape = false;
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrint([&](QPrinter& printer) {
            landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            return false;
        });
        QPrinter printer;
        EXPECT_FALSE(setUpPrinter(m, printer));
        EXPECT_TRUE(landscape);
    }
}

TEST(PageSetupText, CarriesPaperOrientationAndMargins)
{
    QPrinter source;
    source.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                     QMarginsF(10, 20, 30, 40), QPageLayout::Millimeter));
    QPrinter custom;
    custom.setPageLayout(QPageLayout(QPageSize(QSizeF(300, 500), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(5, 6, 7, 8),
                                     QPageLayout::Point));
    for (QPrinter* printer : {&source, &custom}) {
        QPrinter copy;
        applyPageSetupText(copy, pageSetupText(*printer));
        const QPageLayout want = printer->pageLayout();
        const QPageLayout got = copy.pageLayout();
        EXPECT_TRUE(got.pageSize().isEquivalentTo(want.pageSize()));
        EXPECT_EQ(got.orientation(), want.orientation());
        EXPECT_EQ(got.units(), want.units());
        const QMarginsF a = got.margins(QPageLayout::Point);
        const QMarginsF b = want.margins(QPageLayout::Point);
        EXPECT_NEAR(a.left(), b.left(), 0.01);
        EXPECT_NEAR(a.top(), b.top(), 0.01);
        EXPECT_NEAR(a.right(), b.right(), 0.01);
        EXPECT_NEAR(a.bottom(), b.bottom(), 0.01);
    }
    // Text that does not read leaves the printer as it was.
    QPrinter plain;
    const QPageLayout before = plain.pageLayout();
    applyPageSetupText(plain, "paper=x;left=-3;orientation");
    EXPECT_TRUE(plain.pageLayout().isEquivalentTo(before));
}
