#include "params/cifimport.h"

#include "core/model.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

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

// A minimal structure around the given lines.
std::string withCell(const std::string& lines)
{
    return "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n" + lines;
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
    // The file's own order of the cross terms, 23 13 12.
    EXPECT_EQ(s.thermalRows,
              (Lines{"O1 0.0301(7) 0.0334(8) 0.0298(7) -0.0021(6) 0.0045(5) 0.0012(6)",
                     "N1 0.0275(8) 0.0301(9) 0.0288(8) 0.0011(7) 0.0050(6) -0.0008(7)",
                     "C1 0.0230(8) 0.0250(9) 0.0243(9) 0.0003(7) 0.0031(7) 0.0001(7)"}));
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
    m.kind(2) = 345;  // an imported atom keeps the kind code of its place
    m.thermal = "X1 1 1 1 0 0 0\n";
    m.translate = 1;
    ParamFields f = startFields();
    const ParamOutcome outcome = importCif(m, f, s, "two-structures.cif");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.notice, "");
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
    EXPECT_EQ(m.kind(2), 345);
    EXPECT_EQ(m.thermal, "O1 0.0301(7) 0.0334(8) 0.0298(7) -0.0021(6) 0.0045(5) 0.0012(6)\n"
                         "N1 0.0275(8) 0.0301(9) 0.0288(8) 0.0011(7) 0.0050(6) -0.0008(7)\n"
                         "C1 0.0230(8) 0.0250(9) 0.0243(9) 0.0003(7) 0.0031(7) 0.0001(7)\n");
    EXPECT_EQ(m.aniso, "11 22 33 23 13 12 ");
    // The file states its own volume, 322.24(3) Å³.
    EXPECT_NEAR(cellVolume(m), 322.24, 0.03);

    EXPECT_EQ(f.title, "C H4 N2 O");
    EXPECT_EQ(f.cell, (std::array<std::string, 6>{"5.565", "7.124", "8.213", "90", "98.25", "90"}));
    EXPECT_EQ(f.matrices.size(), 4U);
    EXPECT_EQ(f.atomRows.size(), 5U);
    EXPECT_EQ(f.atomRows[4], "  5)     H2  0.39020  0.38010  0.21030  0.0340 0.5 atom calc");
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
    // Columns in any order come out in the order the atom record parser reads.
    EXPECT_EQ(s.atoms, (Lines{"Zn ? 0.3333 0.6667 0.0000 0.95(3) ? 1",
                              "S ? 0.3333 0.6667 0.3750 0.81(3) ? 1"}));
    EXPECT_FALSE(s.thermalRows);  // the first structure's rows are not kept

    Model m = openingModel();
    m.thermal = "O1 1 1 1 0 0 0\n";
    ParamFields f = startFields();
    ASSERT_TRUE(importCif(m, f, s, "two-structures.cif").ok);
    EXPECT_EQ(m.thermal, "");  // rows of an earlier import would be applied to these atoms
    EXPECT_EQ(m.natom, 2);
    EXPECT_FLOAT_EQ(m.tp(1, 1), 0.95f);  // a B value, which therm tells from a U by its size
    EXPECT_NEAR(m.ev(1, 1), std::sqrt(0.95 / (8 * std::numbers::pi * std::numbers::pi)), 1e-4);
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
             // B values get the type code of their form; the type symbol column is left out.
             EXPECT_EQ(s.thermalRows, Lines{"C_1 1.1 1.2 1.3 0.1 0.2 0.3 5"});
             EXPECT_EQ(s.aniso, "11 22 33 12 13 23 ");
         }},
        {"a row cut short and an unclosed quote",
         "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\nC1 0.1 0.2 0.3\nO1 0.4\n_chemical_formula_sum 'C O\n",
         [](const CifStructure& s) {
             EXPECT_EQ(s.atoms, (Lines{"C1 ? 0.1 0.2 0.3 ? ? 1", "O1 ? 0.4 0 0 ? ? 1"}));
             EXPECT_EQ(s.title, "C O");
         }},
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
        {"blocks without markers", "data_1\n" + atoms + "data_2\n_cell_length_a 4\n", {2}},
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
         "'t.cif' gives no complete cell (_cell_length_a, _b and _c). Nothing was imported."},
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
