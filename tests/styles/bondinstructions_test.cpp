/*
 * Unit tests for the bond-instruction table functions, run on plain Model values with no windows.
 * withInstructions fills every row up to maxBondInstructions with its own number and only then
 * sets the count. A row past nc that no longer equals filled(i) therefore shows a write beyond the
 * count. The tests cover Add's preparation, how list rows map to instructions, delete, the choice
 * of the instruction to modify and the list's currency check. They also cover the editor's field
 * texts and commitBondInstruction's parsing, refusals and storage, ending with a save and load
 * round trip.
 */
#include "styles/bondinstructions.h"

#include "core/cell.h"
#include "core/symmetry.h"
#include "files/listings.h"
#include "files/structurefile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// natom atoms and nc instructions, instruction i holding i in every field.
Model withInstructions(Integer natom, Integer nc)
{
    Model m;
    m.natom = natom;
    m.nc = nc;
    // Every row up to the table's end is filled, not just 1 to nc, so a test can tell that a call
    // wrote nothing beyond the count.
    for (Integer i = 1; i <= maxBondInstructions; ++i) {
        BondFields fields;
        fields.fill(static_cast<Single>(i));
        setBondInstruction(m, i, fields);
    }
    return m;
}

BondFields filled(Single value)
{
    BondFields fields;
    fields.fill(value);
    return fields;
}

BondEntries entries(std::array<std::string, 8> texts, Integer colour = 1)
{
    return {std::move(texts), colour};
}

// Entries that commit as they stand in a structure of at least 4 atoms.
BondEntries validEntries()
{
    // The four atom fields name atoms 1 to 4; texts[4] is the maximum distance 1.7, followed by
    // 0.9, 0.04 and 5 lines, with colour 1.
    return entries({"1", "2", "3", "4", "1.7", "0.9", "0.04", "5"}, 1);
}

}  // namespace

TEST(BondInstructions, AddPreparesTheInstructionAfterTheLastWithoutWritingIt)
{
    // The rows past the count stay as they were: a count raised again (a structure given back
    // after New) must not find Add's defaults there.
    const Model m = withInstructions(12, 3);
    // With 3 instructions the next is 4. The shown fields are Add's defaults: atoms 1 to natom 12
    // and maximum 2.0. Row 4 itself still holds filled(4), so the defaults are shown but not
    // stored.
    EXPECT_EQ(prepareBondInstruction(m), 4);
    EXPECT_EQ(shownBondInstruction(m, 4), (BondFields{1, 12, 1, 12, 2.0f, 0.9f, 0.04f, 5, 1}));
    EXPECT_EQ(shownBondInstruction(m, 3), filled(3));
    EXPECT_EQ(bondInstruction(m, 4), filled(4));
}

TEST(BondInstructions, AddRefusesWhenTheTableIsFull)
{
    Model m = withInstructions(12, maxBondInstructions);
    const Model before = m;
    // Every row from 0 to the last is compared with the copy taken before, so a refused Add writes
    // nowhere.
    EXPECT_EQ(prepareBondInstruction(m), std::nullopt);
    for (Integer i = 0; i <= maxBondInstructions; ++i) {
        EXPECT_EQ(bondInstruction(m, i), bondInstruction(before, i)) << i;
    }
    EXPECT_EQ(m.nc, maxBondInstructions);
}

TEST(BondInstructions, ListRowsNameTheirInstruction)
{
    // Rows come in pairs: rows 1 and 2 give instruction 1, 3 and 4 give 2, 5 and 6 give 3. Row 0
    // and the no-selection value -1 both give 0.
    const std::pair<Integer, Integer> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1},
                                                 {3, 2},  {4, 2}, {5, 3}, {6, 3}};
    for (const auto& [row, k] : cases) {
        EXPECT_EQ(instructionOfRow(row), k) << row;
    }
}

TEST(BondInstructions, DeleteMovesTheLaterOnesUpAndLeavesTheOldLastRowOutsideTheCount)
{
    Model m = withInstructions(12, 3);
    // Deleting 2 of 3 copies instruction 3 into row 2 and lowers the count. Row 3 keeps its old
    // copy outside the count.
    ASSERT_TRUE(deleteBondInstruction(m, 2));
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(bondInstruction(m, 1), filled(1));
    EXPECT_EQ(bondInstruction(m, 2), filled(3));
    EXPECT_EQ(bondInstruction(m, 3), filled(3));

    ASSERT_TRUE(deleteBondInstruction(m, 2));  // the last: nothing moves
    EXPECT_EQ(m.nc, 1);
    EXPECT_EQ(bondInstruction(m, 1), filled(1));
    ASSERT_TRUE(deleteBondInstruction(m, 1));
    EXPECT_EQ(m.nc, 0);
}

