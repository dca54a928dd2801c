/*
 * Tests the Bond List window and its editor by clicking the real widgets, on top of the
 * StyleWindows fixture. instructions sets 12 atoms and writes every row up to maxBondInstructions,
 * row i with maximum distance i, before setting the count. A changed row past the count therefore
 * shows a stray write. The tests cover placement and layout, Add, Modify and Delete with their
 * refusals, the ways of closing, and the main window's Bond button. ScriptedDialogs is told which
 * message each refused click must show.
 */
#include "styles/windowbond.h"

#include "app/closeall.h"
#include "scripteddialogs.h"
#include "styles/bondinstructions.h"
#include "stylesfixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using WindowBondTest = StyleWindows;

WindowBond& listWindow()
{
    return windowInstance<WindowBond>();
}

// Instructions 1 to nc for 12 atoms, instruction i with its maximum distance i.
void instructions(Integer nc)
{
    Module1.natom = 12;
    Module1.nc = nc;
    for (Integer i = 1; i <= maxBondInstructions; ++i) {
        // All rows are written, not just 1 to nc, so a later write past the count can be detected.
        setBondInstruction(Module1, i, {1, 12, 1, 12, static_cast<Single>(i), 0.9f, 0.04f, 5, 1});
    }
}

void selectRow(WindowBond& w, int row)
{
    w.ListBox1->setCurrentRow(row);
}

int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

}  // namespace

TEST_F(WindowBondTest, OpensListingTheInstructionsBesideTheMainWindow)
{
    instructions(2);
    auto& w = listWindow();
    EXPECT_TRUE(Module1.bondopen);
    EXPECT_EQ(w.windowTitle(), "Bond List");
    EXPECT_EQ(w.size(), QSize(500, 300));
    // The window stands just right of the main window's content rectangle, at x 899+1 = 900 and
    // the same top. It is moved left when 500 pixels would pass the screen's width.
    EXPECT_EQ(w.pos(), QPoint(std::min(mainPlace.right() + 1, screenWidth() - 500), mainPlace.y()));
    EXPECT_EQ(rows(*w.ListBox1), bondListing());
    // Two instructions list as 5 rows, matching instructionOfRow's two rows per instruction after
    // row 0.
    EXPECT_EQ(w.ListBox1->listCount(), 5);
    EXPECT_EQ(w.ListBox1->selectedRow(), -1);
    for (QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3, w.PushButton4}) {
        EXPECT_EQ(b->height(), 30) << b->text().toStdString();
    }
    EXPECT_EQ(w.PushButton2->text(), "Add");
    EXPECT_EQ(w.PushButton3->text(), "Delete");
    EXPECT_EQ(w.PushButton4->text(), "Modify");
    EXPECT_EQ(w.PushButton1->text(), "Close");
    EXPECT_EQ(w.StaticText2->text(), "Select line above before clicking delete or modify.");
    EXPECT_FALSE(Module1.bondeditopen);
}

TEST_F(WindowBondTest, OpensJustRightOfANarrowMainWindow)
{
    main().setGeometry(0, 30, 100, 200);
    auto& w = listWindow();
    // A main window at x 0 and 100 wide puts the list at right()+1 = 100.
    EXPECT_EQ(w.pos(), QPoint(std::min(100, screenWidth() - 500), 30));
}

TEST_F(WindowBondTest, ResizingKeepsTheListLeftAndTheButtonsAtTheBottomRight)
{
    auto& w = listWindow();
    const int right = w.width() - w.PushButton1->x();
    const int bottom = w.height() - w.PushButton1->y();
    w.resize(640, 400);
    // Growing from 500x300 to 640x400 widens and lengthens the list. The buttons keep their
    // distance from the bottom-right corner, so Add moves by 140 and 100.
    EXPECT_EQ(w.ListBox1->geometry(), QRect(20, 26, 460, 305));
    EXPECT_EQ(w.width() - w.PushButton1->x(), right);
    EXPECT_EQ(w.height() - w.PushButton1->y(), bottom);
    EXPECT_EQ(w.PushButton2->pos(), QPoint(178 + 140, 261 + 100));
    EXPECT_EQ(w.StaticText2->geometry().right(), 640 - 6);
    w.resize(200, 80);
    // When the window is too small, the list height is expected to stop at 0.
    EXPECT_EQ(w.ListBox1->height(), 0);
}

