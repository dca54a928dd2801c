// Edits land on the atom or operator their line was shown for, across the parameter, thermal and
// bond windows, and New gives back exactly what it emptied. An edited line stands for the shown
// line it is most like.
#include "../app/shellfixture.h"
#include "app/application.h"
#include "core/codes.h"
#include "files/structureio.h"
#include "params/paraminterpret.h"
#include "params/thermaltext.h"
#include "scripteddialogs.h"
#include "selection/selectedatoms.h"
#include "styles/bondinstructions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string gypsumFile = ZEZEZUZ_TEST_DATA "/gypsum.cif";
const std::string chainFile = ZEZEZUZ_TEST_DATA "/chain.cif";  // C1 H1 C2 H2 C3 H3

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

    static std::vector<std::string> linesOf(const QPlainTextEdit* area)
    {
        std::vector<std::string> lines;
        const std::string all = text(area);
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = std::min(all.find('\n', at), all.size());
            lines.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }

    static void setLines(QPlainTextEdit* area, const std::vector<std::string>& lines)
    {
        std::string all;
        for (const auto& line : lines) {
            all += line + "\n";
        }
        setText(area, all);
    }

    // A structure typed into an empty program: a cubic cell of 10 Å, x, y, z and atoms.
    static void typeStructure(const std::string& atoms)
    {
        openParameters();
        for (QLineEdit* edge : {param().TextField3, param().TextField4, param().TextField5}) {
            edge->setText("10");
        }
        for (QLineEdit* angle : {param().TextField6, param().TextField7, param().TextField8}) {
            angle->setText("90");
        }
        setText(param().TextField10, atoms);
        param().close();
        settle();
    }

    // The thermal window's text replaced by lines, then closed.
    static void typeThermal(const std::vector<std::string>& lines)
    {
        openThermal();
        setLines(thermal().TextField1, lines);
        thermal().close();
        settle();
    }

    // A structure typed in Parameters whose first atom is given the thermal line, the kind 51,
    // a place in the selection beside atom 2 and a bond instruction from it to atom 2.
    static void typeFirstAtomOnASpecialPosition(const char* group,
                                                const std::array<const char*, 6>& cell,
                                                const std::string& positions,
                                                const std::string& atoms,
                                                const std::string& thermalLine)
    {
        openParameters();
        param().TextField2->setText(group);
        QLineEdit* const fields[] = {param().TextField3, param().TextField4, param().TextField5,
                                     param().TextField6, param().TextField7, param().TextField8};
        for (std::size_t k = 0; k < 6; ++k) {
            fields[k]->setText(cell[k]);
        }
        setText(param().TextField9, positions);
        setText(param().TextField10, atoms);
        param().close();
        settle();
        typeThermal({thermalLine});
        Module1.kind(1) = 51;
        select(1);
        select(2);
        setBondInstruction(Module1, 1, {1, 1, 2, 2, 2.5f, 1.5f, 0.04f, 5, 1});
        Module1.nc = 1;
    }

    static void select(Integer code)
    {
        Vec3 xyz;
        atomcoord(Module1, code, xyz);
        ASSERT_EQ(store(Module1, code, xyz), StoreResult::added);
    }

    static Integer atomNamed(const std::string& name)
    {
        for (Integer i = 1; i <= Module1.natom; ++i) {
            if (Module1.chem(i) == name) {
                return i;
            }
        }
        return 0;
    }

    // The selected entries' codes in order, each computed anew at its position.
    static std::vector<Integer> selectedCodes()
    {
        std::vector<Integer> codes;
        for (Integer i = 1; i <= Module1.latom; ++i) {
            codes.push_back(Module1.atomsid(i));
            Vec3 xyz;
            atomcoord(Module1, Module1.atomsid(i), xyz);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(Module1.atoms(k, i), xyz(k)) << Module1.atomsid(i);
            }
        }
        return codes;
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

    // However the name is set off from the values: it ends at its first blank, tab or comma.
    // ('O 0.04, 0.04, ...' reads two ways, as the name 'O 0.04' too, and is refused.)
    for (const char* line : {"O 0.04 0.04 0.04 0 0 0 8", "O\t0.04\t0.04\t0.04\t0\t0\t0\t8",
                             "O , 0.04, 0.04, 0.04, 0, 0, 0, 8"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(line)));
        Module1 = typed;
        openThermal();
        setText(thermal().TextField1, withLine(text(thermal().TextField1), "O,  0.03", line));
        thermal().close();
        settle();
        EXPECT_EQ(coefficients(1), (std::array<Single, 7>{0.01f, 0, 0, 0, 0, 0, 6}));
        EXPECT_EQ(coefficients(2), (std::array<Single, 7>{0.04f, 0.04f, 0.04f, 0, 0, 0, 8}));
    }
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
        .expectMessage("The anisotropic thermal parameters for 'CA1' in 'gypsum.cif' are not "
                       "positive definite, so that atom is drawn as a sphere. 'gypsum.cif' holds "
                       "anisotropic thermal parameters for 7 atoms, which the open Thermal "
                       "Parameters window has taken in.");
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
    EXPECT_EQ(editor.windowTitle(), "Add bond instruction 1");
    EXPECT_EQ(editor.PushButton1->text(), "Add");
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

