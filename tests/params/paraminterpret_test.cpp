#include "params/paraminterpret.h"

#include "core/cell.h"
#include "core/model.h"
#include "core/symmetry.h"
#include "files/structurefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

const std::string identityRow =
    " 1) .0000  1x  0y  0z   .0000  0x  1y  0z   .0000  0x  0y  1z   ";

Model openingModel()
{
    Model m;
    setOpeningValues(m);
    return m;
}

// Two operators and two atoms: an isotropic one and one with a long name, a comment and
// anisotropic parameters.
Model smallStructure()
{
    Model m = openingModel();
    m.header = "  Test title ";
    m.sgroup = " P 21/c ";
    m.a(1) = 5;
    m.a(2) = 6.5f;
    m.a(3) = 7;
    m.a(7) = 90;
    m.a(8) = 100.5f;
    m.a(9) = 120;
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    EXPECT_EQ(symmetry(m, "x, y, z"), SymmetryStatus::ok);
    EXPECT_EQ(symmetry(m, "-x, 1/2+y, -z"), SymmetryStatus::ok);
    m.natom = 2;
    m.atomId(1) = freshIdentity();
    m.atomId(2) = freshIdentity();
    m.chem(1) = "C1";
    m.pp(1, 1) = 0.1f;
    m.pp(2, 1) = 0.2f;
    m.pp(3, 1) = 0.3f;
    m.tp(1, 1) = 0.05f;
    m.tp(7, 1) = 6;
    m.chem(2) = "Oxygen12";
    m.pp(1, 2) = -0.25f;
    m.pp(2, 2) = 0.5f;
    m.pp(3, 2) = 1;
    m.tp(1, 2) = 0.02f;
    m.tp(2, 2) = 0.03f;
    m.tp(3, 2) = 0.04f;
    m.tp(7, 2) = 9;
    m.other(2) = "disordered";
    return m;
}

// The parts of the model a parse writes.
void expectSameStructure(const Model& got, const Model& want)
{
    EXPECT_EQ(got.header, want.header);
    EXPECT_EQ(got.sgroup, want.sgroup);
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.nsym, want.nsym);
    EXPECT_EQ(got.fs, want.fs);
    EXPECT_EQ(got.ts, want.ts);
    EXPECT_EQ(got.natom, want.natom);
    EXPECT_EQ(got.chem, want.chem);
    EXPECT_EQ(got.pp, want.pp);
    EXPECT_EQ(got.tp, want.tp);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.refv, want.refv);
}

void expectSameFields(const ParamFields& got, const ParamFields& want)
{
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.spaceGroup, want.spaceGroup);
    EXPECT_EQ(got.cell, want.cell);
    EXPECT_EQ(got.positions, want.positions);
    EXPECT_EQ(got.centering, want.centering);
    EXPECT_EQ(got.matrices, want.matrices);
    EXPECT_EQ(got.atoms, want.atoms);
    EXPECT_EQ(got.atomRows, want.atomRows);
}

ParamFields startFields()
{
    ParamFields f;
    f.positions = "x, y, z";
    f.matrices = matrixExplanation();
    return f;
}

std::string manyLines(const std::string& first, int count, const std::string& pattern)
{
    std::string text = first;
    for (int k = 1; k <= count; ++k) {
        text += pattern + std::to_string(k) + "\n";
    }
    return text;
}

}  // namespace

TEST(ParamInterpret, DisplayWritesTheStructureRowForRow)
{
    Model m = smallStructure();
    m.translate = 1;
    ParamFields f = startFields();
    f.centering = "0.5 0.5 0";
    ASSERT_TRUE(interpretParameters(m, f).ok);
    EXPECT_EQ(m.translate, 0);
    EXPECT_EQ(f.title, "  Test title ");
    EXPECT_EQ(f.spaceGroup, "P 21/c");
    EXPECT_EQ(f.cell, (std::array<std::string, 6>{"5", "6.5", "7", "90.0000", "100.5000",
                                                  "120.0000"}));
    EXPECT_EQ(f.positions, "+x,+y,+z\n-x,.500+y,-z\n");
    EXPECT_EQ(f.centering, "0.5 0.5 0");  // not the display's business
    EXPECT_EQ(f.matrices,
              (Rows{identityRow,
                    " 2) .0000 -1x  0y  0z   .5000  0x  1y  0z   .0000  0x  0y -1z   "}));
    // A name longer than six characters stands whole, so that it reads back; the isotropic
    // value shows only for types 6 and 7, the comment only when there is one. The list keeps
    // its columns.
    EXPECT_EQ(f.atoms, "C1,  0.10000,  0.20000,  0.30000,  0.0500\n"
                       "Oxygen12, -0.25000,  0.50000,  1.00000, disordered\n");
    EXPECT_EQ(f.atomRows, (Rows{"  1)     C1  0.10000  0.20000  0.30000  0.0500 ",
                                "  2) ygen12 -0.25000  0.50000  1.00000   aniso disordered"}));
    // The closing therm gave the isotropic atom its sphere: sqrt(0.05) Å.
    EXPECT_NEAR(m.ev(1, 1), 0.22361, 1e-5);
}

TEST(ParamInterpret, DisplayKeepsOperatorAndAtomFieldsOfAStructureWithoutThem)
{
    Model m = openingModel();
    m.translate = 1;
    ParamFields f = startFields();
    f.atoms = "typed\n";
    f.atomRows = {"a row"};
    ASSERT_TRUE(interpretParameters(m, f).ok);
    EXPECT_EQ(f.title, "");
    EXPECT_EQ(f.cell, (std::array<std::string, 6>{"0", "0", "0", ".0000", ".0000", ".0000"}));
    EXPECT_EQ(f.positions, "x, y, z");
    EXPECT_EQ(f.matrices, matrixExplanation());
    EXPECT_EQ(f.atoms, "typed\n");
    EXPECT_EQ(f.atomRows, Rows{"a row"});
}