TEST_F(WindowBondTest, AddPreparesTheNextInstructionAndOpensTheEditorOnIt)
{
    instructions(2);
    auto& w = listWindow();
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    // Add puts the number 3 into quest but leaves nc at 2. The editor shows Add's default maximum
    // of 2, not row 3's stored 3.
    EXPECT_EQ(Module1.quest, "3");
    EXPECT_EQ(Module1.nc, 2);
    const BondFields behind = bondInstruction(Module1, 3);
    auto* editor = existingWindow<WindowBondEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Module1.bondeditopen);
    EXPECT_EQ(editor->windowTitle(), "Add bond instruction 3");
    EXPECT_EQ(editor->PushButton1->text(), "Add");
    EXPECT_EQ(editor->TextField[5]->text(), "2");
    EXPECT_EQ(rows(*w.ListBox1), bondListing());  // not listed until committed

    // Closed without a commit: the count stays, and nothing was written past it, where a count
    // raised again (a structure given back after New) would find it.
    QTest::mouseClick(editor->PushButton2, Qt::LeftButton);
    EXPECT_FALSE(Module1.bondeditopen);
    EXPECT_EQ(Module1.nc, 2);
    EXPECT_EQ(bondInstruction(Module1, 3), behind);
    // Row 3 is changed, yet a second Add still shows 2, so an Add editor does not read the row it
    // will write.
    Module1.c(3, 5) = 7;
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    EXPECT_EQ(existingWindow<WindowBondEdit>()->TextField[5]->text(), "2");
}

TEST_F(WindowBondTest, AddWhileAnEditorIsOpenReplacesItWithoutStoringIts)
{
    instructions(2);
    auto& w = listWindow();
    selectRow(w, 1);
    QTest::mouseClick(w.PushButton4, Qt::LeftButton);  // Modify 1
    auto* first = existingWindow<WindowBondEdit>();
    ASSERT_NE(first, nullptr);
    // Text typed into the Modify editor is dropped when Add replaces that editor: instruction 1
    // keeps its maximum of 1.
    first->TextField[5]->setText("9.5");
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    auto* second = existingWindow<WindowBondEdit>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Module1.c(1, 5), 1.0f);
    EXPECT_EQ(second->windowTitle(), "Add bond instruction 3");
    EXPECT_EQ(second->TextField[1]->text(), "      1");
    EXPECT_EQ(second->TextField[2]->text(), "      12");
    EXPECT_EQ(second->TextField[6]->text(), "0.9");
    EXPECT_EQ(second->TextField[7]->text(), "0.04");
    EXPECT_EQ(second->TextField[8]->text(), "5");
    // The flag must still be true after the replaced editor's deferred deletion has run.
    settle();
    EXPECT_TRUE(Module1.bondeditopen);
}

TEST_F(WindowBondTest, AddRefusesATwentySixthInstruction)
{
    instructions(maxBondInstructions);
    auto& w = listWindow();
    // quest must keep this text, proving the refused Add changed nothing.
    Module1.quest = "Before";
    ScriptedDialogs script;
    script.expectMessage(bondTableFullMessage);
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    EXPECT_EQ(existingWindow<WindowBondEdit>(), nullptr);
    EXPECT_EQ(Module1.quest, "Before");
    EXPECT_EQ(Module1.nc, maxBondInstructions);
}

TEST_F(WindowBondTest, ARefusedAddClosesTheEditorBoundToTheLastInstruction)
{
    instructions(maxBondInstructions - 1);
    auto& w = listWindow();
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);  // the 25th, committed
    auto* editor = existingWindow<WindowBondEdit>();
    ASSERT_NE(editor, nullptr);
    // Committing the Add of the 25th fills the table, and the editor stays open on it.
    QTest::mouseClick(editor->PushButton1, Qt::LeftButton);
    ASSERT_EQ(Module1.nc, maxBondInstructions);
    const BondFields last = bondInstruction(Module1, maxBondInstructions);
    // Unsaved text in that editor must not reach instruction 25 once the next Add is refused.
    editor->TextField[5]->setText("3.5");
    {
        ScriptedDialogs script;
        script.expectMessage(bondTableFullMessage);
        QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    }
    settle();
    // No editor is left whose commit would rewrite instruction 25 as if it were an add.
    EXPECT_EQ(existingWindow<WindowBondEdit>(), nullptr);
    EXPECT_FALSE(Module1.bondeditopen);
    EXPECT_EQ(bondInstruction(Module1, maxBondInstructions), last);
    EXPECT_EQ(Module1.nc, maxBondInstructions);
}

