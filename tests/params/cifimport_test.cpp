#include "params/cifimport.h"

#include "../app/shellfixture.h"
#include "core/codes.h"
#include "core/model.h"
#include "core/vectors.h"
#include "files/structurefile.h"
#include "params/thermaltext.h"
#include "scripteddialogs.h"
#include "symmetriceigen.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

const std::string twoStructures = ZEZEZUZ_TEST_DATA "/two-structures.cif";

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Answers every question about a further structure alike and records the numbers offered and
// how many atoms the structure read so far held.
struct Questions {
    bool readOn = false;
    std::vector<int> numbers;
    std::vector<std::size_t> atomsSoFar;

    StructureQuestion ask()
    {
        return [this](int number, const CifStructure& soFar) {
            numbers.push_back(number);
            atomsSoFar.push_back(soFar.atoms ? soFar.atoms->size() : 0);
            return readOn;
        };
    }
};

Model openingModel()
{
    Model m;
    setOpeningValues(m);
    return m;
}

ParamFields startFields()
{
    ParamFields f;
    f.positions = "x, y, z";
    f.matrices = matrixExplanation();
    return f;
}

// Cell volume from the metric tensor: sqrt(det G), Å³.
double cellVolume(const Model& m)
{
    const auto g = [&](int i, int j) { return static_cast<double>(m.aa(i, j)); };
    const double det = g(1, 1) * (g(2, 2) * g(3, 3) - g(2, 3) * g(3, 2)) -
                       g(1, 2) * (g(2, 1) * g(3, 3) - g(2, 3) * g(3, 1)) +
                       g(1, 3) * (g(2, 1) * g(3, 2) - g(2, 2) * g(3, 1));
    return std::sqrt(det);
}

CifStructure read(const std::string& text)
{
    Questions none;
    const CifStructure s = readCif(text, none.ask());
    EXPECT_TRUE(none.numbers.empty());
    return s;
}

// A minimal structure around the given lines, which begin on line 5: items share lines, and a
// later item of the same name replaces an earlier one.
std::string withCell(const std::string& lines)
{
    return "data_x\n_cell_length_a 5\n_cell_length_b 6 _cell_length_c 7\n"
           "_cell_angle_alpha 90 _cell_angle_beta 90 _cell_angle_gamma 90\n" +
           lines;
}

// The column names of a loop of anisotropic Uij, before its rows.
const std::string anisoUijLoop =
    "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
    "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
    "_atom_site_aniso_U_23\n";

// The text imported as 't.cif' with the notice, the rows kept for the thermal window and their
// order; then the rows committed as the thermal window's opening does.
Model importedAndTakenIn(const std::string& text, const std::string& notice,
                         const std::string& thermal, const std::string& aniso)
{
    Model m = openingModel();
    ParamFields f = startFields();
    const ParamOutcome outcome = importCif(m, f, read(text), "t.cif");
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.notice, notice);
    EXPECT_EQ(m.thermal, thermal);
    EXPECT_EQ(m.aniso, aniso);
    const ThermalOutcome committed = interpretThermal(m, m.thermal, m.aniso == swappedOrder, "9");
    EXPECT_TRUE(committed.ok) << committed.message;
    return m;
}

}  // namespace

TEST(CifImport, ReadsTheFirstStructureAndAsksBeforeTheSecond)
{
    Questions questions;
    const CifStructure s = readCif(fileText(twoStructures), questions.ask());
    EXPECT_EQ(questions.numbers, std::vector<int>{2});
    EXPECT_EQ(questions.atomsSoFar, std::vector<std::size_t>{5});
    EXPECT_EQ(s.title, "C H4 N2 O");
    EXPECT_EQ(s.spaceGroup, "P 21/c");
    ASSERT_TRUE(s.cell[0] && s.cell[4] && s.cell[5]);
    EXPECT_FLOAT_EQ(*s.cell[0], 5.565f);  // not the 99 in the text field of the global block
    EXPECT_FLOAT_EQ(*s.cell[4], 98.25f);
    EXPECT_FLOAT_EQ(*s.cell[5], 90);
    // The identifier column stays out of the equivalent positions.
    EXPECT_EQ(s.operators, (Lines{"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y-1/2, z-1/2"}));
    EXPECT_EQ(s.atoms, (Lines{"O1 O 0.2345(2) 0.1234(2) 0.3456(1) 0.0312(4) Uani 1 d",
                              "N1 N 0.4567(3) 0.3456(2) 0.1234(2) 0.0287(4) Uani 1 d",
                              "C1 C 0.3012(3) 0.2210(2) 0.2105(2) 0.0241(4) Uani 1 d",
                              "H1 H 0.5301 0.4012 0.0567 0.034 Uiso 1 calc",
                              "H2 H 0.3902 0.3801 0.2103 0.034 Uiso 0.5 calc"}));
    // The file's own order of the cross terms, 23 13 12; Uij with the cross terms doubled in
    // the exponent are type 8.
    EXPECT_EQ(s.thermalRows,
              (Lines{"O1 0.0301(7) 0.0334(8) 0.0298(7) -0.0021(6) 0.0045(5) 0.0012(6) 8",
                     "N1 0.0275(8) 0.0301(9) 0.0288(8) 0.0011(7) 0.0050(6) -0.0008(7) 8",
                     "C1 0.0230(8) 0.0250(9) 0.0243(9) 0.0003(7) 0.0031(7) 0.0001(7) 8"}));
    EXPECT_EQ(s.aniso, "11 22 33 23 13 12 ");
}

TEST(CifImport, ImportsTheStructureIntoTheModelAndTheFields)
{
    Questions questions;
    const CifStructure s = readCif(fileText(twoStructures), questions.ask());
    Model m = openingModel();
    m.natom = 7;
    m.latom = 12;
    m.nc = 3;
    m.kind(2) = 345;  // a style of the structure before
    m.thermal = "X1 1 1 1 0 0 0\n";
    m.translate = 1;
    ParamFields f = startFields();
    f.centering = "0.5 0.5 0";  // typed for the structure before
    const ParamOutcome outcome = importCif(m, f, s, "two-structures.cif");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // Without the thermal window the atoms would stay spheres without a word.
    EXPECT_EQ(outcome.notice, "'two-structures.cif' holds anisotropic thermal parameters for 3 "
                              "atoms, which are drawn as spheres until the button \"Include "
                              "anisotropic Uij\" takes them in.");
    EXPECT_EQ(m.filename, "two-structures.cif");
    EXPECT_EQ(m.latom, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.translate, 0);
    EXPECT_EQ(m.header, "C H4 N2 O");
    EXPECT_EQ(m.sgroup, "P 21/c");
    EXPECT_EQ(m.nsym, 4);
    EXPECT_FLOAT_EQ(m.ts(2, 2), 0.5f);
    EXPECT_FLOAT_EQ(m.ts(3, 4), -0.5f);
    ASSERT_EQ(m.natom, 5);
    EXPECT_EQ(m.chem(5), "H2");
    EXPECT_FLOAT_EQ(m.pp(1, 1), 0.2345f);
    EXPECT_FLOAT_EQ(m.tp(1, 4), 0.034f);
    EXPECT_EQ(m.tp(7, 4), 6);
    EXPECT_EQ(m.other(4), "calc");
    EXPECT_EQ(m.other(5), "0.5 atom calc");
    EXPECT_EQ(m.kind(1), 12);
    EXPECT_EQ(m.kind(2), 12);
    EXPECT_EQ(m.thermal, "O1 0.0301(7) 0.0334(8) 0.0298(7) -0.0021(6) 0.0045(5) 0.0012(6) 8\n"
                         "N1 0.0275(8) 0.0301(9) 0.0288(8) 0.0011(7) 0.0050(6) -0.0008(7) 8\n"
                         "C1 0.0230(8) 0.0250(9) 0.0243(9) 0.0003(7) 0.0031(7) 0.0001(7) 8\n");
    EXPECT_EQ(m.aniso, "11 22 33 23 13 12 ");
    // The file states its own volume, 322.24(3) Å³.
    EXPECT_NEAR(cellVolume(m), 322.24, 0.03);

    EXPECT_EQ(f.title, "C H4 N2 O");
    EXPECT_EQ(f.cell, (std::array<std::string, 6>{"5.565", "7.124", "8.213", "90", "98.25", "90"}));
    EXPECT_EQ(f.centering, "");
    EXPECT_EQ(f.matrices.size(), 4U);
    EXPECT_EQ(f.atomRows.size(), 5U);
    EXPECT_EQ(f.atomRows[4], "  5)     H2  0.39020  0.38010  0.21030  0.0340 0.5 atom calc");
    // The atoms in the window's own lines, which the next parse reads back unchanged.
    EXPECT_EQ(f.atoms.substr(0, f.atoms.find('\n')), "O1,  0.23450,  0.12340,  0.34560,  0.0312");
    const Model imported = m;
    ASSERT_TRUE(interpretParameters(m, f).ok);
    EXPECT_EQ(m.pp, imported.pp);
    EXPECT_EQ(m.tp, imported.tp);
    EXPECT_EQ(m.other, imported.other);
}

TEST(CifImport, ReadsTheSecondStructureInsteadOfTheFirst)
{
    Questions questions;
    questions.readOn = true;
    const CifStructure s = readCif(fileText(twoStructures), questions.ask());
    EXPECT_EQ(questions.numbers, std::vector<int>{2});  // the file's last marker asks nothing
    EXPECT_EQ(s.title, "Zn S");
    EXPECT_EQ(s.spaceGroup, "P 63 m c");
    EXPECT_EQ(s.operators, (Lines{"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-x,-y,z+1/2"}));
    // Columns in any order come out in the order the atom record parser reads, the B column
    // as the U it equals: 0.95 / 8π².
    EXPECT_EQ(s.atoms, (Lines{"Zn ? 0.3333 0.6667 0.0000 0.012031892 ? 1",
                              "S ? 0.3333 0.6667 0.3750 0.0102587715 ? 1"}));
    EXPECT_FALSE(s.thermalRows);  // the first structure's rows are not kept

    Model m = openingModel();
    m.thermal = "O1 1 1 1 0 0 0\n";
    m.aniso = "11 22 33 23 13 12 ";
    ParamFields f = startFields();
    ASSERT_TRUE(importCif(m, f, s, "two-structures.cif").ok);
    EXPECT_EQ(m.thermal, "");  // rows of an earlier import would be applied to these atoms
    EXPECT_EQ(m.aniso, "");    // and their order to the structure's next thermal text
    EXPECT_EQ(m.natom, 2);
    EXPECT_EQ(m.tp(7, 1), 6);
    EXPECT_NEAR(m.ev(1, 1), std::sqrt(0.95 / (8 * std::numbers::pi * std::numbers::pi)), 1e-6);
    EXPECT_FLOAT_EQ(m.a(9), 120);
}

