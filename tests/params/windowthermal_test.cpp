/*
 * Tests for the window that edits the anisotropic thermal parameters of the structure in Module1.
 * The ThermalWindow fixture opens the window through the main menu, or builds it directly, and
 * reaches into its widgets. Typed text is taken in by PushButton1, by PushButton2 or by closing.
 * Each path either writes Module1.tp and aniso and refreshes the amplitude list, or refuses the
 * text with a message and leaves the model alone. ScriptedDialogs answers the boxes raised, with
 * choice 0 and 1 keeping the window open and 2 dropping the edits.
 */
#include "params/windowthermal.h"

#include "../app/shellfixture.h"
#include "core/cell.h"
#include "core/positional.h"
#include "core/therm.h"
#include "files/structureio.h"
#include "params/thermaltext.h"
#include "params/windowparam.h"
#include "scripteddialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

// Every helper is static and works on the one shared Module1 and main window, so a test's steps
// act on state that earlier steps left behind.
class ThermalWindow : public ShellTest {
protected:
    static WindowThermal* thermal() { return existingWindow<WindowThermal>(); }

    static void loadExample() { ASSERT_TRUE(loadStructureFile(Module1, exampleFile)); }

    static WindowThermal& openFromMenu()
    {
        // The menu-bar handler runs before the entry is triggered, in the same order as a user's
        // click.
        main().Event_MenuBarSelected();
        main().menuEntry("ParametersThermal")->trigger();
        EXPECT_NE(thermal(), nullptr);
        return *thermal();
    }


    // Returns the editor's whole content, so tests can compare it with thermalText output or
    // append lines to it.
    static std::string text(const QPlainTextEdit* area)
    {
        return area->toPlainText().toStdString();
    }

    // A structure of the given atom lines in a cubic cell of 10 Å, typed in Parameters.
    static void typedStructure(const std::vector<const char*>& atoms)
    {
        // A new structure is typed in through the Parameters window and taken in only when that
        // window closes.
        main().menuEntry("ParametersNew")->trigger();
        settle();
        WindowParam& w = *existingWindow<WindowParam>();
        for (QLineEdit* edge : {w.TextField3, w.TextField4, w.TextField5}) {
            edge->setText("10");
        }
        std::string lines;
        for (const char* atom : atoms) {
            lines += std::string(atom) + "\n";
        }
        w.TextField10->setPlainText(QString::fromStdString(lines));
        // Closing takes in the typed text; the natom check after settle confirms that each line
        // became one atom.
        w.close();
        settle();
        ASSERT_EQ(Module1.natom, static_cast<Integer>(atoms.size()));
    }
};

}  // namespace

TEST_F(ThermalWindow, OpensOnTheStoredThermalParameters)
{
    loadExample();
    // The model is copied before the window opens, so later checks can show that opening rewrote
    // the text but left tp as it was.
    const Model before = Module1;
    WindowThermal& w = openFromMenu();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Thermal Parameters");
    EXPECT_TRUE(Module1.Thermalopen);
    EXPECT_EQ(w.PushButton1->height(), 30);
    EXPECT_EQ(w.PushButton2->height(), 30);
    EXPECT_EQ(w.GroupBox2->title(), "Anisotropic Thermal Parameters");
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.TextField2->text(), "9");
    EXPECT_EQ(w.ListBox1->listCount(), 16);
    EXPECT_EQ(text(w.TextField1), thermalText(before));
    EXPECT_EQ(::listRows(*w.ListBox2), amplitudeRows(Module1));
    EXPECT_EQ(::listRows(*w.ListBox2).size(), 21U);
    // The roots of O8's tensor to the five decimals shown, 0.1035788, 0.1087665, 0.2501674 Å.
    EXPECT_EQ(::listRows(*w.ListBox2)[13], "    O8  0.10358  0.10877  0.25017");
    // The text it builds reads back to the values it shows: five decimals, whole type codes.
    EXPECT_EQ(Module1.tp, before.tp);
    EXPECT_EQ(Module1.aniso, "11 22 33 12 13 23 ");

    // A second trigger must not create a new window; the same pointer is expected back.
    main().menuEntry("ParametersThermal")->trigger();  // an open window only comes forward
    EXPECT_EQ(thermal(), &w);
}

