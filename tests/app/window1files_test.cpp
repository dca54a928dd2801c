#include "app/window1.h"

#include "app/structureopen.h"
#include "core/model.h"
#include "filesizelimit.h"
#include "files/filewrite.h"
#include "heapbytes.h"
#include "files/inventory.h"
#include "files/structurefile.h"
#include "linklayouts.h"
#include "pdfpages.h"
#include "printtargets.h"
#include "relativeprints.h"
#include "scripteddialogs.h"
#include "specialfiles.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

const char* const example = ZEZEZUZ_EXAMPLES "/whewellite.dvk";

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Everything in a folder, hidden and special files included.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// Each test starts with the program's opening values and a new, hidden main window.
class MainWindowFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        delete windowSlot<Window1>().data();
        Module1 = Model{};
        setOpeningValues(Module1);
    }
    void TearDown() override { delete windowSlot<Window1>().data(); }

    static Window1& window() { return windowInstance<Window1>(); }

    static std::vector<std::string> listRows()
    {
        std::vector<std::string> rows;
        for (Integer r = 0; r < window().ListBox1->listCount(); ++r) {
            rows.push_back(window().ListBox1->cell(r));
        }
        return rows;
    }

    static std::vector<QPushButton*> workingButtons()
    {
        auto& w = window();
        return {w.PushButtonInventory, w.PushButtonSave,   w.PushButtonDistances,
                w.PushButtonAngles,    w.PushButtonChoose, w.PushButtonKind,
                w.PushButtonBond,      w.PushButtonGraph,  w.PushButtonOrient,
                w.PushButtonPrint,     w.PushButtonQuick,  w.PushButtonKey};
    }
};

}  // namespace

TEST_F(MainWindowFiles, StartsHiddenWithItsInstructionsAndTwoButtons)
{
    auto& w = window();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Zezezuz");
    const auto rows = listRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], "To plot a crystal structure you need to enter parameter values for");
    EXPECT_EQ(rows[5], "");
    EXPECT_EQ(rows[7], "Click on Load to recall previous saved work.");
    EXPECT_FALSE(w.PushButtonParameters->isHidden());
    EXPECT_FALSE(w.PushButtonLoad->isHidden());
    for (auto* button : workingButtons()) {
        EXPECT_TRUE(button->isHidden()) << button->text().toStdString();
        EXPECT_EQ(button->height(), 30);
    }
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_TRUE(w.TextField1->isHidden());
    EXPECT_TRUE(QFontInfo(w.ListBox1->font()).fixedPitch());
    EXPECT_EQ(w.ListBox1->font().pixelSize(), 14);
    EXPECT_TRUE(QFontInfo(w.TextField1->font()).fixedPitch());
    EXPECT_EQ(w.TextField1->font().pointSize(), 12);
}

TEST_F(MainWindowFiles, LoadingShowsTheButtonsAndTheInventory)
{
    open(std::string(example));
    EXPECT_EQ(Module1.filename, "whewellite.dvk");
    EXPECT_EQ(Module1.natom, 21);
    for (auto* button : workingButtons()) {
        EXPECT_FALSE(button->isHidden()) << button->text().toStdString();
    }
    EXPECT_TRUE(window().Label1->isHidden());
    RowList want;
    inventoryReport(Module1, want);
    EXPECT_EQ(listRows(), want.rows);
    EXPECT_FALSE(window().isVisible());  // a handed document does not show the window
}

TEST_F(MainWindowFiles, LoadingNothingOrARefusedFileChangesNothing)
{
    open(std::nullopt);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.cif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data_x\n_cell_length_a 10.2\n");
    file.close();
    {
        ScriptedDialogs script;
        script.expectMessageContaining("does not appear to be a suitable format");
        open(path.toStdString());
    }
    EXPECT_EQ(Module1.filename, "");
    EXPECT_EQ(listRows().size(), 8u);
    EXPECT_TRUE(window().PushButtonSave->isHidden());
    EXPECT_FALSE(window().Label1->isHidden());
}