TEST(CifImport, ReadsCifSyntaxAsWritten)
{
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const CifStructure&)> check;
    };
    const Case cases[] = {
        {"CR LF and CR line ends",
         "data_a\r\n_chemical_formula_sum 'C2 H6'\r\n_cell_length_a 4.5\r_cell_length_b 5\r\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.title, "C2 H6");
             EXPECT_FLOAT_EQ(*s.cell[0], 4.5f);
             EXPECT_FLOAT_EQ(*s.cell[1], 5);
         }},
        {"quotes inside quoted values",
         "_chemical_formula_sum \"Ca 'O'\"\n_space_group_name_H-M_alt 'P n'a 21'\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.title, "Ca 'O'");
             EXPECT_EQ(s.spaceGroup, "P n'a 21");
         }},
        {"text field", "_chemical_formula_sum\n;\n C6\n H6\n;\n_cell_length_c 3\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.title, "C6 H6");
             EXPECT_FLOAT_EQ(*s.cell[2], 3);
         }},
        {"uncertainties and unknowns",
         "_cell_length_a 5.43(2)\n_cell_length_b ?\n_cell_angle_beta 91.5(12)\n"
         "_cell_angle_gamma .\n_cell_length_c 1e40\n",
         [](const CifStructure& s) {
             EXPECT_FLOAT_EQ(*s.cell[0], 5.43f);
             EXPECT_FALSE(s.cell[1]);
             EXPECT_FALSE(s.cell[2]);  // beyond any Single: no value
             EXPECT_FLOAT_EQ(*s.cell[4], 91.5f);
             EXPECT_FALSE(s.cell[5]);
         }},
        {"dotted names in capitals",
         "_CELL.LENGTH_A 8\n_Space_Group.Name_H-M_alt 'F d d 2'\n"
         "loop_\n_space_group_symop.operation_xyz\n'x, y, z'\n'-x, -y, z'\n",
         [](const CifStructure& s) {
             EXPECT_FLOAT_EQ(*s.cell[0], 8);
             EXPECT_EQ(s.spaceGroup, "F d d 2");
             EXPECT_EQ(s.operators, (Lines{"x, y, z", "-x, -y, z"}));
         }},
        {"data names that only hold a known one",
         "_[local]_cod_chemical_formula_sum_orig 'Ca C O3'\n_cell_length_a_note 9\n"
         "_symmetry_space_group_name_Hall '-P 2ybc'\n",
         [](const CifStructure& s) {
             EXPECT_FALSE(s.title);
             EXPECT_FALSE(s.cell[0]);
             EXPECT_FALSE(s.spaceGroup);
         }},
        {"rows across lines, a label with a blank, loops that only name atom sites",
         "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n'C 1' 0.1\n 0.2 0.3\n N1 0.4 0.5 0.6\n"
         "loop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\nC1 N1\n"
         "loop_\n_atom_site_aniso_label\n_atom_site_aniso_B_11\n_atom_site_aniso_B_22\n"
         "_atom_site_aniso_B_33\n_atom_site_aniso_B_12\n_atom_site_aniso_B_13\n"
         "_atom_site_aniso_B_23\n_atom_site_aniso_type_symbol\n"
         "'C 1' 1.1 1.2 1.3 0.1 0.2 0.3 C\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.atoms, (Lines{"C_1 ? 0.1 0.2 0.3 ? ? 1", "N1 ? 0.4 0.5 0.6 ? ? 1"}));
             // Bij with the cross terms doubled in the exponent are type 4; the type symbol
             // column is left out.
             EXPECT_EQ(s.thermalRows, Lines{"C_1 1.1 1.2 1.3 0.1 0.2 0.3 4"});
             EXPECT_EQ(s.aniso, "11 22 33 12 13 23 ");
         }},
        {"betaij are type 0",
         "loop_\n_atom_site_aniso_label\n_atom_site_aniso_beta_11\n_atom_site_aniso_beta_22\n"
         "_atom_site_aniso_beta_33\n_atom_site_aniso_beta_12\n_atom_site_aniso_beta_13\n"
         "_atom_site_aniso_beta_23\nFe1 0.001 0.002 0.003 0.0001 0 0\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.thermalRows, Lines{"Fe1 0.001 0.002 0.003 0.0001 0 0 0"});
         }},
        {"an unclosed quote", "_chemical_formula_sum 'C O\n",
         [](const CifStructure& s) { EXPECT_EQ(s.title, "C O"); }},
        {"a second loop replaces the first",
         "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n"
         "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.operators, Lines{"x,y,z"});
             EXPECT_EQ(s.operatorCount, 1U);
         }},
        {"an unclosed text field", "_chemical_formula_sum\n;\nC6 H6\n",
         [](const CifStructure& s) { EXPECT_EQ(s.title, "C6 H6"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(read(c.text));
    }
}

TEST(CifImport, AsksOnlyWhereAnotherStructureFollowsOneWithAtoms)
{
    const std::string atoms =
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
        "C1 0 0 0\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {"a global block without atoms", "data_global\n_journal_year 2001\ndata_1\n" + atoms, {}},
        {"marker at the end", "data_1\n" + atoms + "#===END\n", {}},
        {"marker and block", "data_1\n" + atoms + "#===END\ndata_2\n" + atoms + "#===END\n"
                                                                              "data_3\n" + atoms,
         {2, 3}},
        {"blocks without markers", "data_1\n" + atoms + "data_2\n" + atoms, {2}},
        // Only a structure with atoms to import is offered.
        {"a last block without atoms", "data_1\n" + atoms + "data_2\n_cell_length_a 4\n", {}},
        {"a last block whose atom loop is empty",
         "data_1\n" + atoms + "data_2\n" + atoms.substr(0, atoms.rfind("C1")), {}},
        {"marker in lower case ends a loop", "data_1\n" + atoms + "#===end of cif\n" + atoms,
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Questions questions;
        questions.readOn = true;
        (void)readCif(c.text, questions.ask());
        EXPECT_EQ(questions.numbers, c.offered);
    }
}

TEST(CifImport, RefusesStructuresItCannotTakeAndKeepsEverything)
{
    const std::string atomLoop =
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    std::string manyAtoms = withCell(atomLoop);
    for (int k = 1; k <= 401; ++k) {
        manyAtoms += "C" + std::to_string(k) + " 0.1 0.2 0.3\n";
    }
    std::string manyOperators = withCell(atomLoop + "C1 0 0 0\nloop_\n_symmetry_equiv_pos_as_xyz\n");
    for (int k = 1; k <= 192; ++k) {
        manyOperators += "x,y,z+0." + std::to_string(k) + "\n";
    }
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"no cell", "_cell_length_a 5\n_cell_length_b 5\n" + atomLoop + "C1 0 0 0\n",
         "'t.cif' gives no _cell_length_c, which the cell needs. Nothing was imported."},
        {"no atoms", withCell("_chemical_formula_sum C\n"),
         "'t.cif' lists no atom sites with fractional coordinates. Nothing was imported."},
        {"an empty atom loop", withCell(atomLoop),
         "'t.cif' lists no atom sites with fractional coordinates. Nothing was imported."},
        {"401 atoms", manyAtoms, "'t.cif' lists 401 atoms; the program holds 400. Nothing was "
                                 "imported."},
        {"192 operators", manyOperators,
         "'t.cif' lists 192 symmetry operators; the program holds 100. Nothing was imported."},
        {"angles that form no cell", withCell("_cell_angle_alpha 30\n_cell_angle_beta 30\n" +
                                              atomLoop + "C1 0 0 0\n"),
         "The angles 30, 30, 90 cannot form a cell. Nothing was changed."},
        // The NUL would otherwise make "C1\0" an atom of its own.
        {"a NUL byte in a value", withCell(atomLoop + "C1 0 0 0\nN1" + std::string(1, '\0') +
                                           " 0.5 0.5 0.5\n"),
         "'t.cif', line 11: a control character (code 0) stands inside a value. Nothing was "
         "imported."},
        {"a control character in a quoted value",
         withCell("_chemical_formula_sum 'C\x1b[0m'\n" + atomLoop + "C1 0 0 0\n"),
         "'t.cif', line 5: a control character (code 27) stands inside a value. Nothing was "
         "imported."},
        {"a control character in a text field",
         withCell("_chemical_formula_sum\n;\nC\x7f\n;\n" + atomLoop + "C1 0 0 0\n"),
         "'t.cif', line 7: a control character (code 127) stands inside a value. Nothing was "
         "imported."},
        {"an atom row cut short", withCell(atomLoop + "C1 0 0 0\nN1 0.5\n0.5\n"),
         "'t.cif', line 11: the last row of the loop of _atom_site_label holds 3 of its 4 "
         "values. Nothing was imported."},
        {"an operator row cut short",
         withCell(atomLoop + "C1 0 0 0\nloop_\n_symmetry_equiv_pos_site_id\n"
                             "_symmetry_equiv_pos_as_xyz\n1 x,y,z\n2\n"),
         "'t.cif', line 15: the last row of the loop of _symmetry_equiv_pos_site_id holds 1 of "
         "its 2 values. Nothing was imported."},
        // Rows that cannot be read are named by their lines in the file.
        {"a coordinate that is no number", withCell(atomLoop + "C1 0 0 0\nN1 0.5 abc\n0.5\n"),
         "'t.cif', line 11: the atom site 'N1' has the coordinate 'abc', which is neither a "
         "number nor a fraction. Nothing was imported."},
        // A control character of U+0080 to U+009F, which no atom name holds.
        {"a control character in a label", withCell(atomLoop + "C1 0 0 0\nN\u009B1 0.5 0.5 0.5\n"),
         "'t.cif', line 11: the atom site 'N\u009B" "1' has the character U+009B in the name: an "
         "atom name holds no control character or line break. Nothing was imported."},
        {"a coordinate beyond the range", withCell(atomLoop + "C1 0 0 1e39\n"),
         "'t.cif', line 10: the atom site 'C1' has the coordinate '1e39', beyond the largest "
         "number the program holds. Nothing was imported."},
        // It would be stored as 0, an atom without size.
        {"an isotropic value beyond the range",
         withCell("loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                  "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                  "C1 C 0 0 0 0.02\nN1 N 0.5 0.5 0.5 1e39\n"),
         "'t.cif', line 13: the atom site 'N1' has the isotropic value '1e39', beyond the "
         "largest number the program holds. Nothing was imported."},
        // Read as far as it goes, it would be a sphere of 0; a B column alike.
        {"an isotropic value that is no number",
         withCell("loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                  "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
                  "C1 C 0 0 0 0.02\nN1 N 0.5 0.5 0.5 abc\n"),
         "'t.cif', line 13: the atom site 'N1' has the isotropic value 'abc', which is not a "
         "number. Nothing was imported."},
        {"a B value that is no number",
         withCell("loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                  "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_B_iso_or_equiv\n"
                  "C1 C 0 0 0 1.5\nN1 N 0.5 0.5 0.5 1.5b\n"),
         "'t.cif', line 13: the atom site 'N1' has the isotropic value '1.5b', which is not a "
         "number. Nothing was imported."},
        {"an operator that is no equivalent position",
         withCell(atomLoop + "C1 0 0 0\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'2x, y, z'\n"),
         "'t.cif', line 14: the equivalent position '2x, y, z' cannot be read: its first part, "
         "'2x', gives x a factor other than 1 or -1. Nothing was imported."},
        {"an operator of one item", withCell(atomLoop + "C1 0 0 0\n_symmetry_equiv_pos_as_xyz\n"
                                                        "'x, y'\n"),
         "'t.cif', line 12: the equivalent position 'x, y' has two parts; an equivalent "
         "position has three, such as '-x, y+1/2, -z'. Nothing was imported."},
        {"only sites without coordinates", withCell(atomLoop + "C1 ? ? ?\nN1 0.5 . 0.5\n"),
         "'t.cif' gives the coordinates of every atom site as unknown. Nothing was imported."},
        // The program takes operator 1 for the identity; a whole-cell shift is another place.
        {"operators without the identity",
         withCell(atomLoop + "C1 0 0 0\nloop_\n_symmetry_equiv_pos_as_xyz\n'x+1, y, z'\n"
                             "-x,-y,-z\n"),
         "'t.cif', line 11: the symmetry operators under _symmetry_equiv_pos_as_xyz do not "
         "include the identity x, y, z, which the program takes as the first operator. Nothing "
         "was imported."},
        {"an operator of one item that is not the identity",
         withCell(atomLoop + "C1 0 0 0\n_space_group_symop.operation_xyz '-x, -y, -z'\n"),
         "'t.cif', line 11: the symmetry operators under _space_group_symop_operation_xyz do "
         "not include the identity x, y, z, which the program takes as the first operator. "
         "Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = openingModel();
        m.filename = "before.dvk";
        m.natom = 3;
        m.nsym = 2;
        m.latom = 4;
        m.thermal = "rows\n";
        ParamFields f = startFields();
        f.title = "Typed";
        const ParamOutcome outcome = importCif(m, f, read(c.text), "t.cif");
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(m.filename, "before.dvk");
        EXPECT_EQ(m.natom, 3);
        EXPECT_EQ(m.nsym, 2);
        EXPECT_EQ(m.latom, 4);
        EXPECT_EQ(m.thermal, "rows\n");
        EXPECT_EQ(f.title, "Typed");
        EXPECT_EQ(f.positions, "x, y, z");
    }
}

