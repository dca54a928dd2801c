/*
 * Exercises the round trip between an atom's seven thermal coefficients in a Model (six
 * displacement values and a type code, held in tp) and the editable text built from them.
 * thermalText and thermalView build the text; interpretThermal reads it back into tp, also setting
 * aniso and the amplitudes in ev; amplitudeRows lists root-mean-square amplitudes per atom. Each
 * test starts from the two-atom fixture, edits names or text, and compares tp, ev, aniso and
 * thermal against a copy taken beforehand. A refused text must leave every one of these untouched,
 * while an accepted one also empties the imported thermal rows.
 */
#include "params/thermaltext.h"

#include "core/cell.h"
#include "core/model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;
using Coefficients = std::array<float, 7>;

// A cubic cell of 10 Å with an anisotropic atom (type 8, no cross terms) and an isotropic one.
Model twoAtoms()
{
    // Starts from the opening values; only the three cell lengths are then overwritten to make the
    // 10 Å cube.
    Model m;
    setOpeningValues(m);
    m.a(1) = 10;
    m.a(2) = 10;
    m.a(3) = 10;
    // Checked in the fixture so a cell that fails to build stops each test at its source instead
    // of surfacing as unexplained mismatches in later checks.
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    m.natom = 2;
    m.chem(1) = "C1";
    m.chem(2) = "O1";
    const Coefficients c1 = {0.01f, 0.02f, 0.04f, 0, 0, 0, 8};
    const Coefficients o1 = {0.05f, 0, 0, 0, 0, 0, 6};
    // tp is indexed from 1 as (coefficient, atom), so k - 1 maps into the zero-based array; the
    // seventh entry is the type code, 8 for C1 and 6 for O1.
    for (int k = 1; k <= 7; ++k) {
        m.tp(k, 1) = c1[static_cast<std::size_t>(k - 1)];
        m.tp(k, 2) = o1[static_cast<std::size_t>(k - 1)];
    }
    return m;
}

// Gathers an atom's seven coefficients, type code last as a float, so a whole row compares in one
// EXPECT_EQ.
Coefficients coefficients(const Model& m, Integer atom)
{
    Coefficients c{};
    for (int k = 1; k <= 7; ++k) {
        c[static_cast<std::size_t>(k - 1)] = m.tp(k, atom);
    }
    return c;
}

}  // namespace

TEST(ThermalText, BuildsOneLinePerAtomAndListsTheAmplitudes)
{
    Model m = twoAtoms();
    // Each line is the name right-aligned in six characters, a comma, the six values to five
    // decimals and the type code as a whole number.
    EXPECT_EQ(thermalText(m),
              "    C1,  0.01000,  0.02000,  0.04000,  0.00000,  0.00000,  0.00000, 8\n"
              "    O1,  0.05000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6\n");
    // Reading the built text back must reproduce the stored values, so at these magnitudes the
    // five-decimal format loses nothing.
    ASSERT_TRUE(interpretThermal(m, thermalText(m), false, "9").ok);
    EXPECT_EQ(coefficients(m, 1), (Coefficients{0.01f, 0.02f, 0.04f, 0, 0, 0, 8}));
    // Mean squares 0.01, 0.02 and 0.04 Å² along the axes; sqrt(0.05) Å for the sphere.
    EXPECT_EQ(amplitudeRows(m), (Rows{"    C1  0.10000  0.14142  0.20000",
                                      "    O1  0.22361  0.22361  0.22361"}));
}

