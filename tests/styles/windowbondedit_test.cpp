/*
 * Drives the bond instruction editor through its widgets as a user would, opening it from the bond
 * list's Add or Modify buttons. Each test then checks what a commit writes into Module1's
 * instruction table, the list rows and the logged refreshes. Module1 is the state the tests share:
 * they seed natom, nc and instructions with setBondInstruction, and read them back with
 * bondInstruction and c(row, column). A refused commit must leave the table, the list and the
 * refresh log untouched while the editor keeps the typed text.
 */
#include "styles/windowbondedit.h"

#include "plot/dragcanvas.h"
#include "files/listings.h"
#include "scripteddialogs.h"
#include "selection/cellselection.h"
#include "styles/bondinstructions.h"
#include "stylesfixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

using WindowBondEditTest = StyleWindows;

// The editor as the list window's Modify opens it on instruction k.
WindowBondEdit& editorOn(Integer k)
{
    // Selects list row 2k-1 (row 1 for instruction 1, row 3 for instruction 2), then presses the
    // list's Modify button; the returned reference dereferences the lookup, so the editor must
    // exist by then.
    auto& list = windowInstance<WindowBond>();
    list.ListBox1->setCurrentRow(static_cast<int>(2 * k - 1));
    list.PushButton4->click();
    return *existingWindow<WindowBondEdit>();
}

void retype(QLineEdit* field, const char* text)
{
    // Clears first so the keystrokes replace the shown text instead of appending to it, and types
    // key by key so the field receives input the way a user's typing reaches it.
    field->clear();
    QTest::keyClicks(field, text);
}

}  // namespace

TEST_F(WindowBondEditTest, OpensOnTheInstructionTheModeWordNamesBelowTheList)
{
    Module1.natom = 123;
    Module1.nc = 2;
    // The ninth value, 13, is colour 3 drawn solid: colour k shows as chooser radio k+4, so radio
    // 7 and the solid box are expected checked below.
    setBondInstruction(Module1, 2, {1, 12, 123, 7, 1.75f, 0.9f, 0.04f, 2.5f, 13});
    auto& w = editorOn(2);
    EXPECT_TRUE(Module1.bondeditopen);
    EXPECT_EQ(w.instruction(), 2);
    EXPECT_EQ(w.size(), QSize(425, 450));
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The editor sits just right of the main window, pulled left so its 425 pixels stay on the
    // primary screen, and 315 pixels below the main window's top.
    EXPECT_EQ(w.pos(), QPoint(std::min(mainPlace.right() + 1, screenWidth - 425),
                              mainPlace.y() + 315));
    // Integers show with leading spaces and reals as plain decimals, so these compare as exact
    // strings.
    const char* const texts[] = {"      1", "      12", "     123", "      7",
                                 "1.75",    "0.9",      "0.04",     "2.5"};
    for (std::size_t k = 1; k <= 8; ++k) {
        EXPECT_EQ(w.TextField[k]->text(), texts[k - 1]) << k;
    }
    EXPECT_EQ(w.StaticText[2]->text(),
              "Use only the atom number to specify atoms (all symmetries will be used). There are "
              "123 atoms.");
    EXPECT_TRUE(w.chooser.RadioButton[7]->isChecked());
    EXPECT_TRUE(w.chooser.CheckBox1->isChecked());
    // Each of the nine swatches is filled with Module1.kolor of its colour number.
    for (Integer k = 1; k <= 9; ++k) {
        const Color c = Module1.kolor(k);
        EXPECT_EQ(w.chooser.Rectangle[static_cast<std::size_t>(k)]->fill(),
                  QColor(c.red, c.green, c.blue));
    }
    EXPECT_EQ(w.chooser.Rectangle[1]->width(), 25);
    EXPECT_EQ(w.chooser.Rectangle[2]->width(), 30);
    EXPECT_EQ(w.PushButton1->height(), 30);
    EXPECT_EQ(w.PushButton2->height(), 30);
}