// A cell item given as 0, negative, unknown or no number is refused by its name and line, as an
// edge the file lacks is; an angle the file lacks is 90°, as CIF has it, and the notice says so.
TEST(CifImport, RefusesACellItemThatIsNoNumberAbove0NamingItAndSaysWhereAnAngleIsTakenAs90)
{
    const std::string names[6] = {"_cell_length_a",   "_cell_length_b",  "_cell_length_c",
                                  "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    const char* given[6] = {"5", "6", "7", "90", "100", "120"};
    const std::string sites = "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\nloop_\n_atom_site_label\n"
                              "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                              "C1 0.1 0.2 0.3\n";
    struct Case {
        const char* value;  // none: the item is missing
        bool asMissing;     // '.' leaves the default, as a missing item does
    };
    const Case cases[] = {{"0", false}, {"-120", false}, {"?", false}, {"abc", false},
                          {"0(2)", false}, {nullptr, true}, {".", true}};
    for (std::size_t k = 0; k < 6; ++k) {
        for (const auto& c : cases) {
            SCOPED_TRACE(names[k] + " " + (c.value ? c.value : "missing"));
            // Line 1 is data_x; item j stands on line j + 2.
            std::string text = "data_x\n";
            for (std::size_t j = 0; j < 6; ++j) {
                if (j != k) {
                    text += names[j] + " " + given[j] + "\n";
                } else {
                    text += c.value ? names[j] + " " + c.value + "\n" : "\n";
                }
            }
            Model m = openingModel();
            m.natom = 3;
            ParamFields f = startFields();
            f.title = "Typed";
            const ParamOutcome outcome = importCif(m, f, read(text + sites), "t.cif");
            const bool angle = k >= 3;
            if (angle && c.asMissing) {
                ASSERT_TRUE(outcome.ok) << outcome.message;
                EXPECT_EQ(outcome.notice, "'t.cif' gives no " + names[k] +
                                              "; it was taken as 90\u00B0, the CIF default.");
                EXPECT_EQ(f.cell[k], "90");
                EXPECT_FLOAT_EQ(m.a(static_cast<int>(k) + 4), 90);
                continue;
            }
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.message,
                      c.asMissing ? "'t.cif' gives no " + names[k] +
                                        ", which the cell needs. Nothing was imported."
                                  : "'t.cif' gives " + names[k] + " as '" + c.value +
                                        "' on line " + std::to_string(k + 2) +
                                        ", where the cell needs a number above 0. Nothing was "
                                        "imported.");
            EXPECT_EQ(m.natom, 3);
            EXPECT_EQ(f.title, "Typed");
        }
    }
    // Every such item in one message; the last of an item given twice counts.
    const std::string several = "data_x\n_cell_length_a 5\n_cell_length_b -6\n_cell_angle_gamma 0\n"
                                "_cell_angle_alpha 0\n_cell_angle_alpha 90\n";
    Model m = openingModel();
    ParamFields f = startFields();
    EXPECT_EQ(importCif(m, f, read(several + sites), "t.cif").message,
              "'t.cif' gives _cell_length_b as '-6' on line 3, _cell_angle_gamma as '0' on line 4 "
              "and no _cell_length_c, where the cell needs numbers above 0. Nothing was imported.");
}

TEST(CifImport, EntersTheIdentityAndSaysSoWhenTheFileListsNoOperators)
{
    const CifStructure s =
        read(withCell("_symmetry_space_group_name_H-M 'P 1 2/c 1'\nloop_\n_atom_site_label\n"
                      "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nS1 0.1 0.2 0.3\n"));
    Model m = openingModel();
    ParamFields f = startFields();
    f.positions = "-x, -y, -z\n";  // the structure before: not this one's symmetry
    f.title = "Old title";
    const ParamOutcome outcome = importCif(m, f, s, "s8.cif");
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.notice,
              "'s8.cif' lists no symmetry operators, so only x, y, z was entered. Type the other "
              "equivalent positions of its space group P 1 2/c 1 into the Parameters window.");
    EXPECT_EQ(f.positions, "x, y, z\n");
    EXPECT_EQ(m.nsym, 1);
    EXPECT_EQ(f.title, "");  // the file names no formula
    EXPECT_EQ(f.cell[3], "90");
}