TEST(BondInstructions, DeleteRefusesANumberOutsideTheInstructions)
{
    // 0 and -1 lie below the first instruction, 4 is one past nc 3, and 26 lies past the 25-row
    // table. Each leaves the count and row 2 unchanged.
    for (const Integer k : {Integer{0}, Integer{-1}, Integer{4}, Integer{26}}) {
        Model m = withInstructions(12, 3);
        EXPECT_FALSE(deleteBondInstruction(m, k)) << k;
        EXPECT_EQ(m.nc, 3);
        EXPECT_EQ(bondInstruction(m, 2), filled(2));
    }
}

TEST(BondInstructions, ModifyTakesTheOnlyInstructionOrThatOfTheSelectedRow)
{
    struct Case {
        Integer nc, row;
        std::optional<Integer> want;
    };
    // With 3 instructions, row 5 gives 3 and row 4 gives 2. Row 7 would be instruction 4, beyond
    // the count. With no instructions, even row 1 gives nothing.
    const Case cases[] = {
        {1, -1, 1}, {1, 0, 1}, {1, 2, 1},  // with one instruction, whatever is selected
        {3, -1, std::nullopt}, {3, 0, std::nullopt}, {3, 5, 3}, {3, 4, 2},
        {3, 7, std::nullopt},  // a row beyond the list
        {0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nc) + " instructions, row " + std::to_string(c.row));
        EXPECT_EQ(instructionToModify(withInstructions(12, c.nc), c.row), c.want);
    }
}

TEST(BondInstructions, ListIsCurrentOnlyWhileItShowsTheInstructionsAsTheyAre)
{
    Model m = withInstructions(12, 3);
    RowList shown;
    bondlist(m, shown);
    EXPECT_TRUE(listIsCurrent(m, shown));
    // Changing instruction 2's maximum distance makes the shown list stale.
    m.c(2, 5) = 1.5f;
    EXPECT_FALSE(listIsCurrent(m, shown));
    m.c(2, 5) = 2;
    // With the value restored, lowering the count still makes the list stale, so the count is
    // compared as well as the values.
    m.nc = 2;
    EXPECT_FALSE(listIsCurrent(m, shown));
}

TEST(BondInstructions, EditorShowsAtomsRightJustifiedAndTheRestAsPlainDecimals)
{
    Model m;
    // Instruction 2 is written into a default Model with atom numbers of growing width.
    setBondInstruction(m, 2, {1, 12, 123, 12345678, 2.0f, 0.9f, 0.04f, 5, 1});
    // The first atom text is padded to 7 characters, the other three to 8. The numeric fields drop
    // trailing zeros, so 2.0 shows as 2.
    const std::array<std::string, 8> want = {"      1", "      12", "     123", "12345678",
                                             "2",       "0.9",      "0.04",     "5"};
    EXPECT_EQ(bondFieldTexts(m, 2), want);
    // Rows 0 and 26 lie outside 1 to 25 and give eight empty texts.
    EXPECT_EQ(bondFieldTexts(m, 0), (std::array<std::string, 8>{}));
    EXPECT_EQ(bondFieldTexts(m, 26), (std::array<std::string, 8>{}));
}

