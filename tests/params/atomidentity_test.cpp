// Edits land on the atom or operator their line was shown for, across the parameter, thermal and
// bond windows, and New gives back exactly what it emptied.
#include "../app/shellfixture.h"
#include "app/application.h"
#include "core/codes.h"
#include "files/structureio.h"
#include "params/paraminterpret.h"
#include "params/thermaltext.h"
#include "scripteddialogs.h"
#include "styles/bondinstructions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace {

const std::string gypsumFile = ZEZEZUZ_TEST_DATA "/gypsum.cif";

class AtomIdentity : public ShellTest {
protected:
    static WindowParam& param() { return *existingWindow<WindowParam>(); }
    static WindowThermal& thermal() { return *existingWindow<WindowThermal>(); }

    static void loadExample() { ASSERT_TRUE(loadStructureFile(Module1, exampleFile)); }

    static std::string text(const QPlainTextEdit* area)
    {
        return area->toPlainText().toStdString();
    }

    static void openParameters() { main().PushButtonParameters->click(); }
    // Beside the windows already open, as opening the thermal window leaves them.
    static void openParametersBeside() { (void)windowInstance<WindowParam>(); }

    static void openThermal()
    {
        main().Event_MenuBarSelected();
        main().menuEntry("ParametersThermal")->trigger();
    }

    // The text with the line that begins with start replaced by line, or removed for none.
    static std::string withLine(const std::string& text, const std::string& start,
                                const char* line)
    {
        std::string out;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            std::string current = text.substr(at, end - at);
            const std::size_t first = current.find_first_not_of(' ');
            if (first != std::string::npos && current.compare(first, start.size(), start) == 0) {
                current = line != nullptr ? line : "";
                if (line == nullptr) {
                    at = end == std::string::npos ? text.size() : end + 1;
                    continue;
                }
            }
            out += current + "\n";
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }

    static void setText(QPlainTextEdit* area, const std::string& value)
    {
        area->setPlainText(QString::fromStdString(value));
    }

    static std::array<Single, 7> coefficients(Integer atom)
    {
        std::array<Single, 7> c{};
        for (int k = 1; k <= 7; ++k) {
            c[static_cast<std::size_t>(k - 1)] = Module1.tp(k, atom);
        }
        return c;
    }
};

}  // namespace