TEST_F(MainWindowFiles, ShowbuttonsNeedsAnAtomAndNeverHides)
{
    showbuttons(Module1);
    EXPECT_TRUE(window().PushButtonSave->isHidden());
    Module1.natom = 1;
    showbuttons(Module1);
    EXPECT_FALSE(window().PushButtonSave->isHidden());
    Module1.natom = 0;
    showbuttons(Module1);
    EXPECT_FALSE(window().PushButtonSave->isHidden());
    EXPECT_TRUE(window().Label1->isHidden());
}

TEST_F(MainWindowFiles, SaveAndPrintTextWorkFromTheirButtons)
{
    open(std::string(example));
    QTemporaryDir dir;
    const QString saved = dir.filePath("copy.dvk");
    const QString pdf = dir.filePath("list.pdf");
    {
        ScriptedDialogs script;
        script.answerSave(saved.toStdString());
        window().PushButtonSave->click();
        EXPECT_EQ(script.lastSaveName, "whewellite.dvk");
    }
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), structureText(Module1));
    EXPECT_EQ(Module1.filename, "copy.dvk");
    {
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrintToPdf(pdf.toStdString());
        window().PushButtonPrint->click();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_FALSE(Module1.PrinterSettings.empty());
    EXPECT_EQ(pdfPageTexts(pdf)[0].front().toStdString(), listRows().front());
}

// A named pipe or a device renamed over would be gone, and as root a link into /dev would take a
// system device with it: such a target is refused before anything is written.
TEST_F(MainWindowFiles, SaveRefusesWhatIsNoRegularFileAndWritesThroughALinkToOne)
{
    open(std::string(example));
    QTemporaryDir dir;
    const auto targets = specialTargets(dir.path().toStdString(), ".dvk");
    ASSERT_EQ(targets.size(), 4u);
    const QStringList made = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System |
                                                        QDir::NoDotAndDotDot);
    for (const SpecialTarget& target : targets) {
        SCOPED_TRACE(target.path);
        const mode_t type = fileTypeOf(target.path);
        ScriptedDialogs script;
        script.answerSave(target.path)
            .expectMessage("'" + QFileInfo(QString::fromStdString(target.path)).fileName()
                                     .toStdString() +
                           "' could not be saved: it is " + target.kind +
                           ", not a file. Nothing was saved.");
        window().PushButtonSave->click();
        EXPECT_EQ(fileTypeOf(target.path), type);
    }
    // No temporary file was begun.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              made);

    // A link to a regular file stays a link, and the file it names gets the structure.
    const QString file = dir.filePath("kept/mine.dvk");
    ASSERT_TRUE(QDir(dir.path()).mkdir("kept"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    const std::string link = dir.filePath("link.dvk").toStdString();
    ASSERT_EQ(::symlink(file.toStdString().c_str(), link.c_str()), 0);
    ScriptedDialogs script;
    script.answerSave(link);
    window().PushButtonSave->click();
    EXPECT_EQ(fileTypeOf(link), S_IFLNK);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), structureText(Module1));
    EXPECT_EQ(QDir(dir.filePath("kept")).entryList(QDir::Files), QStringList{"mine.dvk"});
}

