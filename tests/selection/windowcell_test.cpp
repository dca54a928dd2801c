#include "selection/windowcell.h"

#include "app/closeall.h"
#include "files/listings.h"
#include "scripteddialogs.h"
#include "selection/cellselection.h"
#include "selection/selectedatoms.h"
#include "structurefixture.h"
#include "cellanglefixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

using CellWindow = CellAngleWindows;

// P-1 with one general atom, which has two images in the cell from 0 to 1.
void loadSmallStructure()
{
    Module1 = structure({5, 6, 7, 90, 90, 90}, {"x,y,z", "-x,-y,-z"}, {{"A", 0.1f, 0.2f, 0.3f}});
    Module1.CR = "\n";
}

WindowCell& openCell(const char* quest)
{
    Module1.quest = quest;
    return windowInstance<WindowCell>();
}

}  // namespace

TEST_F(CellWindow, OpensBesideTheMainWindowInTheModeOfTheModeWord)
{
    struct Case { const char* quest; const char* caption; bool option; };
    const Case cases[] = {
        {"Choose Unit Cell", "Choose", true},
        {"remove unit cell", "Remove", false},  // mode words compare without regard to case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        WindowCell& w = openCell(c.quest);
        EXPECT_TRUE(Module1.cellopen);
        EXPECT_EQ(w.windowTitle().toStdString(), c.quest);
        EXPECT_EQ(w.PushButton1->text().toStdString(), c.caption);
        EXPECT_EQ(w.RadioButton1->isVisibleTo(&w), c.option);
        EXPECT_FALSE(w.RadioButton1->isChecked());
        EXPECT_EQ(w.TextField1->text(), "0.5,0.5,0.5");
        EXPECT_EQ(w.PushButton1->height(), 30);
        EXPECT_EQ(w.PushButton2->height(), 30);
        const int left = std::min(mainPlace.right() + 1, screenWidth() - 400);
        EXPECT_EQ(w.geometry().topLeft(), QPoint(left, mainPlace.y() + 300));
        w.close();
        EXPECT_FALSE(Module1.cellopen);
        settle();
    }
}

TEST_F(CellWindow, OverlapsTheMainWindowRatherThanLeaveTheScreen)
{
    main().setGeometry(QRect(screenWidth() - 350, 20, 300, 300));
    WindowCell& w = openCell("Choose Unit Cell");
    EXPECT_EQ(w.geometry().topLeft(), QPoint(screenWidth() - 400, 320));
}

TEST_F(CellWindow, ReturnChoosesTheCellListsTheSelectionRefreshesAndCloses)
{
    loadSmallStructure();
    PlotRepaintLog repaints;
    WindowCell& w = openCell("Choose Unit Cell");
    w.TextField1->setFocus();
    QTest::keyClick(w.TextField1, Qt::Key_Return);
    EXPECT_EQ(Module1.latom, 2);  // (0.1, 0.2, 0.3) and the inverted (0.9, 0.8, 0.7)
    EXPECT_EQ(Module1.natom, 1);
    RowList want;
    selectedAtomList(Module1, want);
    EXPECT_EQ(listRows(), want.rows);
    EXPECT_EQ(repaints.asked, 1);
    EXPECT_FALSE(Module1.cellopen);
    settle();
    EXPECT_EQ(existingWindow<WindowCell>(), nullptr);
}

TEST_F(CellWindow, TheOptionOnceSetStaysSetAndAddsTheOriginAtomAndEdges)
{
    loadSmallStructure();
    WindowCell& w = openCell("Choose Unit Cell");
    QTest::mouseClick(w.RadioButton1, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(w.RadioButton1, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(w.RadioButton1->isChecked());
    w.TextField1->setText("1.5, 0.5, 0.5");
    w.PushButton1->click();
    ASSERT_EQ(Module1.natom, 2);
    EXPECT_EQ(Module1.chem(2), "Origin");
    EXPECT_EQ(Module1.pp(1, 2), 1);
    EXPECT_EQ(Module1.nc, 3);
    EXPECT_EQ(Module1.latom, 10);  // two images and eight corners
    EXPECT_FALSE(Module1.cellopen);
}

TEST_F(CellWindow, RemovesInTheModeOfTheModeWordAtThePress)
{
    struct Case { const char* opened; const char* atPress; Integer left; };
    const Case cases[] = {
        {"Remove Unit Cell", "Remove Unit Cell", 1},
        // The bond list window may have stored an instruction number meanwhile: the window
        // keeps the task it opened for.
        {"Remove Unit Cell", "2", 1},
        {"Choose Unit Cell", "Remove Unit Cell", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atPress);
        loadSmallStructure();
        ASSERT_EQ(store(Module1, 166602, vec(0.9f, 0.8f, 0.7f)), StoreResult::added);
        ASSERT_EQ(store(Module1, 155501, vec(0.1f, 0.2f, 1.3f)), StoreResult::added);
        WindowCell& w = openCell(c.opened);
        Module1.quest = c.atPress;
        w.PushButton1->click();
        EXPECT_EQ(Module1.latom, c.left);
        EXPECT_EQ(Module1.atomsid(1), 155501);
        settle();
    }
}

TEST_F(CellWindow, ACentreWithoutThreeNumbersIsRefusedAndTheWindowStays)
{
    loadSmallStructure();
    const std::vector<std::string> rows = listRows();
    WindowCell& w = openCell("Choose Unit Cell");
    w.TextField1->setText("0.5 0.5,0.5");
    {
        ScriptedDialogs script;
        script.expectMessage("'0.5 0.5,0.5' does not give three fractional coordinates for the "
                             "cell's centre, such as 0.5,0.5,0.5. Nothing was selected.");
        w.PushButton1->click();
    }
    EXPECT_TRUE(Module1.cellopen);
    EXPECT_EQ(w.TextField1->text(), "0.5 0.5,0.5");
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_EQ(Module1.natom, 1);
    EXPECT_EQ(listRows(), rows);
}

TEST_F(CellWindow, AFullStructureIsRefusedWithAMessage)
{
    loadSmallStructure();
    Module1.nc = maxBondInstructions - 1;
    WindowCell& w = openCell("Choose Unit Cell");
    w.RadioButton1->setChecked(true);
    {
        ScriptedDialogs script;
        script.expectMessage(describe(CellPressStatus::instructionsFull, ""));
        w.PushButton1->click();
    }
    EXPECT_EQ(Module1.natom, 1);
    EXPECT_EQ(Module1.nc, maxBondInstructions - 1);
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_FALSE(Module1.cellopen);
}

TEST_F(CellWindow, CancelTheCloseBoxAndCloseAllChangeOnlyTheFlag)
{
    loadSmallStructure();
    const Model before = Module1;
    openCell("Choose Unit Cell").PushButton2->click();
    EXPECT_FALSE(Module1.cellopen);
    settle();
    openCell("Choose Unit Cell").close();
    EXPECT_FALSE(Module1.cellopen);
    settle();
    openCell("Choose Unit Cell");
    closeallwindows();
    EXPECT_FALSE(Module1.cellopen);
    settle();
    EXPECT_EQ(existingWindow<WindowCell>(), nullptr);
    EXPECT_EQ(Module1.latom, before.latom);
    EXPECT_EQ(Module1.natom, before.natom);
    EXPECT_EQ(Module1.ar(1), before.ar(1));
}