TEST_F(WindowBondEditTest, AnUnchangedCommitStoresTheColourTheChooserShowed)
{
    struct Case {
        Single stored;
        Integer selected;
        bool solid;
        Single committed;
    };
    // Commit stores the chooser's colour plus 10 when solid: stored 25 opens as colour 5 solid and
    // comes back as 15, and 10 opens as colour 1 solid and comes back as 11; values the chooser
    // cannot show, such as 0 or -4, become colour 1 without solid.
    const Case cases[] = {
        {15, 5, true, 15},
        {10, 1, true, 11},   // colour 0 shows as colour 1
        {0, 1, false, 1},
        {9, 9, false, 9},
        {-4, 1, false, 1},   // from a file
        {25, 5, true, 15},   // from a file: solid colour 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Module1.natom = 4;
        Module1.nc = 1;
        setBondInstruction(Module1, 1, {1, 4, 1, 4, 2, 1, 0.04f, 5, c.stored});
        auto& w = editorOn(1);
        for (Integer k = 1; k <= 9; ++k) {
            // Exactly one colour radio, the one at selected+4, may be checked.
            EXPECT_EQ(w.chooser.RadioButton[static_cast<std::size_t>(k + 4)]->isChecked(),
                      k == c.selected)
                << k;
        }
        EXPECT_EQ(w.chooser.CheckBox1->isChecked(), c.solid);
        // Pressed with no field touched, so the only change possible is the colour the chooser
        // mapped.
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        EXPECT_EQ(Module1.c(1, 9), c.committed);
    }
}

TEST_F(WindowBondEditTest, CommitStoresTheFieldsCountsTheNewInstructionAndListsIt)
{
    Module1.natom = 12;
    // The open flags alone decide which views a commit refreshes; here they make it log plot, key
    // and orient without any of those windows existing.
    Module1.graphopen = Module1.keyopen = Module1.orientopen = true;  // logged, no windows
    auto& list = windowInstance<WindowBond>();
    list.PushButton2->click();  // Add: instruction 1
    auto& w = *existingWindow<WindowBondEdit>();
    // A From far beyond the atoms is stored as the atom count, 12, and '  7' with leading spaces
    // reads as 7, as the expected BondFields below show.
    retype(w.TextField[1], "1256504");
    retype(w.TextField[2], "12");
    retype(w.TextField[3], "  7");
    retype(w.TextField[4], "7");
    retype(w.TextField[5], "0.9");
    retype(w.TextField[6], "2.0");  // a minimum above the maximum is stored as typed
    retype(w.TextField[7], "0.05");
    // A Number of lines of -0.5 is stored as 1, while the field goes on showing -0.5.
    retype(w.TextField[8], "-0.5");
    // Radio 6 is colour 2; with the solid box clicked on, the stored colour is 12.
    QTest::mouseClick(w.chooser.RadioButton[6], Qt::LeftButton);  // colour 2
    QTest::mouseClick(w.chooser.CheckBox1, Qt::LeftButton);
    QTest::keyClick(w.TextField[8], Qt::Key_Return);  // Return presses the commit button
    EXPECT_EQ(Module1.nc, 1);
    EXPECT_EQ(bondInstruction(Module1, 1), (BondFields{12, 12, 7, 7, 0.9f, 2.0f, 0.05f, 1, 12}));
    EXPECT_EQ(rows(*list.ListBox1), bondListing());
    EXPECT_EQ(refreshes, (std::vector<std::string>{"plot", "key", "orient"}));
    EXPECT_EQ(existingWindow<WindowBondEdit>(), &w);  // stays open with its fields
    EXPECT_EQ(w.TextField[8]->text(), "-0.5");
    // The instruction exists now, and the editor says that its button edits it.
    EXPECT_EQ(w.windowTitle(), "Edit bond instruction 1");
    EXPECT_EQ(w.PushButton1->text(), "Modify");

    retype(w.TextField[5], "1.4");
    // A second commit from the same editor overwrites instruction 1 instead of adding again, so nc
    // stays 1 and the list keeps its three rows.
    QTest::mouseClick(w.PushButton1, Qt::LeftButton);  // again: the same instruction
    EXPECT_EQ(Module1.nc, 1);
    EXPECT_EQ(Module1.c(1, 5), 1.4f);
    EXPECT_EQ(list.ListBox1->listCount(), 3);
    EXPECT_EQ(w.windowTitle(), "Edit bond instruction 1");
}