TEST_F(ThermalWindow, OpensOnImportedRowsInTheirOrder)
{
    loadExample();
    const std::string rows = "Ca1 0.02 0.01 0.01 0 0 0.001\nca2 0.02 0.02 0.01 0 0 0\n";
    Module1.thermal = rows;
    // A column order other than the default; the group title must show it and RadioButton2 must be
    // selected.
    Module1.aniso = "11 22 33 23 13 12 ";
    WindowThermal& w = openFromMenu();
    EXPECT_EQ(w.GroupBox2->title(),
              "Anisotropic thermal parameters reported as 11 22 33 23 13 12 ");
    EXPECT_TRUE(w.RadioButton2->isChecked());
    EXPECT_EQ(text(w.TextField1), rows);
    // The sixth value of Ca1's row, 0.001, is stored in the sixth slot just as it was typed, with
    // no reordering.
    EXPECT_FLOAT_EQ(Module1.tp(6, 1), 0.001f);
    EXPECT_EQ(Module1.tp(7, 2), 9);  // the default type
    EXPECT_EQ(Module1.aniso, "11 22 33 23 13 12 ");
    EXPECT_EQ(::listRows(*w.ListBox2), amplitudeRows(Module1));
}

// PushButton2 takes in the text and closes the window, and the graph button appears only after
// that.
TEST_F(ThermalWindow, ClosingInterpretsTheTextAndShowsTheWorkingButtons)
{
    loadExample();
    WindowThermal& w = openFromMenu();
    EXPECT_FALSE(main().PushButtonGraph->isVisibleTo(&main()));
    w.RadioButton2->setChecked(true);
    w.TextField1->setPlainText("Ca1, 0.02, 0.02, 0.02, 0, 0, 0, 6\n");
    w.PushButton2->click();
    settle();
    EXPECT_EQ(thermal(), nullptr);
    EXPECT_FALSE(Module1.Thermalopen);
    EXPECT_EQ(Module1.tp(7, 1), 6);
    EXPECT_EQ(Module1.aniso, "11 22 33 23 13 12 ");
    // U11 of 0.02 gives an amplitude of sqrt(0.02) = 0.141421 Å.
    EXPECT_NEAR(Module1.ev(1, 1), 0.141421, 1e-5);
    EXPECT_TRUE(main().PushButtonGraph->isVisibleTo(&main()));
}

TEST_F(ThermalWindow, ATextNamingAnUnknownAtomKeepsTheWindowOpen)
{
    loadExample();
    WindowThermal& w = openFromMenu();
    // The snapshot is taken after opening, so the refused click is compared with the model as the
    // window left it.
    const Model before = Module1;
    const auto listed = ::listRows(*w.ListBox2);
    w.TextField1->setPlainText("Ca1 1 1 1 0 0 0 8\nXx9 1 1 1 0 0 0 8\n");
    {
        // Each ScriptedDialogs lives only inside its block, so it scripts only the dialogs raised
        // there.
        ScriptedDialogs script;
        script.expectMessage("Atom name Xx9 does not match previous names. Please check values.");
        // PushButton1 reads the text without closing; when the text is refused, neither tp nor the
        // ListBox2 rows change.
        w.PushButton1->click();
    }
    EXPECT_EQ(Module1.tp, before.tp);
    EXPECT_EQ(::listRows(*w.ListBox2), listed);
    {
        ScriptedDialogs script;
        script.answerChoice(1);  // Keep Editing
        w.close();
        settle();
        EXPECT_EQ(script.lastChoice.message,
                  "Atom name Xx9 does not match previous names. Please check values.");
    }
    EXPECT_EQ(thermal(), &w);
    EXPECT_TRUE(Module1.Thermalopen);
    // Once the bad line is removed, a plain close takes the text in with no dialog, and the window
    // goes.
    w.TextField1->setPlainText("Ca1 1 1 1 0 0 0 8\n");
    w.close();
    settle();
    EXPECT_EQ(thermal(), nullptr);
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 1);
}

