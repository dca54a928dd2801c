/*
 * Tests for the dihedral angle window, opened from the Calculate menu beside the main window.
 * Three radio-button modes (two planes, two vectors, and a chain of four atoms) each show their
 * own atom fields and labels and keep all typed text. The angle is computed on Return or Enter in
 * a field or on the button, and codes outside the structure or not whole numbers are named in a
 * message and clear the result. Other tests cover closing, the tool windows that opening closes,
 * and the shared help window. The monoclinic cell with β = 100° gives angles that are easy to
 * predict: 100° between a and c, 180 − 100 = 80° between a* and c*.
 */
#include "selection/windowdihedral.h"

#include "app/closeall.h"
#include "scripteddialogs.h"
#include "selection/windowhelpadc.h"
#include "structurefixture.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

using AngleWindow = SelectionWindows;

// Monoclinic, β = 100°, atom 1 at the origin, operator 1 the identity.
void loadMonoclinic()
{
    // C1 sits at the origin, so every code used below places an image of C1 at a lattice point of
    // this cell.
    Module1 = structure({6, 7, 8, 90, 100, 90}, {"x,y,z", "-x,y+1/2,-z"},
                        {{"C1", 0, 0, 0}, {"C2", 0.2f, 0.3f, 0.4f}});
}

WindowDihedral& openFromMenu()
{
    // The menu-bar event runs before the entry is triggered, the same order the other menu tests
    // use.
    windowInstance<Window1>().Event_MenuBarSelected();
    windowInstance<Window1>().menuEntry("CalculateDihedral")->trigger();
    WindowDihedral* w = existingWindow<WindowDihedral>();
    EXPECT_NE(w, nullptr);
    return *w;
}

// The field is focused and cleared, then the text is sent as key events, so the field is filled
// the way a user would fill it.
void type(QLineEdit* field, const char* text)
{
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
}

}  // namespace

TEST_F(AngleWindow, TheMenuItemOpensAFreshWindowBesideTheMainWindow)
{
    loadMonoclinic();
    WindowDihedral& first = openFromMenu();
    EXPECT_TRUE(Module1.dihedralopen);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.windowTitle(), "Dihedral Angle");
    // The 520 by 254 window stands at the main window's right edge, clamped to screenWidth − 520,
    // level with its top.
    EXPECT_EQ(first.geometry(),
              QRect(std::min(mainPlace.right() + 1, screenWidth() - 520), mainPlace.y(), 520, 254));
    for (QPushButton* button : {first.PushButton1, first.PushButton2, first.PushButton3}) {
        EXPECT_EQ(button->height(), 30);
    }
    // Changes to a field, the mode and the result show whether the second window starts from its
    // own defaults: plane mode, empty fields, and TextField5 hidden as in the case table.
    first.TextField2->setText("1");
    first.RadioButton3->setChecked(true);
    first.TextField1->setText("12.0");

    WindowDihedral& second = openFromMenu();  // close-all takes the open one first
    settle();
    ASSERT_EQ(existingWindow<WindowDihedral>(), &second);
    EXPECT_TRUE(Module1.dihedralopen);
    EXPECT_TRUE(second.RadioButton1->isChecked());
    EXPECT_TRUE(second.TextField2->text().isEmpty());
    EXPECT_TRUE(second.TextField1->text().isEmpty());
    EXPECT_FALSE(second.TextField5->isVisibleTo(&second));
}

TEST_F(AngleWindow, EachModeShowsItsFieldsAndKeepsEveryText)
{
    loadMonoclinic();
    WindowDihedral& w = openFromMenu();
    QLineEdit* atomFields[] = {w.TextField2, w.TextField3, w.TextField4, w.TextField5,
                               w.TextField6, w.TextField7, w.TextField8};
    for (QLineEdit* field : atomFields) {
        // Each field gets distinct text; the loop then checks that TextField5 and the result
        // survive every mode change.
        field->setText(field->objectName() + "x");
    }
    w.TextField5->setText("5");
    w.TextField1->setText("42.0");
    struct Case {
        QRadioButton* button;
        bool shown[7];  // TextField2 to TextField8
        const char* upper;
        bool lowerLabel;
        const char* lower;
    };
    // Chain mode shows fields 5 to 8 and hides the lower label while keeping its text. Vector mode
    // shows fields 2, 3, 6 and 7. Plane mode shows every field except 5.
    const Case cases[] = {
        {w.RadioButton2, {false, false, false, true, true, true, true}, "Atoms in chain", false,
         "Atoms in plane 2"},
        {w.RadioButton3, {true, true, false, false, true, true, false}, "Vector 1", true,
         "Vector 2"},
        {w.RadioButton1, {true, true, true, false, true, true, true}, "Atoms in plane 1", true,
         "Atoms in plane 2"},
        {w.RadioButton2, {false, false, false, true, true, true, true}, "Atoms in chain", false,
         "Atoms in plane 2"},
        {w.RadioButton2, {false, false, false, true, true, true, true}, "Atoms in chain", false,
         "Atoms in plane 2"},  // setting the set button changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper);
        c.button->click();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(atomFields[i]->isVisibleTo(&w), c.shown[i]) << "TextField" << i + 2;
        }
        EXPECT_EQ(w.StaticText2->text().toStdString(), c.upper);
        EXPECT_TRUE(w.StaticText2->isVisibleTo(&w));
        EXPECT_EQ(w.StaticText3->isVisibleTo(&w), c.lowerLabel);
        EXPECT_EQ(w.StaticText3->text().toStdString(), c.lower);
        EXPECT_EQ(w.TextField5->text(), "5");
        EXPECT_EQ(w.TextField1->text(), "42.0");
    }
}