TEST_F(WindowBondEditTest, CommitWritesTheInstructionItOpenedOnWhateverTheModeWordBecame)
{
    Module1.natom = 4;
    Module1.nc = 2;
    setBondInstruction(Module1, 2, {1, 4, 1, 4, 2, 0.9f, 0.04f, 5, 1});
    auto& w = editorOn(2);
    // The editor keeps the instruction number it opened on; a changed mode word must not redirect
    // the write to row 0.
    Module1.quest = "Choose";  // another tool window's mode word
    retype(w.TextField[5], "3.5");
    QTest::mouseClick(w.PushButton1, Qt::LeftButton);
    EXPECT_EQ(Module1.c(2, 5), 3.5f);
    // Row 0 stays empty, which shows the write did not follow the mode word.
    EXPECT_EQ(Module1.c(0, 5), 0.0f);
    EXPECT_EQ(Module1.nc, 2);
}

TEST_F(WindowBondEditTest, AnAddOvertakenByTheUnitCellsEdgesSaysSoAndStoresNothing)
{
    // The example gives a table that already holds instructions, so Add opens on nc+1.
    loadExample();
    const Integer before = Module1.nc;
    auto& list = windowInstance<WindowBond>();
    list.PushButton2->click();  // Add: the instruction after the last
    auto& w = *existingWindow<WindowBondEdit>();
    ASSERT_EQ(w.instruction(), before + 1);
    // The main window's Bond button closes no tool window when there are no instructions, so
    // the unit cell window can append its edges meanwhile.
    RowList out;
    // The unit cell press appends three instructions, so nc+1 now holds an edge and not the
    // editor's new instruction.
    ASSERT_EQ(pressUnitCell(Module1, "0.5,0.5,0.5", CellMode::choose, true, out).status,
              CellPressStatus::done);
    ASSERT_EQ(Module1.nc, before + 3);
    const auto edges = bondInstruction(Module1, before + 1);
    // A changed field means a commit that wrote anything would be visible in the table.
    retype(w.TextField[5], "3.5");
    {
        ScriptedDialogs script;
        script.expectMessage("Bond instruction " + std::to_string(before + 1)
                             + " can no longer be added: the instructions changed since this "
                               "editor opened, and there are now "
                             + std::to_string(before + 3)
                             + " bond instructions. Nothing was stored; press Add in the Bond "
                               "List window again.");
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
    }
    EXPECT_EQ(Module1.nc, before + 3);
    // The edge at nc+1 stays exactly as the unit cell window wrote it.
    EXPECT_EQ(bondInstruction(Module1, before + 1), edges);
    EXPECT_TRUE(refreshes.empty());

    // A Modify whose instruction went away is refused the same way.
    list.close();
    settle();
    auto& modify = editorOn(before + 3);
    // Shrinking nc below the editor's instruction leaves its Modify pointing at a row past the
    // end; that row's data must stay as it was.
    Module1.nc = before;
    const auto third = bondInstruction(Module1, before + 3);
    ScriptedDialogs script;
    script.expectMessageContaining("no longer exists");
    QTest::mouseClick(modify.PushButton1, Qt::LeftButton);
    EXPECT_EQ(Module1.nc, before);
    EXPECT_EQ(bondInstruction(Module1, before + 3), third);
}