TEST_F(WindowBondTest, DeleteAndModifyNeedAnInstructionLine)
{
    struct Case {
        Integer nc;
        int row;  // -1: none selected
        QPushButton* WindowBond::*button;
        const char* message;
    };
    const char* deleteMessage = "Click on line then click on delete.";
    const char* modifyMessage = "Click on line then click on modify.";
    // With one instruction, Delete still needs a selected instruction row. Modify does not, as the
    // next tests show.
    const Case cases[] = {
        {0, -1, &WindowBond::PushButton3, deleteMessage},
        {0, 0, &WindowBond::PushButton4, modifyMessage},
        {1, -1, &WindowBond::PushButton3, deleteMessage},
        {1, 0, &WindowBond::PushButton3, deleteMessage},
        {3, -1, &WindowBond::PushButton4, modifyMessage},
        {3, 0, &WindowBond::PushButton4, modifyMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nc) + " instructions, row " + std::to_string(c.row));
        instructions(c.nc);
        auto& w = listWindow();
        selectRow(w, c.row);
        Module1.quest = "Before";
        ScriptedDialogs script;
        script.expectMessage(c.message);
        // The pointer to member chooses Delete or Modify for each case.
        QTest::mouseClick(w.*c.button, Qt::LeftButton);
        EXPECT_EQ(Module1.nc, c.nc);
        EXPECT_EQ(Module1.quest, "Before");
        EXPECT_EQ(existingWindow<WindowBondEdit>(), nullptr);
        EXPECT_EQ(existingWindow<WindowBond>(), &w);
    }
}

TEST_F(WindowBondTest, ModifyOpensTheEditorOnTheSelectedInstruction)
{
    instructions(3);
    auto& w = listWindow();
    // An Add editor is open first, and each Modify replaces it. Rows 5, 3 and 2 give instructions
    // 3, 2 and 1. The maximum distance field shows k because instruction k holds maximum k.
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);  // an Add editor for 4
    for (const auto& [row, k] : {std::pair{5, 3}, std::pair{3, 2}, std::pair{2, 1}}) {
        selectRow(w, row);
        QTest::mouseClick(w.PushButton4, Qt::LeftButton);
        auto* editor = existingWindow<WindowBondEdit>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Edit bond instruction " + QString::number(k));
        EXPECT_EQ(editor->PushButton1->text(), "Modify");
        EXPECT_EQ(editor->TextField[5]->text(), QString::number(k));
        EXPECT_EQ(Module1.quest, std::to_string(k));
    }
    EXPECT_EQ(Module1.nc, 3);
}

TEST_F(WindowBondTest, ModifyWithOneInstructionNeedsNoSelection)
{
    instructions(1);
    auto& w = listWindow();
    QTest::mouseClick(w.PushButton4, Qt::LeftButton);
    ASSERT_NE(existingWindow<WindowBondEdit>(), nullptr);
    EXPECT_EQ(existingWindow<WindowBondEdit>()->windowTitle(), "Edit bond instruction 1");
}

TEST_F(WindowBondTest, DeleteClosesTheGapRefreshesTheViewsAndListsAnewInANewWindow)
{
    instructions(3);
    // With the plot window flagged open, its refresh is logged.
    Module1.graphopen = true;
    auto* w = &listWindow();
    QTest::mouseClick(w->PushButton2, Qt::LeftButton);  // an editor is open
    // Row 4 belongs to instruction 2.
    selectRow(*w, 4);  // instruction 2
    QTest::mouseClick(w->PushButton3, Qt::LeftButton);
    EXPECT_EQ(Module1.nc, 2);
    // Instruction 3, with maximum 3, moved into row 2.
    EXPECT_EQ(Module1.c(2, 5), 3.0f);
    EXPECT_EQ(Module1.c(3, 5), 3.0f);  // outside the count now
    EXPECT_FALSE(Module1.bondeditopen);
    auto* reopened = existingWindow<WindowBond>();
    ASSERT_NE(reopened, nullptr);
    // Delete lists anew in a different window object, not the one clicked.
    EXPECT_NE(reopened, w);
    EXPECT_EQ(reopened->ListBox1->listCount(), 5);
    EXPECT_EQ(rows(*reopened->ListBox1), bondListing());
    EXPECT_EQ(refreshes, std::vector<std::string>{"plot"});  // the open views only
    settle();
    // After the old list's deferred deletion, bondopen still reads true.
    EXPECT_TRUE(Module1.bondopen);

    selectRow(*reopened, 1);
    // Row 1 deletes instruction 1. Each delete opens a new window, so the current one is looked up
    // again before the last delete.
    QTest::mouseClick(reopened->PushButton3, Qt::LeftButton);
    selectRow(*existingWindow<WindowBond>(), 2);
    QTest::mouseClick(existingWindow<WindowBond>()->PushButton3, Qt::LeftButton);
    EXPECT_EQ(Module1.nc, 0);
    // An empty table lists a single row.
    EXPECT_EQ(existingWindow<WindowBond>()->ListBox1->listCount(), 1);
}

