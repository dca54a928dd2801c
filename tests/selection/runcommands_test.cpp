#include "selection/runcommands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(RunFields, TakeOneWholeNumberEachAndAnEmptyFieldAsZero)
{
    struct Case { const char* text; std::optional<Integer> want; };
    const Case cases[] = {
        {"", 0}, {"  155501", 155501}, {"-2", -2},
        // Read as far as they go, these would be 2, -2, 0, 12 and 10^15.
        {"2.9", {}}, {"-2.9", {}}, {"abc", {}}, {"12abc", {}}, {"1e30", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RunFields read = readRunFields({{"From atom", "3"}, {"to atom", c.text}}, "Done.");
        EXPECT_EQ(read.refusal.has_value(), !c.want);
        if (c.want) {
            EXPECT_EQ(read.values, (std::vector<Integer>{3, *c.want}));
        }
    }
    EXPECT_EQ(readRunFields({{"From atom", "2.9"}, {"to atom", "abc"}}, "Done.").refusal,
              "From atom: '2.9' is not a whole number; type an atom number or an atom designator "
              "code. Done.");
    EXPECT_EQ(runFieldText(1256504), "1256504");
    EXPECT_EQ(runFieldText(0), "");
}

TEST(RunFields, OriginRunRules)
{
    struct Case { Integer natom, first, last, want1, want2; };
    const Case cases[] = {
        {12, 0, 0, 1, 1},                     // both empty
        {12, 5, 0, 1, 5},                     // the empty last is exchanged to the front
        {12, 0, 5, 1, 5},
        {12, 1256504, 365503, 365503, 1256504},  // exchanged by atom number, 12 against 3
        {12, 155501, 154501, 155501, 154501},    // one atom number: left as it is
        {12, 255501, 2, 255501, 2},
        {3, 1256504, 1256504, 3, 3},          // beyond natom: the plain number natom
        {10, 1, 1256504, 1, 10},
        {0, 5, 7, 1, 1},                      // no atoms
        {12, -2, 4, -2, 4},                   // left for the walk and the search to refuse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.last));
        Model m;
        m.natom = c.natom;
        setOriginRun(m, c.first, c.last);
        EXPECT_EQ(m.ar(1), c.want1);
        EXPECT_EQ(m.ar(2), c.want2);
    }
}

TEST(RunFields, TargetRunRules)
{
    struct Case { Integer natom, first, last, want3, want4; };
    const Case cases[] = {
        {12, 0, 0, 1, 1},
        {12, 5, 0, 1, 5},
        {12, 1256504, 3, 3, 12},  // a full code counts as its atom number
        {12, 7, 40, 7, 12},
        {12, 20, 30, 12, 12},
        {0, 0, 0, 0, 0},          // no atoms: no rule brings the run to 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.last));
        Model m;
        m.natom = c.natom;
        setTargetRun(m, c.first, c.last);
        EXPECT_EQ(m.ar(3), c.want3);
        EXPECT_EQ(m.ar(4), c.want4);
    }
}