// Operator 1 is the identity for the whole program: Quick Start draws the atoms under it and
// the listings give an atom's own place by it.
TEST(CifImport, PutsTheIdentityFirstWhereverTheFileListsItAndSaysSo)
{
    const std::string sites = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                              "_atom_site_fract_z\nC1 -0.1234 0.2345 0.3456\n";
    const std::string moved = "; it was moved to the front, where the program takes it, the "
                              "others keeping their order.";
    struct Case {
        const char* name;
        std::string operators;  // from line 5
        std::string positions;  // the equivalent positions entered
        std::string notice;
    };
    const Case cases[] = {
        {"first", "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n", "x,y,z\n-x,-y,-z\n",
         ""},
        {"third, after a centring",
         "loop_\n_symmetry_equiv_pos_as_xyz\n-x,-y,-z\nx+1/2,y+1/2,z\nx,y,z\n-x,y,-z\n",
         "x,y,z\n-x,-y,-z\nx+1/2,y+1/2,z\n-x,y,-z\n",
         "'t.cif' lists the identity, 'x,y,z' on line 9, as its symmetry operator 3" + moved},
        {"in capitals, after an id column",
         "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 '-x, -y, -z'\n"
         "2 'X, Y, Z'\n",
         "X, Y, Z\n-x, -y, -z\n",
         "'t.cif' lists the identity, 'X, Y, Z' on line 9, as its symmetry operator 2" + moved},
        {"with signs", "loop_\n_symmetry_equiv_pos_as_xyz\n-x,-y,-z\n+x,+y,+z\n",
         "+x,+y,+z\n-x,-y,-z\n",
         "'t.cif' lists the identity, '+x,+y,+z' on line 8, as its symmetry operator 2" + moved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = openingModel();
        ParamFields f = startFields();
        const ParamOutcome outcome = importCif(m, f, read(withCell(c.operators + sites)), "t.cif");
        ASSERT_TRUE(outcome.ok) << outcome.message;
        EXPECT_EQ(outcome.notice, c.notice);
        EXPECT_EQ(f.positions, c.positions);
        // Atom 1 under operator 1 stands where the file puts it.
        Vec3 xyz;
        atomcoord(m, 155501, xyz);
        EXPECT_FLOAT_EQ(xyz(1), -0.1234f);
        EXPECT_FLOAT_EQ(xyz(2), 0.2345f);
        EXPECT_FLOAT_EQ(xyz(3), 0.3456f);
    }
}

TEST(CifImport, LeavesOutThermalRowsThatNameNoAtomAndSaysSoInOneNotice)
{
    const std::string atoms = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                              "_atom_site_fract_z\nC1 0.1 0.2 0.3\nN1 0.4 0.5 0.6\n";
    const std::string& aniso = anisoUijLoop;
    const std::string operators = "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n";
    std::string twelveStrays;
    for (int k = 1; k <= 12; ++k) {
        twelveStrays += "Q" + std::to_string(k) + " 0.02 0.02 0.02 0 0 0\n";
    }
    const std::string included = "the button \"Include anisotropic Uij\" takes them in.";
    struct Case {
        const char* name;
        std::string text;
        std::string thermal;  // the rows kept for the thermal window
        std::string notice;
        Single first;  // C1's first coefficient once the rows are taken in
    };
    const Case cases[] = {
        {"a stray row among others",
         operators + atoms + aniso + "C1 0.01 0.02 0.03 0 0 0\nO9 0.01 0.01 0.01 0 0 0\n"
                                     "n1 0.03 0.02 0.01 0 0 0\n",
         // Labels match the atoms as the thermal window matches them, without regard to case.
         "C1 0.01 0.02 0.03 0 0 0 8\nn1 0.03 0.02 0.01 0 0 0 8\n",
         "The anisotropic thermal parameters for 'O9' in 't.cif' were left out: no atom site "
         "has that label. 't.cif' holds anisotropic thermal parameters for 2 atoms, which are "
         "drawn as spheres until " + included,
         0.01f},
        {"only stray rows, one label twice",
         operators + atoms + aniso + "O9 0.01 0.01 0.01 0 0 0\nO8 0.01 0.01 0.01 0 0 0\n"
                                     "O9 0.02 0.02 0.02 0 0 0\n",
         "",
         "The anisotropic thermal parameters for 'O9' and 'O8' in 't.cif' were left out: no "
         "atom site has those labels.",
         0},
        {"more stray labels than a message names",
         operators + atoms + aniso + "C1 0.01 0.02 0.03 0 0 0\n" + twelveStrays,
         "C1 0.01 0.02 0.03 0 0 0 8\n",
         "The anisotropic thermal parameters for 'Q1', 'Q2', 'Q3', 'Q4', 'Q5', 'Q6', 'Q7', "
         "'Q8', 'Q9', 'Q10' and 2 more labels in 't.cif' were left out: no atom site has those "
         "labels. 't.cif' holds anisotropic thermal parameters for 1 atom, which is drawn as a "
         "sphere until " + included,
         0.01f},
        // The later row is taken, as the thermal window would take it, and named.
        {"two rows for one atom, no operators",
         atoms + aniso + "C1 0.01 0.02 0.03 0 0 0\nC1 0.02 0.02 0.03 0 0 0\n",
         "C1 0.02 0.02 0.03 0 0 0 8\n",
         "'t.cif' lists no symmetry operators, so only x, y, z was entered. Type the other "
         "equivalent positions of its space group into the Parameters window. 't.cif' gives "
         "more than one row of anisotropic thermal parameters for 'C1' in one loop; the last "
         "row for each atom was kept. 't.cif' holds anisotropic thermal parameters for 1 atom, "
         "which is drawn as a sphere until " + included,
         0.02f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model m = importedAndTakenIn(withCell(c.text), c.notice, c.thermal,
                                           c.thermal.empty() ? "" : "11 22 33 12 13 23 ");
        // C1 gets its ellipsoid; without it, the default sphere, as the file gives no U.
        EXPECT_EQ(m.tp(7, 1), c.thermal.empty() ? 0 : 8);
        EXPECT_FLOAT_EQ(m.tp(1, 1), c.first);
    }
}

// An isotropic value of 0 or less draws as the default sphere, and anisotropic parameters that
// are not positive definite as a sphere: the notice names those atoms, and what Save writes of
// them reads back as imported, an atom the file gives no value alike.
TEST(CifImport, NamesTheAtomsDrawnAsSpheresForValuesThatAreNotPositiveAndSavesThemAsRead)
{
    const std::string text = withCell(
        "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\nloop_\n_atom_site_label\n"
        "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
        "C1 0.1 0.2 0.3 -0.005\nN1 0.4 0.5 0.6 0\nO1 0.7 0.8 0.9 0.02\nS1 0.2 0.2 0.2 ?\n"
        "O2 0.3 0.3 0.3 -0.01\n" +
        anisoUijLoop + "O1 0.02 0.02 0.02 0.03 0 0\nO2 0.02 0.02 0.02 0 0 0.001\n");
    // O2's row is positive definite, and it is drawn by that, not by its isotropic value.
    const Model m = importedAndTakenIn(
        text,
        "The atoms 'C1' and 'N1' in 't.cif' have isotropic thermal values of 0 or less, so they "
        "are drawn as spheres of 0.2 \u00C5. The anisotropic thermal parameters for 'O1' in "
        "'t.cif' are not positive definite, so that atom is drawn as a sphere. 't.cif' holds "
        "anisotropic thermal parameters for 2 atoms, which are drawn as spheres until the button "
        "\"Include anisotropic Uij\" takes them in.",
        "O1 0.02 0.02 0.02 0.03 0 0 8\nO2 0.02 0.02 0.02 0 0 0.001 8\n", "11 22 33 12 13 23 ");
    ASSERT_EQ(m.natom, 5);
    for (const Integer i : {1, 2, 4}) {
        SCOPED_TRACE(m.chem(i));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_FLOAT_EQ(m.ev(k, i), 0.2f);
        }
    }
    EXPECT_EQ(m.ev(1, 3), m.ev(3, 3));  // O1's sphere
    EXPECT_NE(m.ev(1, 5), m.ev(3, 5));  // O2's ellipsoid

    Model back = openingModel();
    const ReadResult r = readStructure(back, structureText(m));
    ASSERT_EQ(r.status, ReadStatus::ok) << r.message;
    EXPECT_EQ(structureText(back), structureText(m));
    EXPECT_FLOAT_EQ(back.tp(1, 1), -0.005f);
    EXPECT_EQ(back.tp(7, 1), 6);
    EXPECT_EQ(back.tp(7, 4), 0);  // S1, which the file gives no value
    for (const Integer i : {1, 2, 4}) {
        EXPECT_FLOAT_EQ(back.ev(1, i), 0.2f);
    }
}

// Labels may repeat where a file repeats them: each row of a loop is for the next atom of its
// label, and only a row more than those atoms is a second row for one of them.
TEST(CifImport, TakesTheLastOfTwoRowsForOneAtomAndNamesItsLabel)
{
    const std::string sites = "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\nloop_\n"
                              "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                              "_atom_site_fract_z\nC1 0.1 0.2 0.3\nC1 0.4 0.5 0.6\n";
    const std::string twice = "'t.cif' gives more than one row of anisotropic thermal parameters "
                              "for 'C1' in one loop; the last row for each atom was kept. ";
    const std::string waiting = "'t.cif' holds anisotropic thermal parameters for 2 atoms, which "
                                "are drawn as spheres until the button \"Include anisotropic "
                                "Uij\" takes them in.";
    struct Case {
        const char* name;
        std::string rows;
        std::string thermal;
        std::string notice;
        std::array<Single, 2> first;  // of the two atoms once the rows are taken in
    };
    const Case cases[] = {
        {"a row for each", "C1 0.01 0.02 0.03 0 0 0\nC1 0.02 0.02 0.03 0 0 0\n",
         "C1 0.01 0.02 0.03 0 0 0 8\nC1 0.02 0.02 0.03 0 0 0 8\n", waiting, {0.01f, 0.02f}},
        {"a third row", "C1 0.01 0.02 0.03 0 0 0\nC1 0.02 0.02 0.03 0 0 0\n"
                        "C1 0.03 0.02 0.03 0 0 0\n",
         "C1 0.03 0.02 0.03 0 0 0 8\nC1 0.02 0.02 0.03 0 0 0 8\n", twice + waiting,
         {0.03f, 0.02f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model m = importedAndTakenIn(withCell(sites + anisoUijLoop + c.rows), c.notice,
                                           c.thermal, "11 22 33 12 13 23 ");
        EXPECT_FLOAT_EQ(m.tp(1, 1), c.first[0]);
        EXPECT_FLOAT_EQ(m.tp(1, 2), c.first[1]);
    }
}

TEST(CifImport, ImportsOperatorsWithBlanksAndTypeSymbolsOfAnyKind)
{
    const float third = static_cast<float>(1.0 / 3.0);
    const std::string text = withCell(
        "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, -y, 1/2 + z'\n"
        "\"- x, y + 1/2, 1/2 - z\"\n'-y, x - y, z + 1/3'\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
        "Fe1 Fe2.5+ 0.1 0.2 0.3 0.01\nM2 Fe0.5Ni0.5 0.4 0.5 0.6 0.02\n");
    Model m = openingModel();
    ParamFields f = startFields();
    const ParamOutcome outcome = importCif(m, f, read(text), "t.cif");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    ASSERT_EQ(m.nsym, 4);
    // Output row i: coefficients of x, y, z, then the translation.
    using Row = std::array<float, 4>;
    const std::array<std::array<Row, 3>, 3> want = {{
        {{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0.5f}}},
        {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0.5f}}},
        {{{0, -1, 0, 0}, {1, -1, 0, 0}, {0, 0, 1, third}}},
    }};
    for (Integer n = 2; n <= 4; ++n) {
        for (int i = 1; i <= 3; ++i) {
            const Row& row = want[static_cast<std::size_t>(n - 2)][static_cast<std::size_t>(i - 1)];
            SCOPED_TRACE(testing::Message() << "operator " << n << " row " << i);
            for (int j = 1; j <= 3; ++j) {
                EXPECT_EQ(m.fs(j, i, n), row[static_cast<std::size_t>(j - 1)]);
            }
            EXPECT_EQ(m.ts(i, n), row[3]);
        }
    }
    ASSERT_EQ(m.natom, 2);
    EXPECT_FLOAT_EQ(m.pp(1, 1), 0.1f);
    EXPECT_FLOAT_EQ(m.tp(1, 1), 0.01f);
    EXPECT_EQ(m.chem(2), "M2");
    EXPECT_FLOAT_EQ(m.pp(3, 2), 0.6f);
}