TEST_F(AtomIdentity, AnEditedLineAmongEqualOnesKeepsItsOwnAtomInBothWindows)
{
    // Three H1 of Uiso 0.05 show three equal thermal lines.
    typeStructure("H1, 0.1, 0.1, 0.1, 0.05\nH1, 0.2, 0.2, 0.2, 0.05\nH1, 0.3, 0.3, 0.3, 0.05\n");
    ASSERT_EQ(Module1.natom, 3);
    const Model typed = Module1;
    openThermal();
    std::vector<std::string> lines = linesOf(thermal().TextField1);
    ASSERT_EQ(lines.size(), 3U);
    ASSERT_EQ(lines[0], lines[2]);
    lines[0] = "H1, 0.07, 0, 0, 0, 0, 0, 6";
    setLines(thermal().TextField1, lines);
    thermal().PushButton1->click();
    lines[1] = "H1, 0.06, 0, 0, 0, 0, 0, 6";
    setLines(thermal().TextField1, lines);
    thermal().close();
    settle();
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 0.07f);
    EXPECT_FLOAT_EQ(Module1.tp(1, 2), 0.06f);
    EXPECT_FLOAT_EQ(Module1.tp(1, 3), 0.05f);
    EXPECT_EQ(Module1.atomId, typed.atomId);

    // Two equal atom lines of different Uij: moving the first moves the first atom.
    typeStructure("O, 0.7, 0.1, 0.4\nO, 0.7, 0.1, 0.4\n");
    typeThermal({"O 0.011 0.011 0.011 0 0 0 8", "O 0.021 0.021 0.021 0 0 0 8"});
    openParameters();
    lines = linesOf(param().TextField10);
    ASSERT_EQ(lines.size(), 2U);
    lines[0] = "O, 0.71, 0.1, 0.4";
    setLines(param().TextField10, lines);
    param().close();
    settle();
    EXPECT_FLOAT_EQ(Module1.pp(1, 1), 0.71f);
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 0.011f);
    EXPECT_FLOAT_EQ(Module1.pp(1, 2), 0.7f);
    EXPECT_FLOAT_EQ(Module1.tp(1, 2), 0.021f);
}

TEST_F(AtomIdentity, OfTwoAtomsOfOneNameTheEditedLineKeepsItsOwn)
{
    typeStructure("O, 0.1, 0.2, 0.3\nO, 0.4, 0.5, 0.6\n");
    typeThermal({"O 0.011 0.011 0.011 0 0 0 8", "O 0.021 0.021 0.021 0 0 0 8"});
    Module1.kind(1) = 21;
    Module1.kind(2) = 31;
    select(1);
    select(2);
    openParameters();
    setText(param().TextField10, "O, 0.41, 0.5, 0.6\n");  // the first deleted, x of the second
    {
        ScriptedDialogs script;
        script.expectMessage("1 selected atom of O left the selection: that atom is no longer "
                             "in the list.");
        param().close();
        settle();
    }
    ASSERT_EQ(Module1.natom, 1);
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 0.021f);
    EXPECT_EQ(Module1.kind(1), 31);
    EXPECT_EQ(selectedCodes(), std::vector<Integer>{1});
    EXPECT_FLOAT_EQ(Module1.atoms(1, 1), 0.41f);
}

TEST_F(AtomIdentity, SwappedNamesLeaveEachAtomInItsPlace)
{
    loadExample();  // C1 and C2 are atoms 3 and 4
    const Model before = Module1;
    openParameters();
    std::vector<std::string> lines = linesOf(param().TextField10);
    ASSERT_EQ(lines[2].substr(0, 4), "C1, ");
    ASSERT_EQ(lines[3].substr(0, 4), "C2, ");
    std::swap(lines[2][1], lines[3][1]);
    setLines(param().TextField10, lines);
    param().close();  // two renames: nothing is lost, nothing said
    settle();
    EXPECT_EQ(Module1.chem(3), "C2");
    EXPECT_EQ(Module1.chem(4), "C1");
    EXPECT_EQ(Module1.tp, before.tp);
    EXPECT_EQ(Module1.kind, before.kind);
    EXPECT_EQ(Module1.atomsid, before.atomsid);
    EXPECT_EQ(Module1.atoms, before.atoms);

    // After an import, each place keeps its held-back row, which the thermal window takes in.
    const auto import = [] {
        ScriptedDialogs script;
        script.answerOpen(gypsumFile).expectMessageContaining("drawn as spheres until");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
    };
    import();
    param().PushButton3->click();  // Include anisotropic Uij
    thermal().close();
    settle();
    const Model rowsTaken = Module1;
    import();
    lines = linesOf(param().TextField10);
    ASSERT_EQ(lines[2].substr(0, 4), "O3, ");
    ASSERT_EQ(lines[3].substr(0, 4), "O4, ");
    std::swap(lines[2][1], lines[3][1]);
    setLines(param().TextField10, lines);
    param().PushButton3->click();
    thermal().close();
    settle();
    EXPECT_EQ(Module1.chem(3), "O4");
    EXPECT_EQ(Module1.tp, rowsTaken.tp);
    EXPECT_EQ(Module1.tp(7, 3), 8);  // an ellipsoid, not the sphere of the atom line
}