TEST_F(WindowBondTest, DeleteFromAnOutOfDateListSaysSoAndListsAnew)
{
    instructions(3);
    auto* w = &listWindow();
    Module1.nc = 1;  // as when a file handed to the program replaced the instructions
    Module1.c(1, 5) = 1.6f;
    // Row 5 is instruction 3, beyond the new count of 1. The delete is refused and a fresh list is
    // shown.
    selectRow(*w, 5);
    {
        ScriptedDialogs script;
        script.expectMessageContaining("Nothing was deleted");
        QTest::mouseClick(w->PushButton3, Qt::LeftButton);
    }
    EXPECT_EQ(Module1.nc, 1);
    EXPECT_EQ(Module1.c(1, 5), 1.6f);
    ASSERT_NE(existingWindow<WindowBond>(), nullptr);
    EXPECT_EQ(rows(*existingWindow<WindowBond>()->ListBox1), bondListing());

    // A row within the new count but from the old list: instruction 1 is another one now.
    instructions(3);
    w = existingWindow<WindowBond>();
    settle();
    selectRow(*w, 1);
    ScriptedDialogs script;
    script.expectMessageContaining("Nothing was deleted");
    QTest::mouseClick(w->PushButton3, Qt::LeftButton);
    EXPECT_EQ(Module1.nc, 3);
}

TEST_F(WindowBondTest, ClosingByButtonOrCloseBoxOrCloseAllTakesTheEditor)
{
    const std::function<void(WindowBond&)> closings[] = {
        [](WindowBond& w) { QTest::mouseClick(w.PushButton1, Qt::LeftButton); },
        [](WindowBond& w) { QTest::keyClick(&w, Qt::Key_Return); },  // Close is the default
        [](WindowBond& w) { w.close(); },
        [](WindowBond&) { EXPECT_TRUE(closeallwindows()); },
    };
    instructions(1);
    // Each pass opens a fresh list with an Add editor. Every way of closing must remove both
    // windows and clear both flags while leaving the count at 1.
    for (const auto& closing : closings) {
        auto& w = listWindow();
        QTest::mouseClick(w.PushButton2, Qt::LeftButton);
        ASSERT_TRUE(Module1.bondeditopen);
        closing(w);
        EXPECT_FALSE(Module1.bondopen);
        EXPECT_FALSE(Module1.bondeditopen);
        EXPECT_EQ(existingWindow<WindowBond>(), nullptr);
        EXPECT_EQ(existingWindow<WindowBondEdit>(), nullptr);
        EXPECT_EQ(Module1.nc, 1);
        // The closed windows' deferred deletions run before the next pass opens new ones.
        settle();
    }
}

TEST_F(WindowBondTest, BondButtonWithoutInstructionsGoesStraightToTheEditorOfTheFirst)
{
    // With 4 atoms and no instructions, both the button and the menu entry are tried while the
    // kind window is open.
    Module1.natom = 4;
    main().Event_MenuBarSelected();
    windowInstance<WindowKind>();
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "button");
        if (menu) {
            main().menuEntry("SelectBond")->trigger();
        } else {
            main().PushButtonBond->click();
        }
        EXPECT_TRUE(Module1.kindopen);  // nothing else closes
        ASSERT_NE(existingWindow<WindowBond>(), nullptr);
        auto* editor = existingWindow<WindowBondEdit>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Add bond instruction 1");
        EXPECT_EQ(Module1.nc, 0);
    }
}

TEST_F(WindowBondTest, BondButtonWithInstructionsClosesAllAndOpensTheListAlone)
{
    instructions(2);
    windowInstance<WindowKind>();
    auto* old = &listWindow();
    // An Add editor is left open without a commit before the Bond button is pressed.
    QTest::mouseClick(old->PushButton2, Qt::LeftButton);
    main().PushButtonBond->click();
    EXPECT_FALSE(Module1.kindopen);
    EXPECT_FALSE(Module1.bondeditopen);
    auto* w = existingWindow<WindowBond>();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w, old);
    EXPECT_TRUE(w->isVisible());
    // The uncommitted Add left the count at 2.
    EXPECT_EQ(Module1.nc, 2);
}
