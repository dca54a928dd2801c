#include "plot/pictureoutput.h"

#include "core/outputlist.h"
#include "files/structureio.h"
#include "filesizelimit.h"
#include "linklayouts.h"
#include "ownfolders.h"
#include "plot/graph.h"
#include "pdfpages.h"
#include "plotstructures.h"
#include "printtargets.h"
#include "qtdialogsoverscript.h"
#include "relativeprints.h"
#include "scripteddialogs.h"
#include "specialfiles.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using PictureOutput = PlotWindows;

// A plot window's size, the picture size multiplier and the picture they should give.
struct SizeCase {
    QSize window;
    Single pf;
    QSize want;
};

std::unique_ptr<Model> example()
{
    auto m = std::make_unique<Model>();
    setOpeningValues(*m);
    EXPECT_TRUE(loadStructureFile(*m, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    return m;
}

// The number of pixels that differ between two pictures of one size.
qsizetype differingPixels(const QImage& a, const QImage& b)
{
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            count += p[x] != q[x] ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST(DrawPictureInBands, GivesThePixelsAndTheStateOfOneDrawing)
{
    struct Case {
        const char* what;
        std::unique_ptr<Model> m;
        Integer which;
        GraphOptions options;
        QSize size;
        Single pf;
        int threads;
    };
    auto withBondErrors = [] {
        // Tubes wider than the atoms: the bond drawing lists them.
        auto m = example();
        for (Integer i = 1; i <= m->nc; ++i) {
            m->c(i, 7) = 0.6f;
        }
        return m;
    };
    Case cases[] = {
        {"example, as exported", example(), 1, {}, {3200, 2400}, 4, 4},
        {"example, every option", example(), 1,
         {.name = true, .perspective = true, .stereoPair = true, .code = true}, {3200, 2400}, 4,
         3},
        {"example, thin pen", example(), 1, {.name = true}, {800, 600}, 1, 4},
        {"example's key", example(), 0, {}, {3200, 2400}, 4, 4},
        {"undrawable bonds", withBondErrors(), 1, {}, {1600, 1200}, 2, 4},
        {"capacity", std::make_unique<Model>(capacityStructure(0.22f)), 1, {}, {3200, 2400}, 4,
         8},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.m->pf = c.pf;
        Model& inOneGo = *c.m;
        auto inBands = std::make_unique<Model>(inOneGo);

        QImage whole(c.size, QImage::Format_RGB32);
        RowList wholeRows;
        GraphStatus wholeStatus;
        {
            QPainter g(&whole);
            wholeStatus = drawPicture(inOneGo, g, QSizeF(c.size), c.which, c.options, &wholeRows);
        }
        QImage banded(c.size, QImage::Format_RGB32);
        RowList bandedRows;
        const GraphStatus bandedStatus =
            drawPictureInBands(*inBands, banded, c.which, c.options, &bandedRows, c.threads);

        EXPECT_EQ(differingPixels(whole, banded), 0);
        EXPECT_EQ(bandedStatus, wholeStatus);
        EXPECT_EQ(bandedRows.rows, wholeRows.rows);
        // What the drawing leaves in the model for the views that read it next.
        EXPECT_TRUE(inBands->catom == inOneGo.catom);
        EXPECT_TRUE(inBands->catomid == inOneGo.catomid);
        EXPECT_EQ(inBands->nbonds, inOneGo.nbonds);
        EXPECT_TRUE(inBands->bonds == inOneGo.bonds);
        EXPECT_TRUE(inBands->aawrk == inOneGo.aawrk);
        EXPECT_EQ(inBands->scal1, inOneGo.scal1);
        EXPECT_EQ(inBands->view, inOneGo.view);
        EXPECT_EQ(inBands->istereo, inOneGo.istereo);
        EXPECT_EQ(inBands->bonderrorflag, inOneGo.bonderrorflag);
    }
}

TEST(WritePng, KeepsEveryPixel)
{
    auto m = example();
    QImage picture(1600, 1200, QImage::Format_RGB32);
    {
        QPainter g(&picture);
        (void)drawPicture(*m, g, QSizeF(picture.size()), 1, {.name = true}, nullptr);
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath("plot.png").toStdString();
    ASSERT_EQ(writePng(picture, path), std::nullopt);
    const QImage read = QImage(QString::fromStdString(path), "PNG")
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), picture.size());
    EXPECT_EQ(differingPixels(read, picture), 0);
}

TEST(PictureSize, IsTheWindowTimesTheMultiplierTruncatedAndCapped)
{
    const SizeCase cases[] = {
        {{800, 600}, 4, {3200, 2400}},
        {{801, 601}, 0.5f, {400, 300}},       // truncated, never rounded
        {{1920, 1080}, 5, {9600, 5400}},      // the largest preset at the largest multiplier
        {{800, 600}, 0.001f, {}},             // less than a pixel
        {{800, 600}, 0, {}},
        {{800, 600}, -2, {}},
        {{800, 600}, std::numeric_limits<Single>::quiet_NaN(), {}},
        {{800, 600}, std::numeric_limits<Single>::infinity(), {}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.pf);
        EXPECT_EQ(pictureSize(c.window, c.pf), c.want);
    }

    // A multiplier from a file far beyond the scale window's 0.5 to 5 keeps the picture's shape
    // within the limits.
    for (const QSize window : {QSize(800, 600), QSize(32000, 65)}) {
        const QSize big = pictureSize(window, 1.0e6f);
        EXPECT_LE(big.width(), maxPictureSide);
        EXPECT_LE(big.height(), maxPictureSide);
        EXPECT_LE(double(big.width()) * big.height(), maxPicturePixels);
        EXPECT_GE(big.height(), 1);
        const double shape = double(window.width()) / window.height();
        EXPECT_NEAR(double(big.width()) / big.height(), shape, 0.01 * shape);
    }
    EXPECT_EQ(pictureSize({800, 600}, 1.0e6f).width(), 9459);  // 800·sqrt(2^26 / 480000), cut
}

TEST_F(PictureOutput, ExportsThePlotAtTheWindowSizeTimesTheMultiplier)
{
    loadExample();
    QTemporaryDir dir;
    const SizeCase cases[] = {
        {{800, 600}, 4, {3200, 2400}},
        {{801, 601}, 0.5f, {400, 300}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.pf);
        auto& w = plot();
        w.resize(c.window);
        Module1.pf = c.pf;
        const QString path = dir.filePath(QString("plot%1.png").arg(c.want.width()));
        ScriptedDialogs script;
        script.answerSave(path.toStdString());
        w.PushButton3->click();
        EXPECT_EQ(script.lastSaveName, "Dadovuzevaz.png");
        ASSERT_EQ(script.lastTypes.size(), 1u);
        EXPECT_EQ(script.lastTypes[0].name, "image");
        EXPECT_EQ(QImage(path, "PNG").size(), c.want);
    }

    // With the alignment picture shown, the export is still the plot.
    const QImage plain(dir.filePath("plot400.png"), "PNG");
    plot().CheckBox5->setChecked(true);
    const QString path = dir.filePath("aligned.png");
    ScriptedDialogs script;
    script.answerSave(path.toStdString());
    plot().PushButton3->click();
    EXPECT_EQ(QImage(path, "PNG"), plain);
}

TEST_F(PictureOutput, ExportsTheKeyAtThePlotWindowSizeOpeningThePlotWindow)
{
    loadExample();
    Module1.pf = 1;
    auto& k = keyWindow();
    ASSERT_FALSE(Module1.graphopen);
    QTemporaryDir dir;
    const QString path = dir.filePath("key.png");
    ScriptedDialogs script;
    script.answerSave(path.toStdString());
    k.PushButton3->click();
    EXPECT_TRUE(Module1.graphopen);
    EXPECT_EQ(script.lastSaveName, "Radovekey.png");
    const QImage saved(path, "PNG");
    EXPECT_EQ(saved.size(), QSize(800, 600));
}

TEST_F(PictureOutput, ReportsAPictureThatCannotBeWrittenAndWritesNothingWhenCancelled)
{
    loadExample();
    Module1.pf = 0.5f;
    auto& w = plot();
    QTemporaryDir dir;
    const std::string missing = dir.filePath("no such folder/plot.png").toStdString();
    {
        ScriptedDialogs script;
        script.answerSave(missing).expectMessage("The picture could not be written to '" +
                                                 missing +
                                                 "': No such file or directory. Nothing was "
                                                 "saved.");
        w.PushButton3->click();
    }
    {
        ScriptedDialogs script;
        script.answerSave(std::nullopt);
        w.PushButton3->click();
        EXPECT_EQ(script.shown().size(), 1u);  // the save dialog, nothing after it
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    {
        Module1.pf = 0;  // as a file may hold it
        ScriptedDialogs script;
        script.expectMessage(
            "The picture size multiplier 0 leaves no pixels to save. Nothing was saved.");
        w.PushButton3->click();
    }
}

// A named pipe or a device renamed over would be gone, and as root a link into /dev would take a
// system device with it: such a target is refused before anything is written.
TEST_F(PictureOutput, ExportRefusesWhatIsNoRegularFileAndWritesThroughALinkToOne)
{
    loadExample();
    Module1.pf = 0.5f;
    QTemporaryDir dir;
    const auto targets = specialTargets(dir.path().toStdString(), ".png");
    ASSERT_EQ(targets.size(), 4u);
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System |
                                          QDir::NoDotAndDotDot);
    };
    const QStringList made = entries();
    for (QPushButton* button : {plot().PushButton3, keyWindow().PushButton3}) {
        for (const SpecialTarget& target : targets) {
            SCOPED_TRACE(button->text().toStdString() + " to " + target.path);
            const mode_t type = fileTypeOf(target.path);
            ScriptedDialogs script;
            script.answerSave(target.path)
                .expectMessage("The picture could not be written to '" + target.path +
                               "': it is " + target.kind + ", not a file. Nothing was saved.");
            button->click();
            EXPECT_EQ(fileTypeOf(target.path), type);
        }
    }
    EXPECT_EQ(entries(), made);  // no temporary file was begun

    // A link to a regular file stays a link, and the file it names gets the picture.
    ASSERT_TRUE(QDir(dir.path()).mkdir("kept"));
    const QString file = dir.filePath("kept/plot.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(file, "PNG"));
    const std::string link = dir.filePath("link.png").toStdString();
    ASSERT_EQ(::symlink(file.toStdString().c_str(), link.c_str()), 0);
    ScriptedDialogs script;
    script.answerSave(link);
    plot().PushButton3->click();
    EXPECT_EQ(fileTypeOf(link), S_IFLNK);
    EXPECT_GT(QImage(file, "PNG").width(), 4);  // the plot, no longer the small picture
    EXPECT_EQ(QDir(dir.filePath("kept")).entryList(QDir::Files), QStringList{"plot.png"});
}

// As Save and Print Text do: a link's text counts from the folder the link really stands in, so
// the picture replaces the file the system reaches, or is refused, never a file not named.
TEST_F(PictureOutput, ExportAndPrintReachTheFileTheLinksLeadTo)
{
    loadExample();
    Module1.pf = 0.5f;
    expectWritesReachLinkedFiles(
        ".png",
        [](const LinkCase& c) {
            ScriptedDialogs script;
            script.answerSave(c.chosen);
            if (c.reached.empty()) {
                script.expectMessage("The picture could not be written to '" + c.chosen + "': " +
                                     c.refusal + ". Nothing was saved.");
            }
            plot().PushButton3->click();
        },
        [](const std::string& file) {
            EXPECT_FALSE(QImage(QString::fromStdString(file), "PNG").isNull());
        });
    const auto onePage = [](const std::string& file) {
        EXPECT_EQ(pdfPages(QString::fromStdString(file)), 1);
    };
    expectPrintsReachLinkedFiles([] { plot().PushButton4->click(); }, onePage);
    expectQtDialogPrintsReachLinkedFiles([] { plot().PushButton4->click(); }, onePage);
}

// Typed in Qt's printer dialog, a relative name is the file in the working folder, the one the
// dialog looks at, for the plot and the key alike.
TEST_F(PictureOutput, PrintWritesARelativeNameInTheWorkingFolder)
{
    loadExample();
    for (QPushButton* button : {plot().PushButton4, keyWindow().PushButton4}) {
        SCOPED_TRACE(button->text().toStdString());
        expectQtDialogPrintsRelativeNamesInTheWorkingFolder(
            [button] { button->click(); },
            [](const std::string& file) {
                EXPECT_EQ(pdfPages(QString::fromStdString(file)), 1);
            });
    }
}

// Qt's save dialog adds ".png" to a name typed without a suffix before it looks whether the file
// exists, so its question concerns the file written, and No keeps that file.
TEST_F(PictureOutput, ExportAsksAboutTheFileTheSuffixMakesAndKeepsItOnNo)
{
    loadExample();
    Module1.pf = 0.5f;
    struct Case {
        const char* typed;
        QMessageBox::StandardButton answer;
        bool asked;
        const char* written;  // empty: nothing is
    };
    const Case cases[] = {
        {"pic", QMessageBox::No, true, ""},
        {"pic", QMessageBox::Yes, true, "pic.png"},
        {"pic.png", QMessageBox::No, true, ""},
        {"fresh", QMessageBox::Yes, false, "fresh.png"},
        {"my.pictures/plot", QMessageBox::Yes, false, "my.pictures/plot.png"},  // a folder's dot
    };
    for (QPushButton* button : {plot().PushButton3, keyWindow().PushButton3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(button->text().toStdString() + " to " + c.typed);
            const OwnFolders folders;  // the dialog opens in the home folder's Documents
            const std::string older = folders.documents("pic.png");
            ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(older)));
            ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folders.documents("my.pictures"))));
            const FolderSnapshot before = folderSnapshot(folders.documents(""));

            ScriptedDialogs script;
            QtSaveDialogOverScript qt(script, {c.typed}, c.answer);
            button->click();

            ASSERT_EQ(qt.qtMessages.size(), c.asked ? 1 : 0)
                << qt.qtMessages.join(" | ").toStdString();
            if (c.asked) {
                EXPECT_TRUE(qt.qtMessages[0].contains("pic.png")) << qt.qtMessages[0].toStdString();
            }
            EXPECT_EQ(qt.stayedOpenOn,
                      c.answer == QMessageBox::No ? std::vector<std::string>{c.typed}
                                                  : std::vector<std::string>{});
            expectOnlyWritten(before, folderSnapshot(folders.documents("")), c.written, [&] {
                const QImage saved(QString::fromStdString(folders.documents(c.written)), "PNG");
                EXPECT_GT(saved.width(), 4);  // the picture, no longer the small one
            });
        }
    }
}

