#include "styles/bondinstructions.h"

#include "files/listings.h"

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
    return entries({"1", "2", "3", "4", "1.7", "0.9", "0.04", "5"}, 1);
}

}  // namespace

TEST(BondInstructions, AddPreparesTheRowAfterTheLastWithoutCountingIt)
{
    Model m = withInstructions(12, 3);
    EXPECT_EQ(prepareBondInstruction(m), 4);
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(bondInstruction(m, 4), (BondFields{1, 12, 1, 12, 2.0f, 0.9f, 0.04f, 5, 1}));
    EXPECT_EQ(bondInstruction(m, 3), filled(3));
    EXPECT_EQ(bondInstruction(m, 5), filled(5));
}

TEST(BondInstructions, AddRefusesWhenTheTableIsFull)
{
    Model m = withInstructions(12, maxBondInstructions);
    const Model before = m;
    EXPECT_EQ(prepareBondInstruction(m), std::nullopt);
    for (Integer i = 0; i <= maxBondInstructions; ++i) {
        EXPECT_EQ(bondInstruction(m, i), bondInstruction(before, i)) << i;
    }
    EXPECT_EQ(m.nc, maxBondInstructions);
}

TEST(BondInstructions, ListRowsNameTheirInstruction)
{
    const std::pair<Integer, Integer> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1},
                                                 {3, 2},  {4, 2}, {5, 3}, {6, 3}};
    for (const auto& [row, k] : cases) {
        EXPECT_EQ(instructionOfRow(row), k) << row;
    }
}

TEST(BondInstructions, DeleteMovesTheLaterOnesUpAndLeavesTheOldLastRowOutsideTheCount)
{
    Model m = withInstructions(12, 3);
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
    m.c(2, 5) = 1.5f;
    EXPECT_FALSE(listIsCurrent(m, shown));
    m.c(2, 5) = 2;
    m.nc = 2;
    EXPECT_FALSE(listIsCurrent(m, shown));
}

TEST(BondInstructions, EditorShowsAtomsRightJustifiedAndTheRestAsPlainDecimals)
{
    Model m;
    setBondInstruction(m, 2, {1, 12, 123, 12345678, 2.0f, 0.9f, 0.04f, 5, 1});
    const std::array<std::string, 8> want = {"      1", "      12", "     123", "12345678",
                                             "2",       "0.9",      "0.04",     "5"};
    EXPECT_EQ(bondFieldTexts(m, 2), want);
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
        {"1256504", 12}, {"100001", 1}, {"  7", 7}, {"7.9", 7}, {"21", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = withInstructions(21, 0);
        BondEntries e = validEntries();
        e.texts[2] = c.text;
        ASSERT_EQ(commitBondInstruction(m, 1, e), std::nullopt);
        EXPECT_EQ(m.c(1, 3), c.want);
    }
}

TEST(BondInstructions, CommitRefusesAnAtomFieldThatNamesNoAtom)
{
    struct Case {
        std::size_t field;
        const char* text;
        const char* message;  // checked where given
    };
    const Case cases[] = {
        {0, "0", "'0' in the origin-run's From atom is not an atom of this structure; its atoms "
                 "are numbered 1 to 21. The bond instruction was not stored."},
        {3, "", "'' in the target-run's To atom is not an atom of this structure; its atoms are "
                "numbered 1 to 21. The bond instruction was not stored."},
        {1, "100000", nullptr},
        {2, "-3", nullptr},
        {1, "22", nullptr},
        {0, "abc", nullptr},
        {0, "1e30", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = withInstructions(21, 2);
        BondEntries e = validEntries();
        e.texts[c.field] = c.text;
        const auto refusal = commitBondInstruction(m, 3, e);
        ASSERT_TRUE(refusal.has_value());
        if (c.message) {
            EXPECT_EQ(*refusal, c.message);
        }
        EXPECT_EQ(m.nc, 2);
        EXPECT_EQ(bondInstruction(m, 3), filled(3));
    }
}

TEST(BondInstructions, CommitKeepsTheNumberOfLinesWithinZeroToSix)
{
    const std::pair<const char*, Single> cases[] = {
        {"-0.5", 1}, {"0", 0}, {"2.5", 2.5f}, {"6", 6}, {"6.01", 6}, {"100", 6}, {"", 0},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        Model m = withInstructions(4, 0);
        BondEntries e = validEntries();
        e.texts[7] = text;
        ASSERT_EQ(commitBondInstruction(m, 1, e), std::nullopt);
        EXPECT_EQ(m.c(1, 8), want);
    }
}

TEST(BondInstructions, CommitStoresDistancesAndRadiusAsTypedAndNeverANonFiniteNumber)
{
    Model m = withInstructions(4, 0);
    ASSERT_EQ(commitBondInstruction(
                  m, 1, entries({"1", "4", "1", "4", "0.9", "2.0", "-0.03", "3"}, 14)),
              std::nullopt);
    // A minimum above the maximum and a negative radius are the user's to give.
    EXPECT_EQ(bondInstruction(m, 1), (BondFields{1, 4, 1, 4, 0.9f, 2.0f, -0.03f, 3, 14}));

    ASSERT_EQ(commitBondInstruction(
                  m, 1, entries({"1", "4", "1", "4", "nan", "inf", "1e39", "1e999"}, 1)),
              std::nullopt);
    for (Integer k = 5; k <= 8; ++k) {
        EXPECT_TRUE(std::isfinite(m.c(1, k))) << k;
    }
}

TEST(BondInstructions, CommitCountsTheInstructionAfterTheLastAndRewritesOthersInPlace)
{
    Model m = withInstructions(4, 3);
    ASSERT_EQ(commitBondInstruction(m, 2, validEntries()), std::nullopt);
    EXPECT_EQ(m.nc, 3);  // modifying 2 of 3
    EXPECT_EQ(bondInstruction(m, 2), (BondFields{1, 2, 3, 4, 1.7f, 0.9f, 0.04f, 5, 1}));
    ASSERT_EQ(commitBondInstruction(m, 4, validEntries()), std::nullopt);
    EXPECT_EQ(m.nc, 4);
    ASSERT_EQ(commitBondInstruction(m, 4, validEntries()), std::nullopt);  // again: same row
    EXPECT_EQ(m.nc, 4);
    EXPECT_EQ(bondInstruction(m, 5), filled(5));
}

TEST(BondInstructions, CommitRefusesAnInstructionNumberOutsideTheListAndItsNext)
{
    struct Case {
        Integer nc, w;
    };
    // 0: a mode word without digits; nc + 2 would count a stale row; 26 is beyond the table.
    const Case cases[] = {{3, 0}, {3, -1}, {3, 5}, {25, 26}, {24, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nc) + " instructions, number " + std::to_string(c.w));
        Model m = withInstructions(4, c.nc);
        const Model before = m;
        EXPECT_TRUE(commitBondInstruction(m, c.w, validEntries()).has_value());
        EXPECT_EQ(m.nc, c.nc);
        for (Integer i = 0; i <= maxBondInstructions; ++i) {
            EXPECT_EQ(bondInstruction(m, i), bondInstruction(before, i)) << i;
        }
    }
    Model full = withInstructions(4, 24);
    EXPECT_EQ(commitBondInstruction(full, 25, validEntries()), std::nullopt);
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