TEST(CifImport, LeavesOutSitesAndThermalRowsGivenAsUnknownAndSaysSo)
{
    const std::string text = withCell(
        "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
        "_atom_site_adp_type\nC1 C ? ? ? 0.02 Uiso\nN1 N 0.4 0.5 0.6 0.03 Uani\n"
        "O1 O 0.7 0.8 0.9 0.04 Uani\nQ1 C 0.1 . 0.3 0.05 Uiso\nS1 S 0.2 0.2 0.2 ? Uiso\n" +
        anisoUijLoop +
        "C1 0.01 0.02 0.03 0 0 0\nN1 0.02 ? 0.03 0 0 0\nO1 0.04 0.05 0.06 0 0 .\n");
    Model m = openingModel();
    ParamFields f = startFields();
    const ParamOutcome outcome = importCif(m, f, read(text), "t.cif");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // C1's row goes with its site, and names no atom that is left.
    EXPECT_EQ(outcome.notice,
              "The atom sites 'C1' and 'Q1' in 't.cif' were left out: the file gives their "
              "coordinates as unknown. The anisotropic thermal parameters for 'N1' and 'O1' in "
              "'t.cif' were left out: the file gives some of their values as unknown.");
    ASSERT_EQ(m.natom, 3);
    EXPECT_EQ(m.chem(1), "N1");
    EXPECT_EQ(m.chem(2), "O1");
    EXPECT_EQ(m.thermal, "");
    EXPECT_EQ(m.tp(7, 1), 6);  // spheres of their Uiso
    EXPECT_FLOAT_EQ(m.tp(1, 2), 0.04f);
    // A site without its Uiso has the default sphere of an atom typed without one.
    EXPECT_EQ(m.chem(3), "S1");
    EXPECT_EQ(m.tp(1, 3), 0);
    EXPECT_EQ(m.tp(7, 3), 0);
}

// A CIF may give the anisotropic coefficients as columns of the atom-site loop.
TEST(CifImport, ReadsAnisotropicColumnsOfTheAtomSiteLoopAsALoopOfTheirOwn)
{
    const std::string operators = "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n";
    const std::string sites = "loop_\n_atom_site_label\n_atom_site_type_symbol\n"
                              "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                              "_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n";
    const std::string uij = "_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
                            "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n"
                            "_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n";
    const std::string waiting = "holds anisotropic thermal parameters for ";
    struct Case {
        const char* name;
        std::string text;
        std::string thermal;  // the rows kept for the thermal window
        std::string aniso;
        Single type;  // of the first atom once the thermal window took the rows in
        std::string notice;
    };
    const Case cases[] = {
        {"Uij beside the sites, an isotropic site without them",
         operators + sites + uij +
             "C1 C 0.1 0.2 0.3 0.02 Uani 0.01 0.02 0.03 0.001 0.002 0.003\n"
             "H1 H 0.4 0.5 0.6 0.05 Uiso . . . . . .\n"
             "N1 N 0.7 0.8 0.9 0.03 Uani 0.03(1) 0.02(1) 0.01(1) 0 0 0\n",
         "C1 0.01 0.02 0.03 0.001 0.002 0.003 8\nN1 0.03(1) 0.02(1) 0.01(1) 0 0 0 8\n",
         "11 22 33 12 13 23 ", 8,
         "'t.cif' " + waiting + "2 atoms, which are drawn as spheres until the button \"Include "
                                "anisotropic Uij\" takes them in."},
        {"Bij in the newer names, cross terms 23 13 12, no adp type",
         operators +
             "loop_\n_atom_site.label\n_atom_site.fract_x\n_atom_site.fract_y\n"
             "_atom_site.fract_z\n_atom_site_aniso.B_11\n_atom_site_aniso.B_22\n"
             "_atom_site_aniso.B_33\n_atom_site_aniso.B_23\n_atom_site_aniso.B_13\n"
             "_atom_site_aniso.B_12\nS1 0.1 0.2 0.3 1.1 1.2 1.3 0.3 0.2 0.1\n",
         "S1 1.1 1.2 1.3 0.3 0.2 0.1 4\n", "11 22 33 23 13 12 ", 4,
         "'t.cif' " + waiting + "1 atom, which is drawn as a sphere until the button \"Include "
                                "anisotropic Uij\" takes them in."},
        // As in a loop of their own: a row with an unknown value is left out, and so is a site
        // that says it is anisotropic and gives none; a site left out takes its row with it.
        {"unknown values",
         operators + sites + uij +
             "C1 C 0.1 0.2 0.3 0.02 Uani 0.01 0.02 0.03 ? 0 0\n"
             "N1 N 0.4 0.5 0.6 0.03 uani . . . . . .\n"
             "Q1 C 0.7 ? 0.9 0.04 Uani 0.01 0.01 0.01 0 0 0\n"
             "H1 H 0.2 0.2 0.2 0.05 Uiso ? ? ? ? ? ?\n",
         "", "", 6,
         "The atom site 'Q1' in 't.cif' was left out: the file gives its coordinates as "
         "unknown. The anisotropic thermal parameters for 'C1' and 'N1' in 't.cif' were left "
         "out: the file gives some of their values as unknown."},
        // A later loop replaces the values of the atoms it lists; the others keep theirs.
        {"a loop of their own after the sites replaces the columns of its atoms",
         operators + sites + uij +
             "C1 C 0.1 0.2 0.3 0.02 Uani 0.01 0.02 0.03 0 0 0\n"
             "O1 O 0.4 0.5 0.6 0.02 Uani 0.02 0.03 0.04 0.001 0.002 0.003\n" + anisoUijLoop +
             "C1 0.04 0.05 0.06 0 0 0\n",
         "C1 0.04 0.05 0.06 0 0 0 8\nO1 0.02 0.03 0.04 0.001 0.002 0.003 8\n",
         "11 22 33 12 13 23 ", 8,
         "'t.cif' " + waiting + "2 atoms, which are drawn as spheres until the button \"Include "
                                "anisotropic Uij\" takes them in."},
        // The earlier rows take the later loop's order of the cross terms; a row it gives as
        // unknown leaves the earlier values.
        {"a later loop in the other order",
         operators + sites + uij +
             "C1 C 0.1 0.2 0.3 0.02 Uani 0.01 0.02 0.03 0 0 0\n"
             "O1 O 0.4 0.5 0.6 0.02 Uani 0.02 0.03 0.04 0.001 0.002 0.003\n"
             "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
             "_atom_site_aniso_U_33\n_atom_site_aniso_U_23\n_atom_site_aniso_U_13\n"
             "_atom_site_aniso_U_12\nC1 0.04 0.05 0.06 0 0 0\nO1 0.01 ? 0.01 0 0 0\n",
         "C1 0.04 0.05 0.06 0 0 0 8\nO1 0.02 0.03 0.04 0.003 0.002 0.001 8\n",
         "11 22 33 23 13 12 ", 8,
         "'t.cif' " + waiting + "2 atoms, which are drawn as spheres until the button \"Include "
                                "anisotropic Uij\" takes them in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model m = importedAndTakenIn(withCell(c.text), c.notice, c.thermal, c.aniso);
        EXPECT_EQ(m.tp(7, 1), c.type);  // without rows the sites stay spheres
    }
}

TEST(CifImport, GivesEachThermalRowToTheAtomOfExactlyItsLabelFirst)
{
    // C1a and C1A are two sites; their rows come in the other order, and a row whose label
    // only differs in case from one atom's still finds it.
    const std::string text = withCell(
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\nC1a 0.1 0.2 0.3\nC1A 0.4 0.5 0.6\nN1 0.7 0.8 0.9\n" +
        anisoUijLoop + "C1A 0.01 0.01 0.01 0 0 0\nC1a 0.03 0.03 0.03 0 0 0\n"
                       "n1 0.05 0.05 0.05 0 0 0\n");
    Model m = openingModel();
    ParamFields f = startFields();
    ASSERT_TRUE(importCif(m, f, read(text), "t.cif").ok);
    ASSERT_TRUE(interpretThermal(m, m.thermal, m.aniso == swappedOrder, "9").ok);
    ASSERT_EQ(m.natom, 3);
    EXPECT_FLOAT_EQ(m.tp(1, 1), 0.03f);
    EXPECT_FLOAT_EQ(m.tp(1, 2), 0.01f);
    EXPECT_FLOAT_EQ(m.tp(1, 3), 0.05f);
}

TEST(CifImport, NamesTenNamesSharedBySitesOfDifferentLabelsAndCountsTheRest)
{
    std::string sites = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                        "_atom_site_fract_z\n";
    for (int k = 1; k <= 11; ++k) {
        sites += "C_" + std::to_string(k) + " 0.1 0.2 0.3\n'C " + std::to_string(k) +
                 "' 0.4 0.5 0.6\n";
    }
    Model m = openingModel();
    ParamFields f = startFields();
    const ParamOutcome outcome = importCif(m, f, read(withCell(sites)), "t.cif");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_NE(outcome.notice.find("The atom site labels 'C_10' and 'C 10' in 't.cif' were "
                                  "imported as one name, 'C_10'. In 't.cif', 1 more name was "
                                  "given to atom sites of different labels."),
              std::string::npos)
        << outcome.notice;
    EXPECT_EQ(outcome.notice.find("'C_11'"), std::string::npos);
}

TEST(CifImport, ReadsFilesUpToASizeNoStructureReaches)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CifText missing = readCifFile(dir.filePath("absent.cif").toStdString());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message.rfind("'absent.cif' could not be opened: ", 0), 0U);
    const std::string folder = dir.path().toStdString() + "/";  // names no file: shown whole
    EXPECT_EQ(readCifFile(folder).message.rfind("'" + folder + "' could not be opened: ", 0), 0U);

    QFile huge(dir.filePath("huge.cif"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(32 * 1024 * 1024 + 1));  // sparse
    huge.close();
    const CifText large = readCifFile(huge.fileName().toStdString());
    EXPECT_FALSE(large.ok);
    EXPECT_EQ(large.message,
              "'huge.cif' is larger than 32 MB, too large for a crystal structure. Nothing was "
              "imported.");

    const CifText real = readCifFile(twoStructures);
    ASSERT_TRUE(real.ok);
    EXPECT_EQ(real.text, fileText(twoStructures));
}