TEST_F(ThermalWindow, AStructureWithoutAtomsGivesAnEmptyText)
{
    // Built without loading a structure, so the model has no atoms: the text is empty, the list is
    // empty, and closing does not reveal the graph button.
    auto& opened = windowInstance<WindowThermal>();  // from the parameter window, say
    EXPECT_EQ(text(opened.TextField1), "");
    EXPECT_EQ(opened.ListBox2->listCount(), 0);
    opened.close();
    EXPECT_FALSE(main().PushButtonGraph->isVisibleTo(&main()));
}

TEST_F(ThermalWindow, ResizingSharesTheWidthBetweenTextAndAmplitudes)
{
    auto& w = windowInstance<WindowThermal>();
    // Two resizes, first larger and then smaller, so the final geometry has to follow the last
    // size.
    EXPECT_EQ(w.TextField1->geometry(), QRect(15, 190, 560, 397));  // the layout until a resize
    w.resize(1000, 700);
    w.resize(900, 600);
    // At a width of 900: 15 + 576 + 5 gap = 596, where the amplitude list and its label begin; 596
    // + 283 leaves 21 px on the right. The height 410 fills 600 below the top at 190.
    EXPECT_EQ(w.TextField1->geometry(), QRect(15, 190, 576, 410));
    EXPECT_EQ(w.ListBox2->geometry(), QRect(596, 190, 283, 410));
    EXPECT_EQ(w.StaticText1->geometry().left(), 596);
    EXPECT_EQ(w.StaticText1->width(), 283);
    w.resize(100, 100);
    // At a height of 100 the text area would end above its top at 190, so its height is held at 0
    // rather than going negative.
    EXPECT_EQ(w.TextField1->height(), 0);
}

TEST_F(ThermalWindow, ACommittedEditIsShownAgainInsteadOfTheImportedRows)
{
    loadExample();
    Module1.thermal = "Ca1 0.02 0.01 0.01 0 0 0 8\n";
    WindowThermal& w = openFromMenu();
    EXPECT_EQ(text(w.TextField1), "Ca1 0.02 0.01 0.01 0 0 0 8\n");
    // Editing the imported row and closing commits it; when the window reopens it shows the
    // model's own formatted text instead of Module1.thermal.
    w.TextField1->setPlainText("Ca1 0.03 0.01 0.01 0 0 0 8\n");
    w.close();
    settle();
    WindowThermal& again = openFromMenu();
    EXPECT_EQ(again.GroupBox2->title(), "Anisotropic Thermal Parameters");
    EXPECT_EQ(text(again.TextField1), thermalText(Module1));
    // The formatted text puts the name right-aligned in six characters and each value with five
    // decimals.
    EXPECT_EQ(text(again.TextField1).substr(0, 18), "   Ca1,  0.03000, ");
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 0.03f);
}

TEST_F(ThermalWindow, ATypeCodeOutsideZeroToNineKeepsTheWindowOpen)
{
    loadExample();
    WindowThermal& w = openFromMenu();
    const Model before = Module1;
    w.TextField1->setPlainText("Ca1 1 1 1 0 0 0 8\nCa2 1 1 1 0 0 0 11\n");
    {
        ScriptedDialogs script;
        // Both choices 0 and 1 keep the window open with the model unchanged.
        script.answerChoice(0);  // Escape keeps the window too
        w.close();
        settle();
        EXPECT_EQ(script.lastChoice.message,
                  "Line 2: 'Ca2 1 1 1 0 0 0 11' has the type code '11'; type codes are whole "
                  "numbers from 0 to 9. Nothing was changed.");
    }
    EXPECT_EQ(thermal(), &w);
    EXPECT_EQ(Module1.tp, before.tp);
    {
        ScriptedDialogs script;
        script.answerChoice(2);  // Discard Edits
        w.close();
        settle();
    }
    EXPECT_EQ(thermal(), nullptr);
    EXPECT_EQ(Module1.tp, before.tp);
}

