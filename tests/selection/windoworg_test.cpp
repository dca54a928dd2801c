/*
 * Drives the atom-number run window WindowORG through its three modes, Choose, Remove and Plane,
 * each set through Module1.quest before windowInstance creates the window. Each test types the
 * From and To fields and presses OK or Return. It then reads back the rewritten fields, the shared
 * runs Module1.ar(1) and ar(2), the selection count latom, the output list rows and the repaint
 * log. Refused input must raise the expected message and leave the runs, the selection and the
 * list untouched.
 */
#include "selection/windoworg.h"

#include "scripteddialogs.h"
#include "selection/selectedatoms.h"
#include "selection/windoworgtar.h"
#include "structures.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

using AtomNumberRun = SelectionWindows;

// Ten atoms in a 10 Å cube under x,y,z and -x,-y,-z.
Model tenAtoms()
{
    // Ten carbons C1 to C10 at x = 0.05·n, so C1 sits at 0.05 and C2 at 0.10; every atom has y 0.1
    // and z 0.2.
    std::vector<Atom> atoms;
    for (int n = 1; n <= 10; ++n) {
        atoms.push_back({"C" + std::to_string(n), {0.05f * Single(n), 0.1f, 0.2f}});
    }
    return structure({10, 10, 10, 90, 90, 90},
                     {{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},
                      {{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}}},
                     atoms);
}

// The mode word must be set before the window is created; changing Module1.quest later does not
// change the mode of an open window.
WindowORG& openIn(const char* mode)
{
    Module1.quest = mode;
    return windowInstance<WindowORG>();
}

// Each field is cleared first, so the keystrokes replace the value shown on opening instead of
// extending it.
void type(WindowORG& w, const char* first, const char* last)
{
    w.TextField1->clear();
    QTest::keyClicks(w.TextField1, first);
    w.TextField2->clear();
    QTest::keyClicks(w.TextField2, last);
}

}  // namespace

TEST_F(AtomNumberRun, OpensInTheFormOfItsMode)
{
    struct Case { const char* mode; const char* question; bool hint; };
    const Case cases[] = {
        {"Choose", "Which atoms should be added?", false},
        {"Remove", "Which atoms should be removed?", false},
        {"Plane", "Calculate out-of-plane distance for which atoms?", true},
    };
    Module1 = tenAtoms();
    // The shared runs are shown unchanged on opening; 1055502 names atom 10 under operator 2, a
    // seven-digit code that must reach the field whole.
    Module1.ar(1) = 155501;
    Module1.ar(2) = 1055502;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto& w = openIn(c.mode);
        EXPECT_TRUE(Module1.ORGopen);
        EXPECT_EQ(w.windowTitle(), c.mode);
        EXPECT_EQ(w.PushButton1->text(), c.mode);
        EXPECT_EQ(w.StaticText4->text(), c.question);
        EXPECT_EQ(w.StaticText7->isVisible(), c.hint);
        EXPECT_EQ(w.StaticText3->text(), "There are 10 atoms and 2 symmetry elements.");
        EXPECT_EQ(w.TextField1->text(), "155501");
        EXPECT_EQ(w.TextField2->text(), "1055502");
        for (QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3}) {
            EXPECT_EQ(b->height(), 30);
        }
        // The window sits right of the main window and 300 below its top, but is pulled left to
        // keep all 420 pixels on the first screen. With mainPlace it starts at x 100 + 800 = 900,
        // unless the screen is narrower than 1320.
        const int left = std::min(mainPlace.x() + mainPlace.width(), screenWidth() - 420);
        EXPECT_EQ(w.geometry(), QRect(left, mainPlace.y() + 300, 420, 200));
        w.close();
        EXPECT_FALSE(Module1.ORGopen);
        // settle lets the deferred deletion run, so the next case's windowInstance builds a new
        // window in the next mode.
        settle();
    }
}