TEST(ParamInterpret, ParseReadsTheFieldsIntoTheModelAndRewritesThem)
{
    Model m = openingModel();
    ParamFields f = startFields();
    f.title = " My title ";
    f.spaceGroup = " P 21/c ";
    f.cell = {"5.5", "6", "7.25(3)", "", "95.5", "0"};
    // Blank lines end nothing: the lines after them are read like any other.
    f.positions = "x, y, z\r\n\r\n  \r\n -x,  1/2+y, 1/2-z\r\n\r\n";
    f.atoms = "C1, 0.1, 0.2, 0.3, 0.05\n  O1   0.5 0.25  -0.125 \n\n \t \nN1,0.5,0.5,0.5\n\n";
    ASSERT_TRUE(interpretParameters(m, f).ok);

    EXPECT_EQ(m.header, "My title");
    EXPECT_EQ(m.sgroup, "P 21/c");
    EXPECT_EQ(f.cell, (std::array<std::string, 6>{"5.5", "6", "7.25", "90", "95.5", "90"}));
    EXPECT_FLOAT_EQ(m.a(3), 7.25f);
    EXPECT_FLOAT_EQ(m.a(7), 90);
    EXPECT_NEAR(m.a(5), -0.0958458, 1e-6);  // cos 95.5°
    EXPECT_EQ(m.nsym, 2);
    EXPECT_EQ(f.matrices,
              (Rows{identityRow,
                    " 2) .0000 -1x  0y  0z   .5000  0x  1y  0z   .5000  0x  0y -1z   "}));
    EXPECT_EQ(m.natom, 3);
    EXPECT_EQ(m.chem(2), "O1");
    EXPECT_FLOAT_EQ(m.pp(3, 2), -0.125f);
    EXPECT_EQ(m.chem(3), "N1");
    // A typed isotropic value is stored with type 6; atoms without one and without an earlier
    // atom of their name have no thermal parameters.
    EXPECT_EQ(f.atomRows, (Rows{"  1)     C1  0.10000  0.20000  0.30000  0.0500 ",
                                "  2)     O1  0.50000  0.25000 -0.12500   aniso ",
                                "  3)     N1  0.50000  0.50000  0.50000   aniso "}));
    EXPECT_EQ(m.kind(1), 12);
    EXPECT_EQ(m.translate, 0);
}

TEST(ParamInterpret, ParsingTheOpeningStateGivesTheDefaultCellAndTheIdentity)
{
    Model m = openingModel();
    ParamFields f = startFields();
    ASSERT_TRUE(interpretParameters(m, f).ok);
    EXPECT_EQ(f.cell, (std::array<std::string, 6>{"10", "10", "10", "90", "90", "90"}));
    EXPECT_EQ(m.nsym, 1);
    EXPECT_EQ(f.matrices, Rows{identityRow});
    EXPECT_EQ(m.natom, 0);
    EXPECT_TRUE(f.atomRows.empty());
}

TEST(ParamInterpret, DisplayThenParseGivesTheStructureBack)
{
    const Model before = smallStructure();
    Model m = before;
    m.translate = 1;
    ParamFields f = startFields();
    ASSERT_TRUE(interpretParameters(m, f).ok);
    ASSERT_TRUE(interpretParameters(m, f).ok);
    EXPECT_EQ(m.nsym, 2);
    EXPECT_EQ(m.fs, before.fs);
    EXPECT_EQ(m.ts, before.ts);
    EXPECT_EQ(m.natom, 2);
    EXPECT_EQ(m.chem, before.chem);
    EXPECT_EQ(m.pp, before.pp);
    EXPECT_EQ(m.tp, before.tp);
    EXPECT_EQ(m.other, before.other);
    EXPECT_EQ(m.header, "Test title");
    EXPECT_EQ(f.cell[4], "100.5");  // a parse writes angles without the display's pattern
}

TEST(ParamInterpret, DisplayThenParseChangesNothingBeyondWhatTheFieldsShow)
{
    // Values with more decimals than the fields show, a type 7 radius that reads as a B if
    // taken for an isotropic value, a comment that reads as a number, a comment with a trailing
    // blank, a centred translation of 1/3 and an angle of many decimals.
    Model before = smallStructure();
    before.header = "Test title";  // a parse trims these
    before.sgroup = "P 21/c";
    before.a(9) = 119.98765f;
    ASSERT_EQ(unitcell(before), CellStatus::ok);
    before.nsym = 1;
    ASSERT_EQ(symmetry(before, "-y, x-y, z+1/3"), SymmetryStatus::ok);
    before.pp(1, 1) = 0.1234567f;
    before.tp(1, 1) = 0.0123456f;
    before.natom = 5;
    for (Integer i = 3; i <= 5; ++i) {
        before.atomId(i) = freshIdentity();
    }
    before.chem(3) = "Sph";
    before.tp(1, 3) = 0.3f;
    before.tp(7, 3) = 7;
    before.chem(4) = "N1";
    before.tp(1, 4) = 0.01f;
    before.tp(2, 4) = 0.02f;
    before.tp(3, 4) = 0.03f;
    before.tp(7, 4) = 8;
    before.other(4) = "3";
    before.chem(5) = "Fe1";
    before.tp(1, 5) = 0.01f;
    before.tp(7, 5) = 6;
    before.other(5) = "0.25 atom ";
    before.kind(5) = 254;
    Model m = before;
    m.translate = 1;
    ParamFields f = startFields();
    ASSERT_TRUE(interpretParameters(m, f).ok);
    ASSERT_TRUE(interpretParameters(m, f).ok);
    expectSameStructure(m, before);
    EXPECT_EQ(m.other, before.other);
}