// Saved to a structure file and loaded, these atoms would be drawn otherwise: the default
// sphere, an isotropic atom, a B where a U was typed. Refused where they are typed, and where
// the window takes in imported rows.
TEST_F(ThermalWindow, ValuesAStructureFileWouldReadBackOtherwiseAreRefused)
{
    // Each message states how the value would be rounded on saving; the second case gives only the
    // start of its message, since the check matches text it contains.
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"Ca1 0.000001 0.01 0.01 0 0 0 9",
         "has '0.000001' for value 1, which a structure file would save as 0, the default "
         "sphere; use 0 or a value above 0.000005."},
        {"Ca1 0.000005 0 0 0 0 0 7", "has '0.000005' for value 1, "},
        {"Ca1 0.01 0.000004 0.01 0 0 0 0",
         "has '0.000004' for value 2, which a structure file would save as 0, making the atom "
         "isotropic; use 0 or a value above 0.000005."},
        {"Ca1 0.199996 0 0 0 0 0 6",
         "has '0.199996' for value 1, a U that a structure file would save as 0.2, a B; use a U "
         "below 0.199995 or a B above 0.2."},
    };
    loadExample();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Model before = Module1;
        WindowThermal& w = openFromMenu();
        w.TextField1->setPlainText(QString(c.line) + "\n");
        {
            ScriptedDialogs script;
            // Typed text is reported with its line number and the line quoted back in full.
            script.expectMessageContaining(std::string("Line 1: '") + c.line + "' " + c.message);
            w.PushButton1->click();
        }
        EXPECT_EQ(Module1.tp, before.tp);
        {
            ScriptedDialogs script;
            script.answerChoice(2);  // Discard Edits
            w.close();
            settle();
        }
        // Imported rows are refused as the window opens on them, and wait for a correction.
        Module1.thermal = std::string(c.line) + "\n";
        {
            ScriptedDialogs script;
            script.expectMessageContaining(c.message);
            openFromMenu();
        }
        EXPECT_EQ(Module1.tp, before.tp);
        // 0.00001 lies above the 0.000005 limit, so this correction is taken in when the window
        // closes.
        thermal()->TextField1->setPlainText("Ca1 0.00001 0.01 0.01 0 0 0 9\n");
        thermal()->close();
        settle();
        EXPECT_EQ(thermal(), nullptr);
        EXPECT_EQ(Module1.tp(1, 1), 0.00001f);
        // The model is restored so that each case starts from the loaded example.
        Module1 = before;
    }
}