// A named pipe would wait for a writer and /dev/zero never ends: neither is opened for reading.
TEST(CifImport, RefusesAtOnceWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const std::string pipe = dir.filePath("pipe.cif").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {pipe, "'pipe.cif' could not be opened: it is a named pipe, not a file. Nothing was "
               "imported."},
        {"/dev/zero", "'zero' could not be opened: it is a device, not a file. Nothing was "
                      "imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CifText file = readCifFile(c.path);
        EXPECT_FALSE(file.ok);
        EXPECT_EQ(file.message, c.message);
    }
}

TEST(CifImport, PassesOverControlCharactersOutsideValues)
{
    // A NUL in a comment, a form feed between items and the DOS end-of-file mark after the last
    // line are no part of any value.
    const std::string text =
        withCell("# written by hand\0\n\f_chemical_formula_sum 'C N'\nloop_\n_atom_site_label\n"
                 "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0 0 0\n"
                 "N1 0.5 0.5 0.5\n\x1a"s);
    const CifStructure s = read(text);
    EXPECT_EQ(s.fault, "");
    EXPECT_EQ(s.title, "C N");
    EXPECT_EQ(s.atoms, (Lines{"C1 ? 0 0 0 ? ? 1", "N1 ? 0.5 0.5 0.5 ? ? 1"}));
    // A loop the structure does not take may be cut short.
    EXPECT_EQ(read(text + "loop_\n_geom_bond_atom_site_label_1\n_geom_bond_distance\nC1\n").fault,
              "");
}

TEST(CifImport, ReadsIsotropicValuesByTheirDataNames)
{
    // Refined hydrogens reach U = 0.235; a small B of 0.15 is no U either. Each is drawn with
    // the amplitude its data name gives.
    const std::string loop =
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    struct Case {
        const char* name;
        std::string column;
        const char* value;
        double rms;  // Å
        std::string adpType = {};  // in a column after the value, where given
    };
    const double eightPiSquare = 8 * std::numbers::pi * std::numbers::pi;
    const Case cases[] = {
        {"U above 0.2", "_atom_site_U_iso_or_equiv", "0.235(9)", std::sqrt(0.235)},
        {"U", "_atom_site_U_iso_or_equiv", "0.05", std::sqrt(0.05)},
        {"B", "_atom_site_B_iso_or_equiv", "4.2", std::sqrt(4.2 / eightPiSquare)},
        {"B below 0.2", "_atom_site_B_iso_or_equiv", "0.15", std::sqrt(0.15 / eightPiSquare)},
        // The data name says what the value is, whatever the adp type; a B is converted once.
        {"B of a B type", "_atom_site_B_iso_or_equiv", "4.2", std::sqrt(4.2 / eightPiSquare),
         "Biso"},
        {"U of a B type", "_atom_site_U_iso_or_equiv", "0.05", std::sqrt(0.05), "Biso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = openingModel();
        ParamFields f = startFields();
        const std::string adp = c.adpType.empty() ? "" : "\n_atom_site_adp_type";
        const CifStructure s = read(withCell(loop + c.column + adp + "\nH1 0.1 0.2 0.3 " +
                                             c.value + " " + c.adpType + "\n"));
        ASSERT_TRUE(importCif(m, f, s, "h.cif").ok);
        EXPECT_EQ(m.tp(7, 1), 6);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(m.ev(k, 1), c.rms, 2e-6);
        }
        // The window's own line keeps the value through the next parse.
        ASSERT_TRUE(interpretParameters(m, f).ok);
        EXPECT_NEAR(m.ev(1, 1), c.rms, 2e-6);
    }
}

namespace {

const std::string gypsum = ZEZEZUZ_TEST_DATA "/gypsum.cif";
const std::string weddellite = ZEZEZUZ_TEST_DATA "/weddellite.cif";
const std::string skutterudite = ZEZEZUZ_TEST_DATA "/skutterudite.cif";
const std::string magnetite = ZEZEZUZ_TEST_DATA "/magnetite.cif";

struct Amplitudes {
    const char* atom;
    std::array<double, 3> rms;  // Å, ascending
};

// Computed from the files' Uij and cells apart from the program (tests/data/README.md), to six
// decimals.
const std::vector<Amplitudes> gypsumAmplitudes = {
    // The file's Ca tensor has a negative root (-0.000673 Å², with 0.012600 and 0.014492): it
    // is drawn as a sphere of the root of the mean |(λ1 + λ2 + λ3) / 3|, marked negative.
    {"CA1", {-0.093841, -0.093841, -0.093841}},
    {"S2", {0.057906, 0.083666, 0.118540}},
    {"O3", {0.067107, 0.099997, 0.163737}},
    {"O4", {0.064219, 0.117716, 0.162589}},
    {"O5", {0.106451, 0.140171, 0.185739}},
    {"H6", {0.093582, 0.197958, 0.233759}},
    {"H7", {0.166180, 0.198872, 0.238964}},
};
const std::vector<Amplitudes> weddelliteAmplitudes = {
    {"C", {0.108990, 0.117979, 0.144091}},    {"Ca", {0.104067, 0.109078, 0.118330}},
    {"O1", {0.106256, 0.123542, 0.171018}},   {"O2", {0.108596, 0.131977, 0.277163}},
    {"OW1", {0.142859, 0.152053, 0.246964}},  {"OW2", {0.152944, 0.182975, 0.234517}},
    {"Wat3", {0.286949, 0.286949, 0.330015}},
    // Isotropic U only.
    {"Wat30", {0.297758, 0.297758, 0.297758}}, {"H1", {0.251655, 0.251655, 0.251655}},
    {"H2", {0.251655, 0.251655, 0.251655}},
};
// With the cross terms halved, as type 9 would read them, Co would come out at 0.12911 and
// 0.12095 Å.
const std::vector<Amplitudes> skutteruditeAmplitudes = {
    {"Co", {0.118110, 0.118110, 0.134276}},
    {"Fe", {0.118110, 0.118110, 0.134276}},
    {"Ni", {0.118110, 0.118110, 0.134276}},
    {"As", {0.095864, 0.102713, 0.110680}},
};

void expectAmplitudes(const Model& m, const std::vector<Amplitudes>& want)
{
    ASSERT_EQ(m.natom, static_cast<Integer>(want.size()));
    for (Integer i = 1; i <= m.natom; ++i) {
        const Amplitudes& w = want[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(w.atom);
        EXPECT_EQ(m.chem(i), w.atom);
        std::array<double, 3> got = {m.ev(1, i), m.ev(2, i), m.ev(3, i)};
        std::sort(got.begin(), got.end());
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k], w.rms[k], 1e-5);  // the table's last decimal and Single sums
        }
    }
}

// The file imported, and its thermal rows committed as the thermal window does when it opens
// on them, with its default type.
Model importedWithThermalRows(const std::string& path)
{
    Model m = openingModel();
    ParamFields f = startFields();
    const ParamOutcome imported = importCif(m, f, read(fileText(path)), "file.cif");
    EXPECT_TRUE(imported.ok) << imported.message;
    EXPECT_NE(m.thermal, "");
    const ThermalOutcome committed =
        interpretThermal(m, m.thermal, m.aniso == swappedOrder, "9");
    EXPECT_TRUE(committed.ok) << committed.message;
    return m;
}

}  // namespace

TEST(CifImport, PublishedStructuresGiveTheAmplitudesOfTheirFiles)
{
    struct Case {
        const std::string& path;
        const std::vector<Amplitudes>& want;
        Integer operators;
    };
    const Case cases[] = {
        {gypsum, gypsumAmplitudes, 8},
        {weddellite, weddelliteAmplitudes, 16},
        {skutterudite, skutteruditeAmplitudes, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Model m = importedWithThermalRows(c.path);
        EXPECT_EQ(m.nsym, c.operators);
        expectAmplitudes(m, c.want);
        // Opening and closing the parameter window keeps them.
        m.translate = 1;
        ParamFields f = startFields();
        ASSERT_TRUE(interpretParameters(m, f).ok);
        ASSERT_TRUE(interpretParameters(m, f).ok);
        expectAmplitudes(m, c.want);
    }
}

// Each atom of Uij against an eigen-solution of its tensor computed apart from the program.
TEST(CifImport, PublishedStructuresGiveTheAmplitudesAndAxesOfTheirTensors)
{
    struct Case {
        std::string path;
        int compared;  // atoms of Uij with a positive definite tensor
    };
    const Case cases[] = {
        {gypsum, 6},
        {weddellite, 7},
        {skutterudite, 4},
        {ZEZEZUZ_TEST_DATA "/chain.cif", 3},  // cross terms in the order 23 13 12
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(atomsMatchingReference(importedWithThermalRows(c.path)), c.compared);
    }
}

TEST(CifImport, IsotropicAtomsOfAPublishedStructureShowRightAfterTheImport)
{
    Model m = openingModel();
    ParamFields f = startFields();
    ASSERT_TRUE(importCif(m, f, read(fileText(weddellite)), "weddellite.cif").ok);
    ASSERT_EQ(m.natom, 10);
    for (Integer i = 8; i <= 10; ++i) {  // Wat30, H1, H2
        EXPECT_NEAR(m.ev(1, i), weddelliteAmplitudes[static_cast<std::size_t>(i - 1)].rms[0],
                    1e-5);
    }
}

TEST(CifImport, RefusesAPublishedStructureWithMoreOperatorsThanTheProgramHolds)
{
    Model m = openingModel();
    ParamFields f = startFields();
    const ParamOutcome outcome = importCif(m, f, read(fileText(magnetite)), "magnetite.cif");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "'magnetite.cif' lists 192 symmetry operators; the program holds "
                               "100. Nothing was imported.");
    EXPECT_EQ(m.natom, 0);
}