TEST(ParamInterpret, ThermalParametersAndKindsFollowTheirAtoms)
{
    Model m = smallStructure();  // C1 isotropic, Oxygen12 anisotropic
    m.kind(1) = 123;
    m.kind(2) = 234;
    ParamFields f = startFields();
    struct Case {
        const char* name;
        std::string atoms;
        std::vector<std::string> names;
        std::vector<Single> types;  // tp(7); tp(1) tells the rest
        std::vector<Single> firsts;
        std::vector<Single> kinds;
    };
    const Case cases[] = {
        {"reordered", "Oxygen12 0 0 0\nC1 0 0 0", {"Oxygen12", "C1"}, {9, 6}, {0.02f, 0.05f},
         {234, 123}},
        {"one deleted", "Oxygen12 0 0 0", {"Oxygen12"}, {9}, {0.02f}, {234}},
        // An inserted atom has no parameters of its own: the default sphere and kind.
        {"one inserted", "N9 0 0 0\nC1 0 0 0\nOxygen12 0 0 0", {"N9", "C1", "Oxygen12"},
         {0, 6, 9}, {0, 0.05f, 0.02f}, {12, 123, 234}},
        {"names in other case", "c1 0 0 0\noxygen12 0 0 0", {"c1", "oxygen12"}, {6, 9},
         {0.05f, 0.02f}, {123, 234}},
        // A line stands for the atom whose line it keeps the most of: C1 by its name; a line
        // that keeps nothing of any atom's line is a new atom, also in another atom's place.
        {"a name twice", "C1 0 0 0\nC1 0 0 0", {"C1", "C1"}, {6, 0}, {0.05f, 0}, {123, 12}},
        {"retyped", "C1 0 0 0\nO12 0 0 0", {"C1", "O12"}, {6, 0}, {0.05f, 0}, {123, 12}},
        // A renamed line keeps every other field, wherever it stands; but -0.25, 0.5 and 1
        // are coordinates of special positions, which many atoms share: moved past C1, the line
        // keeps nothing of Oxygen12's own. It keeps its whole place, which no other atom holds,
        // and its element, O; a line of another element there is a new atom.
        {"renamed and moved", "O12, -0.25, 0.5, 1, disordered\nC1 0 0 0", {"O12", "C1"}, {9, 6},
         {0.02f, 0.05f}, {234, 123}},
        {"renamed to another element and moved", "N12, -0.25, 0.5, 1, disordered\nC1 0 0 0",
         {"N12", "C1"}, {0, 6}, {0, 0.05f}, {12, 123}},
        {"renamed in its place", "C1 0 0 0\nO12, -0.25, 0.5, 1, disordered", {"C1", "O12"},
         {6, 9}, {0.05f, 0.02f}, {123, 234}},
        // A typed isotropic value replaces the parameters, the kind stays.
        {"isotropic value typed", "Oxygen12, 0, 0, 0, 0.04", {"Oxygen12"}, {6}, {0.04f}, {234}},
        // A CIF row's U_iso_or_equiv of an anisotropic type is the equivalent of the ellipsoid
        // an atom has; an atom without one, an isotropic or a new one, takes it as its value.
        {"CIF rows of an anisotropic type",
         "C1 C 0 0 0 0.03 Uani 1\nOxygen12 O 0 0 0 0.07 Uani 1\nN9 N 0 0 0 0.06 Uani 1",
         {"C1", "Oxygen12", "N9"}, {6, 9, 6}, {0.03f, 0.02f, 0.06f}, {123, 234, 12}},
        {"Bani and Umpe in any case", "Oxygen12 O 0 0 0 0.07 bANI 1\nC1 C 0 0 0 0.03 umpe",
         {"Oxygen12", "C1"}, {9, 6}, {0.02f, 0.03f}, {234, 123}},
        {"CIF row of an overall U", "Oxygen12 O 0 0 0 0.07 Uovl 1", {"Oxygen12"}, {6}, {0.07f},
         {234}},
        // A B kind gives B = 8π²U.
        {"CIF row of an overall B", "Oxygen12 O 0 0 0 1.5791367 Bovl 1", {"Oxygen12"}, {6},
         {0.02f}, {234}},
        // A row without a value gives none, as an own line without one.
        {"CIF rows with unknown values", "C1 C 0 0 0 ? Uiso 1\nOxygen12 O 0 0 0 . Uani 1",
         {"C1", "Oxygen12"}, {6, 9}, {0.05f, 0.02f}, {123, 234}},
        {"CIF row without its type", "Oxygen12 O 0 0 0 0.07", {"Oxygen12"}, {6}, {0.07f}, {234}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model parsed = m;
        f.atoms = c.atoms;
        ASSERT_TRUE(interpretParameters(parsed, f).ok);
        ASSERT_EQ(parsed.natom, static_cast<Integer>(c.names.size()));
        for (Integer i = 1; i <= parsed.natom; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            SCOPED_TRACE(c.names[k]);
            EXPECT_EQ(parsed.chem(i), c.names[k]);
            EXPECT_EQ(parsed.tp(7, i), c.types[k]);
            EXPECT_FLOAT_EQ(parsed.tp(1, i), c.firsts[k]);
            EXPECT_EQ(parsed.kind(i), c.kinds[k]);
        }
    }
    // Oxygen12's whole tensor went with it.
    Model reordered = m;
    f.atoms = "Oxygen12 0 0 0\nC1 0 0 0";
    ASSERT_TRUE(interpretParameters(reordered, f).ok);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(reordered.tp(k, 1), m.tp(k, 2));
    }
}