// A link's text counts from the folder the link really stands in, not from the path as the
// user spelt it through a link to a folder: Save and Print Text replace the file the system
// reaches, or refuse naming the file, and never a file the user did not name.
TEST_F(MainWindowFiles, SaveAndPrintTextReachTheFileTheLinksLeadTo)
{
    open(std::string(example));
    expectWritesReachLinkedFiles(
        ".dvk",
        [](const LinkCase& c) {
            ScriptedDialogs script;
            script.answerSave(c.chosen);
            if (c.reached.empty()) {
                script.expectMessage("'" + shownFileName(c.chosen) + "' could not be saved: " +
                                     c.refusal + ". " +
                                     (c.notAFile ? "Nothing was saved."
                                                 : "The file on disk was not changed."));
            }
            window().PushButtonSave->click();
        },
        [](const std::string& file) {
            EXPECT_TRUE(fileBytes(QString::fromStdString(file)).toStdString() ==
                        structureText(Module1));
        });
    const auto printed = [](const std::string& file) {
        const auto pages = pdfPageTexts(QString::fromStdString(file));
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages[0].front().toStdString(), listRows().front());
    };
    expectPrintsReachLinkedFiles([] { window().PushButtonPrint->click(); }, printed);
    // Qt's printer dialog opens the file to see that it can be written; through a link to
    // nothing it made the file the link leads to and then removed the link.
    expectQtDialogPrintsReachLinkedFiles([] { window().PushButtonPrint->click(); }, printed);
}

// Typed in Qt's printer dialog, a relative name is the file in the working folder, the one the
// dialog looks at: a file of that name in the home folder is never replaced without a question.
TEST_F(MainWindowFiles, PrintTextWritesARelativeNameInTheWorkingFolder)
{
    open(std::string(example));
    expectQtDialogPrintsRelativeNamesInTheWorkingFolder(
        [] { window().PushButtonPrint->click(); },
        [](const std::string& file) {
            const auto pages = pdfPageTexts(QString::fromStdString(file));
            ASSERT_FALSE(pages.empty());
            EXPECT_EQ(pages[0].front().toStdString(), listRows().front());
        });
}

TEST_F(MainWindowFiles, PrintTextShowsProgressAndACancelLeavesNoFileAndKeepsTheList)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= 300; ++i) {
        rows.push_back("   Ca1     O" + std::to_string(i) + " ( 1255501)  0.7245,  0.1227 is 2.4284");
    }
    window().ListBox1->removeAll();
    window().ListBox1->addRows(std::vector<std::string>(rows));
    const auto shown = listRows();
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.pdf");
    long reports = 0;
    {
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrintToPdf(whole.toStdString());
        window().PushButtonPrint->click();
        EXPECT_EQ(script.progressTexts(),
                  std::vector<std::string>{"Print Text: printing the list page by page..."});
        reports = script.progressReports();
    }
    const auto all = pdfPageTexts(whole);
    ASSERT_GT(all.size(), 2u);
    EXPECT_EQ(all[0].front().toStdString(), rows.front());
    EXPECT_EQ(all.back().back().toStdString(), rows.back());

    // A Cancel before any page (the first report), at the first page's end (the third) and at
    // the last report, with all but the last page drawn: a file that was there keeps its bytes,
    // none is made, and nothing is left beside them.
    const QString older = dir.filePath("older.pdf");
    writeFile(older, "an older print");
    ASSERT_GT(reports, 3);
    for (const long cancelAt : {1L, 3L, reports}) {
        for (const QString& path : {older, dir.filePath("new.pdf")}) {
            SCOPED_TRACE(path.toStdString() + " cancelled at " + std::to_string(cancelAt));
            ScriptedDialogs script;
            script.answerPageSetup(true)
                .answerPrintToPdf(path.toStdString())
                .cancelProgressAt(static_cast<int>(cancelAt));
            window().PushButtonPrint->click();
            EXPECT_EQ(script.progressReports(), cancelAt);  // none after the Cancel
        }
    }
    EXPECT_EQ(listRows(), shown);
    EXPECT_EQ(fileBytes(older), "an older print");
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"older.pdf", "whole.pdf"}));
}