TEST_F(AtomNumberRun, OpeningClosesTheDistanceRunWindow)
{
    Module1.natom = 1;
    Module1.quest = "Distances";
    // Opening the ORG window must close an open ORGTAR window and clear its flag, so the two run
    // windows do not stay open side by side.
    windowInstance<WindowORGTAR>();
    ASSERT_TRUE(Module1.ORGTARopen);
    openIn("Choose");
    EXPECT_FALSE(Module1.ORGTARopen);
    EXPECT_EQ(existingWindow<WindowORGTAR>(), nullptr);
}

TEST_F(AtomNumberRun, OkAppliesTheRunRulesAndShowsTheRunUsed)
{
    struct Case { const char* first; const char* last; const char* show1; const char* show2; };
    // These cases trace the rules OK applies. An empty field counts as 1, and a run typed
    // backwards is swapped, so "3" with an empty To becomes 1 to 3 and 355501 to 155501 becomes
    // 155501 to 355501. Codes are ordered by atom number, so 255501 and 2 (both atom 2) stay as
    // typed. A To beyond the last atom is clamped to the plain number 10.
    const Case cases[] = {
        {"", "", "1", "1"},
        {"3", "", "1", "3"},
        {"", "5", "1", "5"},
        {"355501", "155501", "155501", "355501"},
        {"255501", "2", "255501", "2"},
        {"1", "1256504", "1", "10"},  // atom 12 of 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.last);
        Module1 = tenAtoms();
        auto& w = openIn("Choose");
        type(w, c.first, c.last);
        w.PushButton1->click();
        EXPECT_EQ(w.TextField1->text(), c.show1);
        EXPECT_EQ(w.TextField2->text(), c.show2);
        // The fields and the shared runs must agree, since the runs carry over to the next run
        // window opened.
        EXPECT_EQ(std::to_string(Module1.ar(1)), c.show1);
        EXPECT_EQ(std::to_string(Module1.ar(2)), c.show2);
        w.close();
        settle();
    }
}

TEST_F(AtomNumberRun, ChooseAndRemoveChangeTheSelectionAndListIt)
{
    Module1 = tenAtoms();
    // With all three view flags set, the refresh after a selection change logs one repaint per
    // canvas.
    Module1.graphopen = Module1.keyopen = Module1.orientopen = true;
    auto& w = openIn("Choose");
    type(w, "1", "3");
    QTest::keyClick(w.TextField2, Qt::Key_Return);  // Return presses OK
    // The plain run 1 to 3 selects the codes 155501, 255501 and 355501, that is C1 to C3 with no
    // movement under operator 1, so latom is 3.
    EXPECT_EQ(Module1.latom, 3);
    EXPECT_EQ(listRows(), (std::vector<std::string>{
                              "Selected atoms:", "  155501,   255501,   355501"}));
    EXPECT_EQ(repaints, (std::vector<std::string>{"plot", "key", "orient"}));
    w.close();
    settle();

    auto& remove = openIn("Remove");
    // The run 255501 to 255501 removes only C2, and the list is rewritten from what stays
    // selected.
    type(remove, "255501", "255501");
    remove.PushButton1->click();
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Selected atoms:", "  155501,   355501"}));
}