TEST(CifImport, TakesTheSecondOfTwoPublishedStructuresOnlyWhenAsked)
{
    const std::string both = fileText(weddellite) + fileText(gypsum);
    for (const bool readOn : {false, true}) {
        SCOPED_TRACE(readOn);
        Questions questions;
        questions.readOn = readOn;
        const CifStructure s = readCif(both, questions.ask());
        EXPECT_EQ(questions.numbers, std::vector<int>{2});
        EXPECT_EQ(questions.atomsSoFar, std::vector<std::size_t>{10});
        EXPECT_EQ(s.title, readOn ? "Ca H4 O6 S" : "C2 H6 Ca O6.375");
        Model m = openingModel();
        ParamFields f = startFields();
        ASSERT_TRUE(importCif(m, f, s, "both.cif").ok);
        ASSERT_TRUE(interpretThermal(m, m.thermal, m.aniso == swappedOrder, "9").ok);
        // Nothing of the first passes to the second: its cell, operators or thermal rows.
        EXPECT_EQ(m.nsym, readOn ? 8 : 16);
        expectAmplitudes(m, readOn ? gypsumAmplitudes : weddelliteAmplitudes);
    }
}

namespace {

class CifImportWindow : public ShellTest {};

}  // namespace

// The Parameters window's Import CIF with a file whose operators begin with the inversion: the
// atoms stand where the file puts them, Quick Start draws them there, and the one message says
// what was moved and which atom is drawn as the default sphere.
TEST_F(CifImportWindow, ImportCifDrawsTheAtomsWhereTheFilePutsThemAndSaysWhatItChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("inverted.cif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
               "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
               "loop_\n_symmetry_equiv_pos_site_id\n_symmetry_equiv_pos_as_xyz\n"
               "1 -x,-y,-z\n2 x,y,z\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
               "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
               "C1 -0.1234 0.2345 0.3456 -0.005\nO1 0.2 0.3 0.4 0.02\n"
               "N1 0.3 0.1 0.2 0.02\n");
    file.close();
    {
        ScriptedDialogs script;
        script.answerOpen(path.toStdString())
            .expectMessage("'inverted.cif' lists the identity, 'x,y,z' on line 12, as its "
                           "symmetry operator 2; it was moved to the front, where the program "
                           "takes it, the others keeping their order. The atom 'C1' in "
                           "'inverted.cif' has an isotropic thermal value of 0 or less, so it is "
                           "drawn as a sphere of 0.2 \u00C5.");
        main().menuEntry("ParametersImportCIF")->trigger();
    }
    WindowParam& w = *existingWindow<WindowParam>();
    EXPECT_EQ(w.TextField9->toPlainText().toStdString(), "x,y,z\n-x,-y,-z\n");
    w.close();
    ScriptedDialogs script;
    script.answerChoice(3);
    main().PushButtonQuick->click();
    ASSERT_EQ(Module1.latom, 3);
    EXPECT_EQ(Module1.atomsid(1), 155501);
    EXPECT_FLOAT_EQ(Module1.atoms(1, 1), -0.1234f);
    EXPECT_FLOAT_EQ(Module1.atoms(2, 1), 0.2345f);
    EXPECT_FLOAT_EQ(Module1.atoms(3, 1), 0.3456f);
}

// A hexagonal cell whose γ is 0 is refused through the window's Import CIF, naming the item, and
// the structure on show stays; one without γ is hexagonal no more, and the notice says so.
TEST_F(CifImportWindow, ImportCifRefusesACellAngleOf0AndNamesAnAngleTakenAs90)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const std::string& gamma) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("data_x\n_cell_length_a 4.99\n_cell_length_b 4.99\n_cell_length_c 17.06\n"
                    "_cell_angle_alpha 90\n_cell_angle_beta 90\n" + gamma +
                    "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-y,x-y,z\nloop_\n"
                    "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                    "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nCa1 0 0 0 0.01\n")
                       .c_str());
        return path.toStdString();
    };
    const std::string zero = write("zero.cif", "_cell_angle_gamma 0\n");
    const std::string none = write("none.cif", "");
    {
        ScriptedDialogs script;
        script.answerOpen(zero).expectMessage(
            "'zero.cif' gives _cell_angle_gamma as '0' on line 7, where the cell needs a number "
            "above 0. Nothing was imported.");
        main().menuEntry("ParametersImportCIF")->trigger();
    }
    WindowParam& w = *existingWindow<WindowParam>();
    EXPECT_EQ(Module1.natom, 0);
    EXPECT_NE(w.fields().cell[0], "4.99");  // the fields show the structure before
    EXPECT_NE(w.fields().cell[5], "0");
    {
        ScriptedDialogs script;
        script.answerOpen(none).expectMessage(
            "'none.cif' gives no _cell_angle_gamma; it was taken as 90\u00B0, the CIF default.");
        w.PushButton4->click();
    }
    EXPECT_EQ(Module1.natom, 1);
    EXPECT_FLOAT_EQ(Module1.a(9), 90);
}

namespace {

// A structure whose every number the import takes stands on a line of its own: the cell on lines
// 2 to 7, the atom site on line 18, its anisotropic row on line 27.
const std::string cifWithEveryNumber =
    "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
    "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "_atom_site_U_iso_or_equiv\n_atom_site_occupancy\nC1 0.1 0.2 0.3 0.02 1\n" +
    anisoUijLoop + "C1 0.01 0.02 0.03 0 0 0\n";

// text with its first from replaced by to.
std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string writtenCif(const QTemporaryDir& dir, const std::string& text)
{
    const QString path = dir.filePath("t.cif");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.c_str());
    return path.toStdString();
}

}  // namespace

// Read up to what cannot continue a number, '17,0610' gave c = 17 without a word and '0,012' a
// tensor that is no tensor; each such number is refused by its item and line, and the structure
// on show stays. A standard uncertainty, an exponent and a sign are numbers as CIF writes them.
TEST_F(CifImportWindow, ImportCifReadsEveryNumberWhollyOrRefusesItNamingItsItemAndLine)
{
    QTemporaryDir dir;
    const std::string refused = " Nothing was imported.";
    struct Case {
        std::string from;
        std::string to;
        std::string message;
    };
    const Case cases[] = {
        {"_cell_length_c 7", "_cell_length_c 17,0610",
         "'t.cif' gives _cell_length_c as '17,0610' on line 4, where the cell needs a number "
         "above 0." + refused},
        {"_cell_angle_gamma 90", "_cell_angle_gamma 12O",
         "'t.cif' gives _cell_angle_gamma as '12O' on line 7, where the cell needs a number "
         "above 0." + refused},
        {"_cell_length_a 5", "_cell_length_a 4.9\u00A0" "896",
         "'t.cif' gives _cell_length_a as '4.9\u00A0" "896' on line 2, where the cell needs a "
         "number above 0." + refused},
        {"_cell_length_b 6", "_cell_length_b 6.1(2",
         "'t.cif' gives _cell_length_b as '6.1(2' on line 3, where the cell needs a number "
         "above 0." + refused},
        // The atom line would quote them with an underscore for the comma.
        {"C1 0.1 0.2", "C1 0,1 0.2",
         "'t.cif', line 18: the atom site 'C1' has the coordinate '0,1', which is neither a "
         "number nor a fraction." + refused},
        {"0.3 0.02 1", "0.3 0,02 1",
         "'t.cif', line 18: the atom site 'C1' has the isotropic value '0,02', which is not a "
         "number." + refused},
        // Only an occupancy other than 1 is kept, in the comment: '1,0' was taken as 1.
        {"0.3 0.02 1", "0.3 0.02 1,0",
         "'t.cif', line 18: the atom site 'C1' has the occupancy '1,0', which is not a "
         "number." + refused},
        {"C1 0.01 0.02 0.03", "C1 0,012 0.02 0.03",
         "'t.cif', line 27: the anisotropic thermal parameter _atom_site_aniso_U_11 of 'C1' is "
         "'0,012', which is not a number." + refused},
        {"C1 0.01 0.02 0.03 0 0 0", "C1 0.01 0.02 0.03 0 0 1e39",
         "'t.cif', line 27: the anisotropic thermal parameter _atom_site_aniso_U_23 of 'C1' is "
         "'1e39', beyond the largest number the program holds." + refused},
    };
    // The structure on show, which every refusal keeps.
    {
        ScriptedDialogs script;
        script.answerOpen(writtenCif(dir, edited(edited(cifWithEveryNumber, "C1", "Ca1"), "C1",
                                                 "Ca1")))
            .expectMessage("'t.cif' holds anisotropic thermal parameters for 1 atom, which is "
                           "drawn as a sphere until the button \"Include anisotropic Uij\" takes "
                           "them in.");
        main().menuEntry("ParametersImportCIF")->trigger();
    }
    WindowParam& w = *existingWindow<WindowParam>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        {
            ScriptedDialogs script;
            script.answerOpen(writtenCif(dir, edited(cifWithEveryNumber, c.from, c.to)))
                .expectMessage(c.message);
            w.PushButton4->click();
        }
        ASSERT_EQ(Module1.natom, 1);
        EXPECT_EQ(Module1.chem(1), "Ca1");
        EXPECT_EQ(w.fields().cell[2], "7");
        EXPECT_EQ(w.fields().atoms, atomLines(Module1));
    }

    // What CIF writes as numbers, and the fractions the import takes on purpose.
    std::string accepted = edited(cifWithEveryNumber, "_cell_length_a 5", "_cell_length_a +5");
    accepted = edited(accepted, "_cell_length_b 6", "_cell_length_b 0.6e1");
    accepted = edited(accepted, "_cell_length_c 7", "_cell_length_c '7.0610(12)'");
    accepted = edited(accepted, "C1 0.1 0.2 0.3 0.02 1", "C1 1/3 '1 / 4' .3(1) 2.0E-2(3) 1.0(0)");
    // A line break is a blank, and one before the uncertainty no part of the number.
    accepted = edited(accepted, "C1 0.01 0.02", "C1 '0.010\u0085(3)' +0.02");
    {
        ScriptedDialogs script;
        script.answerOpen(writtenCif(dir, accepted)).expectMessageContaining("for 1 atom");
        w.PushButton4->click();
    }
    ASSERT_EQ(Module1.natom, 1);
    EXPECT_FLOAT_EQ(Module1.a(1), 5);
    EXPECT_FLOAT_EQ(Module1.a(2), 6);
    EXPECT_FLOAT_EQ(Module1.a(3), 7.061f);
    EXPECT_FLOAT_EQ(Module1.pp(1, 1), static_cast<float>(1.0 / 3.0));
    EXPECT_FLOAT_EQ(Module1.pp(2, 1), 0.25f);
    EXPECT_FLOAT_EQ(Module1.pp(3, 1), 0.3f);
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 0.02f);
    EXPECT_EQ(Module1.thermal, "C1 0.010(3) +0.02 0.03 0 0 0 8\n");
}