// The rows go from the list to the printer page by page: the hidden text area and the program
// hold no copy of them, during the print or after it.
TEST_F(MainWindowFiles, PrintTextKeepsNothingOfThePrintOnceItEnds)
{
    const auto listing = [](int count) {
        std::vector<std::string> rows;
        for (int i = 1; i <= count; ++i) {
            rows.push_back("   Ca1     O" + std::to_string(i) +
                           " ( 1255501)  0.7245,  0.1227,  0.3310 is   2.4284 \u00C5");
        }
        return rows;
    };
    QTemporaryDir dir;
    const auto print = [&](const QString& name) {
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrintToPdf(dir.filePath(name).toStdString());
        window().PushButtonPrint->click();
    };
    // A short print first, for what Qt keeps of any print: fonts, glyphs, the page setup.
    window().ListBox1->removeAll();
    window().ListBox1->addRows(listing(10));
    print("short.pdf");
    const QString area = window().TextField1->toPlainText();

    constexpr int rows = 2000;
    window().ListBox1->removeAll();
    window().ListBox1->addRows(listing(rows));
    const std::size_t before = heapBytes();
    print("long.pdf");
    const std::size_t after = heapBytes();
    EXPECT_EQ(window().TextField1->toPlainText().toStdString(), area.toStdString());
    // The list itself takes some 70 bytes a row, a text area holding the rows some 260.
    EXPECT_LT(static_cast<double>(after) - static_cast<double>(before), 10.0 * rows);
    const auto pages = pdfPageTexts(dir.filePath("long.pdf"));
    ASSERT_GT(pages.size(), 40u);
    EXPECT_EQ(pages.back().back().toStdString(), listing(rows).back());
}

// Where the print cannot get the memory it needs, an allocation throws std::bad_alloc in its
// midst (here the progress dialog's): the print stops and says so, no file is made and a file
// that was there keeps its bytes, and the program goes on: the next print is whole.
TEST_F(MainWindowFiles, PrintTextThatRunsOutOfMemoryStopsWithAMessageAndKeepsTheFile)
{
    open(std::string(example));
    std::vector<std::string> rows;
    for (int i = 1; i <= 300; ++i) {
        rows.push_back("   Ca1     O" + std::to_string(i) +
                       " ( 1255501)  0.7245,  0.1227 is 2.4284");
    }
    window().ListBox1->removeAll();
    window().ListBox1->addRows(std::vector<std::string>(rows));
    QTemporaryDir dir;
    const QString older = dir.filePath("older.pdf");
    writeFile(older, "an older print");
    // While the rows are measured (the first report), before the first page (the second), at
    // the first page's end (the third) and before the last page.
    long reports = 0;
    {
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrintToPdf(dir.filePath("whole.pdf").toStdString());
        window().PushButtonPrint->click();
        reports = script.progressReports();
        ASSERT_GT(reports, 4);
        ASSERT_TRUE(QFile::remove(dir.filePath("whole.pdf")));
    }
    for (const long failAt : {1L, 2L, 3L, reports}) {
        for (const QString& path : {older, dir.filePath("new.pdf")}) {
            SCOPED_TRACE(path.toStdString() + " failing at " + std::to_string(failAt));
            ScriptedDialogs script;
            script.answerPageSetup(true)
                .answerPrintToPdf(path.toStdString())
                .failProgressAt(static_cast<int>(failAt))
                .expectMessage("'" + QFileInfo(path).fileName().toStdString() +
                               "' could not be printed: there was not enough memory for it. "
                               "Nothing was printed.");
            window().PushButtonPrint->click();
            EXPECT_EQ(script.progressReports(), failAt);
        }
    }
    EXPECT_EQ(fileBytes(older), "an older print");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"older.pdf"});
    EXPECT_EQ(listRows(), rows);

    ScriptedDialogs script;
    script.answerPageSetup(true).answerPrintToPdf(older.toStdString());
    window().PushButtonPrint->click();
    const auto pages = pdfPageTexts(older);
    ASSERT_GT(pages.size(), 2u);
    EXPECT_EQ(pages.back().back().toStdString(), rows.back());
}