TEST(ThermalText, ReadsEachLineIntoTheAtomItNames)
{
    // text is what is read, defaultType serves lines without a seventh value, and c1 and o1 are
    // the rows expected afterwards for atoms 1 and 2.
    struct Case {
        const char* name;
        std::string text;
        std::string defaultType;
        Coefficients c1, o1;
    };
    const Coefficients oldC1 = {0.01f, 0.02f, 0.04f, 0, 0, 0, 8};
    const Coefficients oldO1 = {0.05f, 0, 0, 0, 0, 0, 6};
    // "any order, any case" shows a line's position does not tie it to an atom and o1 finds O1
    // despite case; in "the later line wins" only one atom is named C1, so the second line
    // overwrites the first.
    const Case cases[] = {
        {"any order, any case", "o1, 1, 2, 3, 4, 5, 6, 7\nc1, 6, 5, 4, 3, 2, 1, 0", "9",
         {6, 5, 4, 3, 2, 1, 0}, {1, 2, 3, 4, 5, 6, 7}},
        {"the later line wins", "C1 1 1 1 0 0 0 4\nC1 2 2 2 0 0 0 5", "9", {2, 2, 2, 0, 0, 0, 5},
         oldO1},
        // Imported rows have no type: the default type.
        {"blanks only", "C1 0.0301(7) 0.0334(8) 0.0298(7) -0.0021(6) 0.0045(5) 0.0012(6)", "8",
         {0.0301f, 0.0334f, 0.0298f, -0.0021f, 0.0045f, 0.0012f, 8}, oldO1},
        // Any separators split alike: a name and six values take the default type.
        {"commas only", "C1,1,2,3,4,5,6", "", {1, 2, 3, 4, 5, 6, 0}, oldO1},
        {"comma and blank", "C1, 0.01, 0.02, 0.03, 0.001, 0.002, 0.003", "9",
         {0.01f, 0.02f, 0.03f, 0.001f, 0.002f, 0.003f, 9}, oldO1},
        {"blanks around commas", "C1 ,1 , 2,3 ,4,5 , 6", "8", {1, 2, 3, 4, 5, 6, 8}, oldO1},
        {"tabs", "C1\t1\t2\t3\t4\t5\t6", "4", {1, 2, 3, 4, 5, 6, 4}, oldO1},
        {"runs of blanks and tabs", "C1  1 \t 2   3 4 5 6", "4", {1, 2, 3, 4, 5, 6, 4}, oldO1},
        // A seventh value is the type, whatever the separators.
        {"comma and blank with a type", "C1, 1, 2, 3, 4, 5, 6, 5", "9", {1, 2, 3, 4, 5, 6, 5},
         oldO1},
        {"tabs with a type", "C1\t1\t2\t3\t4\t5\t6\t0", "9", {1, 2, 3, 4, 5, 6, 0}, oldO1},
        {"a whole type written with a point", "C1 1 2 3 4 5 6 8.0", "9", {1, 2, 3, 4, 5, 6, 8},
         oldO1},
        {"a trailing comma gives no type", "C1,1,2,3,4,5,6,", "9", {1, 2, 3, 4, 5, 6, 9}, oldO1},
        {"a trailing comma after the type", "C1,1,2,3,4,5,6,4,", "9", {1, 2, 3, 4, 5, 6, 4},
         oldO1},
        // An empty default type field is type 0.
        {"an empty default type", "C1 1 2 3 4 5 6", "", {1, 2, 3, 4, 5, 6, 0}, oldO1},
        // A blank line ends nothing, and a line past the natom-th is read like any other.
        {"blank lines", "\nC1 1 1 1 0 0 0 4\n\n \nO1 2 2 2 0 0 0 4\n", "9",
         {1, 1, 1, 0, 0, 0, 4}, {2, 2, 2, 0, 0, 0, 4}},
        {"nothing but blank lines", "\n \n\t\n", "9", oldC1, oldO1},
        {"more lines than atoms", "C1 1 1 1 0 0 0 4\nO1 2 2 2 0 0 0 4\nC1 3 3 3 0 0 0 5", "9",
         {3, 3, 3, 0, 0, 0, 5}, {2, 2, 2, 0, 0, 0, 4}},
        {"CR line ends", "C1 1 1 1 0 0 0 4\rO1 2 2 2 0 0 0 4\r\n", "9", {1, 1, 1, 0, 0, 0, 4},
         {2, 2, 2, 0, 0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = twoAtoms();
        // false selects the 12 13 23 order for the cross terms; these cases check only the parsing
        // and matching.
        ASSERT_TRUE(interpretThermal(m, c.text, false, c.defaultType).ok);
        EXPECT_EQ(coefficients(m, 1), c.c1);
        EXPECT_EQ(coefficients(m, 2), c.o1);
    }
}

TEST(ThermalText, LinesSetTheAtomOfExactlyTheirNameFirstAndAtomsOfOneNameInTurn)
{
    // Atoms C1 and c1, as a file may hold C1a and C1A.
    const Coefficients ones = {1, 1, 1, 0, 0, 0, 4};
    const Coefficients twos = {2, 2, 2, 0, 0, 0, 4};
    const Coefficients oldC1 = {0.01f, 0.02f, 0.04f, 0, 0, 0, 8};
    const Coefficients oldO1 = {0.05f, 0, 0, 0, 0, 0, 6};
    struct Case {
        const char* text;
        Coefficients first, second;
    };
    // In the first case the two C1 lines go in turn: the first to the exact C1, the second to c1.
    // In the second, the lowercase line goes to c1 though it comes first, because an exact name
    // match is taken first. The last two show one line leaves the other atom alone.
    const Case cases[] = {
        {"C1 1 1 1 0 0 0 4\nC1 2 2 2 0 0 0 4", ones, twos},
        {"c1 2 2 2 0 0 0 4\nC1 1 1 1 0 0 0 4", ones, twos},
        {"C1 1 1 1 0 0 0 4", ones, oldO1},
        {"c1 2 2 2 0 0 0 4", oldC1, twos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = twoAtoms();
        // Renaming atom 2 makes two names that differ only in case.
        m.chem(2) = "c1";
        ASSERT_TRUE(interpretThermal(m, c.text, false, "9").ok);
        EXPECT_EQ(coefficients(m, 1), c.first);
        EXPECT_EQ(coefficients(m, 2), c.second);
    }
}

TEST(ThermalText, ReadsTheCrossTermsInTheChosenOrder)
{
    // U12 = 0.01 with the diagonal 0.02: mean squares 0.01, 0.02 and 0.03 Å² in a cubic 10 Å
    // cell, whichever order the cross terms are written in.
    struct Case {
        const char* name;
        std::string line;
        bool swapped;
        std::string aniso;
    };
    // The block [[0.02, 0.01], [0.01, 0.02]] over the first two axes has eigenvalues 0.03 and
    // 0.01, joined by 0.02 from the third. In the swapped order the sixth column is U12, so the
    // same 0.01 lands in the same place.
    const Case cases[] = {
        {"12 13 23", "C1 0.02 0.02 0.02 0.01 0 0 8", false, "11 22 33 12 13 23 "},
        {"23 13 12", "C1 0.02 0.02 0.02 0 0 0.01 8", true, "11 22 33 23 13 12 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = twoAtoms();
        ASSERT_TRUE(interpretThermal(m, c.line, c.swapped, "9").ok);
        // aniso records the column order that was applied, one label per value with a trailing
        // blank.
        EXPECT_EQ(m.aniso, c.aniso);
        // ev holds the square roots in ascending order: sqrt 0.01 = 0.1, sqrt 0.02 ≈ 0.141421,
        // sqrt 0.03 ≈ 0.173205.
        EXPECT_NEAR(m.ev(1, 1), 0.1, 1e-5);
        EXPECT_NEAR(m.ev(2, 1), 0.141421, 1e-5);
        EXPECT_NEAR(m.ev(3, 1), 0.173205, 1e-5);
    }
}

TEST(ThermalText, RefusesALineThatNamesNoAtomAndChangesNothing)
{
    Model m = twoAtoms();
    // Set to the swapped labels so an untouched aniso can be told apart from one rewritten to "11
    // 22 33 12 13 23 " by the false flag.
    m.aniso = "11 22 33 23 13 12 ";
    const Model before = m;
    // The first line alone is valid; since refusing the second must leave C1 as it was, every line
    // is matched before anything is stored.
    const ThermalOutcome outcome =
        interpretThermal(m, "C1 1 1 1 0 0 0 4\nCl1 1 1 1 0 0 0 4", false, "9");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Atom name Cl1 does not match previous names. Please check values.");
    EXPECT_EQ(m.tp, before.tp);
    EXPECT_EQ(m.ev, before.ev);
    EXPECT_EQ(m.aniso, before.aniso);
}

TEST(ThermalText, ListsNothingForAStructureWithoutAtoms)
{
    Model m;
    // No atoms: an empty text is accepted and both builders yield nothing.
    setOpeningValues(m);
    EXPECT_EQ(thermalText(m), "");
    EXPECT_TRUE(interpretThermal(m, "", false, "9").ok);
    EXPECT_TRUE(amplitudeRows(m).empty());
}

TEST(ThermalText, RefusesLinesItCannotReadWhollyAndChangesNothing)
{
    struct Case {
        const char* name;
        std::string text;
        std::string defaultType;
        std::string message;
    };
    const Case cases[] = {
        {"a code of 10", "O1 0.05 0 0 0 0 0 6\nC1 1 1 1 0 0 0 10", "9",
         "Line 2: 'C1 1 1 1 0 0 0 10' has the type code '10'; type codes are whole numbers from 0 "
         "to 9. Nothing was changed."},
        {"a negative code", "C1, 1, 1, 1, 0, 0, 0, -1", "9",
         "Line 1: 'C1, 1, 1, 1, 0, 0, 0, -1' has the type code '-1'; type codes are whole "
         "numbers from 0 to 9. Nothing was changed."},
        {"a code that is no number", "C1 1 1 1 0 0 0 U", "9",
         "Line 1: 'C1 1 1 1 0 0 0 U' has the type code 'U'; type codes are whole numbers from 0 "
         "to 9. Nothing was changed."},
        {"a code with a fraction", "C1 1 1 1 0 0 0 7.5", "9",
         "Line 1: 'C1 1 1 1 0 0 0 7.5' has the type code '7.5'; type codes are whole numbers "
         "from 0 to 9. Nothing was changed."},
        {"a default type of 12", "C1 1 1 1 0 0 0", "12",
         "Line 1: 'C1 1 1 1 0 0 0' takes the default type '12', which is not a whole number "
         "from 0 to 9. Nothing was changed."},
        {"a default type with a fraction", "C1 1 1 1 0 0 0", "8.9",
         "Line 1: 'C1 1 1 1 0 0 0' takes the default type '8.9', which is not a whole number "
         "from 0 to 9. Nothing was changed."},
        // Read as far as it goes, this was type 0 or 3 without a word.
        {"a default type that is no number", "C1 1 1 1 0 0 0", "abc",
         "Line 1: 'C1 1 1 1 0 0 0' takes the default type 'abc', which is not a whole number "
         "from 0 to 9. Nothing was changed."},
        {"a default type with text after it", "C1 1 1 1 0 0 0", "3abc",
         "Line 1: 'C1 1 1 1 0 0 0' takes the default type '3abc', which is not a whole number "
         "from 0 to 9. Nothing was changed."},
        {"a default type with a decimal comma", "C1 1 1 1 0 0 0", "8,9",
         "Default type: '8,9' has a decimal comma; please write the number with a decimal "
         "point. Nothing was changed."},
        {"a value beyond a Single", "C1 1e39 1 1 0 0 0 4", "9",
         "Line 1: 'C1 1e39 1 1 0 0 0 4' has '1e39' for value 1, beyond the largest number the "
         "program holds. Nothing was changed."},
        // Beyond a double the reader gives 0, which must not slip through where 1e39 does not.
        {"a value beyond a double", "C1 1e400 1 1 0 0 0 4", "9",
         "Line 1: 'C1 1e400 1 1 0 0 0 4' has '1e400' for value 1, beyond the largest number the "
         "program holds. Nothing was changed."},
        {"a negative value beyond a double", "C1 1 1 1 0 -1e400 0 4", "9",
         "Line 1: 'C1 1 1 1 0 -1e400 0 4' has '-1e400' for value 5, beyond the largest number "
         "the program holds. Nothing was changed."},
        {"a code beyond a double", "C1 1 1 1 0 0 0 1e400", "9",
         "Line 1: 'C1 1 1 1 0 0 0 1e400' has the type code '1e400'; type codes are whole "
         "numbers from 0 to 9. Nothing was changed."},
        {"a default type beyond a double", "C1 1 1 1 0 0 0", "1e400",
         "Line 1: 'C1 1 1 1 0 0 0' takes the default type '1e400', which is not a whole number "
         "from 0 to 9. Nothing was changed."},
        {"a value that is no number", "C1 1 1 nan 0 0 0 4", "9",
         "Line 1: 'C1 1 1 nan 0 0 0 4' has 'nan' for value 3, which is not a number. Nothing "
         "was changed."},
        {"an empty value", "C1, 1, , 3, 4, 5, 6, 4", "9",
         "Line 1: 'C1, 1, , 3, 4, 5, 6, 4' leaves value 2 empty; every value must be a number. "
         "Nothing was changed."},
        {"three values", "C1 0.3 0.4 0.5", "9",
         "Line 1: 'C1 0.3 0.4 0.5' has 3 values; a line holds the atom's name, six values and "
         "an optional type code. Nothing was changed."},
        {"a name alone", "C1", "9",
         "Line 1: 'C1' has 0 values; a line holds the atom's name, six values and an optional "
         "type code. Nothing was changed."},
        {"a value after the type", "C1 1 1 1 0 0 0 4 4", "9",
         "Line 1: 'C1 1 1 1 0 0 0 4 4' has 8 values; a line holds the atom's name, six values "
         "and an optional type code. Nothing was changed."},
        // Checked before anything is stored: the first line is not left applied.
        {"a later line naming no atom", "C1 1 1 1 0 0 0 4\nCl1 1 1 1 0 0 0 4", "9",
         "Atom name Cl1 does not match previous names. Please check values."},
        // Past the natom-th line and after a blank one, where reading once stopped silently.
        {"a line past the natom-th naming no atom",
         "C1 1 1 1 0 0 0 4\nO1 1 1 1 0 0 0 4\n\nX9 1 1 1 0 0 0 4", "9",
         "Atom name X9 does not match previous names. Please check values."},
        {"a line past the natom-th that cannot be read",
         "C1 1 1 1 0 0 0 4\nO1 1 1 1 0 0 0 4\n\nO1 1 1 1 0 0 0 12", "9",
         "Line 4: 'O1 1 1 1 0 0 0 12' has the type code '12'; type codes are whole numbers from 0 "
         "to 9. Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = twoAtoms();
        // Imported rows are put in thermal so the loop can see that a refusal keeps them, whereas
        // an accepted text empties them.
        m.thermal = "C1 0.02 0.02 0.02 0 0 0 8\n";
        const Model before = m;
        const ThermalOutcome outcome = interpretThermal(m, c.text, true, c.defaultType);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(m.tp, before.tp);
        EXPECT_EQ(m.ev, before.ev);
        EXPECT_EQ(m.aniso, before.aniso);
        EXPECT_EQ(m.thermal, before.thermal);  // still offered
    }
    // The default type is checked only where a line takes it.
    for (const char* defaultType : {"12", "8.9", "8,9", "1e400", "abc"}) {
        SCOPED_TRACE(defaultType);
        Model m = twoAtoms();
        EXPECT_TRUE(interpretThermal(m, "C1 1 1 1 0 0 0 8", false, defaultType).ok);
    }
}

TEST(ThermalText, ALineAsWrittenKeepsItsAtomsValuesAndLongNamesReadBack)
{
    Model m = twoAtoms();
    m.chem(2) = "Oxygen12";
    // Shown as 0.01235 in the text; since tp must compare equal afterwards, rereading an unchanged
    // line keeps the stored value instead of the rounded one.
    m.tp(1, 1) = 0.0123456f;  // more decimals than the text shows
    const Model before = m;
    const std::string text = thermalText(m);
    // The second line begins with the eight-character name in full followed by ", ", so names
    // longer than six characters are neither cut nor padded.
    EXPECT_EQ(text.substr(text.find('\n') + 1, 10), "Oxygen12, ");
    ASSERT_TRUE(interpretThermal(m, text, false, "9").ok);
    EXPECT_EQ(m.tp, before.tp);
}

TEST(ThermalText, ACommittedTextReplacesTheImportedRows)
{
    Model m = twoAtoms();
    m.thermal = "C1 0.02 0.02 0.02 0 0 0 8\n";
    // Committing the imported rows themselves as text moves their values into tp and empties
    // thermal.
    ASSERT_TRUE(interpretThermal(m, m.thermal, false, "9").ok);
    EXPECT_EQ(m.thermal, "");
    EXPECT_FLOAT_EQ(m.tp(1, 1), 0.02f);
    // What the window now builds is the committed text, not the rows.
    EXPECT_EQ(thermalText(m).substr(0, 20), "    C1,  0.02000,  0");
}

TEST(ThermalText, WhatTheWindowShowsReadsBackAsShown)
{
    struct Case {
        const char* what;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"names of their own", "C1", "O1"},
        {"one name twice", "O", "O"},
        // A name read from a file may hold a line end; its line reads as two.
        {"a name holding a line end", "C1", "H\r1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = twoAtoms();
        m.chem(1) = c.first;
        m.chem(2) = c.second;
        // Each atom gets its own identity before the view is built, so the shown list can tell
        // atoms with the same name apart.
        m.atomId(1) = freshIdentity();
        m.atomId(2) = freshIdentity();
        const Model before = m;
        const ThermalView view = thermalView(m);
        // view.shown is passed with the text so each line can be traced to the atom it was built
        // from rather than matched by name.
        const ThermalOutcome outcome = interpretThermal(m, view.text, false, "9", view.shown);
        EXPECT_TRUE(outcome.ok) << outcome.message;
        // Reading back exactly what was shown must raise no notice and leave every coefficient as
        // it was.
        EXPECT_EQ(outcome.notice, "");
        EXPECT_EQ(m.tp, before.tp);
    }
}