TEST_F(AtomNumberRun, PlaneListsOneRowPerCodeAndKeepsTheSelection)
{
    Module1 = tenAtoms();
    Module1.refv(1, 3) = Module1.refv(2, 3) = 0;
    Module1.refv(3, 3) = 0.1f;  // the screen z axis along c
    // With the screen z axis along c, orgn(3) = 0.5 puts the drawing plane at half of c, so an
    // atom at fractional z lies 10 Å × |0.5 − z| from it.
    Module1.orgn(3) = 0.5f;
    Module1.graphopen = true;
    auto& w = openIn("Plane");
    // The run 1 to 255502 covers atoms 1 and 2 under both operators, four codes, so the list holds
    // a header, four rows and a closing empty row.
    type(w, "1", "255502");
    w.PushButton1->click();
    const auto rows = listRows();
    ASSERT_EQ(rows.size(), 1U + 4 + 1);
    EXPECT_EQ(rows[0], "         CODE       x        y        z        distance");
    EXPECT_EQ(rows[0].size(), 55U);
    // 10 Å · (0.5 − 0.2) from the plane, and 10 Å · (0.5 + 0.2) for the inverted image.
    EXPECT_EQ(rows[1], "    C1 (  155501)  0.0500,  0.1000,  0.2000 is  3.0000 "
                       "\u00C5 (100 pm) from drawing plane");
    EXPECT_EQ(rows[4], "    C2 (  255502) -0.1000, -0.1000, -0.2000 is  7.0000 "
                       "\u00C5 (100 pm) from drawing plane");
    EXPECT_EQ(rows[5], "");
    // Plane only reports: the selection stays empty and only the plot, the one view flagged open,
    // is repainted.
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_EQ(repaints, std::vector<std::string>{"plot"});
}

TEST_F(AtomNumberRun, KeepsItsOwnModeWhenAnotherWindowChangedTheWord)
{
    Module1 = tenAtoms();
    auto& w = openIn("Remove");
    Module1.quest = "2";  // a bond instruction number
    Vec3 p;
    // Two entries are stored in the selection, so a Remove of one leaves latom at 1.
    ASSERT_EQ(store(Module1, 155501, p), StoreResult::added);
    p(1) = 0.05f;
    p(2) = 0.1f;
    p(3) = 0.2f;
    ASSERT_EQ(store(Module1, 155502, p), StoreResult::added);
    type(w, "1", "1");
    // OK must still remove the run 1 to 1 (latom drops from 2 to 1) and write the window's own
    // mode back into Module1.quest.
    w.PushButton1->click();
    EXPECT_EQ(Module1.quest, "Remove");
    EXPECT_EQ(Module1.latom, 1);
}

TEST_F(AtomNumberRun, RefusesRunsOutsideTheStructureOrMisreadAndChangesNothing)
{
    struct Case { const char* first; const char* last; std::string message; };
    const Case cases[] = {
        {"-2", "1", "The run -2 to 1 names atoms outside 1 to 10. The list of atoms was not "
                    "changed."},
        {"1", "155503", "The run 1 to 155503 names symmetry operators outside 1 to 2. The "
                        "list of atoms was not changed."},
        // Read up to the comma, each would be 1.
        {"1,5", "3", "From atom: '1,5' has a decimal comma; please write the number with a "
                     "decimal point. The list of atoms was not changed."},
        {"1", "2,5", "To atom: '2,5' has a decimal comma; please write the number with a "
                     "decimal point. The list of atoms was not changed."},
        // Read as far as they go, these would be the run 1 to 2 and 3 to 3.
        {"2.7", "abc", "From atom: '2.7' is not a whole number; type an atom number or an atom "
                       "designator code. The list of atoms was not changed."},
        {"3abc", "", "From atom: '3abc' is not a number; type an atom number or an atom "
                     "designator code. The list of atoms was not changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Module1 = tenAtoms();
        // Each refusal must leave the runs at 7 and 8, latom at 0, the list at its marker row and
        // the field as typed, not rewritten.
        Module1.ar(1) = 7;
        Module1.ar(2) = 8;
        setListRows({"kept"});
        auto& w = openIn("Choose");
        type(w, c.first, c.last);
        ScriptedDialogs script;
        // The message below must appear when OK is pressed.
        script.expectMessage(c.message);
        w.PushButton1->click();
        EXPECT_EQ(w.TextField1->text(), c.first);  // as typed
        EXPECT_EQ(Module1.ar(1), 7);
        EXPECT_EQ(Module1.latom, 0);
        EXPECT_EQ(listRows(), std::vector<std::string>{"kept"});
        w.close();
        settle();
    }
}