// No atom name holds a blank, tab, comma or line break: a label holding one becomes a name with an
// underscore in the place of each, as a structure file's name does on Load, and the notice names
// the label, its line and the name. A line break is a blank to the program; a control character
// that breaks no line is refused, as before.
TEST_F(CifImportWindow, ImportCifNamesALabelThatBecameAnotherName)
{
    QTemporaryDir dir;
    const std::string site = "C1 0.1 0.2 0.3 0.02 1\n";
    const std::string waits = "'t.cif' holds anisotropic thermal parameters for 1 atom, which is "
                              "drawn as a sphere until the button \"Include anisotropic Uij\" "
                              "takes them in.";
    const auto renamed = [](const std::string& label, const std::string& holds,
                            const std::string& name) {
        return "'t.cif', line 18: the atom site label '" + label + "' holds " + holds +
               ", which no atom name holds; it was imported as '" + name + "'. ";
    };
    struct Case {
        const char* name;
        std::string label;  // in the atom site row, and the anisotropic row
        std::string notice;
        std::string atom;
    };
    const Case cases[] = {
        {"U+0085", "O\u0085" "1", renamed("O 1", "a line break", "O_1") + waits, "O_1"},
        {"U+2028", "O\u2028" "1", renamed("O 1", "a line break", "O_1") + waits, "O_1"},
        {"U+2029", "O\u2029" "1", renamed("O 1", "a line break", "O_1") + waits, "O_1"},
        {"a blank", "'O 1'", renamed("O 1", "a blank or tab", "O_1") + waits, "O_1"},
        {"a tab", "'O\t1'", renamed("O\t1", "a blank or tab", "O_1") + waits, "O_1"},
        {"a comma and blanks", "'O,  1'",
         renamed("O,  1", "a blank or tab and a comma", "O__1") + waits, "O__1"},
        {"a line break at the end", "O1\u2028", renamed("O1 ", "a line break", "O1") + waits,
         "O1"},
        // Blanks around a quoted value are no part of it.
        {"blanks around", "' O1 '", waits, "O1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = edited(edited(cifWithEveryNumber, "C1", c.label), "C1", c.label);
        {
            ScriptedDialogs script;
            script.answerOpen(writtenCif(dir, text)).expectMessage(c.notice);
            main().menuEntry("ParametersImportCIF")->trigger();
        }
        ASSERT_EQ(Module1.natom, 1);
        EXPECT_EQ(Module1.chem(1), c.atom);
        // The anisotropic row of the same label is for that atom.
        EXPECT_EQ(Module1.thermal, c.atom + " 0.01 0.02 0.03 0 0 0 8\n");
    }

    // Past ten labels, the rest are counted.
    std::string sites = cifWithEveryNumber.substr(0, cifWithEveryNumber.find(site));
    for (int k = 1; k <= 12; ++k) {
        sites += "'N " + std::to_string(k) + "' 0.1 0.2 0.3 0.02 1\n";
    }
    {
        ScriptedDialogs script;
        script.answerOpen(writtenCif(dir, sites))
            .expectMessageContaining("'t.cif', line 27: the atom site label 'N 10' holds a blank "
                                     "or tab, which no atom name holds; it was imported as "
                                     "'N_10'. 't.cif' gives 2 more such labels; they were "
                                     "imported with an underscore in the place of each such "
                                     "character.");
        main().menuEntry("ParametersImportCIF")->trigger();
    }
    ASSERT_EQ(Module1.natom, 12);
    EXPECT_EQ(Module1.chem(12), "N_12");

    ScriptedDialogs script;
    script.answerOpen(writtenCif(dir, edited(cifWithEveryNumber, "C1 0.1", "C\u0081" "1 0.1")))
        .expectMessage("'t.cif', line 18: the atom site 'C\u0081" "1' has the character U+0081 "
                       "in the name: an atom name holds no control character or line break. "
                       "Nothing was imported.");
    main().menuEntry("ParametersImportCIF")->trigger();
    EXPECT_EQ(Module1.natom, 12);
}

// An anisotropic row belongs to the site of its label as the file writes it. 'O 1' and O_1 both
// become the name O_1: matched by that name, each site took the other's row, and a row of 'C 1'
// went to C_1, the first atom of its name. The thermal window applies each row to its own atom,
// and the notice names the labels that became one name.
TEST_F(CifImportWindow, ImportCifGivesEachAnisotropicRowToTheSiteOfItsLabel)
{
    QTemporaryDir dir;
    // The sites begin on line 16.
    const std::string head =
        "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    const auto renamed = [](const std::string& line, const std::string& label,
                            const std::string& name) {
        return "'t.cif', line " + line + ": the atom site label '" + label + "' holds a blank or "
               "tab, which no atom name holds; it was imported as '" + name + "'. ";
    };
    const std::string waiting = "'t.cif' holds anisotropic thermal parameters for ";
    const std::string until = "drawn as spheres until the button \"Include anisotropic Uij\" "
                              "takes them in.";
    // A site by its x, with the U11, U22 and U33 of its row; none where it has no row.
    struct Site {
        float x;
        std::optional<std::array<float, 3>> u;
    };
    struct Case {
        const char* name;
        std::string sitesAndRows;
        std::string notice;
        std::vector<Site> sites;  // in the file's order
    };
    const Case cases[] = {
        {"'O 1' beside O_1, the rows in the other order",
         "'O 1' 0.4 0.5 0.6\nO_1 0.1 0.2 0.3\n" + anisoUijLoop +
             "O_1 0.01 0.02 0.03 0 0 0\n'O 1' 0.05 0.05 0.05 0 0 0\n",
         renamed("16", "O 1", "O_1") +
             "The atom site labels 'O 1' and 'O_1' in 't.cif' were imported as one name, "
             "'O_1'. " + waiting + "2 atoms, which are " + until,
         {{0.4f, std::array{0.05f, 0.05f, 0.05f}}, {0.1f, std::array{0.01f, 0.02f, 0.03f}}}},
        {"C_1 before 'C 1', which alone has a row",
         "C_1 0.4 0.5 0.6\n'C 1' 0.1 0.2 0.3\n" + anisoUijLoop + "'C 1' 0.02 0.03 0.04 0 0 0\n",
         renamed("17", "C 1", "C_1") +
             "The atom site labels 'C_1' and 'C 1' in 't.cif' were imported as one name, "
             "'C_1'. " + waiting + "1 atom, which is drawn as a sphere until the button "
             "\"Include anisotropic Uij\" takes them in.",
         {{0.4f, std::nullopt}, {0.1f, std::array{0.02f, 0.03f, 0.04f}}}},
        // The row's label is no site's label, though it is the name of one.
        {"N_1 for the site 'N 1'",
         "'N 1' 0.1 0.2 0.3\n" + anisoUijLoop + "N_1 0.01 0.01 0.01 0 0 0\n",
         renamed("16", "N 1", "N_1") +
             "The anisotropic thermal parameters for 'N_1' in 't.cif' were left out: no atom "
             "site has that label.",
         {{0.1f, std::nullopt}}},
        // The row goes with its site, which is left out.
        {"'O 1' of unknown coordinates beside O_1",
         "'O 1' ? 0.5 0.6\nO_1 0.1 0.2 0.3\n" + anisoUijLoop + "'O 1' 0.05 0.05 0.05 0 0 0\n",
         "The atom site 'O 1' in 't.cif' was left out: the file gives its coordinates as "
         "unknown.",
         {{0.1f, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScriptedDialogs script;
            script.answerOpen(writtenCif(dir, head + c.sitesAndRows)).expectMessage(c.notice);
            main().menuEntry("ParametersImportCIF")->trigger();
        }
        ASSERT_EQ(Module1.natom, static_cast<Integer>(c.sites.size()));
        const Model imported = Module1;
        existingWindow<WindowParam>()->PushButton3->click();  // Include anisotropic Uij
        settle();
        WindowThermal* thermal = existingWindow<WindowThermal>();
        ASSERT_NE(thermal, nullptr);
        thermal->PushButton2->click();
        settle();
        for (Integer i = 1; i <= Module1.natom; ++i) {
            const Site& site = c.sites[static_cast<std::size_t>(i - 1)];
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(Module1.pp(1, i), site.x);
            if (!site.u) {
                for (int k = 1; k <= 7; ++k) {
                    EXPECT_EQ(Module1.tp(k, i), imported.tp(k, i));
                }
                continue;
            }
            for (int k = 1; k <= 3; ++k) {
                EXPECT_FLOAT_EQ(Module1.tp(k, i), (*site.u)[static_cast<std::size_t>(k - 1)]);
            }
            EXPECT_EQ(Module1.tp(7, i), 8);
        }
    }
}