TEST(ParamInterpret, EveryAtomWhoseWholePlaceAndElementALineKeepsKeepsItsDataOverGeneratedEdits)
{
    // Structures whose atoms sit on special positions, each at a place of its own, their lines
    // sorted by element, renumbered, with an atom deleted or inserted and the rest renumbered,
    // with two names swapped or an element corrected, or with an element substituted at an
    // atom's place beside a line deleted or inserted, and written as users write them.
    struct Site {
        std::string element;
        std::array<int, 3> place;  // in 24ths of the cell, or 1000 + k: a general value
        int from = 0;              // the atom it was, from 1; 0 for one inserted
        std::string name;
        bool otherElement = false;  // named after an atom of another element
    };
    const char* const elements[] = {"O", "N", "C", "Ca", "Na", "Cl", "F", "Si", "Zr", "Re",
                                    "Ti", "Sr", "Fe", "Mg"};
    const int shared[] = {0, 6, 8, 12, 16, 18};  // 0, 1/4, 1/3, 1/2, 2/3, 3/4
    const auto written = [](int value, std::mt19937& random) -> std::string {
        if (value >= 1000) {
            return std::array{"0.1250", "0.1951", "0.5387", "0.0660"}[value - 1000];
        }
        static const std::map<int, std::array<const char*, 3>> forms = {
            {0, {"0", "0.0000", "0.00000"}},    {6, {"1/4", "0.25", "0.2500"}},
            {8, {"1/3", "0.3333", "0.33333"}},  {12, {"1/2", "0.5", "0.50000"}},
            {16, {"2/3", "0.6667", "0.66667"}}, {18, {"3/4", "0.75", "0.7500"}}};
        return forms.at(value)[random() % 3];
    };
    const auto renumber = [](std::vector<Site>& sites) {
        std::map<std::string, int> count;
        for (Site& site : sites) {
            site.name = site.element + std::to_string(++count[site.element]);
        }
    };
    for (unsigned seed = 1; seed <= 1200; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t n) { return random() % n; };
        std::vector<Site> sites;
        std::set<std::array<int, 3>> places;
        const auto newPlace = [&] {
            while (true) {
                std::array<int, 3> place{};
                for (int& value : place) {
                    value = pick(6) == 0 ? 1000 + static_cast<int>(pick(4)) : shared[pick(6)];
                }
                if (places.insert(place).second) {
                    return place;
                }
            }
        };
        const std::size_t count = 2 + pick(seed % 10 == 0 ? 30 : 7);
        for (std::size_t k = 0; k < count; ++k) {
            sites.push_back({elements[pick(std::size(elements))], newPlace(),
                             static_cast<int>(k + 1), {}});
        }
        // Named by element in an order of their own, numbers with gaps: O1, O3, O5.
        std::map<std::string, int> first;
        for (Site& site : sites) {
            const int number =
                first.emplace(site.element, 1 + static_cast<int>(pick(3))).first->second;
            first[site.element] = number + 1 + static_cast<int>(pick(2));
            site.name = site.element + std::to_string(number);
        }
        const auto linesOf = [&](const std::vector<Site>& list) {
            std::string text;
            for (const Site& site : list) {
                const char* separator = std::array{", ", " ", ","}[pick(3)];
                text += site.name;
                for (const int value : site.place) {
                    text += separator + written(value, random);
                }
                text += "\n";
            }
            return text;
        };

        Model m = openingModel();
        ParamFields f = startFields();
        f.cell = {"10", "10", "10", "90", "90", "90"};
        f.atoms = linesOf(sites);
        ASSERT_TRUE(interpretParameters(m, f).ok) << f.atoms;
        ASSERT_EQ(m.natom, static_cast<Integer>(count));
        // Atom i: a tensor and a style of its own, selected, and alone in bond instruction i.
        for (Integer i = 1; i <= m.natom; ++i) {
            const Single own[7] = {0.01f + 0.001f * static_cast<Single>(i), 0.02f, 0.03f,
                                   0.0001f * static_cast<Single>(i), 0, 0, 8};
            for (int k = 1; k <= 7; ++k) {
                m.tp(k, i) = own[k - 1];
            }
            m.kind(i) = static_cast<Single>(100 + i);
            m.atomsid(i) = i;
            for (int k = 1; k <= 3; ++k) {
                m.atoms(k, i) = m.pp(k, i);
            }
            if (i <= maxBondInstructions) {
                const Single row[9] = {static_cast<Single>(i), static_cast<Single>(i),
                                       static_cast<Single>(i), static_cast<Single>(i), 2.5f,
                                       1.5f, 0.04f, 5, 1};
                for (int k = 1; k <= 9; ++k) {
                    m.c(i, k) = row[k - 1];
                }
            }
        }
        m.latom = m.natom;
        m.nc = std::min<Integer>(m.natom, maxBondInstructions);
        m.translate = 1;
        ASSERT_TRUE(interpretParameters(m, f).ok);

        std::vector<Site> edited = sites;
        const int edit = static_cast<int>(pick(9));
        const char* const edits[] = {"sorted by element and renumbered", "renumbered",
                                     "one deleted, the rest renumbered",
                                     "one inserted, all renumbered", "two names swapped",
                                     "sorted, one deleted, the rest renumbered",
                                     "an element corrected in place, all renumbered",
                                     "an element substituted, another atom deleted",
                                     "an element substituted, an atom inserted"};
        if (edit == 0 || edit == 5) {
            std::stable_sort(edited.begin(), edited.end(), [](const Site& a, const Site& b) {
                return a.element < b.element;
            });
        }
        if (edit == 2 || edit == 5) {
            edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(pick(edited.size())));
        }
        if (edit == 3) {
            edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(pick(edited.size() + 1)),
                          {elements[pick(std::size(elements))], newPlace(), 0, {}});
        }
        if (edit == 6) {
            Site& corrected = edited[pick(edited.size())];
            const std::string element = elements[pick(std::size(elements))];
            corrected.otherElement = element != corrected.element;
            corrected.element = element;
        }
        if (edit == 7 || edit == 8) {
            // A dopant or a corrected assignment: the line keeps its atom's place under a name
            // of its own of another element. The line deleted is of another element than the
            // new one, and the line inserted of another than the atom's first one, with a name
            // and a place of its own: else either could be read as the atom moved.
            const auto another = [&](const std::set<std::string>& except) {
                while (true) {
                    const std::string element = elements[pick(std::size(elements))];
                    if (!except.contains(element)) {
                        return element;
                    }
                }
            };
            const std::size_t at = pick(edited.size());
            const std::string first = edited[at].element;
            // The line deleted or inserted is next to it, above or below.
            const bool above = at + 1 == edited.size() || (at > 0 && pick(2) == 0);
            const std::size_t next = above ? at - 1 : at + 1;
            std::set<std::string> except = {first};
            if (edit == 7) {
                except.insert(edited[next].element);
            }
            edited[at].element = another(except);
            edited[at].name = edited[at].element + "100";
            if (edit == 7) {
                edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(next));
            } else {
                const std::string element = another({first});
                edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(above ? at : at + 1),
                              {element, newPlace(), 0, element + "101"});
            }
        } else if (edit == 4) {
            const std::size_t a = pick(edited.size());
            const std::size_t b = (a + 1 + pick(edited.size() - 1)) % edited.size();
            std::swap(edited[a].name, edited[b].name);
            edited[a].otherElement = edited[b].otherElement =
                edited[a].element != edited[b].element;
        } else {
            renumber(edited);
        }
        f.atoms = linesOf(edited);
        SCOPED_TRACE(std::string(edits[edit]) + ", seed " + std::to_string(seed) + ":\n" +
                     linesOf(sites) + "became\n" + f.atoms);
        Model after = m;
        ASSERT_TRUE(interpretParameters(after, f).ok);
        ASSERT_EQ(after.natom, static_cast<Integer>(edited.size()));
        std::set<Integer> selected;
        for (Integer k = 1; k <= after.latom; ++k) {
            selected.insert(after.atomsid(k));
        }
        for (Integer i = 1; i <= after.natom; ++i) {
            const Site& site = edited[static_cast<std::size_t>(i - 1)];
            SCOPED_TRACE(after.chem(i));
            // A name swapped with an atom of another element, or of an element corrected,
            // keeps no atom's place and element.
            if (site.otherElement) {
                continue;
            }
            if (site.from == 0) {
                // A new atom: the default sphere and style, and nothing of another atom.
                EXPECT_EQ(after.kind(i), 12);
                for (int k = 1; k <= 7; ++k) {
                    EXPECT_EQ(after.tp(k, i), 0);
                }
                EXPECT_FALSE(selected.contains(i));
                for (Integer j = 1; j <= m.natom; ++j) {
                    EXPECT_NE(after.atomId(i), m.atomId(j));
                }
                continue;
            }
            const Integer from = site.from;
            EXPECT_EQ(after.atomId(i), m.atomId(from));
            for (int k = 1; k <= 7; ++k) {
                EXPECT_EQ(after.tp(k, i), m.tp(k, from));
            }
            EXPECT_EQ(after.kind(i), m.kind(from));
            EXPECT_TRUE(selected.contains(i));
            if (from <= maxBondInstructions) {
                EXPECT_EQ(after.c(from, 1), static_cast<Single>(i));
                EXPECT_EQ(after.c(from, 4), static_cast<Single>(i));
            }
        }
    }
}