TEST_F(AtomIdentity, ARenamedLineThatMovedKeepsItsAtom)
{
    // C3 has its kind and two selected images; its anisotropic row is held back until the
    // thermal window takes it in.
    const auto importChain = [] {
        ScriptedDialogs script;
        script.answerOpen(chainFile).expectMessageContaining("drawn as spheres until");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
        Module1.kind(5) = 51;
        select(5);
        select(designatorCode(5, 5, 5, 5, 2));
    };
    const auto renameC3 = [](std::vector<std::string> lines) {
        EXPECT_EQ(lines[4].substr(0, 4), "C3, ");
        lines[4].insert(2, "M");
        return lines;
    };
    struct Case {
        const char* what;
        bool rowsHeld;
        bool byHand;
    };
    const Case cases[] = {
        {"Move H to end, the row held back", true, false},
        {"Move H to end", false, false},
        {"moved to the end by hand", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importChain();
        const Model before = Module1;
        if (!c.rowsHeld) {
            param().PushButton3->click();
            thermal().close();
            settle();
            openParameters();
        }
        std::vector<std::string> lines = renameC3(linesOf(param().TextField10));
        if (c.byHand) {
            std::rotate(lines.begin() + 4, lines.begin() + 5, lines.end());
            setLines(param().TextField10, lines);
        } else {
            setLines(param().TextField10, lines);
            param().PushButton5->click();
        }
        param().PushButton3->click();
        thermal().close();
        settle();
        const Integer c3m = atomNamed("C3M");
        ASSERT_EQ(c3m, c.byHand ? 6 : 3);
        EXPECT_FLOAT_EQ(Module1.tp(1, c3m), 0.013f);
        EXPECT_EQ(Module1.tp(7, c3m), Module1.tp(7, 1));  // an ellipsoid as C1's
        EXPECT_EQ(Module1.kind(c3m), 51);
        EXPECT_EQ(selectedCodes(), (std::vector<Integer>{c3m, designatorCode(c3m, 5, 5, 5, 2)}));
        EXPECT_EQ(Module1.atoms, before.atoms);
    }
}

TEST_F(AtomIdentity, LinesThatKeepNothingOfTheShownOnesAreNewAtoms)
{
    typeStructure("A1, 0.1, 0.2, 0.3\nB1, 0.4, 0.5, 0.6\nC1, 0.7, 0.8, 0.9\n");
    typeThermal({"A1 0.011 0.011 0.011 0 0 0 8", "B1 0.012 0.012 0.012 0 0 0 8",
                 "C1 0.013 0.013 0.013 0 0 0 8"});
    for (Integer i = 1; i <= 3; ++i) {
        Module1.kind(i) = 21;
        select(i);
    }
    openParameters();
    setText(param().TextField10,
            "K1, 0.15, 0.25, 0.35\nK2, 0.45, 0.55, 0.65\nK3, 0.75, 0.85, 0.95\n");
    {
        ScriptedDialogs script;
        script.expectMessage("3 selected atoms of A1, B1 and C1 left the selection: those atoms "
                             "are no longer in the list.");
        param().close();
        settle();
    }
    ASSERT_EQ(Module1.natom, 3);
    for (Integer i = 1; i <= 3; ++i) {
        SCOPED_TRACE(Module1.chem(i));
        EXPECT_EQ(coefficients(i), (std::array<Single, 7>{}));  // the default sphere
        EXPECT_EQ(Module1.kind(i), 12);
    }
    EXPECT_EQ(Module1.latom, 0);
}

TEST_F(AtomIdentity, ALineElsewhereStandsForAnAtomOnlyWhereItKeepsItsNameOrTwoCoordinates)
{
    // Na1 on a special position, anisotropic, of its own style, selected, bonded to O1 and O2.
    typeStructure("Na1, 0.5, 0, 0.33\nO1, 0.1, 0.2, 0.3\nO2, 0.3, 0.25, 0.1\n");
    typeThermal({"Na1 0.011 0.012 0.013 0.001 0 0 8"});
    Module1.kind(1) = 51;
    select(1);
    setBondInstruction(Module1, 1, {1, 1, 2, 3, 2.5f, 1.5f, 0.04f, 5, 1});
    Module1.nc = 1;
    const Model start = Module1;
    struct Case {
        const char* line;  // appended after O1 and O2, in place of Na1's deleted line
        bool standsForNa1;
        bool othersRetyped = false;  // O1 and O2 each with a coordinate changed
    };
    // 0.5 and 0 are values special positions share: they do not count toward the two
    // coordinates a line must keep, so only z = 0.33 tells Na1.
    const Case cases[] = {
        {"K1, 0.5, 0.5, 0.0", false},  // keeps x alone
        {"K1, 0.6, 0.5, 0.0", false},
        {"K1, 0.5, 0, 0.4", false},    // keeps x and y, both shared
        {"K1, 0.5, 0.5, 0.33", false},  // keeps x, shared, and z
        {"na1, 0.6, 0.5, 0.0", true},  // its name
        // With no line left as shown, O1 and O2 still mark the places: K1 stands after them,
        // Na1 stood before them.
        {"K1, 0.5, 0.5, 0.0", false, true},
        {"K1, 0.5, 0.5, 0.33", false, true},
        {"Na1, 0.5, 0, 0.4", true, true},  // moved past them and changed
        {"K1, 0.5, 0, 0.4", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.othersRetyped ? ", O1 and O2 retyped" : ""));
        Module1 = start;
        openParameters();
        std::vector<std::string> lines = linesOf(param().TextField10);
        ASSERT_EQ(lines.size(), 3U);
        if (c.othersRetyped) {
            lines = {"O1, 0.15, 0.2, 0.3", "O2, 0.3, 0.25, 0.15"};
        } else {
            lines.erase(lines.begin());
        }
        setLines(param().TextField10, {lines[0], lines[1], c.line});
        {
            ScriptedDialogs script;
            if (!c.standsForNa1) {
                script.expectMessage(
                    "1 selected atom of Na1 left the selection: that atom is no longer in the "
                    "list. Bond instruction 1 names atoms that no longer stand together as a run "
                    "of atom numbers, so it was left as it was: check it in the Bond window.");
            }
            param().close();
            settle();
        }
        ASSERT_EQ(Module1.natom, 3);
        if (c.standsForNa1) {
            EXPECT_EQ(coefficients(3), (std::array<Single, 7>{0.011f, 0.012f, 0.013f, 0.001f, 0,
                                                              0, 8}));
            EXPECT_EQ(Module1.kind(3), 51);
            EXPECT_EQ(selectedCodes(), std::vector<Integer>{3});
            EXPECT_EQ(bondInstruction(Module1, 1),
                      (BondFields{3, 3, 1, 2, 2.5f, 1.5f, 0.04f, 5, 1}));
        } else {
            EXPECT_EQ(coefficients(3), (std::array<Single, 7>{}));  // the default sphere
            EXPECT_EQ(Module1.kind(3), 12);
            EXPECT_EQ(Module1.latom, 0);
            EXPECT_EQ(bondInstruction(Module1, 1), bondInstruction(start, 1));
        }
    }

    // In the example, O2 (atom 8) has selected images under operators 2, 3 and 4.
    loadExample();
    select(designatorCode(8, 5, 5, 5, 4));
    const Model example = Module1;
    struct Appended {
        const char* line;  // appended in place of O2's deleted line
        bool standsForO2;
        const char* notice;
    };
    const Appended appended[] = {
        {"N9, 0.00660, 0.9, 0.9", false,
         "3 selected atoms of O2 left the selection: that atom is no longer in the list."},
        // O2, now the last atom, no longer stands among the oxygens of two instructions.
        {"N9, 0.00660, 0.46590, 0.9", true,
         "Bond instructions 2 and 4 name atoms that no longer stand together as a run of atom "
         "numbers, so they were left as they were: check them in the Bond window."},
    };
    for (const auto& c : appended) {
        SCOPED_TRACE(c.line);
        Module1 = example;
        openParameters();
        setText(param().TextField10, withLine(text(param().TextField10), "O2,", nullptr) + c.line);
        {
            ScriptedDialogs script;
            script.expectMessage(c.notice);
            param().close();
            settle();
        }
        ASSERT_EQ(Module1.natom, 21);
        ASSERT_EQ(Module1.chem(21), "N9");
        std::vector<Integer> images;
        for (Integer i = 1; i <= Module1.latom; ++i) {
            if (atomlist(Module1.atomsid(i)) == 21) {
                images.push_back(symlist(Module1.atomsid(i)));
            }
        }
        if (c.standsForO2) {
            for (int k = 1; k <= 7; ++k) {
                EXPECT_EQ(Module1.tp(k, 21), example.tp(k, 8));
            }
            EXPECT_EQ(Module1.kind(21), example.kind(8));
            EXPECT_EQ(images, (std::vector<Integer>{2, 3, 4}));
            EXPECT_EQ(Module1.latom, example.latom);
        } else {
            EXPECT_EQ(coefficients(21), (std::array<Single, 7>{}));
            EXPECT_EQ(Module1.kind(21), 12);
            EXPECT_EQ(images, std::vector<Integer>{});
            EXPECT_EQ(Module1.latom, example.latom - 3);
        }
    }
}

