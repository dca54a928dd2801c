/*
 * Tests for the unit cell window, run on the SelectionWindows fixture so each case starts from a
 * reset Module1 and no open windows. The window takes its mode from Module1.quest as it opens. The
 * tests check where it stands, what Return or its button does to the selection counts latom, natom
 * and nc, and how bad centre text brings a message while the window stays open. They also check
 * that cancel, the close box and close-all only clear Module1.cellopen. Messages and progress
 * cancels go through ScriptedDialogs, so no user is needed.
 */
#include "selection/windowcell.h"

#include "app/closeall.h"
#include "files/listings.h"
#include "scripteddialogs.h"
#include "selection/cellselection.h"
#include "selection/selectedatoms.h"
#include "selection/windowchoose.h"
#include "structurefixture.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

using CellWindow = SelectionWindows;

// P-1 with one general atom, which has two images in the cell from 0 to 1.
void loadSmallStructure()
{
    // Under the inversion operator, A at (0.1, 0.2, 0.3) goes to (−0.1, −0.2, −0.3), which a shift
    // of one cell on each axis brings to (0.9, 0.8, 0.7). The other tests rely on this count of
    // two images.
    Module1 = structure({5, 6, 7, 90, 90, 90}, {"x,y,z", "-x,-y,-z"}, {{"A", 0.1f, 0.2f, 0.3f}});
    Module1.CR = "\n";
}

// quest is set before the window is fetched because the first test expects the title and button
// caption to follow the word found there on opening.
WindowCell& openCell(const char* quest)
{
    Module1.quest = quest;
    return windowInstance<WindowCell>();
}

}  // namespace

TEST_F(CellWindow, OpensBesideTheMainWindowInTheModeOfTheModeWord)
{
    struct Case { const char* quest; const char* caption; };
    const Case cases[] = {
        {"Choose Unit Cell", "Choose"},
        {"remove unit cell", "Remove"},  // mode words compare without regard to case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        WindowCell& w = openCell(c.quest);
        EXPECT_TRUE(Module1.cellopen);
        EXPECT_EQ(w.windowTitle().toStdString(), c.quest);
        EXPECT_EQ(w.PushButton1->text().toStdString(), c.caption);
        EXPECT_FALSE(w.RadioButton1->isChecked());
        EXPECT_EQ(w.TextField1->text(), "0.5,0.5,0.5");
        EXPECT_EQ(w.PushButton1->height(), 30);
        EXPECT_EQ(w.PushButton2->height(), 30);
        // The left edge is the main window's right edge plus one, clamped to screenWidth − 400 so
        // the window stays on screen. The top is 300 pixels below the main window's top.
        const int left = std::min(mainPlace.right() + 1, screenWidth() - 400);
        EXPECT_EQ(w.geometry().topLeft(), QPoint(left, mainPlace.y() + 300));
        // Closing must clear cellopen at once. settle then carries out the deferred delete, so the
        // next case opens a new window rather than reusing this one.
        w.close();
        EXPECT_FALSE(Module1.cellopen);
        settle();
    }
}

TEST_F(CellWindow, StandsRightOfTheMainWindowOrOverlapsItRatherThanLeaveTheScreen)
{
    // With a screen at least 600 wide, the first case is not clamped: min(199 + 1, width − 400) =
    // 200, and the top is 20 + 300 = 320. In the second case the main window's right edge is width
    // − 50, which clamps to width − 400, so the window overlaps the main one at y 40 + 300 = 340.
    ASSERT_GE(screenWidth(), 600);
    struct Case { QRect main; QPoint want; };
    const Case cases[] = {
        {QRect(0, 20, 200, 300), QPoint(200, 320)},
        {QRect(screenWidth() - 350, 40, 300, 300), QPoint(screenWidth() - 400, 340)},
    };
    for (const auto& c : cases) {
        main().setGeometry(c.main);
        WindowCell& w = openCell("Choose Unit Cell");
        EXPECT_EQ(w.geometry().topLeft(), c.want);
        w.close();
        settle();
    }
}