TEST_F(WindowBondEditTest, CommitThatNamesNoAtomSaysSoAndStoresNothing)
{
    Module1.natom = 12;
    Module1.nc = 1;
    setBondInstruction(Module1, 1, {1, 12, 1, 12, 2, 0.9f, 0.04f, 5, 1});
    Module1.graphopen = true;
    auto& w = editorOn(1);
    const auto listed = rows(*existingWindow<WindowBond>()->ListBox1);
    // To atom 13 is one past the 12 atoms; Maximum distance is changed too, so any partly stored
    // commit would show.
    retype(w.TextField[4], "13");
    retype(w.TextField[5], "3");
    ScriptedDialogs script;
    script.expectMessage("'13' in the target-run's To atom is not an atom of this structure; its "
                         "atoms are numbered 1 to 12. The bond instruction was not stored.");
    QTest::mouseClick(w.PushButton1, Qt::LeftButton);
    EXPECT_EQ(bondInstruction(Module1, 1), (BondFields{1, 12, 1, 12, 2, 0.9f, 0.04f, 5, 1}));
    EXPECT_EQ(rows(*existingWindow<WindowBond>()->ListBox1), listed);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(WindowBondEditTest, CommitOfAFieldThatIsNoNumberOfItsKindNamesItAndStoresNothing)
{
    Module1.natom = 12;
    Module1.nc = 1;
    const BondFields stored = {1, 12, 1, 12, 2, 0.9f, 0.04f, 5, 1};
    setBondInstruction(Module1, 1, stored);
    Module1.graphopen = true;
    auto& w = editorOn(1);
    struct Case {
        int field;
        const char* text;
        const char* named;  // the start of the message
    };
    // Read as far as they go, each would have been stored: as 3, 2, 0, 0.04, 0, 1 or 1.
    const Case cases[] = {
        {1, "3abc", "ORIGIN-run From atom: '3abc'"},
        {4, "2.5", "TARGET-run to atom: '2.5'"},
        {5, "abc", "Maximum distance: 'abc'"},
        {6, "0.04x", "Minimum distance: '0.04x'"},
        {7, "1e39", "Bond radius: '1e39'"},
        {8, "nan", "Number of lines: 'nan'"},
        {8, "1,5", "Number of lines: '1,5'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit* field = w.TextField[static_cast<std::size_t>(c.field)];
        // The shown text is saved so each case can restore its field afterwards, leaving exactly
        // one bad field per commit.
        const std::string shown = field->text().toStdString();
        retype(field, c.text);
        {
            ScriptedDialogs script;
            script.expectMessageContaining(c.named);
            QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        }
        EXPECT_EQ(bondInstruction(Module1, 1), stored);
        EXPECT_EQ(field->text(), c.text);  // kept for the user to mend
        retype(field, shown.c_str());
    }
    EXPECT_EQ(existingWindow<WindowBondEdit>(), &w);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(WindowBondEditTest, CloseStoresNothing)
{
    Module1.natom = 4;
    Module1.nc = 1;
    setBondInstruction(Module1, 1, {1, 4, 1, 4, 2, 0.9f, 0.04f, 5, 1});
    auto& w = editorOn(1);
    // Close (PushButton2) drops the typed 3: the stored 2 stays, the editor is deleted and its
    // flag cleared, while the bond list stays open.
    retype(w.TextField[5], "3");
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    EXPECT_FALSE(Module1.bondeditopen);
    EXPECT_EQ(existingWindow<WindowBondEdit>(), nullptr);
    EXPECT_EQ(Module1.c(1, 5), 2.0f);
    EXPECT_TRUE(Module1.bondopen);  // the list stays
}

TEST_F(WindowBondEditTest, CommitShowsInTheOpenPlot)
{
    loadExample();
    auto& plot = windowInstance<WindowGraph>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    settle();
    const QColor yellow(255, 255, 0);  // no atom or bond of the example has it
    EXPECT_EQ(pixelsOf(plotPicture(), yellow), 0);

    // Instruction 2's bonds (C–O) drawn as wide solid yellow tubes with two lines.
    auto& w = editorOn(2);
    // Counting starts before the commit, so the count tells whether the press itself painted.
    PaintCounter paints(plot.Canvas1);
    retype(w.TextField[7], "0.15");
    retype(w.TextField[8], "2");
    // Radio 9 is colour 5; with solid on, the commit stores 15.
    QTest::mouseClick(w.chooser.RadioButton[9], Qt::LeftButton);
    QTest::mouseClick(w.chooser.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.PushButton1, Qt::LeftButton);
    EXPECT_EQ(Module1.c(2, 9), 15.0f);
    // The commit only queues the repaint; eventually waits for it to happen.
    EXPECT_EQ(paints.count, 0);
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));
    // More than 500 yellow pixels means the wide two-line tubes were drawn.
    EXPECT_GT(pixelsOf(plotPicture(), yellow), 500);
}