TEST_F(AtomIdentity, ALineInItsPlaceStandsForItsAtomOnlyByWhatIsItsOwn)
{
    // P -1; Ca1 on a special position, anisotropic, of its own style, selected, bonded to O1.
    typeFirstAtomOnASpecialPosition("P -1", {"5", "6", "7", "90", "90", "90"},
                                    "x, y, z\n-x, -y, -z\n",
                                    "Ca1, 0, 1/2, 1/2\nO1, 0.1234, 0.2345, 0.3456\n",
                                    "Ca1 0.011 0.012 0.013 0.001 0 0 8");
    ASSERT_EQ(Module1.nsym, 2);
    const Model start = Module1;
    struct Case {
        const char* line;  // in place of Ca1's line
        bool standsForCa1;
    };
    // 0 and 1/2 are values that atoms on special positions share: one of them alone does not
    // tell Ca1, two of its coordinates do, as its name or a coordinate that is no such value.
    const Case cases[] = {
        {"Na5, 0, 0.1111, 0.2222", false},
        {"O5, 0.3, 0.5, 0.7", false},
        {"Na5, 1, 0.1111, 0.2222", false},  // x a cell on
        {"Sr1, 0, 1/2, 1/2", true},         // renamed on its special position
        {"Sr1, 0, 0.5, 0.2222", true},
        {"Ca1, 0.3, 0.1111, 0.2222", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Module1 = start;
        openParameters();
        std::vector<std::string> lines = linesOf(param().TextField10);
        ASSERT_EQ(lines.size(), 2U);
        lines[0] = c.line;
        setLines(param().TextField10, lines);
        {
            ScriptedDialogs script;
            if (!c.standsForCa1) {
                script.expectMessage(
                    "1 selected atom of Ca1 left the selection: that atom is no longer in the "
                    "list. Bond instruction 1 names atoms that no longer stand together as a run "
                    "of atom numbers, so it was left as it was: check it in the Bond window.");
            }
            param().close();
            settle();
        }
        ASSERT_EQ(Module1.natom, 2);
        if (c.standsForCa1) {
            EXPECT_EQ(coefficients(1), (std::array<Single, 7>{0.011f, 0.012f, 0.013f, 0.001f, 0,
                                                              0, 8}));
            EXPECT_EQ(Module1.kind(1), 51);
            EXPECT_EQ(selectedCodes(), (std::vector<Integer>{1, 2}));
        } else {
            EXPECT_EQ(coefficients(1), (std::array<Single, 7>{}));  // the default sphere
            EXPECT_EQ(Module1.kind(1), 12);
            EXPECT_EQ(selectedCodes(), std::vector<Integer>{2});
        }
        EXPECT_EQ(bondInstruction(Module1, 1), bondInstruction(start, 1));
        EXPECT_EQ(coefficients(2), (std::array<Single, 7>{}));
    }
}

TEST_F(AtomIdentity, ALineInItsPlaceKeepsItsAtomByItsValuesHoweverTheyAreWritten)
{
    // P 3; Ca1 on the threefold axis, anisotropic, of its own style, selected, bonded to O1.
    typeFirstAtomOnASpecialPosition("P 3", {"5", "5", "7", "90", "90", "120"},
                                    "x,y,z\n-y,x-y,z\n-x+y,-x,z\n",
                                    "Ca1, 0.33333, 0.66667, 0.25000\nO1, 0.1234, 0.2345, 0.3456\n"
                                    "O2, 0.4567, 0.5678, 0.6789\n",
                                    "Ca1 0.012 0.012 0.015 0.006 0 0 8");
    ASSERT_EQ(Module1.nsym, 3);
    const Model start = Module1;
    // Each in place of Ca1's line, which the window shows as 'Ca1, 0.33333, 0.66667, 0.25000':
    // 1/3 and 2/3 written as fractions, to four decimals as CIF files write them, or to five
    // are the values shown, and two of them keep the atom.
    const char* const renames[] = {
        "Sr1, 1/3, 2/3, 1/4",
        "Sr1, 0.3333, 0.6667, 0.25",
        "Sr1, 1/3, 2/3, 0.4",
        "Sr1 Sr 0.3333 0.6667 0.2500 0.0120 Uani 1 3 d S . .",  // pasted from a CIF file
        "Sr1, 0.33333, 0.66667, 0.25000",
    };
    for (const char* line : renames) {
        SCOPED_TRACE(line);
        Module1 = start;
        openParameters();
        std::vector<std::string> lines = linesOf(param().TextField10);
        ASSERT_EQ(lines.size(), 3U);
        ASSERT_EQ(lines[0], "Ca1,  0.33333,  0.66667,  0.25000");
        lines[0] = line;
        setLines(param().TextField10, lines);
        param().close();  // says nothing
        settle();
        ASSERT_EQ(Module1.natom, 3);
        EXPECT_EQ(Module1.chem(1), "Sr1");
        EXPECT_EQ(Module1.atomId(1), start.atomId(1));
        EXPECT_EQ(coefficients(1), (std::array<Single, 7>{0.012f, 0.012f, 0.015f, 0.006f, 0, 0,
                                                          8}));
        EXPECT_EQ(Module1.kind(1), 51);
        EXPECT_EQ(selectedCodes(), (std::vector<Integer>{1, 2}));
        EXPECT_EQ(bondInstruction(Module1, 1), bondInstruction(start, 1));
    }
}

TEST_F(AtomIdentity, AnAtomKeepsItsDataByItsWholePlaceAndElementThenByItsName)
{
    // Each atom anisotropic, with a style of its own, selected and in a bond instruction of its
    // own; the lines replaced in Parameters. A line that keeps an atom's whole place and element
    // is that atom, whatever name it keeps; where the origin moves with the names kept, each
    // name keeps its atom, not the atom of another element whose shared values its line holds.
    struct Case {
        const char* what;
        std::vector<std::string> atoms;   // as typed first
        std::vector<std::string> edited;  // the lines that replace them
        std::vector<const char*> from;    // the atom whose data each edited line keeps; "" new
    };
    const Case cases[] = {
        {"fluorite, origin moved by 1/4",
         {"Ca1, 0, 0, 0", "F1, 1/4, 1/4, 1/4"},
         {"Ca1, 0.25, 0.25, 0.25", "F1, 0.5, 0.5, 0.5"}, {"Ca1", "F1"}},
        {"perovskite, origin moved by 1/2",
         {"Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2", "O1, 1/2, 1/2, 0"},
         {"Sr1, 0.5, 0.5, 0.5", "Ti1, 0, 0, 0", "O1, 0, 0, 0.5"}, {"Sr1", "Ti1", "O1"}},
        {"perovskite sorted by element and renamed",
         {"Sr, 0, 0, 0", "Ti, 1/2, 1/2, 1/2", "O, 1/2, 1/2, 0"},
         {"O1, 1/2, 1/2, 0", "Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2"}, {"O", "Sr", "Ti"}},
        {"two atoms sorted by element and renamed", {"Re, 0, 0, 0", "O, 1/2, 0, 0"},
         {"O1, 1/2, 0, 0", "Re1, 0, 0, 0"}, {"O", "Re"}},
        {"sorted and renamed on one line of the cell", {"Na, 0, 3/4, 3/4", "F, 1/3, 3/4, 3/4"},
         {"F1, 1/3, 3/4, 3/4", "Na1, 0, 3/4, 3/4"}, {"F", "Na"}},
        {"zircon sorted by element and renamed",
         {"Zr, 0, 0.75, 0.125", "Si, 0, 0.25, 0.375", "O, 0, 0.066, 0.1951"},
         {"O1, 0, 0.066, 0.1951", "Si1, 0, 0.25, 0.375", "Zr1, 0, 0.75, 0.125"},
         {"O", "Si", "Zr"}},
        {"zircon sorted and renamed, blanks and fractions",
         {"Zr, 0, 0.75, 0.125", "Si, 0, 0.25, 0.375", "O, 0, 0.066, 0.1951"},
         {"O1 0 0.066 0.1951", "Si1 0 1/4 3/8", "Zr1 0 3/4 1/8"}, {"O", "Si", "Zr"}},
        {"two lines swapped and renamed",
         {"Ge, 0.4513, 0, 0", "O, 0.3969, 0.3021, 0.0909"},
         {"O1, 0.3969, 0.3021, 0.0909", "Ge1, 0.4513, 0, 0"}, {"O", "Ge"}},
        {"one atom deleted, the other renumbered", {"Re1, 0, 0, 0", "O1, 1/2, 0, 0"},
         {"O2, 0.5, 0, 0"}, {"O1"}},
        {"renumbered", {"O1, 0, 0, 0", "O3, 1/2, 0, 0", "O5, 0, 1/2, 0"},
         {"O1, 0, 0, 0", "O2, 0.5, 0, 0", "O3, 0, 0.5, 0"}, {"O1", "O3", "O5"}},
        {"one deleted and the rest renumbered",
         {"O1, 0, 0, 0", "O3, 1/2, 0, 0", "O5, 0, 1/2, 0", "O7, 0, 0, 1/2"},
         {"O1, 0, 0, 0", "O2, 0, 0.5, 0", "O3, 0, 0, 0.5"}, {"O1", "O5", "O7"}},
        {"one inserted and the rest renumbered",
         {"O1, 0, 0, 0", "O3, 1/2, 0, 0", "O5, 0, 1/2, 0"},
         {"O1, 0, 0, 0", "O2, 0, 0, 0.5", "O3, 0.5, 0, 0", "O4, 0, 0.5, 0"},
         {"O1", "", "O3", "O5"}},
        {"names swapped, one shared x and y", {"Si1, 0, 1/4, 0.5387", "Si2, 0, 1/4, 0.706"},
         {"Si1, 0, 0.25, 0.706", "Si2, 0, 0.25, 0.5387"}, {"Si2", "Si1"}},
        {"names swapped on special positions", {"Na1, 0, 0, 0", "Na2, 1/2, 0, 0"},
         {"Na2, 0, 0, 0", "Na1, 1/2, 0, 0"}, {"Na1", "Na2"}},
        {"an element corrected in place", {"O1, 0, 0, 0", "N1, 1/2, 0, 0"},
         {"N2, 0, 0, 0", "N3, 0.5, 0, 0"}, {"O1", "N1"}},
        {"a new atom where a moved one stood", {"Na1, 0, 0, 0"},
         {"Na2, 1/2, 0, 0", "Cl2, 0, 0, 0"}, {"Na1", ""}},
        {"origin moved and names changed", {"Ca1, 0, 0, 0", "F1, 1/4, 1/4, 1/4"},
         {"Ca2, 1/4, 1/4, 1/4", "F2, 1/2, 1/2, 1/2"}, {"", ""}},
        {"another element where a moved atom stood",
         {"Zr, 0, 0.75, 0.125", "Si, 0, 0.25, 0.375", "O, 0, 0.066, 0.1951"},
         {"O1, 0, 0.066, 0.1951", "Si1, 0, 0.25, 0.375", "Hf1, 0, 0.75, 0.125"},
         {"O", "Si", ""}},
        // An element substituted at an atom's place beside a line deleted or added: the line
        // keeps that atom's whole place, and no atom of its own element stands where it is
        // typed.
        {"an element substituted, the atom above deleted",
         {"Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2", "O1, 1/2, 1/2, 0"},
         {"Zr1, 0.5, 0.5, 0.5", "O1, 1/2, 1/2, 0"}, {"Ti1", "O1"}},
        {"fluorite, F substituted, Ca deleted", {"Ca1, 0, 0, 0", "F1, 1/4, 1/4, 1/4"},
         {"Cl1, 0.25, 0.25, 0.25"}, {"F1"}},
        {"an element substituted, an atom of another element deleted before it",
         {"Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2", "O1, 1/2, 1/2, 0", "O2, 1/2, 0, 1/2"},
         {"Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2", "F2, 0.5, 0, 0.5"}, {"Sr1", "Ti1", "O2"}},
        // The line added keeps shared values of the atom it is typed over, the substituted one
        // its whole place.
        {"an element substituted, an atom added above it",
         {"Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2", "O1, 1/2, 1/2, 0"},
         {"Sr1, 0, 0, 0", "O2, 0.5, 0, 0.5", "Zr1, 0.5, 0.5, 0.5", "O1, 1/2, 1/2, 0"},
         {"Sr1", "", "Ti1", "O1"}},
        {"an element substituted, an atom added at another's place",
         {"Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2", "O1, 1/2, 1/2, 0"},
         {"Sr1, 0, 0, 0", "La1, 0, 0, 0", "Zr1, 0.5, 0.5, 0.5", "O1, 1/2, 1/2, 0"},
         {"Sr1", "", "Ti1", "O1"}},
        {"fluorite, F substituted, an oxygen added above it", {"Ca1, 0, 0, 0", "F1, 1/4, 1/4, 1/4"},
         {"Ca1, 0, 0, 0", "O1, 0.25, 0.25, 0.75", "O2, 0.25, 0.25, 0.25"}, {"Ca1", "", "F1"}},
        // A line added with the substituted atom's name is that atom: the kept name decides.
        {"an element substituted, its name given to a line added",
         {"Sr1, 0, 0, 0", "Ti2, 1/2, 1/2, 1/2", "O1, 1/2, 1/2, 0"},
         {"Sr1, 0, 0, 0", "Ti2, 0.5, 0, 0.5", "F7, 0.5, 0.5, 0.5", "O1, 1/2, 1/2, 0"},
         {"Sr1", "Ti2", "", "O1"}},
        {"a mixed site renamed",
         {"Zr, 0, 0.75, 0.125", "Hf, 0, 0.75, 0.125", "O, 0, 0.066, 0.1951"},
         {"O1, 0, 0.066, 0.1951", "Zr1, 0, 0.75, 0.125", "Hf1, 0, 0.75, 0.125"},
         {"O", "Zr", "Hf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main().menuEntry("ParametersNew")->trigger();
        settle();
        param().close();
        settle();
        std::string typed;
        for (const auto& line : c.atoms) {
            typed += line + "\n";
        }
        typeStructure(typed);
        ASSERT_EQ(Module1.natom, static_cast<Integer>(c.atoms.size()));
        // Atom i: U11 = 0.01 i, style 20 + 10 i, selected, and alone in bond instruction i.
        std::vector<std::string> thermalLines;
        for (Integer i = 1; i <= Module1.natom; ++i) {
            thermalLines.push_back(Module1.chem(i) + " " + std::to_string(i) +
                                   "e-2 0.02 0.03 0.001 0 0 8");
        }
        typeThermal(thermalLines);
        struct Data {
            std::array<Single, 7> tensor{};
            Single kind = 12;
        };
        std::map<std::string, Data> data;
        std::vector<std::string> selectedNames;  // of atoms sharing a site, the first
        for (Integer i = 1; i <= Module1.natom; ++i) {
            Module1.kind(i) = static_cast<Single>(20 + 10 * i);
            data[Module1.chem(i)] = {coefficients(i), Module1.kind(i)};
            Vec3 xyz;
            atomcoord(Module1, i, xyz);
            if (store(Module1, i, xyz) == StoreResult::added) {
                selectedNames.push_back(Module1.chem(i));
            }
            setBondInstruction(Module1, i, {static_cast<Single>(i), static_cast<Single>(i),
                                            static_cast<Single>(i), static_cast<Single>(i), 2.5f,
                                            1.5f, 0.04f, 5, 1});
        }
        Module1.nc = Module1.natom;
        std::vector<std::string> gone;
        for (const auto& line : c.atoms) {
            const std::string name = line.substr(0, line.find(','));
            if (std::find(c.from.begin(), c.from.end(), name) == c.from.end()) {
                gone.push_back(name);
            }
        }

        openParameters();
        setLines(param().TextField10, c.edited);
        {
            ScriptedDialogs script;
            if (!gone.empty()) {
                script.expectMessage();
            }
            param().close();
            settle();
            // Each atom that left the selection is named, and none that stayed.
            const std::string notice = gone.empty() ? "" : script.messages().at(0);
            const std::string left = notice.substr(0, notice.find(" left the selection"));
            for (const auto& line : c.atoms) {
                const std::string name = line.substr(0, line.find(','));
                const bool named = left.find(" " + name + " ") != std::string::npos ||
                                   left.ends_with(" " + name);
                EXPECT_EQ(named, std::find(gone.begin(), gone.end(), name) != gone.end())
                    << name << " in: " << notice;
            }
        }
        ASSERT_EQ(Module1.natom, static_cast<Integer>(c.edited.size()));
        std::vector<Integer> selected;
        for (Integer i = 1; i <= Module1.natom; ++i) {
            const std::string from = c.from[static_cast<std::size_t>(i - 1)];
            SCOPED_TRACE(Module1.chem(i) + " from '" + from + "'");
            const Data want = from.empty() ? Data{} : data.at(from);
            EXPECT_EQ(coefficients(i), want.tensor);
            EXPECT_EQ(Module1.kind(i), want.kind);
            if (std::find(selectedNames.begin(), selectedNames.end(), from) !=
                selectedNames.end()) {
                selected.push_back(i);
            }
            if (!from.empty()) {
                const auto was = static_cast<Integer>(
                    std::find_if(c.atoms.begin(), c.atoms.end(),
                                 [&](const std::string& line) {
                                     return line.substr(0, line.find(',')) == from;
                                 }) -
                    c.atoms.begin() + 1);
                const auto n = static_cast<Single>(i);
                EXPECT_EQ(bondInstruction(Module1, was)[0], n);
                EXPECT_EQ(bondInstruction(Module1, was)[3], n);
            }
        }
        std::vector<Integer> codes = selectedCodes();
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, selected);
    }
}

TEST_F(AtomIdentity, AThermalLineStandsForAnotherAtomsLineOnlyWhereItKeepsItsName)
{
    typeStructure("O, 0.1, 0.1, 0.1\nO, 0.2, 0.2, 0.2\nC, 0.3, 0.3, 0.3\n");
    typeThermal({"O 0.011 0.011 0.011 0 0 0 8", "O 0.021 0.021 0.021 0 0 0 8",
                 "C 0.031 0.031 0.031 0 0 0 8"});
    // C's line deleted and its values given to the second O, whose line keeps all of C's line
    // but the name: it still sets the second O, not the first O.
    openThermal();
    const std::vector<std::string> lines = linesOf(thermal().TextField1);
    ASSERT_EQ(lines.size(), 3U);
    setLines(thermal().TextField1, {lines[0], "O, 0.031, 0.031, 0.031, 0, 0, 0, 8"});
    thermal().close();
    settle();
    EXPECT_EQ(coefficients(1), (std::array<Single, 7>{0.011f, 0.011f, 0.011f, 0, 0, 0, 8}));
    EXPECT_EQ(coefficients(2), (std::array<Single, 7>{0.031f, 0.031f, 0.031f, 0, 0, 0, 8}));
    EXPECT_EQ(coefficients(3), (std::array<Single, 7>{0.031f, 0.031f, 0.031f, 0, 0, 0, 8}));
}

TEST_F(AtomIdentity, SelectedAtomsStayWithTheLineThatStandsForTheirPosition)
{
    // The example shows "+x,+y,+z", "+x,.500-y,.500+z", "-x,.500+y,.500-z" and "-x,-y,-z".
    struct Case {
        const char* what;
        std::string positions;
        std::vector<Integer> newNumber;  // of operators 1 to 4; 0 for one that is gone
        const char* notice;
    };
    const Case cases[] = {
        {"position 2 deleted and 3 changed", "+x,+y,+z\n-x,-y,-z+1\n-x,-y,-z\n", {1, 0, 2, 3},
         "8 selected atoms of symmetry operators the structure no longer has left the "
         "selection."},
        {"a position inserted before position 2, which changed",
         "+x,+y,+z\nx+1/2,y+1/2,z\n+x,.500-y,+z\n-x,.500+y,.500-z\n-x,-y,-z\n", {1, 3, 4, 5},
         nullptr},
        {"typed again in the order and spelling of a CIF",
         "x, y, z\n-x, 1/2+y, 1/2-z\n-x, -y, -z\nx, 1/2-y, 1/2+z\n", {1, 4, 2, 3}, nullptr},
        // Position 2 deleted and another appended: it stands for position 2 only where it keeps
        // two of its parts.
        {"position 2 replaced by one that keeps its x alone",
         "+x,+y,+z\n-x,.500+y,.500-z\n-x,-y,-z\nx, y, -z\n", {1, 0, 2, 3},
         "8 selected atoms of symmetry operators the structure no longer has left the "
         "selection."},
        {"position 2 replaced by one that keeps nothing of it",
         "+x,+y,+z\n-x,.500+y,.500-z\n-x,-y,-z\n-x, -y, z\n", {1, 0, 2, 3},
         "8 selected atoms of symmetry operators the structure no longer has left the "
         "selection."},
        {"position 2 replaced by one that keeps two of its parts",
         "+x,+y,+z\n-x,.500+y,.500-z\n-x,-y,-z\nx, 1/2-y, -z\n", {1, 4, 2, 3}, nullptr},
        // Positions 3 and 4 changed, keeping two parts each, still mark the places.
        {"position 2 replaced by one that keeps its x alone, 3 and 4 changed",
         "+x,+y,+z\n-x, 1/2+y, -z\n-x, -y, 1/2-z\nx, y, -z\n", {1, 0, 2, 3},
         "8 selected atoms of symmetry operators the structure no longer has left the "
         "selection."},
        {"position 2 replaced by one that keeps two of its parts, 3 and 4 changed",
         "+x,+y,+z\n-x, 1/2+y, -z\n-x, -y, 1/2-z\nx, 1/2-y, -z\n", {1, 4, 2, 3}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadExample();
        const Model before = Module1;
        openParameters();
        setText(param().TextField9, c.positions);
        {
            ScriptedDialogs script;
            if (c.notice != nullptr) {
                script.expectMessage(c.notice);
            }
            param().close();
            settle();
        }
        std::vector<Integer> want;
        for (Integer i = 1; i <= before.latom; ++i) {
            const Integer code = before.atomsid(i);
            if (const Integer op = c.newNumber[static_cast<std::size_t>(symlist(code) - 1)]) {
                want.push_back(designatorCode(atomlist(code), tx(code), ty(code), tz(code), op));
            }
        }
        EXPECT_EQ(selectedCodes(), want);
    }
}

TEST_F(AtomIdentity, AnOperatorNumberedBeyondWhatACodeNamesSaysWhyItsEntriesLeft)
{
    std::string positions = "x, y, z\n";
    for (int k = 1; k < maxOperators; ++k) {
        positions += "x, y, z+" + std::to_string(k) + "/100\n";
    }
    openParameters();
    setText(param().TextField9, positions);
    setText(param().TextField10, "C1, 0.1, 0.2, 0.3\n");
    param().close();
    settle();
    ASSERT_EQ(Module1.nsym, maxOperators);
    for (const Integer op : {1, 2, 3}) {
        select(designatorCode(1, 5, 5, 5, op));
    }
    const Model before = Module1;

    // Lines 2 to 100 reversed: position 2 is now number 100, position 3 number 99.
    openParameters();
    std::vector<std::string> lines = linesOf(param().TextField9);
    ASSERT_EQ(lines.size(), 100U);
    std::reverse(lines.begin() + 1, lines.end());
    setLines(param().TextField9, lines);
    {
        ScriptedDialogs script;
        script.expectMessage("1 selected atom of symmetry operator 100 left the selection: the "
                             "structure still has that operator, but an atom designator code "
                             "names operators 1 to 99 only.");
        param().close();
        settle();
    }
    EXPECT_EQ(selectedCodes(), (std::vector<Integer>{designatorCode(1, 5, 5, 5, 1),
                                                     designatorCode(1, 5, 5, 5, 99)}));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(Module1.atoms(k, 2), before.atoms(k, 3));
    }
}
