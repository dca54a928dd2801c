#include "params/linepairing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
constexpr std::optional<std::size_t> anew = std::nullopt;

}  // namespace

TEST(PairLines, EachEditedLineStandsForTheShownLineItCameFrom)
{
    const Lines shown = {"C1, 0.1, 0.2, 0.3", "C2, 0.4, 0.5, 0.6", "O1, 0.7, 0.8, 0.9"};
    struct Case {
        const char* what;
        Lines edited;
        std::vector<std::optional<std::size_t>> want;
    };
    const Case cases[] = {
        {"unchanged", shown, {0, 1, 2}},
        {"moved", {shown[2], shown[0], shown[1]}, {2, 0, 1}},
        {"deleted", {shown[0], shown[2]}, {0, 2}},
        {"inserted", {shown[0], "N1, 0, 0, 0", shown[1], shown[2]}, {0, anew, 1, 2}},
        {"changed in place", {shown[0], "C2, 0.45, 0.5, 0.6", shown[2]}, {0, 1, 2}},
        // A rename is the same atom with a new name, also under another atom's name.
        {"renamed", {"C1A, 0.1, 0.2, 0.3", shown[1], shown[2]}, {0, 1, 2}},
        {"renamed to a name the list holds", {shown[0], "C1, 0.4, 0.5, 0.6", shown[2]},
         {0, 1, 2}},
        // Between the same unchanged lines, a changed line takes the shown line of its name,
        // then the one it differs from only in the name, before the one at its place.
        {"a line deleted beside one changed", {"C2, 0.45, 0.5, 0.6", shown[2]}, {1, 2}},
        {"a line deleted beside one renamed", {"C2A, 0.4, 0.5, 0.6", shown[2]}, {1, 2}},
        {"a line inserted before one changed", {"N1, 0, 0, 0", "C1, 9, 9, 9", shown[1], shown[2]},
         {anew, 0, 1, 2}},
        // Changed and moved elsewhere: by the only name left over.
        {"moved and changed", {shown[1], shown[2], "C1, 9, 9, 9"}, {1, 2, 0}},
        {"names in another case", {"c2, 1, 1, 1", "o1, 2, 2, 2"}, {1, 2}},
        {"everything retyped", {"X1 0 0 0", "X2 0 0 0", "X3 0 0 0", "X4 0 0 0"},
         {0, 1, 2, anew}},
        {"nothing left", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pairLines(shown, c.edited, atomLineName), c.want);
    }
}

TEST(PairLines, RepeatedLinesAndNamesPairInTheirOrder)
{
    const Lines shown = {"O, 0.1, 0, 0, 0.01", "O, 0.2, 0, 0, 0.03", "C, 0.3, 0, 0, 0.02"};
    EXPECT_EQ(pairLines(shown, shown, atomLineName),
              (std::vector<std::optional<std::size_t>>{0, 1, 2}));
    EXPECT_EQ(pairLines(shown, {shown[0], "O, 0.2, 0, 0, 0.05", shown[2]}, atomLineName),
              (std::vector<std::optional<std::size_t>>{0, 1, 2}));
    const Lines twice = {"x,y,z", "-x,-y,-z", "x,y,z"};
    EXPECT_EQ(pairLines(twice, {"-x,-y,-z", "x,y,z", "x,y,z"}),
              (std::vector<std::optional<std::size_t>>{1, 0, 2}));
    // Without names, changed lines pair by their places between unchanged ones.
    EXPECT_EQ(pairLines({"x,y,z", "-x,y,z", "x,-y,z"}, {"x,y,z", "-x,y+1/2,z", "x,-y,z"}),
              (std::vector<std::optional<std::size_t>>{0, 1, 2}));
}