TEST(ParamInterpret, AtomsTypedAfterNewStartAsTheDefaultSphere)
{
    Model m = smallStructure();
    newStructure(m);
    ParamFields f = startFields();
    f.atoms = "Oxygen12, 0.1, 0.2, 0.3\nC1 0.5 0.5 0.5";
    ASSERT_TRUE(interpretParameters(m, f).ok);
    for (Integer i = 1; i <= 2; ++i) {
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(m.tp(k, i), 0);
        }
        for (int k = 1; k <= 3; ++k) {
            EXPECT_FLOAT_EQ(m.ev(k, i), 0.2f);
        }
        EXPECT_EQ(m.kind(i), 12);
    }
}

TEST(ParamInterpret, CenteringAddsShiftedCopiesThatRepeatNoOperator)
{
    struct Case {
        const char* name;
        std::string positions;
        std::string centering;
        std::string wantPositions;
        Integer wantOperators;
    };
    const Case cases[] = {
        {"C centering", "x, y, z\n-x, -y, -z", "0.5 0.5 0",
         "x, y, z\n-x, -y, -z\n.500+x,.500+y,+z\n.500-x,.500-y,-z", 4},
        {"copies already typed", "x,y,z\n-x,-y,-z\n.500+x,.500+y,+z\n.500-x,.500-y,-z",
         "0.5 0.5 0", "x,y,z\n-x,-y,-z\n.500+x,.500+y,+z\n.500-x,.500-y,-z", 4},
        {"no vector", "x, y, z\n-x, -y, -z", "", "x, y, z\n-x, -y, -z", 2},
        {"one separator only", "x, y, z\n-x, -y, -z", "0.5,0.5", "x, y, z\n-x, -y, -z", 2},
        {"empty first number", "x, y, z", ",.5,.5", "x, y, z\n+x,.500+y,.500+z", 2},
        // Fractions read as in equivalent positions.
        {"fractions", "x, y, z\n-x, -y, -z", "1/2 1/2 0",
         "x, y, z\n-x, -y, -z\n.500+x,.500+y,+z\n.500-x,.500-y,-z", 4},
        {"fractions with signs", "x, y, z", "-1/2, 1/2, 0.0", "x, y, z\n-.500+x,.500+y,+z", 2},
        // Operators equal but for whole cells are one operator.
        {"present up to a cell", "x, y, z\n1/2+x, -1/2+y, z", "1/2 1/2 0",
         "x, y, z\n1/2+x, -1/2+y, z", 2},
        // Candidates are compared with the copies added before them too.
        {"present among the copies", "x, y, z\nx+1, y, z", "1/2 1/2 0",
         "x, y, z\nx+1, y, z\n.500+x,.500+y,+z", 3},
        {"wrap into the cell", "x+3/4, y, z", "0.5 0 0", "x+3/4, y, z\n.250+x,+y,+z", 2},
        {"wrap from below", "x-3/4, y, z", "-0.5 0 0", "x-3/4, y, z\n-.250+x,+y,+z", 2},
        // Lines after a blank one are read; the copies go right after the last line.
        {"blank lines among the positions", "x, y, z\n\n-x, -y, -z\n\n", "0 0.5 0.5",
         "x, y, z\n\n-x, -y, -z\n+x,.500+y,.500+z\n-x,.500-y,.500-z\n\n", 4},
        {"no operators", "", "0.5 0.5 0.5", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = openingModel();
        ParamFields f = startFields();
        f.positions = c.positions;
        f.centering = c.centering;
        ASSERT_TRUE(interpretParameters(m, f).ok);
        EXPECT_EQ(f.positions, c.wantPositions);
        EXPECT_EQ(m.nsym, c.wantOperators);
        EXPECT_EQ(f.matrices.size(), static_cast<std::size_t>(c.wantOperators));
        ASSERT_TRUE(interpretParameters(m, f).ok);  // a second parse adds nothing more
        EXPECT_EQ(f.positions, c.wantPositions);
        EXPECT_EQ(m.nsym, c.wantOperators);
    }
}

TEST(ParamInterpret, CenteringStoresTheCopiesAsOperators)
{
    Model m = openingModel();
    ParamFields f = startFields();
    f.positions = "-x, 1/2+y, 1/4-z";
    f.centering = "0.5, 0.5, 0.5";
    ASSERT_TRUE(interpretParameters(m, f).ok);
    ASSERT_EQ(m.nsym, 2);
    EXPECT_FLOAT_EQ(m.ts(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(m.ts(2, 2), 0);  // 0.5 + 0.5 wraps to 0
    EXPECT_FLOAT_EQ(m.ts(3, 2), 0.75f);
    EXPECT_FLOAT_EQ(m.fs(1, 1, 2), -1);
    EXPECT_FLOAT_EQ(m.fs(3, 3, 2), -1);
    EXPECT_EQ(f.matrices[1], " 2) .5000 -1x  0y  0z   .0000  0x  1y  0z   .7500  0x  0y -1z   ");
}

TEST(ParamInterpret, RefusesWhatTheTablesCannotHoldAndKeepsEverything)
{
    std::string fifty;
    std::string hundred;
    for (int k = 1; k <= 50; ++k) {
        const std::string t = "." + std::to_string(k + 100).substr(1) + "0";
        fifty += t + "+x,+y,+z\n";
        hundred += t + "+x,+y,+z\n" + t + "+x,.500+y,+z\n";
    }
    struct Case {
        const char* name;
        std::string positions, centering, atoms;
        std::string message;  // empty: stored
    };
    const Case cases[] = {
        {"100 operators", manyLines("", 100, "x, y, z+0.00"), "", "C1 0 0 0", ""},
        {"101 operators", manyLines("", 101, "x, y, z+0.00"), "", "C1 0 0 0",
         "Line 101 of the equivalent positions, 'x, y, z+0.00101', would be operator 101; the "
         "program holds 100. Nothing was changed."},
        {"centred to exactly 100", fifty, "0 0.5 0", "C1 0 0 0", ""},
        // The table is full, and every copy repeats an operator.
        {"full table, only repeats", hundred, "0 0.5 0", "C1 0 0 0", ""},
        {"centred beyond 100", fifty + "-x,-y,-z\n", "0 0.5 0", "C1 0 0 0",
         "The centering '0 0.5 0' gives more than the 100 operators the program holds. "
         "Nothing was changed."},
        // A translation a Single cannot hold would be stored as infinity.
        {"centring fraction beyond a translation", "x, y, z",
         "1666666666666666666666666666666666666666/2 1/2 0", "C1 0 0 0",
         "The centering '1666666666666666666666666666666666666666/2 1/2 0' holds a number too "
         "large for a translation. Nothing was changed."},
        {"centring decimal beyond a translation", "x, y, z", "0, 1e39, 0", "C1 0 0 0",
         "The centering '0, 1e39, 0' holds a number too large for a translation. Nothing was "
         "changed."},
        {"400 atoms", "x, y, z", "", manyLines("", 400, "C 0.1 0.2 0.3 "), ""},
        {"401 atoms", "x, y, z", "", manyLines("\n", 401, "C1, 0.1, 0.2, 0.3, A"),
         "Line 402 of the coordinates, 'C1, 0.1, 0.2, 0.3, A401', would be atom 401; the "
         "program holds 400. Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model before = smallStructure();
        Model m = before;
        ParamFields f = startFields();
        f.title = "New title";
        f.positions = c.positions;
        f.centering = c.centering;
        f.atoms = c.atoms;
        const ParamFields typed = f;
        const ParamOutcome outcome = interpretParameters(m, f);
        EXPECT_EQ(outcome.ok, c.message.empty());
        EXPECT_EQ(outcome.message, c.message);
        if (!outcome.ok) {
            expectSameStructure(m, before);
            expectSameFields(f, typed);
        } else {
            EXPECT_EQ(m.header, "New title");
            EXPECT_LE(m.nsym, maxOperators);
        }
    }
}

TEST(ParamInterpret, RefusesAnglesThatCannotFormACell)
{
    const Model before = smallStructure();
    Model m = before;
    ParamFields f = startFields();
    f.cell = {"5", "5", "5", "30", "30", "90"};
    const ParamFields typed = f;
    const ParamOutcome outcome = interpretParameters(m, f);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "The angles 30, 30, 90 cannot form a cell. Nothing was changed.");
    expectSameStructure(m, before);
    expectSameFields(f, typed);
}

TEST(ParamInterpret, RefusesNumbersAndLinesThatWouldBeMisreadAndKeepsEverything)
{
    struct Case {
        const char* name;
        std::array<std::string, 6> cell;
        std::string positions, atoms;
        std::string message;
        std::string centering{};
    };
    const std::array<std::string, 6> cell = {"5", "6", "7", "90", "90", "90"};
    const std::string atoms = "C1, 0.1, 0.2, 0.3\n";
    const Case cases[] = {
        {"a decimal comma in an edge", {"1,5", "6", "7", "90", "90", "90"}, "x, y, z", atoms,
         "Unit cell a: '1,5' has a decimal comma; please write the number with a decimal "
         "point. Nothing was changed."},
        {"a decimal comma in an angle", {"5", "6", "7", "90", "90", "120,5"}, "x, y, z", atoms,
         "Unit cell \u03B3: '120,5' has a decimal comma; please write the number with a "
         "decimal point. Nothing was changed."},
        // Read as far as they go, these were the edge 10 and the angle 90 without a word.
        {"an edge that is no number", {"abc", "6", "7", "90", "90", "90"}, "x, y, z", atoms,
         "Unit cell a: 'abc' is not a number; type an edge in \u00C5ngstr\u00F6ms. Nothing was "
         "changed."},
        {"an angle with text after it", {"5", "6", "7", "90", "90", "120x"}, "x, y, z", atoms,
         "Unit cell \u03B3: '120x' is not a number; type an angle in degrees. Nothing was "
         "changed."},
        {"an edge beyond the range", {"5", "1e39", "7", "90", "90", "90"}, "x, y, z", atoms,
         "Unit cell b: '1e39' is beyond the range of numbers the program holds; type an edge in "
         "\u00C5ngstr\u00F6ms. Nothing was changed."},
        // The program cannot draw a cell with these; the angles were blamed.
        {"an edge too short", {"0.0005", "6", "7", "90", "90", "90"}, "x, y, z", atoms,
         "Unit cell a: '0.0005' is out of range; type an edge in \u00C5ngstr\u00F6ms from 0.001 "
         "to 100000. Nothing was changed."},
        {"an edge too long", {"5", "6", "2e5", "90", "90", "90"}, "x, y, z", atoms,
         "Unit cell c: '2e5' is out of range; type an edge in \u00C5ngstr\u00F6ms from 0.001 "
         "to 100000. Nothing was changed."},
        {"a coordinate that is neither a number nor a fraction", cell, "x, y, z",
         atoms + "M 1/2 1/3x 0.25\n",
         "Line 2 of the coordinates, 'M 1/2 1/3x 0.25', has the coordinate '1/3x', which is "
         "neither a number nor a fraction. Nothing was changed."},
        // It would be stored as 0.
        {"a coordinate beyond the range", cell, "x, y, z", "C1, 1e39, 0.2, 0.3\n",
         "Line 1 of the coordinates, 'C1, 1e39, 0.2, 0.3', has the coordinate '1e39', beyond "
         "the largest number the program holds. Nothing was changed."},
        {"a missing z of a CIF row", cell, "x, y, z", atoms + "C9, ?, 0.2, 0.3\n",
         "Line 2 of the coordinates, 'C9, ?, 0.2, 0.3', has no z for a CIF row (label, type "
         "symbol, x, y, z). Nothing was changed."},
        {"a missing y", cell, "x, y, z", "C1, 0.1\n",
         "Line 1 of the coordinates, 'C1, 0.1', has no y. Nothing was changed."},
        // It gave no atom: the atom it stood for was deleted without a word. Lines are counted
        // with the blank ones the reading skips.
        {"a line without a separator", cell, "x, y, z", atoms + "\n C3 \n",
         "Line 3 of the coordinates, 'C3', has no x, y and z: an atom line holds a name and "
         "three coordinates, such as 'C1, 0.1, 0.2, 0.3'. Nothing was changed."},
        {"a position after a blank line", cell, "x, y, z\n\nx, y", atoms,
         "Line 3 of the equivalent positions, 'x, y', has two parts; an equivalent position "
         "has three, such as '-x, y+1/2, -z'. Nothing was changed."},
        {"a factor", cell, "x, y, z\n2x,y,z", atoms,
         "Line 2 of the equivalent positions, '2x,y,z', cannot be read: its first part, '2x', "
         "gives x a factor other than 1 or -1. Nothing was changed."},
        {"two parts", cell, "x,y", atoms,
         "Line 1 of the equivalent positions, 'x,y', has two parts; an equivalent position has "
         "three, such as '-x, y+1/2, -z'. Nothing was changed."},
        {"a signed denominator", cell, "x, y, z+1/-2", atoms,
         "Line 1 of the equivalent positions, 'x, y, z+1/-2', cannot be read: its third part, "
         "'z+1/-2', is not a sum of signed x, y, z and numbers or fractions. Nothing was "
         "changed."},
        {"a translation beyond the range", cell, "x, y, z+1e39", atoms,
         "Line 1 of the equivalent positions, 'x, y, z+1e39', cannot be read: its third part, "
         "'z+1e39', holds a number beyond the largest the program holds. Nothing was changed."},
        {"a CIF row's value that is no number", cell, "x, y, z", "Na1 Na 0.5 0 0.33 abc Uani 1\n",
         "Line 1 of the coordinates, 'Na1 Na 0.5 0 0.33 abc Uani 1', has the isotropic value "
         "'abc', which is not a number. Nothing was changed."},
        // It would be stored as 0: it gives the isotropic value, not a comment.
        {"an isotropic value beyond the range", cell, "x, y, z", "C1, 0.1, 0.2, 0.3, 1e39\n",
         "Line 1 of the coordinates, 'C1, 0.1, 0.2, 0.3, 1e39', has the isotropic value '1e39', "
         "beyond the largest number the program holds. Nothing was changed."},
        // Read as far as they go, these were C centering instead of I, without a word.
        {"a centering that is no number", cell, "x, y, z", atoms,
         "Centering Position z: 'abc' is not a number; type a fraction of a cell edge, "
         "such as 0.5 or 1/2. Nothing was changed.",
         "0.5,0.5,abc"},
        {"a centering with text after a fraction", cell, "x, y, z", atoms,
         "Centering Position z: '1/2x' is not a number; type a fraction of a cell edge, "
         "such as 0.5 or 1/2. Nothing was changed.",
         "1/2 1/2 1/2x"},
        {"a centering of four numbers", cell, "x, y, z", atoms,
         "The centering '0.5,0.5,0.5,0.5' gives more than three numbers; type three, such as "
         ".5,.5,0. Nothing was changed.",
         "0.5,0.5,0.5,0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model before = smallStructure();
        Model m = before;
        ParamFields f = startFields();
        f.cell = c.cell;
        f.positions = c.positions;
        f.atoms = c.atoms;
        f.centering = c.centering;
        const ParamFields typed = f;
        const ParamOutcome outcome = interpretParameters(m, f);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        expectSameStructure(m, before);
        expectSameFields(f, typed);
    }
}

// A structure file writes every character that breaks a line within a line as a blank, and
// reads it so: typed, each is a blank too, so that a typed structure saved reads back with the
// same names and comments, without a notice.
TEST(ParamInterpret, ATypedStructureSavedReadsBackAsTypedWithoutANotice)
{
    for (const char* brk : {"\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(brk)));
        const std::string b = brk;
        Model m = openingModel();
        ParamFields f;
        f.cell = {"5", "6", "7", "90", "90", "90"};
        f.positions = "x, y, z\n";
        f.atoms = "C1" + b + ", 0.1, 0.2, 0.3, 0.02, site" + b + "A\n" + b + "O1 0.4 0.5 0.6" +
                  b + "\n";
        ASSERT_TRUE(interpretParameters(m, f).ok);
        ASSERT_EQ(m.natom, 2);
        EXPECT_EQ(m.chem(1), "C1");
        EXPECT_EQ(m.other(1), "site A");
        EXPECT_EQ(m.chem(2), "O1");
        Model loaded = openingModel();
        const ReadResult r = readStructure(loaded, structureText(m));
        ASSERT_EQ(r.status, ReadStatus::ok) << r.message;
        EXPECT_EQ(r.notices, std::vector<std::string>{});
        EXPECT_EQ(loaded.chem, m.chem);
        EXPECT_EQ(loaded.other, m.other);

        // Within a name it is a blank: the line reads two ways, and is refused.
        f.atoms = "\uFFFD" + b + "1,1,2,1\n";  // as the fuzz target found it
        const ParamFields typed = f;
        const ParamOutcome outcome = interpretParameters(m, f);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message,
                  "Line 1 of the coordinates, '\uFFFD 1,1,2,1', reads two ways, as the name "
                  "'\uFFFD 1' (but an atom name holds no blank or tab) or as the name '\uFFFD' "
                  "with '1' as x; write it as '\uFFFD_1,1,2,1' or as '\uFFFD, 1,1,2,1'. Nothing "
                  "was changed.");
        EXPECT_EQ(f.atoms, typed.atoms);
        EXPECT_EQ(m.natom, 2);
    }
}

TEST(ParamInterpret, NewDropsTheStructureByItsCounts)
{
    Model m = smallStructure();
    m.kind(1) = 123;
    m.kind(3) = 45;  // beyond natom: stays
    m.latom = 3;
    m.nc = 2;
    m.thermal = "C1 0.01 0.01 0.01 0 0 0\n";
    newStructure(m);
    EXPECT_EQ(m.natom, 0);
    EXPECT_EQ(m.nsym, 0);
    EXPECT_EQ(m.latom, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.thermal, "");
    EXPECT_EQ(m.kind(1), 0);
    EXPECT_EQ(m.kind(3), 45);
    EXPECT_EQ(m.chem(1), "C1");  // the rows behind the counts stay
    EXPECT_EQ(m.header, "  Test title ");
}

TEST(ParamInterpret, MoveHToEndPutsLinesOfNamesBeginningWithHLast)
{
    struct Case {
        const char* name;
        std::string atoms;
        std::string want;
    };
    const Case cases[] = {
        {"order kept", "C1 0 0 0\nH1 0 0 0\nC2 0 0 0\nh2 0 0 0\nHg1 0 0 0",
         "C1 0 0 0\nC2 0 0 0\nH1 0 0 0\nh2 0 0 0\nHg1 0 0 0\n"},
        // Blank lines end nothing; they are dropped.
        {"blank lines", "H1 0 0 0\nC1 0 0 0\n\nC2 0 0 0\n\n\nC3 0 0 0\n\n",
         "C1 0 0 0\nC2 0 0 0\nC3 0 0 0\nH1 0 0 0\n"},
        {"trimmed", "   H1    0  0 0  \n\tC1, 0, 0, 0", "C1, 0, 0, 0\nH1 0 0 0\n"},
        {"CR LF and CR", "H1 0 0 0\r\nC1 0 0 0\rC2 0 0 0", "C1 0 0 0\nC2 0 0 0\nH1 0 0 0\n"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MovedLines moved = moveHydrogenToEnd(c.atoms);
        EXPECT_TRUE(moved.ok);
        EXPECT_EQ(moved.text, c.want);
    }
}

TEST(ParamInterpret, MoveHToEndRefusesMoreLinesThanAtoms)
{
    const MovedLines moved = moveHydrogenToEnd(manyLines("", 401, "C1 0 0 0 "));
    EXPECT_FALSE(moved.ok);
    EXPECT_EQ(moved.message, "The coordinates hold 401 lines that are not blank, more than the "
                             "400 atoms the program holds. Nothing was moved.");
    EXPECT_TRUE(moveHydrogenToEnd(manyLines("\n\n", 400, "C1 0 0 0 ") + "\n").ok);
}