// A named pipe would hold the print until a reader came, and a device would take it without a
// word: such a file is refused, named, before anything opens it or is made beside it.
TEST_F(MainWindowFiles, PrintTextRefusesWhatIsNoRegularFileAndPrintsThroughALinkToOne)
{
    open(std::string(example));
    QTemporaryDir dir;
    auto targets = specialTargets(dir.path().toStdString(), ".pdf");
    ASSERT_EQ(targets.size(), 4u);
    const PipeReader reader(targets[0].path);  // a print that opens the pipe fails, never hangs
    ASSERT_TRUE(reader.reading());
    // Written to, /dev/full fails every write, which Qt's PDF writer does not report.
    const std::string full = dir.filePath("full.pdf").toStdString();
    ASSERT_EQ(::symlink("/dev/full", full.c_str()), 0);
    targets.push_back({full, "a device"});
    const std::string folder = dir.filePath("folder.pdf").toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pdf"));
    targets.push_back({folder, "a folder"});
    const QStringList made = entriesOf(dir.path());
    expectPrintsRefused(targets, [] { window().PushButtonPrint->click(); });
    EXPECT_EQ(reader.bytes(), 0);
    EXPECT_EQ(entriesOf(dir.path()), made);

    // A link to a regular file stays a link, and the file it names gets the print.
    ASSERT_TRUE(QDir(dir.path()).mkdir("kept"));
    const QString file = dir.filePath("kept/list.pdf");
    writeFile(file, "an older print");
    const std::string link = dir.filePath("link.pdf").toStdString();
    ASSERT_EQ(::symlink(file.toStdString().c_str(), link.c_str()), 0);
    ScriptedDialogs script;
    script.answerPageSetup(true).answerPrintToPdf(link);
    window().PushButtonPrint->click();
    EXPECT_EQ(fileTypeOf(link), S_IFLNK);
    ASSERT_EQ(pdfPages(file), 1);
    EXPECT_EQ(pdfPageTexts(file)[0].front().toStdString(), listRows().front());
    EXPECT_EQ(entriesOf(dir.filePath("kept")), QStringList{"list.pdf"});
}

// Qt's PDF writer says nothing of writes that fail; a print that did not reach the disk whole
// is reported, and leaves the file that was there as it was, or none.
TEST_F(MainWindowFiles, PrintTextCutShortBySizeLimitLeavesTheFileAsItWas)
{
    open(std::string(example));
    QTemporaryDir dir;
    const QString older = dir.filePath("older.pdf");
    writeFile(older, "an older print");
    {
        const FileSizeLimit limit(2048);
        for (const QString& path : {older, dir.filePath("new.pdf")}) {
            SCOPED_TRACE(path.toStdString());
            ScriptedDialogs script;
            script.answerPageSetup(true)
                .answerPrintToPdf(path.toStdString())
                .expectMessage("'" + QFileInfo(path).fileName().toStdString() +
                               "' could not be printed: the file would exceed the size limit "
                               "of 2048 bytes set for this program (ulimit -f). Nothing was "
                               "printed.");
            window().PushButtonPrint->click();
        }
    }
    EXPECT_EQ(fileBytes(older), "an older print");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"older.pdf"});
}

TEST_F(MainWindowFiles, ResizingKeepsTheListTenAndSixteenPixelsFromTheEdges)
{
    auto& w = window();
    w.show();
    const QRect hint = w.Label1->geometry();
    EXPECT_EQ(hint.topLeft(), QPoint(123, 21));
    EXPECT_EQ(w.ListBox1->geometry(), QRect(20, 64, 770, 520));
    w.resize(1000, 700);
    const QSize area = w.centralWidget()->size();
    EXPECT_EQ(w.ListBox1->geometry(), QRect(20, 64, area.width() - 30, area.height() - 80));
    // The hint follows the bottom-right corner.
    EXPECT_EQ(w.Label1->geometry(), hint.translated(area.width() - 800, area.height() - 600));
}