// With atoms Fe and Fe1, 'Fe 1, ...' may be Fe1's six values or Fe's seven (U11 1, type 0).
TEST_F(ThermalWindow, ALineWhoseNameBeforeTheFirstCommaHoldsABlankIsRefusedWhereItReadsTwoWays)
{
    // Atom names Fe and Fe1 make the text before the first comma, 'Fe 1', readable as Fe1 or as Fe
    // followed by a value.
    typedStructure({"Fe, 0.1, 0.1, 0.1", "Fe1, 0.2, 0.2, 0.2"});
    const Model before = Module1;
    struct Case {
        const char* line;
        const char* message;  // empty: read
    };
    const Case cases[] = {
        {"Fe 1, 0.01, 0.02, 0.03, 0, 0, 0",
         "Line 1: 'Fe 1, 0.01, 0.02, 0.03, 0, 0, 0' reads two ways, as the name 'Fe 1' (but an "
         "atom name holds no blank or tab) or as the name 'Fe' with '1' as value 1; write it as "
         "'Fe_1, 0.01, 0.02, 0.03, 0, 0, 0' or as 'Fe, 1, 0.01, 0.02, 0.03, 0, 0, 0'. Nothing "
         "was changed."},
        {"Fe\t1, 0.01, 0.02, 0.03, 0, 0, 8",
         "Line 1: 'Fe\t1, 0.01, 0.02, 0.03, 0, 0, 8' reads two ways, as the name 'Fe\t1' (but "
         "an atom name holds no blank or tab) or as the name 'Fe' with '1' as value 1; write it as "
         "'Fe_1, 0.01, 0.02, 0.03, 0, 0, 8' or as 'Fe, 1, 0.01, 0.02, 0.03, 0, 0, 8'. Nothing "
         "was changed."},
        // Five values with the whole text before the comma as the name: one reading alone,
        // Fe's six values of the default type 9.
        {"Fe 0.01, 0.02, 0.03, 0, 0, 0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Module1 = before;
        WindowThermal& w = openFromMenu();
        w.TextField1->setPlainText(QString(c.line) + "\n");
        // An empty message marks a line that must be read without any dialog.
        if (*c.message == '\0') {
            w.close();  // says nothing
            settle();
            Model want = before;
            // With the whole of 'Fe 0.01' taken as a name, only six values remain, so the type
            // takes its default of 9.
            const Single fe[] = {0.01f, 0.02f, 0.03f, 0, 0, 0, 9};
            for (int k = 1; k <= 7; ++k) {
                want.tp(k, 1) = fe[k - 1];
            }
            EXPECT_EQ(Module1.tp, want.tp);  // Fe's, and only Fe's
            continue;
        }
        {
            ScriptedDialogs script;
            script.expectMessage(c.message);
            w.PushButton1->click();
        }
        EXPECT_EQ(Module1.tp, before.tp);
        {
            ScriptedDialogs script;
            script.answerChoice(2);  // Discard Edits
            w.close();
            settle();
        }
        EXPECT_EQ(Module1.tp, before.tp);
    }
}

// Every line is read: one appended under the natom lines the window shows, also after a blank
// line, sets the atom it names (the later of two lines for one atom wins), and one that names no
// atom or cannot be read is refused, naming it, with nothing changed.
TEST_F(ThermalWindow, ALineAppendedUnderEveryAtomsLineIsReadOrRefused)
{
    // Rows are appended to the shown text of three atoms so that an atom is named twice, and the
    // later row must decide its values.
    struct Case {
        const char* what;
        const char* appended;  // after the three atoms' lines
        const char* message;   // empty: read
    };
    const Case cases[] = {
        {"appended", "O1, 0.05, 0.05, 0.05, 0, 0, 0, 8", ""},
        {"after a blank line", "\nO1, 0.05, 0.05, 0.05, 0, 0, 0, 8", ""},
        {"naming no atom", "\nX9, 0.05, 0.05, 0.05, 0, 0, 0, 8",
         "Atom name X9 does not match previous names. Please check values."},
        {"that cannot be read", "\nO1, 0.05, 0.05, 0.05, 0, 0, 0, 18",
         "Line 5: 'O1, 0.05, 0.05, 0.05, 0, 0, 0, 18' has the type code '18'; type codes are "
         "whole numbers from 0 to 9. Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is built directly, not loaded from a file: cubic edges of 10 Å and three
        // atoms, each with 0.015 as its fourth value.
        Module1 = Model{};
        setOpeningValues(Module1);
        for (const int edge : {1, 2, 3}) {
            Module1.a(edge) = 10;
        }
        ASSERT_EQ(unitcell(Module1), CellStatus::ok);
        for (const char* line : {"C1, 0.1, 0.2, 0.3, 0.015", "N1, 0.2, 0.3, 0.4, 0.015",
                                 "O1, 0.3, 0.4, 0.5, 0.015"}) {
            ASSERT_EQ(positional(Module1, line).status, PositionalStatus::ok);
        }
        // therm is called before the snapshot, so before holds exactly what the window opens on.
        therm(Module1);
        const Model before = Module1;
        WindowThermal& w = openFromMenu();
        w.TextField1->setPlainText(QString::fromStdString(text(w.TextField1) + c.appended));
        if (*c.message == '\0') {
            w.close();
            settle();
            EXPECT_EQ(thermal(), nullptr);
            for (int k = 1; k <= 7; ++k) {
                // O1 is atom 3: U11 to U33 become 0.05, the cross terms 0 and the type 8, while
                // C1's row is left untouched.
                EXPECT_EQ(Module1.tp(k, 3), (k <= 3 ? 0.05f : k == 7 ? 8.0f : 0.0f)) << k;
                EXPECT_EQ(Module1.tp(k, 1), before.tp(k, 1)) << k;
            }
            continue;
        }
        {
            ScriptedDialogs script;
            // Keep Editing returns to the window, and the refusal message must match the case
            // exactly.
            script.answerChoice(1);  // Keep Editing
            w.close();
            settle();
            EXPECT_EQ(script.lastChoice.message, c.message);
        }
        ASSERT_EQ(thermal(), &w);
        EXPECT_EQ(Module1.tp, before.tp);
        {
            ScriptedDialogs script;
            script.answerChoice(2);  // Discard Edits
            w.close();
            settle();
        }
        EXPECT_EQ(Module1.tp, before.tp);
    }
}