TEST_F(AtomIdentity, TheThermalWindowSetsTheAtomEachLineWasShownForAmongAtomsOfOneName)
{
    loadExample();
    openParameters();
    setText(param().TextField10, "O, 0.1, 0.1, 0.1, 0.01\nO, 0.2, 0.2, 0.2, 0.03\n"
                                 "C, 0.3, 0.3, 0.3, 0.02\n");
    {
        ScriptedDialogs script;
        script.expectMessageContaining("left the selection");
        param().close();
        settle();
    }
    ASSERT_EQ(Module1.natom, 3);
    const Model typed = Module1;
    EXPECT_FLOAT_EQ(typed.tp(1, 2), 0.03f);

    openThermal();
    thermal().close();
    settle();
    EXPECT_EQ(Module1.tp, typed.tp);

    openThermal();
    setText(thermal().TextField1,
            withLine(text(thermal().TextField1), "O,  0.03", "O 0.04 0.04 0.04 0 0 0 8"));
    thermal().close();
    settle();
    EXPECT_EQ(coefficients(1), (std::array<Single, 7>{0.01f, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(coefficients(2), (std::array<Single, 7>{0.04f, 0.04f, 0.04f, 0, 0, 0, 8}));
}

TEST_F(AtomIdentity, AThermalEditLandsOnItsAtomAfterAnotherAtomWasDeleted)
{
    loadExample();
    openParameters();
    openThermal();
    setText(thermal().TextField1, withLine(text(thermal().TextField1), "OW20,",
                                           "OW20 0.05 0.04 0.03 0 0 0 8"));
    setText(param().TextField10, withLine(text(param().TextField10), "C2,", nullptr));
    {
        ScriptedDialogs script;
        script.expectMessageContaining("of C2 left the selection");
        param().close();
        settle();
    }
    ASSERT_EQ(Module1.natom, 20);
    ASSERT_EQ(Module1.chem(20), "OW20");
    thermal().close();  // C2's line, as shown, is no edit and says nothing
    settle();
    EXPECT_EQ(coefficients(20), (std::array<Single, 7>{0.05f, 0.04f, 0.03f, 0, 0, 0, 8}));
}

TEST_F(AtomIdentity, ARenamedAtomKeepsEverythingThatReferredToIt)
{
    loadExample();
    const Model before = Module1;
    openParameters();
    setText(param().TextField10, withLine(text(param().TextField10), "C1,",
                                          "C1A,  0.98320,  0.32010,  0.24520"));
    param().close();  // says nothing: nothing was lost
    settle();
    EXPECT_EQ(Module1.chem(3), "C1A");
    EXPECT_EQ(coefficients(3)[6], 8);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(Module1.tp(k, 3), before.tp(k, 3));
    }
    EXPECT_EQ(Module1.kind(3), 91);
    EXPECT_EQ(Module1.latom, before.latom);
    EXPECT_EQ(Module1.atomsid, before.atomsid);
    EXPECT_EQ(Module1.c, before.c);
}

TEST_F(AtomIdentity, SelectedAtomsFollowTheirEquivalentPositions)
{
    loadExample();
    const Model before = Module1;
    const Integer o4 = 1065402;  // O4 by the second operator, one cell along a
    Integer entry = 0;
    for (Integer i = 1; i <= before.latom; ++i) {
        entry = before.atomsid(i) == o4 ? i : entry;
    }
    ASSERT_NE(entry, 0);
    ASSERT_NEAR(before.atoms(1, entry), 1.0073f, 1e-4f);

    // Positions 2 and 3 change places: every entry keeps its image under its new code.
    openParameters();
    std::vector<std::string> lines;
    const std::string positions = text(param().TextField9);
    for (std::size_t at = 0; at < positions.size();) {
        const std::size_t end = positions.find('\n', at);
        lines.push_back(positions.substr(at, end - at));
        at = end == std::string::npos ? positions.size() : end + 1;
    }
    ASSERT_EQ(lines.size(), 4U);
    setText(param().TextField9, lines[0] + "\n" + lines[2] + "\n" + lines[1] + "\n" + lines[3]);
    param().close();
    settle();
    ASSERT_EQ(Module1.latom, before.latom);
    EXPECT_EQ(Module1.atoms, before.atoms);
    EXPECT_EQ(Module1.atomsid(entry), designatorCode(10, 6, 5, 4, 3));

    // Position 2 (now line 3) deleted: its entries leave the selection, with one notice, and
    // the others keep their places.
    const Model swapped = Module1;
    openParameters();
    setText(param().TextField9, lines[0] + "\n" + lines[2] + "\n" + lines[3]);
    {
        ScriptedDialogs script;
        script.expectMessage("8 selected atoms of symmetry operators the structure no longer "
                             "has left the selection.");
        param().close();
        settle();
    }
    ASSERT_EQ(Module1.latom, before.latom - 8);
    for (Integer i = 1, kept = 0; i <= swapped.latom; ++i) {
        if (symlist(swapped.atomsid(i)) == 3) {
            continue;  // of the deleted position
        }
        ++kept;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(Module1.atoms(k, kept), swapped.atoms(k, i)) << i;
        }
    }
}

TEST_F(AtomIdentity, HeldBackThermalRowsNeverOverwriteALaterEditOfTheirAtom)
{
    {
        ScriptedDialogs script;
        script.answerOpen(gypsumFile).expectMessageContaining("drawn as spheres until");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
    }
    ASSERT_EQ(Module1.chem(3), "O3");
    const std::string lines = withLine(text(param().TextField10), "O3,",
                                       "O3,  0.96490,  0.13261,  0.55190,  0.0300");
    const std::size_t o4 = lines.find("O4,");
    setText(param().TextField10, lines.substr(0, o4) + "O4A" + lines.substr(o4 + 2));
    param().close();
    settle();
    openThermal();
    EXPECT_EQ(text(thermal().TextField1).find("O3 "), std::string::npos);
    EXPECT_NE(text(thermal().TextField1).find("O4A "), std::string::npos);
    thermal().close();
    settle();
    EXPECT_EQ(coefficients(3), (std::array<Single, 7>{0.03f, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(Module1.chem(4), "O4A");
    EXPECT_EQ(Module1.tp(7, 4), 8);  // the renamed atom took its row
}

TEST_F(AtomIdentity, AnImportWhileTheThermalWindowIsOpenSaysItsRowsWereTakenIn)
{
    loadExample();
    openParameters();
    openThermal();
    ScriptedDialogs script;
    script.answerOpen(gypsumFile)
        .expectMessage("'gypsum.cif' holds anisotropic thermal parameters for 7 atoms, which the "
                       "open Thermal Parameters window has taken in.");
    param().PushButton4->click();
    settle();
    EXPECT_EQ(Module1.thermal, "");
    EXPECT_EQ(Module1.tp(7, 1), 8);
}

TEST_F(AtomIdentity, TheBondEditorFollowsItsInstructionAndCommitsOnlyWhatWasChanged)
{
    loadExample();
    auto& list = windowInstance<WindowBond>();
    list.ListBox1->setCurrentRow(3);  // instruction 2: 3-6 to 7-14
    list.PushButton4->click();
    WindowBondEdit& editor = *existingWindow<WindowBondEdit>();
    openParametersBeside();
    setText(param().TextField10, withLine(text(param().TextField10), "Ca2,", nullptr));
    param().close();  // no selected atom of Ca2, every range still holds together: no notice
    settle();
    ASSERT_EQ(bondInstruction(Module1, 2), (BondFields{2, 5, 6, 13, 1.4f, 1.1f, 0.04f, 5, 1}));
    EXPECT_EQ(editor.TextField[1]->text(), "      2");
    EXPECT_EQ(editor.TextField[4]->text(), "      13");
    EXPECT_NE(editor.StaticText[2]->text().indexOf("There are 20 atoms"), -1);
    editor.TextField[8]->setText("3");
    editor.PushButton1->click();
    EXPECT_EQ(bondInstruction(Module1, 2), (BondFields{2, 5, 6, 13, 1.4f, 1.1f, 0.04f, 3, 1}));

    // A field typed before the atoms moved keeps what was typed.
    editor.TextField[5]->setText("1.5");
    openParametersBeside();
    setText(param().TextField10, withLine(text(param().TextField10), "Ca1,", nullptr));
    {
        ScriptedDialogs script;
        script.expectMessageContaining("of Ca1 left the selection");
        param().close();
        settle();
    }
    EXPECT_EQ(editor.TextField[1]->text(), "      1");
    EXPECT_EQ(editor.TextField[5]->text(), "1.5");
    editor.PushButton1->click();
    EXPECT_EQ(bondInstruction(Module1, 2), (BondFields{1, 4, 5, 12, 1.5f, 1.1f, 0.04f, 3, 1}));
}

TEST_F(AtomIdentity, DiscardingEditsAfterNewGivesBackExactlyTheStructureBeforeIt)
{
    loadExample();
    const Model before = Module1;
    openParameters();
    openThermal();
    setText(thermal().TextField1, withLine(text(thermal().TextField1), "Ca1,",
                                           "Ca1 0.02 0.02 0.02 0 0 0 8"));
    param().PushButton6->click();  // New
    main().PushButtonBond->click();  // on no instructions: the editor opens on an Add
    ASSERT_NE(existingWindow<WindowBondEdit>(), nullptr);
    param().TextField3->setText("1,5");
    {
        ScriptedDialogs script;
        script.answerChoice(2);  // Discard Edits
        param().close();
        settle();
    }
    EXPECT_EQ(existingWindow<WindowParam>(), nullptr);
    EXPECT_EQ(Module1.natom, before.natom);
    EXPECT_EQ(Module1.nc, before.nc);
    EXPECT_EQ(Module1.c, before.c);
    EXPECT_EQ(Module1.latom, before.latom);
    EXPECT_EQ(Module1.atomsid, before.atomsid);
    EXPECT_EQ(Module1.kind, before.kind);
    EXPECT_EQ(Module1.tp, before.tp);

    // The thermal edit made before New was made for this structure, and commits.
    thermal().close();
    settle();
    EXPECT_EQ(existingWindow<WindowThermal>(), nullptr);
    EXPECT_EQ(coefficients(1), (std::array<Single, 7>{0.02f, 0.02f, 0.02f, 0, 0, 0, 8}));
}

TEST_F(AtomIdentity, AStructureReadAfterNewIsKeptByDiscardAndShownByTheBondEditor)
{
    // A structure of the same atoms without selected atoms or bond instructions.
    loadExample();
    Module1.header = "Handed";
    Module1.latom = 0;
    Module1.nc = 0;
    QTemporaryDir folder;
    const std::string handed = folder.filePath("handed.dvk").toStdString();
    ASSERT_TRUE(writeStructureFile(Module1, handed));

    loadExample();
    auto& list = windowInstance<WindowBond>();
    list.ListBox1->setCurrentRow(1);  // instruction 1
    list.PushButton4->click();
    WindowBondEdit& editor = *existingWindow<WindowBondEdit>();
    ASSERT_EQ(editor.TextField[5]->text(), "1.7");
    openParametersBeside();
    param().PushButton6->click();  // New
    param().TextField3->setText("1,5");
    App::Event_DocumentOpened(handed);
    settle();
    // The editor shows what Add prepares in that structure, not the row behind its count.
    EXPECT_EQ(editor.TextField[2]->text(), "      21");
    EXPECT_EQ(editor.TextField[5]->text(), "2");
    EXPECT_EQ(editor.TextField[6]->text(), "0.9");
    {
        ScriptedDialogs script;
        script.answerChoice(2);  // Discard Edits
        param().close();
        settle();
    }
    EXPECT_EQ(Module1.header, "Handed");
    EXPECT_EQ(Module1.natom, 21);
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_EQ(Module1.nc, 0);
}