TEST(BondInstructions, CommitReadsAtomFieldsAsAtomNumbers)
{
    struct Case {
        const char* text;
        Single want;
    };
    const Case cases[] = {
        {"1256504", 12}, {"100001", 1}, {"  7", 7}, {"7.0", 7}, {"21", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = withInstructions(21, 0);
        BondEntries e = validEntries();
        e.texts[2] = c.text;
        // texts[2] is the target-run From atom, stored as field 3 of instruction 1.
        ASSERT_EQ(commitBondInstruction(m, 1, BondCommit::add, e), std::nullopt);
        EXPECT_EQ(m.c(1, 3), c.want);
    }
}

TEST(BondInstructions, CommitRefusesAFieldThatIsNoNumberOfItsKindAndAnAtomFieldThatNamesNoAtom)
{
    struct Case {
        std::size_t field;
        const char* text;
        const char* message;  // checked where given
    };
    // Fields 0 to 3 are the atom fields and 4 is the maximum distance. Atom texts are refused when
    // empty, fractional, non-numeric, negative or above 21; 100000 is refused too.
    const Case cases[] = {
        {0, "0", "'0' in the origin-run's From atom is not an atom of this structure; its atoms "
                 "are numbered 1 to 21. The bond instruction was not stored."},
        {3, "", "TARGET-run to atom is empty; type an atom number. The bond instruction was not "
                "stored."},
        {2, "7.9", "TARGET-run From atom: '7.9' is not a whole number; type an atom number. The "
                   "bond instruction was not stored."},
        {0, "3abc", nullptr},
        {1, "100000", nullptr},
        {2, "-3", nullptr},
        {1, "22", nullptr},
        {0, "abc", nullptr},
        {0, "1e30", nullptr},
        // Read up to the comma, each would be 1.
        {1, "1,5", "ORIGIN-run to atom: '1,5' has a decimal comma; please write the number with "
                   "a decimal point. The bond instruction was not stored."},
        {4, "1,5", "Maximum distance: '1,5' has a decimal comma; please write the number with a "
                   "decimal point. The bond instruction was not stored."},
        {7, "1,5", nullptr},
        // Read as far as they go, each would have been stored as 0 or as 0.04.
        {4, "abc", "Maximum distance: 'abc' is not a number; type a distance in \u00C5ngstroms. "
                   "The bond instruction was not stored."},
        {5, "1e39", nullptr},
        {6, "0.04x", nullptr},
        {6, "1e400", nullptr},
        {7, "nan", nullptr},
        {7, "inf", nullptr},
        {7, "0x10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = withInstructions(21, 2);
        BondEntries e = validEntries();
        e.texts[c.field] = c.text;
        // Adding 3 while nc is 2 is an allowed add, so each refusal comes from the field text
        // alone.
        const auto refusal = commitBondInstruction(m, 3, BondCommit::add, e);
        ASSERT_TRUE(refusal.has_value());
        if (c.message) {
            EXPECT_EQ(*refusal, c.message);
        }
        // A refused commit keeps the count at 2 and row 3 at filled(3), so nothing is written even
        // one past the count.
        EXPECT_EQ(m.nc, 2);
        EXPECT_EQ(bondInstruction(m, 3), filled(3));
    }
}

TEST(BondInstructions, CommitStoresTheWholeNumberOfLinesThatDrawsTheSame)
{
    const std::pair<const char*, Single> cases[] = {
        {"-0.5", 1}, {"0", 0}, {"0.5", 1}, {"1.5", 1}, {"2.5", 2}, {"6", 6}, {"6.01", 6},
        {"100", 6}, {"", 0},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        Model m = withInstructions(4, 0);
        BondEntries e = validEntries();
        e.texts[7] = text;
        ASSERT_EQ(commitBondInstruction(m, 1, BondCommit::add, e), std::nullopt);
        EXPECT_EQ(m.c(1, 8), want);
    }
}

TEST(BondInstructions, AFractionOfLinesDrawsTheSameAfterASaveAndLoad)
{
    // Half a line draws a plain line; kept as 0.5 it would be written as a whole number and
    // come back as a tube.
    Model m;
    // Cell edges of 10 with angles of 90 and the identity symmetry give a structure that can be
    // written and read back.
    m.a(1) = m.a(2) = m.a(3) = 10;
    m.a(7) = m.a(8) = m.a(9) = 90;
    ASSERT_EQ(unitcell(m), CellStatus::ok);
    ASSERT_EQ(symmetry(m, "x,y,z"), SymmetryStatus::ok);
    m.natom = 4;
    for (Integer n = 1; n <= 4; ++n) {
        m.chem(n) = "C" + std::to_string(n);
    }
    BondEntries e = validEntries();
    e.texts[7] = "0.5";
    ASSERT_EQ(commitBondInstruction(m, 1, BondCommit::add, e), std::nullopt);
    // 0.5 lines is stored as 1 before the save.
    EXPECT_EQ(m.c(1, 8), 1);
    Model loaded;
    // After a write and a read, the loaded instruction must match the stored one field for field.
    ASSERT_EQ(readStructure(loaded, structureText(m)).status, ReadStatus::ok);
    ASSERT_EQ(loaded.nc, 1);
    EXPECT_EQ(bondInstruction(loaded, 1), bondInstruction(m, 1));
}

TEST(BondInstructions, CommitStoresDistancesAndRadiusAsTypedAndAnEmptyFieldAsZero)
{
    // The separate colour argument, 14, becomes the last field.
    Model m = withInstructions(4, 0);
    ASSERT_EQ(commitBondInstruction(
                  m, 1, BondCommit::add,
                  entries({"1", "4", "1", "4", "0.9", "2.0", "-0.03", "3"}, 14)),
              std::nullopt);
    // A minimum above the maximum and a negative radius are the user's to give.
    EXPECT_EQ(bondInstruction(m, 1), (BondFields{1, 4, 1, 4, 0.9f, 2.0f, -0.03f, 3, 14}));

    // Modify with empty or blank numeric texts stores 0 in each of the four numeric fields, and
    // colour 1 replaces 14.
    ASSERT_EQ(commitBondInstruction(m, 1, BondCommit::modify,
                                    entries({"1", "4", "1", "4", "", " ", "", ""}, 1)),
              std::nullopt);
    EXPECT_EQ(bondInstruction(m, 1), (BondFields{1, 4, 1, 4, 0, 0, 0, 0, 1}));
}

TEST(BondInstructions, CommitCountsTheInstructionAfterTheLastAndRewritesOthersInPlace)
{
    Model m = withInstructions(4, 3);
    // Modify of 2 rewrites row 2 in place and the count stays 3.
    ASSERT_EQ(commitBondInstruction(m, 2, BondCommit::modify, validEntries()), std::nullopt);
    EXPECT_EQ(m.nc, 3);  // modifying 2 of 3
    EXPECT_EQ(bondInstruction(m, 2), (BondFields{1, 2, 3, 4, 1.7f, 0.9f, 0.04f, 5, 1}));
    // Adding 4, one past the count, is what raises nc to 4.
    ASSERT_EQ(commitBondInstruction(m, 4, BondCommit::add, validEntries()), std::nullopt);
    EXPECT_EQ(m.nc, 4);
    // Again, now that it exists: the same row.
    ASSERT_EQ(commitBondInstruction(m, 4, BondCommit::modify, validEntries()), std::nullopt);
    EXPECT_EQ(m.nc, 4);
    // Row 5 stays filled(5), so no commit wrote past the count.
    EXPECT_EQ(bondInstruction(m, 5), filled(5));
}

TEST(BondInstructions, CommitAddsOnlyTheNextAndModifiesOnlyAnExistingInstruction)
{
    struct Case {
        Integer nc, w;
        BondCommit task;
        const char* message;  // checked where given
    };
    // An add is accepted only for nc+1 within the table, and a modify only for 1 to nc. Every
    // other number is refused.
    const Case cases[] = {
        // An Add opened on 3 of 2, after which the unit cell window appended three edges:
        // writing 3 would overwrite the first of them.
        {5, 3, BondCommit::add,
         "Bond instruction 3 can no longer be added: the instructions changed since this editor "
         "opened, and there are now 5 bond instructions. Nothing was stored; press Add in the "
         "Bond List window again."},
        {3, 5, BondCommit::add, nullptr},   // would count a stale row
        {25, 26, BondCommit::add, nullptr},  // beyond the table
        {24, 26, BondCommit::add, nullptr},
        {3, 0, BondCommit::add, nullptr},   // a mode word without digits
        // A Modify of 3 after the instructions were replaced by a file of one.
        {1, 3, BondCommit::modify,
         "Bond instruction 3 no longer exists: the instructions changed since this editor "
         "opened, and there is now 1 bond instruction. Nothing was stored; choose the "
         "instruction in the Bond List window again."},
        {3, 4, BondCommit::modify, nullptr},  // the next one is no instruction yet
        {3, 0, BondCommit::modify, nullptr},
        {3, -1, BondCommit::modify, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nc) + " instructions, number " + std::to_string(c.w));
        Model m = withInstructions(4, c.nc);
        const Model before = m;
        const auto refusal = commitBondInstruction(m, c.w, c.task, validEntries());
        ASSERT_TRUE(refusal.has_value());
        if (c.message) {
            EXPECT_EQ(*refusal, c.message);
        }
        EXPECT_EQ(m.nc, c.nc);
        // Each refusal must leave the count and every row, from 0 to the last, unchanged.
        for (Integer i = 0; i <= maxBondInstructions; ++i) {
            EXPECT_EQ(bondInstruction(m, i), bondInstruction(before, i)) << i;
        }
    }
    Model full = withInstructions(4, 24);
    // The 25th instruction, the last row of the table, can still be added.
    EXPECT_EQ(commitBondInstruction(full, 25, BondCommit::add, validEntries()), std::nullopt);
    EXPECT_EQ(full.nc, 25);
}

TEST(BondInstructions, ModeWordGivesTheInstructionNumber)
{
    const std::pair<const char*, Integer> cases[] = {
        {"1", 1}, {"12", 12}, {"Choose", 0}, {"", 0}, {"3.7", 3}, {"1e30", 1000000000000000000},
    };
    for (const auto& [word, want] : cases) {
        EXPECT_EQ(modeWordInstruction(word), want) << word;
    }
}