TEST_F(AngleWindow, ReturnInAnyFieldShowsTheAngleOfTheMode)
{
    loadMonoclinic();
    WindowDihedral& w = openFromMenu();
    type(w.TextField2, "155501");
    type(w.TextField3, "165501");
    type(w.TextField4, "156501");
    type(w.TextField6, "155501");
    type(w.TextField7, "156501");
    type(w.TextField8, "155601");
    // Return in the last plane field computes with the plane mode still selected.
    QTest::keyClick(w.TextField8, Qt::Key_Return);
    EXPECT_EQ(w.TextField1->text(), "80.0");  // between a* and c*
    // Swapping two atoms of plane 2 reverses its normal, so the angle becomes 180 − 80 = 100.
    // Enter in another field computes as well.
    type(w.TextField7, "155601");
    type(w.TextField8, "156501");
    QTest::keyClick(w.TextField2, Qt::Key_Enter);
    EXPECT_EQ(w.TextField1->text(), "100.0");

    // Vector mode reads only fields 2, 3, 6 and 7, so after field 7 changes the result is the
    // angle between the two vectors.
    w.RadioButton3->click();
    type(w.TextField7, "155601");
    QTest::keyClick(w.TextField7, Qt::Key_Return);
    EXPECT_EQ(w.TextField1->text(), "100.0");  // a and c

    // The torsion mode: a chain along a, b, then c.
    w.RadioButton2->click();
    type(w.TextField5, "156501");
    type(w.TextField6, "155501");
    type(w.TextField7, "165501");
    type(w.TextField8, "165601");
    w.PushButton1->click();
    EXPECT_EQ(w.TextField1->text(), "90.0");
}

TEST_F(AngleWindow, ACodeOutsideTheStructureOrNoWholeNumberIsNamedAndTheResultCleared)
{
    loadMonoclinic();
    WindowDihedral& w = openFromMenu();
    // Vector mode with the two atoms loaded: code 3 in field 7 is out of range, and the message
    // names both the field and the valid range.
    w.RadioButton3->click();
    w.TextField2->setText("1");
    w.TextField3->setText("2");
    w.TextField6->setText("1");
    w.TextField7->setText("3");
    w.TextField1->setText("12.0");
    {
        ScriptedDialogs script;
        script.expectMessage("Atom 2 of vector 2: '3' names atom 3, but the structure has atoms "
                             "1 to 2. No angle was computed.");
        w.PushButton1->click();
    }
    EXPECT_TRUE(w.TextField1->text().isEmpty());
    EXPECT_TRUE(Module1.dihedralopen);

    // Read as far as they go, these would name atom 2.
    for (const char* text : {"2abc", "2.5"}) {
        SCOPED_TRACE(text);
        w.TextField7->setText(text);
        w.TextField1->setText("12.0");
        {
            ScriptedDialogs script;
            script.expectMessageContaining("Atom 2 of vector 2: '" + std::string(text) + "'");
            w.PushButton1->click();
        }
        // Each refusal clears the result but keeps the offending text in the field.
        EXPECT_TRUE(w.TextField1->text().isEmpty());
        EXPECT_EQ(w.TextField7->text(), text);
    }
}

TEST_F(AngleWindow, CloseAndCloseAllCloseIt)
{
    loadMonoclinic();
    openFromMenu().PushButton2->click();
    EXPECT_FALSE(Module1.dihedralopen);
    settle();
    EXPECT_EQ(existingWindow<WindowDihedral>(), nullptr);
    openFromMenu();
    EXPECT_TRUE(closeallwindows());
    EXPECT_FALSE(Module1.dihedralopen);
    settle();
    EXPECT_EQ(existingWindow<WindowDihedral>(), nullptr);
}

TEST_F(AngleWindow, OpeningClosesTheSelectionStyleAndBondListWindows)
{
    // Stand-in closings log themselves; the real windows are other parts of the program.
    std::vector<std::string> log;
    // Each close function is replaced by one that logs the window name and clears that window's
    // flag through the member pointer. The saved table is restored right after opening so later
    // tests get the real closings.
    auto& turns = toolWindowTurns();
    const auto saved = turns;
    for (auto& turn : turns) {
        turn.close = [&log, &turn] {
            log.emplace_back(turn.window);
            Module1.*turn.flag = false;
            return true;
        };
    }
    Module1.bondopen = true;
    Module1.kindopen = true;
    Module1.chooseopen = true;
    Module1.ORGTARopen = true;
    Module1.keyopen = true;  // stays
    windowInstance<WindowDihedral>();
    turns = saved;
    // Opening runs the closings in this order. The key window is not among them, so keyopen stays
    // set.
    EXPECT_EQ(log, (std::vector<std::string>{"WindowORGTAR", "WindowChoose", "WindowKind",
                                             "WindowBond"}));
    EXPECT_TRUE(Module1.keyopen);
    // The flag is cleared again by hand because no key window stands behind it.
    Module1.keyopen = false;
}

TEST_F(AngleWindow, HelpShowsOneHelpWindowThatOutlivesTheAngleWindow)
{
    loadMonoclinic();
    WindowDihedral& w = openFromMenu();
    w.PushButton3->click();
    WindowHelpADC* help = existingWindow<WindowHelpADC>();
    ASSERT_NE(help, nullptr);
    // A second press reuses the one help window instead of opening another.
    w.PushButton3->click();
    EXPECT_EQ(existingWindow<WindowHelpADC>(), help);
    EXPECT_TRUE(Module1.dihedralopen);
    // Closing the angle window leaves help open. Only close-all, run later, closes both.
    w.close();
    EXPECT_TRUE(Module1.HelpADCopen);
    openFromMenu().PushButton3->click();
    EXPECT_TRUE(closeallwindows());
    EXPECT_FALSE(Module1.dihedralopen || Module1.HelpADCopen);
}