TEST_F(CellWindow, ReturnChoosesTheCellListsTheSelectionRefreshesAndCloses)
{
    loadSmallStructure();
    // Both view flags are set so the press has two views to refresh. The fixture's hooks record
    // them in the order checked below.
    Module1.graphopen = true;
    Module1.orientopen = true;
    WindowCell& w = openCell("Choose Unit Cell");
    w.TextField1->setFocus();
    QTest::keyClick(w.TextField1, Qt::Key_Return);
    EXPECT_EQ(Module1.latom, 2);  // (0.1, 0.2, 0.3) and the inverted (0.9, 0.8, 0.7)
    EXPECT_EQ(Module1.natom, 1);
    // The expected rows come from selectedAtomList on the model after the press, so the list box
    // must hold exactly what that function writes for the new selection.
    RowList want;
    selectedAtomList(Module1, want);
    EXPECT_EQ(listRows(), want.rows);
    EXPECT_EQ(repaints, (std::vector<std::string>{"plot", "orient"}));
    EXPECT_FALSE(Module1.cellopen);
    settle();
    // Only after settle has the deferred delete removed the window.
    EXPECT_EQ(existingWindow<WindowCell>(), nullptr);
}

TEST_F(CellWindow, TheOptionOnceSetStaysSetAndAddsTheOriginAtomAndEdges)
{
    loadSmallStructure();
    WindowCell& w = openCell("Choose Unit Cell");
    // A second click on the option leaves it checked: clicking does not toggle it off.
    QTest::mouseClick(w.RadioButton1, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(w.RadioButton1, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(w.RadioButton1->isChecked());
    // The centre lies outside the first cell, yet the two images are still found. The option adds
    // an Origin atom as atom 2 and three bond instructions for the edges, taking nc from 0 to 3.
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
    // All three cases expect one atom left. A mode word in quest at the press decides even over
    // the word the window opened with. A non-mode value such as an instruction number leaves the
    // opening word in force.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atPress);
        loadSmallStructure();
        // Both stores must succeed for the count of one left to mean anything. The image at z 1.3
        // lies outside the cell from 0 to 1, and it is the one expected to survive.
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
    // The list rows are taken before the window opens, so each refused press can be shown to leave
    // the list untouched.
    const std::vector<std::string> rows = listRows();
    WindowCell& w = openCell("Choose Unit Cell");
    struct Case {
        const char* text;
        std::string message;
    };
    // Read as far as they go, the last three would choose a cell around 0 or (1, 5, 0.5).
    const Case cases[] = {
        {"0.5 0.5,0.5", "'0.5 0.5,0.5' does not give three fractional coordinates for the "
                        "cell's centre, such as 0.5,0.5,0.5. Nothing was selected."},
        {"abc,abc,abc", "Centre x: 'abc' is not a number; type a fractional coordinate. Nothing "
                        "was selected."},
        {"0.5,1e39,0.5", "Centre y: '1e39' is beyond the range of numbers the program holds; "
                         "type a fractional coordinate. Nothing was selected."},
        {"1,5,0.5,0.5", "'1,5,0.5,0.5' gives more than three fractional coordinates for the "
                        "cell's centre; type three, such as 0.5,0.5,0.5. Nothing was selected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.TextField1->setText(c.text);
        {
            // The script lives only around the click, so each expected message is tied to that one
            // press.
            ScriptedDialogs script;
            script.expectMessage(c.message);
            w.PushButton1->click();
        }
        // After a refusal the window stays open with the typed text kept for correction, and the
        // selection and atom count stay as loaded.
        EXPECT_TRUE(Module1.cellopen);
        EXPECT_EQ(w.TextField1->text(), c.text);
        EXPECT_EQ(Module1.latom, 0);
        EXPECT_EQ(Module1.natom, 1);
        EXPECT_EQ(listRows(), rows);
    }
}

TEST_F(CellWindow, AFullStructureIsRefusedWithAMessage)
{
    loadSmallStructure();
    // One free bond instruction is fewer than the three the edges need, so the press is refused
    // before anything is added. Unlike a bad centre, this refusal also closes the window.
    Module1.nc = maxBondInstructions - 1;
    WindowCell& w = openCell("Choose Unit Cell");
    w.RadioButton1->setChecked(true);
    {
        ScriptedDialogs script;
        script.expectMessageContaining("The cell's edges need three more bond instructions");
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
    // A copy of the whole model is kept, then three ways of closing are tried in turn on fresh
    // windows; each must leave the selection, the atom count and ar(1) as they were.
    const Model before = Module1;
    openCell("Choose Unit Cell").PushButton2->click();
    EXPECT_FALSE(Module1.cellopen);
    settle();
    openCell("Choose Unit Cell").close();
    EXPECT_FALSE(Module1.cellopen);
    settle();
    openCell("Choose Unit Cell");
    EXPECT_TRUE(closeallwindows());
    EXPECT_FALSE(Module1.cellopen);
    settle();
    EXPECT_EQ(existingWindow<WindowCell>(), nullptr);
    EXPECT_EQ(Module1.latom, before.latom);
    EXPECT_EQ(Module1.natom, before.natom);
    EXPECT_EQ(Module1.ar(1), before.ar(1));
}

TEST_F(CellWindow, TheUnitCellButtonsOfTheChooseWindowOpenItAfresh)
{
    ASSERT_NO_FATAL_FAILURE(loadExample());
    // The Choose window's PushButton8 opens the cell window in Choose mode and PushButton9 in
    // Remove mode.
    main().PushButtonChoose->click();
    auto& choose = windowInstance<WindowChoose>();
    choose.PushButton8->click();
    WindowCell* first = existingWindow<WindowCell>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Choose Unit Cell");
    EXPECT_TRUE(first->RadioButton1->isVisible());
    first->TextField1->setText("0.1,0.1,0.1");

    // The second open must replace the first window. After settle, the defaults show again (centre
    // 0.5,0.5,0.5, option hidden in Remove mode), not the 0.1,0.1,0.1 typed into the first.
    choose.PushButton9->click();
    settle();
    WindowCell* second = existingWindow<WindowCell>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowTitle(), "Remove Unit Cell");
    EXPECT_EQ(second->PushButton1->text(), "Remove");
    EXPECT_FALSE(second->RadioButton1->isVisible());
    EXPECT_EQ(second->TextField1->text(), "0.5,0.5,0.5");

    // The atom number buttons and the closing of the Choose window take it with them.
    choose.PushButton3->click();
    EXPECT_FALSE(Module1.cellopen);
    choose.PushButton8->click();
    EXPECT_TRUE(Module1.cellopen);
    choose.close();
    EXPECT_FALSE(Module1.cellopen);
    settle();
    EXPECT_EQ(existingWindow<WindowCell>(), nullptr);
}

TEST_F(CellWindow, ACancelledPressChangesNothingAndTheWindowStays)
{
    loadSmallStructure();
    // A sentinel row shows whether the cancelled press touched the list box.
    setListRows({"kept"});
    auto& w = openCell("Choose Unit Cell");
    w.RadioButton1->click();
    {
        ScriptedDialogs script;
        // The progress is cancelled at its first step. The press must then add no atom, no edge
        // instruction, no list rows and no repaints, and must leave the window open.
        script.cancelProgressAt(1);
        w.PushButton1->click();
    }
    settle();
    EXPECT_TRUE(Module1.cellopen);
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_EQ(Module1.natom, 1);
    EXPECT_EQ(Module1.nc, 0);
    EXPECT_EQ(listRows(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(repaints.empty());
    w.PushButton1->click();  // tried again, it runs
    settle();
    EXPECT_FALSE(Module1.cellopen);
    // The option is still set on the retry, so natom reaches 2 with the Origin atom.
    EXPECT_EQ(Module1.natom, 2);
}