TEST_F(PictureOutput, PrintsEachPictureOnOnePage)
{
    loadExample();
    QTemporaryDir dir;
    {
        // The key is printed without the plot window.
        const QString pdf = dir.filePath("key.pdf");
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrintToPdf(pdf.toStdString());
        keyWindow().PushButton4->click();
        EXPECT_EQ(pdfPages(pdf), 1);
        EXPECT_FALSE(Module1.graphopen);
        EXPECT_FALSE(Module1.PrinterSettings.empty());
    }
    {
        // Pressed through the accessor, as the Draw menu does: the closed window opens first.
        const QString pdf = dir.filePath("plot.pdf");
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrintToPdf(pdf.toStdString());
        windowInstance<WindowGraph>().PushButton4_Pressed();
        EXPECT_TRUE(Module1.graphopen);
        EXPECT_EQ(pdfPages(pdf), 1);
    }
}

// As Print Text does: a named pipe, a device or a folder is refused, named, before anything opens
// it, and a print that does not reach the disk whole leaves the file that was there as it was.
TEST_F(PictureOutput, PrintRefusesWhatIsNoRegularFileAndKeepsTheFileWhenCutShort)
{
    loadExample();
    QTemporaryDir dir;
    auto targets = specialTargets(dir.path().toStdString(), ".pdf");
    ASSERT_EQ(targets.size(), 4u);
    const PipeReader reader(targets[0].path);  // a print that opens the pipe fails, never hangs
    ASSERT_TRUE(reader.reading());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pdf"));
    targets.push_back({dir.filePath("folder.pdf").toStdString(), "a folder"});
    const QString older = dir.filePath("older.pdf");
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an older print");
    }
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                          QDir::NoDotAndDotDot);
    };
    const QStringList made = entries();
    for (QPushButton* button : {plot().PushButton4, keyWindow().PushButton4}) {
        SCOPED_TRACE(button->text().toStdString());
        expectPrintsRefused(targets, [button] { button->click(); });
        const FileSizeLimit limit(2048);
        ScriptedDialogs script;
        script.answerPageSetup(true)
            .answerPrintToPdf(older.toStdString())
            .expectMessage("'older.pdf' could not be printed: the file would exceed the size "
                           "limit of 2048 bytes set for this program (ulimit -f). Nothing was "
                           "printed.");
        button->click();
    }
    EXPECT_EQ(reader.bytes(), 0);
    EXPECT_EQ(entries(), made);
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "an older print");
}

TEST_F(PictureOutput, ACancelledPageSetupPrintsNothingAndStillRepaints)
{
    loadExample();
    auto& w = plot();
    auto& k = keyWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    settle();
    Module1.PrinterSettings = "orientation=landscape";
    PaintCounter plotPaints(w.Canvas1);
    PaintCounter keyPaints(k.Canvas1);
    for (QPushButton* button : {w.PushButton4, k.PushButton4}) {
        ScriptedDialogs script;
        script.answerPageSetup(false);
        button->click();
    }
    EXPECT_EQ(Module1.PrinterSettings, "orientation=landscape");
    EXPECT_TRUE(eventually([&] { return plotPaints.count >= 1 && keyPaints.count >= 1; }));
}
