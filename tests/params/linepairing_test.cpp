#include "params/linepairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Pairs = std::vector<std::optional<std::size_t>>;
constexpr std::optional<std::size_t> anew = std::nullopt;

struct Script {
    const char* what;
    Lines shown;
    Lines edited;
    Pairs want;
};

template <std::size_t count>
void expectPairs(const Script (&scripts)[count], LineReading read)
{
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        EXPECT_EQ(pairLines(script.shown, script.edited, read), script.want);
    }
}

}  // namespace

TEST(PairLines, ReadsLinesThatSayTheSameAlikeHoweverTheyAreSpelt)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case atoms[] = {
        {"C1, 0.10000, 0.20000, 0.30000", "c1 0.1 0.2 0.3", true},
        {"C1, 0.50000, 0.25000, 0.00000", "C1\t1/2\t1/4\t-0", true},
        {"C1 0.2641(14) 0.5 0.5", "C1, 0.2641, 0.5, 0.5", true},  // as a CIF row gives it
        {"C1, 0.1, 0.2, 0.3", "C1, 0.1, 0.2, 0.3, 0.05", false},
        {"C1, 0.1, 0.2, 0.3", "C2, 0.1, 0.2, 0.3", false},
        {"C1, 0.1, 0.2, 0.3", "C1, 0.1, 0.3, 0.2", false},
        // A number beyond a double reads as 0, but is no 0.
        {"C1, 1e400, 0, 0", "C1, 0, 0, 0", false},
        {"O1, 0.1, 0.2, 0.3, occupancy 0.5", "o1 0.1 0.2 0.3 Occupancy 0.50", true},
        // A value that special positions share, as the window, a CIF file and the user write it.
        {"Ca1, 0.33333, 0.66667, 0.25000", "Ca1, 1/3, 2/3, 1/4", true},
        {"Ca1, 0.33333, 0.66667, 0.25000", "Ca1 0.3333 0.6667 0.2500", true},
        {"Ca1, 1.33333, -0.33333, 0.75000", "Ca1, 4/3, -1/3, 0.7500", true},
        {"Ca1, 0.33333, 0.66667, 0.25000", "Ca1, 0.333, 0.667, 0.25", false},  // 3 decimals
        {"C1, 0.12345, 0.2, 0.3", "C1, 0.1235, 0.2, 0.3", false},  // no such value: as written
    };
    for (const auto& c : atoms) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(atomLineFields(c.a) == atomLineFields(c.b), c.same);
    }
    const Case operators[] = {
        {"+x,+y,+z", "x, y, z", true},
        {"+x,.500-y,.500+z", "x, 1/2-y, 1/2+z", true},
        {"-y,+x-y,.333+z", "-y, x-y, z+1/3", true},  // the window shows three decimals
        {"-x,-y,-z", "-x,-y,-z+1", false},           // one cell along c is another image
        {"x,y,z", "y,x,z", false},
    };
    for (const auto& c : operators) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(operatorLineFields(c.a) == operatorLineFields(c.b), c.same);
    }
}

TEST(PairLines, EachEditedLineStandsForTheShownLineItKeepsTheMostOf)
{
    const Lines shown = {"C1, 0.1, 0.2, 0.3", "C2, 0.4, 0.5, 0.6", "O1, 0.7, 0.8, 0.9"};
    const Script scripts[] = {
        {"unchanged", shown, shown, {0, 1, 2}},
        {"moved", shown, {shown[2], shown[0], shown[1]}, {2, 0, 1}},
        {"deleted", shown, {shown[0], shown[2]}, {0, 2}},
        {"inserted", shown, {shown[0], "N1, 0, 0, 0", shown[1], shown[2]}, {0, anew, 1, 2}},
        {"spelt otherwise", shown, {"c2 0.40000 0.5 0.6", "o1, 7/10, 0.8, 0.9"}, {1, 2}},
        {"a coordinate changed", shown, {shown[0], "C2, 0.45, 0.5, 0.6", shown[2]}, {0, 1, 2}},
        {"renamed", shown, {"C1A, 0.1, 0.2, 0.3", shown[1], shown[2]}, {0, 1, 2}},
        {"renamed to a name the list holds", shown, {shown[0], "C1, 0.4, 0.5, 0.6", shown[2]},
         {0, 1, 2}},
        // Each place keeps its atom: two renames, not two moves.
        {"names swapped", shown, {"C2, 0.1, 0.2, 0.3", "C1, 0.4, 0.5, 0.6", shown[2]},
         {0, 1, 2}},
        // As Move H to end leaves a renamed line: moved past lines that moved too.
        {"renamed and moved", shown, {shown[1], shown[2], "C1A, 0.1, 0.2, 0.3"}, {1, 2, 0}},
        {"changed and moved", shown, {shown[1], shown[2], "C1, 0.15, 0.2, 0.3"}, {1, 2, 0}},
        {"deleted beside a changed line", shown, {"C2, 0.45, 0.5, 0.6", shown[2]}, {1, 2}},
        {"inserted before a changed line", shown,
         {"N1, 0, 0, 0", "C1, 9, 9, 9", shown[1], shown[2]}, {anew, 0, 1, 2}},
        // Of two lines of one name, the one that keeps more of the shown line takes it.
        {"one name on two lines", {"O, 0.1, 0.2, 0.3", "O, 0.4, 0.5, 0.6"},
         {"O, 0.41, 0.5, 0.6"}, {1}},
        {"a list that keeps nothing", shown,
         {"K1, 0.11, 0.21, 0.31", "K2, 0.41, 0.51, 0.61", "K3, 0.71, 0.81, 0.91"},
         {anew, anew, anew}},
        // A line whose best shown line went to one keeping more takes the line in its place
        // when it keeps a number of it, and is new where the line in its place keeps nothing.
        {"in its place, keeping a number", shown,
         {"C1, 0.1, 0.2, 0.35", "C1, 0.1, 0.9, 0.6", shown[2]}, {0, 1, 2}},
        {"elsewhere", shown, {"C1, 0.1, 0.2, 0.35", shown[2], "C1, 0.1, 0.9, 0.65"},
         {0, 2, anew}},
        // A line stands for one elsewhere, past lines kept in place, only where it keeps its
        // name or two coordinates; in its place one field is enough.
        {"appended, keeping one coordinate of a deleted line", shown,
         {shown[1], shown[2], "K1, 0.1, 0.9, 0.9"}, {1, 2, anew}},
        {"appended, keeping two coordinates of a deleted line", shown,
         {shown[1], shown[2], "K1, 0.1, 0.9, 0.3"}, {1, 2, 0}},
        {"appended, keeping the name of a deleted line", shown,
         {shown[1], shown[2], "c1, 0.9, 0.9, 0.9"}, {1, 2, 0}},
        {"in its place, keeping one coordinate", shown,
         {"K1, 0.1, 0.9, 0.9", shown[1], shown[2]}, {0, 1, 2}},
        {"in its place, keeping an isotropic value", {"C1, 0.1, 0.2, 0.3, 0.05", shown[2]},
         {"K1, 0.9, 0.9, 0.9, 0.05", shown[2]}, {0, 1}},
        // At special positions 0 and 1/2 stand on many lines.
        {"a special position appended",
         {"Na1, 0.5, 0, 0.33", "O1, 0.1, 0.2, 0.3", "O2, 0.3, 0.25, 0.1"},
         {"O1, 0.1, 0.2, 0.3", "O2, 0.3, 0.25, 0.1", "K1, 0.5, 0.5, 0.0"}, {1, 2, anew}},
        // Lines that stand for theirs by a name or two coordinates mark places too, so where
        // no line stays as shown a line typed after them all is not in the place of one
        // deleted before them.
        {"appended after retyped lines, keeping one coordinate of a deleted line", shown,
         {"C2, 0.45, 0.5, 0.6", "O1, 0.7, 0.85, 0.9", "K1, 0.1, 0.9, 0.9"}, {1, 2, anew}},
        {"typed before retyped lines, keeping one coordinate of a deleted line", shown,
         {"K1, 0.1, 0.9, 0.9", "C2, 0.45, 0.5, 0.6", "O1, 0.7, 0.85, 0.9"}, {0, 1, 2}},
        {"a special position appended after retyped lines",
         {"Na1, 0.5, 0, 0.33", "O1, 0.1, 0.2, 0.3", "O2, 0.3, 0.25, 0.1"},
         {"O1, 0.15, 0.2, 0.3", "O2, 0.3, 0.25, 0.15", "K1, 0.5, 0.5, 0.0"}, {1, 2, anew}},
        {"changed and moved past retyped lines", shown,
         {"C2, 0.45, 0.5, 0.6", "O1, 0.7, 0.85, 0.9", "C1, 0.15, 0.2, 0.3"}, {1, 2, 0}},
        {"renamed keeping two coordinates and moved past retyped lines", shown,
         {"C2, 0.45, 0.5, 0.6", "O1, 0.7, 0.85, 0.9", "K1, 0.1, 0.9, 0.3"}, {1, 2, 0}},
        {"every line retyped and sorted backwards", shown,
         {"O1, 0.7, 0.85, 0.9", "C2, 0.45, 0.5, 0.6", "C1, 0.15, 0.2, 0.3"}, {2, 1, 0}},
        {"nothing left", shown, {}, {}},
        {"nothing shown", {}, {"C1, 0, 0, 0"}, {anew}},
    };
    expectPairs(scripts, atomLineFields);
}

TEST(PairLines, CoordinatesThatSpecialPositionsShareDoNotTellALineElsewhere)
{
    // O1's line deleted and a line appended that keeps x and y of it: it stands for O1 only
    // where those are two coordinates that tell an atom, not values that atoms on special
    // positions share, whichever cell and however written.
    struct Case {
        const char* x;
        const char* y;
        bool standsForO1;
    };
    const Case cases[] = {
        {"0", "0", false},
        {"-0", "1", false},
        {"0.25", "-0.75", false},
        {"1/4", "0.75000", false},
        {"-0.25", "1.5", false},
        {"0.33333", "0.66667", false},
        {"0.3333", "2/3", false},   // to four decimals, as files write them
        {"0.1", "0", false},        // one coordinate that tells
        {"0.1", "0.3", true},
        {"0.2501", "0.6666", true},  // near, but not as written to four decimals
        {"0.125", "0.375", true},    // eighths are no such values
    };
    for (const auto& c : cases) {
        const std::string o1 = std::string("O1, ") + c.x + ", " + c.y + ", 0.2";
        SCOPED_TRACE(o1);
        const Lines shown = {o1, "C1, 0.1, 0.3, 0.7", "C2, 0.4, 0.6, 0.8"};
        const Lines edited = {shown[1], shown[2],
                              std::string("N1, ") + c.x + ", " + c.y + ", 0.45"};
        EXPECT_EQ(pairLines(shown, edited, atomLineFields),
                  (Pairs{1, 2, c.standsForO1 ? std::optional<std::size_t>(0) : anew}));
    }
    // In its place a line keeps its atom by its name, by a field that is no such value, or by
    // two coordinates, such values counted; one such value alone tells nothing there either.
    const Lines ca1 = {"Ca1, 0, 0.5, 0.5", "O1, 0.1234, 0.2345, 0.3456"};
    const Lines ca3 = {"Ca1, 0.33333, 0.66667, 0.25000", "O1, 0.12340, 0.23450, 0.34560",
                       "O2, 0.45670, 0.56780, 0.67890"};
    const Script scripts[] = {
        {"renamed and changed in its place", {"O1, 0, 0, 0.2", "C1, 0.1, 0.3, 0.7"},
         {"N1, 0, 0, 0.45", "C1, 0.1, 0.3, 0.7"}, {0, 1}},
        {"renamed on its special position", ca1, {"Sr1, 0, 1/2, 1/2", ca1[1]}, {0, 1}},
        {"keeping two such values", ca1, {"Sr1, 0, 1/2, 0.2222", ca1[1]}, {0, 1}},
        {"keeping one such value", ca1, {"Na5, 0, 0.1111, 0.2222", ca1[1]}, {anew, 1}},
        {"keeping 1/2 alone", ca1, {"O5, 0.3, 0.5, 0.7", ca1[1]}, {anew, 1}},
        {"keeping 0 alone, a cell on", ca1, {"Na5, 1, 0.1111, 0.2222", ca1[1]}, {anew, 1}},
        {"the only line, keeping one such value", {ca1[0]}, {"Na5, 0, 0.1111, 0.2222"}, {anew}},
        {"keeping such a value and a coordinate that tells", {"Ca1, 0, 0.5, 0.2"},
         {"Na5, 0, 0.1111, 0.2"}, {0}},
        {"keeping such a value and a comment", {"Ca1, 0, 0.5, 0.5, site A"},
         {"Na5, 0, 0.1111, 0.2222, site A"}, {0}},
        {"keeping its name alone", ca1, {"Ca1, 0.3, 0.1111, 0.2222", ca1[1]}, {0, 1}},
        // The window shows 1/3 as 0.33333; typed as a fraction or to four decimals it is kept.
        {"renamed on a threefold axis, written as fractions", ca3,
         {"Sr1, 1/3, 2/3, 1/4", ca3[1], ca3[2]}, {0, 1, 2}},
        {"renamed on a threefold axis, to four decimals", ca3,
         {"Sr1, 0.3333, 0.6667, 0.25", ca3[1], ca3[2]}, {0, 1, 2}},
        {"renamed on a threefold axis, z changed", ca3, {"Sr1, 1/3, 2/3, 0.4", ca3[1], ca3[2]},
         {0, 1, 2}},
        {"keeping one such value, written as a fraction", ca3,
         {"Sr1, 1/3, 0.1111, 0.2222", ca3[1], ca3[2]}, {anew, 1, 2}},
    };
    expectPairs(scripts, atomLineFields);
}

TEST(PairLines, AWholePlaceAndElementTellAnAtomFirstAndAKeptNameOutranksSharedValues)
{
    const Lines fluorite = {"Ca1,  0.00000,  0.00000,  0.00000",
                            "F1,  0.25000,  0.25000,  0.25000"};
    const Lines perovskite = {"Sr1,  0.00000,  0.00000,  0.00000",
                              "Ti1,  0.50000,  0.50000,  0.50000",
                              "O1,  0.50000,  0.50000,  0.00000"};
    // Zr and Si on special positions: 0, 1/4 and 3/4 shared values, 1/8 and 3/8 not.
    const Lines zircon = {"Zr,  0.00000,  0.75000,  0.12500", "Si,  0.00000,  0.25000,  0.37500",
                          "O,  0.00000,  0.06600,  0.19510"};
    const Lines oxygens = {"O1,  0.00000,  0.00000,  0.00000", "O3,  0.50000,  0.00000,  0.00000",
                           "O5,  0.00000,  0.50000,  0.00000", "O7,  0.00000,  0.00000,  0.50000"};
    const Script scripts[] = {
        // The origin moved with every name kept: each line keeps its atom's name, and only
        // shared values of another's place, of another element.
        {"fluorite, origin moved by 1/4", fluorite, {"Ca1, 0.25, 0.25, 0.25", "F1, 0.5, 0.5, 0.5"},
         {0, 1}},
        {"perovskite, origin moved by 1/2", perovskite,
         {"Sr1, 0.5, 0.5, 0.5", "Ti1, 0, 0, 0", "O1, 0, 0, 0.5"}, {0, 1, 2}},
        {"perovskite, origin moved, written a cell on", perovskite,
         {"Sr1, 1/2, 1/2, 1/2", "Ti1, 1, 1, 1", "O1, 1, 1, 1/2"}, {0, 1, 2}},
        // Of one element the text is that of the names swapped, and each place keeps its atom.
        {"origin moved, one element", {"Na1, 0, 0, 0", "Na2, 0.5, 0.5, 0.5"},
         {"Na1, 1/2, 1/2, 1/2", "Na2, 0, 0, 0"}, {1, 0}},
        {"names swapped", {"C1, 0.1, 0.2, 0.3", "C2, 0.4, 0.5, 0.6"},
         {"C2, 0.1, 0.2, 0.3", "C1, 0.4, 0.5, 0.6"}, {0, 1}},
        {"names swapped on special positions", {"Na1, 0, 0, 0", "Na2, 0.5, 0, 0"},
         {"Na2, 0, 0, 0", "Na1, 0.5, 0, 0"}, {0, 1}},
        {"names swapped between places of one shared x and y",
         {"Si1, 0, 1/4, 0.5387", "Si2, 0, 1/4, 0.706"},
         {"Si1, 0, 0.25, 0.706", "Si2, 0, 0.25, 0.5387"}, {1, 0}},
        // Sorted by element and renamed: a line keeps no name of its atom, and only shared values
        // of the atom it now faces, but the whole place and element of its own.
        {"sorted and renamed", zircon,
         {"O1, 0, 0.066, 0.1951", "Si1, 0, 0.25, 0.375", "Zr1, 0, 0.75, 0.125"}, {2, 1, 0}},
        {"sorted and renamed, as fractions and blanks", zircon,
         {"O1 0 0.066 0.1951", "Si1 0 1/4 3/8", "ZR 0 3/4 1/8"}, {2, 1, 0}},
        {"sorted alone", zircon, {zircon[2], zircon[1], zircon[0]}, {2, 1, 0}},
        {"two atoms sorted and renamed", {"Re,  0.00000,  0.00000,  0.00000",
                                          "O,  0.50000,  0.00000,  0.00000"},
         {"O1, 1/2, 0, 0", "Re1, 0, 0, 0"}, {1, 0}},
        {"perovskite sorted and renamed", perovskite,
         {"O1, 1/2, 1/2, 0", "Sr1, 0, 0, 0", "Ti1, 1/2, 1/2, 1/2"}, {2, 0, 1}},
        {"sorted and renamed on one line of the cell",
         {"Na,  0.00000,  0.75000,  0.75000", "F,  0.33333,  0.75000,  0.75000"},
         {"F1, 1/3, 3/4, 3/4", "Na1, 0, 3/4, 3/4"}, {1, 0}},
        {"two lines swapped and renamed",
         {"Ge,  0.45130,  0.00000,  0.00000", "O,  0.39690,  0.30210,  0.09090"},
         {"O1, 0.3969, 0.3021, 0.0909", "Ge1, 0.4513, 0, 0"}, {1, 0}},
        // Renumbered after a deletion or insertion: each line faces another atom of its element
        // whose shared values it keeps, but keeps its own atom's whole place.
        {"one atom deleted, the other renumbered",
         {"Re1, 0, 0, 0", "O1, 0.5, 0, 0"}, {"O2, 0.5, 0, 0"}, {1}},
        {"renumbered", {oxygens[0], oxygens[1], oxygens[2]},
         {"O1, 0, 0, 0", "O2, 0.5, 0, 0", "O3, 0, 0.5, 0"}, {0, 1, 2}},
        {"one deleted and the rest renumbered", oxygens,
         {"O1, 0, 0, 0", "O2, 0, 0.5, 0", "O3, 0, 0, 0.5"}, {0, 2, 3}},
        {"one inserted and the rest renumbered", {oxygens[0], oxygens[1], oxygens[2]},
         {"O1, 0, 0, 0", "O2, 0, 0, 0.5", "O3, 0.5, 0, 0", "O4, 0, 0.5, 0"}, {0, anew, 1, 2}},
        // An element corrected in place, beside an atom of the element it now names.
        {"an element corrected in place", {"O1, 0, 0, 0", "N1, 0.5, 0, 0"},
         {"N2, 0, 0, 0", "N3, 0.5, 0, 0"}, {0, 1}},
        // Another element where an atom stood takes nothing of it.
        {"another element in a moved atom's place", zircon,
         {"O1, 0, 0.066, 0.1951", "Si1, 0, 0.25, 0.375", "Hf1, 0, 0.75, 0.125"}, {2, 1, anew}},
        {"a new atom where a moved one stood", {"Na1,  0.00000,  0.00000,  0.00000"},
         {"Na2, 1/2, 0, 0", "Cl2, 0, 0, 0"}, {0, anew}},
        // Shared values carry no atom to a line of another element beside it, not even its
        // whole place where the line is typed over a changed atom of its own element.
        {"the origin moved and the names changed", fluorite,
         {"Ca2, 1/4, 1/4, 1/4", "F2, 1/2, 1/2, 1/2"}, {anew, anew}},
        // Of atoms sharing a site, the element tells a mixed site's atoms apart, and the name
        // those of one element.
        {"a mixed site", {zircon[0], "Hf,  0.00000,  0.75000,  0.12500", zircon[2]},
         {"O1, 0, 0.066, 0.1951", "Zr1, 0, 0.75, 0.125", "Hf1, 0, 0.75, 0.125"}, {2, 0, 1}},
        {"a split site", {"O1A, 0.1, 0.2, 0.3", "O1B, 0.1, 0.2, 0.3", "C1, 0.4, 0.5, 0.6"},
         {"C1, 0.4, 0.5, 0.6", "O1B, 0.1, 0.2, 0.3", "O1A, 0.1, 0.2, 0.3"}, {2, 1, 0}},
        {"a split site renamed", {"O1A, 0.1, 0.2, 0.3", "O1B, 0.1, 0.2, 0.3"},
         {"O2A, 0.1, 0.2, 0.3", "O2B, 0.1, 0.2, 0.3"}, {0, 1}},
    };
    expectPairs(scripts, atomLineFields);
}

TEST(PairLines, OfTwoLinesWantingOneShownLineTheOtherTakesTheFreeLineOfItsName)
{
    // Two equal rows, both keeping more of the second line (a comment that reads as the end of
    // a CIF row) than of the first: the one nearer the second line takes it, and the other still
    // keeps the first line's name and place, and is no new atom.
    const Lines shown = {"C1, 0.10000, 0.20000, 0.30000", "C1, 0.10000, 0.20000, 0.30000, b 0 1"};
    const std::string row = "C1 0.10000 0.20000 0.30000 0.0200(2) Uani 1";
    const Script scripts[] = {
        {"two equal rows", shown, {row, row}, {0, 1}},
        {"two equal rows beside a line kept", {shown[0], shown[1], "O1, 0.5, 0.6, 0.7"},
         {row, row, "O1, 0.5, 0.6, 0.7"}, {0, 1, 2}},
    };
    expectPairs(scripts, atomLineFields);
}

TEST(PairLines, EqualLinesStayInTheirPlacesBesideAChangedOne)
{
    const Lines three = {"O, 0.7, 0.1, 0.4", "O, 0.7, 0.1, 0.4", "O, 0.7, 0.1, 0.4"};
    const std::string moved = "O, 0.71, 0.1, 0.4";
    const std::string h1 = "H1, 0.05000, 0.00000, 0.00000, 0.00000, 0.00000, 0.00000, 6";
    const Script scripts[] = {
        {"the first changed", three, {moved, three[0], three[0]}, {0, 1, 2}},
        {"the second changed", three, {three[0], moved, three[0]}, {0, 1, 2}},
        {"the third changed", three, {three[0], three[0], moved}, {0, 1, 2}},
        // The unchanged line between them is as like the first shown line as its own.
        {"the first and third changed", three, {moved, three[0], "O, 0.7, 0.1, 0.41"},
         {0, 1, 2}},
        {"a thermal line among equal ones", {h1, h1, h1},
         {"H1, 0.07, 0, 0, 0, 0, 0, 6", h1, h1}, {0, 1, 2}},
        {"thermal lines around an equal one", {h1, h1, "H1, 0.07, 0, 0, 0, 0, 0, 6"},
         {"H1, 0.08, 0, 0, 0, 0, 0, 6", h1, "H1, 0.09, 0, 0, 0, 0, 0, 6"}, {0, 1, 2}},
        {"a line deleted before equal ones, the first of them changed",
         {"C1, 0.1, 0.2, 0.3", h1, h1, h1, "C2, 0.4, 0.5, 0.6"},
         {"H1, 0.07, 0, 0, 0, 0, 0, 6", h1, h1, "C2, 0.45, 0.5, 0.6"}, {1, 2, 3, 4}},
        {"equal lines moved", {"A, 1", "B, 2", "A, 1"}, {"B, 2", "A, 1", "A, 1"}, {1, 0, 2}},
    };
    expectPairs(scripts, atomLineFields);
}

TEST(PairLines, EquivalentPositionsStandForThePositionTheyKeepTheMostOf)
{
    // As the window shows P 1 21/c 1.
    const Lines shown = {"+x,+y,+z", "+x,.500-y,.500+z", "-x,.500+y,.500-z", "-x,-y,-z"};
    const Script scripts[] = {
        {"typed again as a CIF spells them", shown,
         {"x, y, z", "x, 1/2-y, 1/2+z", "-x, 1/2+y, 1/2-z", "-x, -y, -z"}, {0, 1, 2, 3}},
        {"two swapped", shown, {shown[0], shown[2], shown[1], shown[3]}, {0, 2, 1, 3}},
        // "-x,-y,-z+1" keeps the first part of position 3 and nothing of position 2.
        {"position 2 deleted and 3 changed", shown, {shown[0], "-x,-y,-z+1", shown[3]},
         {0, 2, 3}},
        // The inserted line keeps nothing of position 2; the changed line two of its parts.
        {"inserted before position 2, which changed", shown,
         {shown[0], "x+1/2,y+1/2,z", "x,1/2-y,z", shown[2], shown[3]}, {0, anew, 1, 2, 3}},
        // Past the lines kept in place, a position stands for another only where it keeps two
        // of its parts.
        {"position 2 deleted, one keeping its x appended", shown,
         {shown[0], shown[2], shown[3], "x, y, -z"}, {0, 2, 3, anew}},
        {"position 2 deleted, one keeping two of its parts appended", shown,
         {shown[0], shown[2], shown[3], "x, 1/2-y, -z"}, {0, 2, 3, 1}},
        // Positions that stand for theirs by two parts mark places too.
        {"position 2 deleted, 3 and 4 changed, one keeping its x appended", shown,
         {shown[0], "-x, 1/2+y, -z", "-x, -y, 1/2-z", "x, y, -z"}, {0, 2, 3, anew}},
        {"position 2 deleted, every other changed, one keeping its x appended", shown,
         {"x, y, 1+z", "-x, 1/2+y, -z", "-x, -y, 1/2-z", "x, y, -z"}, {0, 2, 3, anew}},
        {"position 2 deleted, 3 and 4 changed, one keeping two of its parts appended", shown,
         {shown[0], "-x, 1/2+y, -z", "-x, -y, 1/2-z", "x, 1/2-y, -z"}, {0, 2, 3, 1}},
    };
    expectPairs(scripts, operatorLineFields);
}

TEST(PairLines, AThermalLineStandsForAnotherOnlyWhereItKeepsItsName)
{
    // Zeros and type codes stand on most lines, and a line may take another atom's values.
    const Lines shown = {"O, 0.011, 0.011, 0.011, 0, 0, 0, 8", "O, 0.021, 0.021, 0.021, 0, 0, 0, 8",
                         "C, 0.031, 0.031, 0.031, 0, 0, 0, 8"};
    const std::string cValues = "0.031, 0.031, 0.031, 0, 0, 0, 8";
    const Script scripts[] = {
        {"C's line deleted, its values given to the second O", shown,
         {shown[0], "O, " + cValues}, {0, 1}},
        {"C's line deleted, its values under another name before the lines kept", shown,
         {"N, " + cValues, shown[0], shown[1]}, {anew, 0, 1}},
        {"C's values given to an O that moved", shown, {shown[2], shown[0], "O, " + cValues},
         {2, 0, 1}},
        {"C's line renamed in its place", shown, {shown[0], shown[1], "N, " + cValues},
         {0, 1, anew}},
    };
    expectPairs(scripts, thermalLineFields);
}

namespace {

// Atom lines of distinct coordinates, some repeated whole, with names from a few, and scripts
// of moves, deletions, insertions, respellings and changes of one or two fields, each line
// changed at most once: each edited line keeps enough of the line it came from to stand for it
// anywhere (its name, or two coordinates), more of it than of any other line, and at most a name
// of any other. In place, the scripts only respell and change lines where they stand.
class EditScript {
public:
    explicit EditScript(unsigned seed, bool inPlace = false)
        : random_(seed), inPlace_(inPlace)
    {
        const int count = pick(1, 12);
        for (int k = 0; k < count; ++k) {
            if (k > 0 && pick(0, 5) == 0) {
                shown.push_back(shown[static_cast<std::size_t>(pick(0, k - 1))]);
            } else {
                shown.push_back(line({pickName(), freshNumber(), freshNumber(), freshNumber()}));
            }
            lines_.push_back({fieldsOf(shown.back()), k, false});
        }
        for (int step = pick(0, 8); step > 0; --step) {
            edit();
        }
        for (const auto& l : lines_) {
            edited.push_back(line(l.fields));
            origin.push_back(l.origin);
        }
    }

    Lines shown;
    Lines edited;
    std::vector<std::optional<int>> origin;  // the shown line each edited line came from

private:
    struct Edited {
        std::vector<std::string> fields;
        std::optional<int> origin;
        bool changed = false;
    };

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string pickName()
    {
        static const char* const names[] = {"C1", "C2", "O1", "H1", "O"};
        return names[pick(0, 4)];
    }

    // A coordinate of no special position: 0.25 or 0.33333, which many atoms share, would not
    // tell the line it came from.
    std::string freshNumber()
    {
        const auto special = [](int n) {
            return std::ranges::any_of(std::initializer_list<int>{0, 25000, 33333, 50000, 66667,
                                                                  75000, 100000},
                                       [n](int s) { return std::abs(n - s) < 100; });
        };
        int n = 0;
        do {
            n = pick(1, 99999);
        } while (special(n) || !numbers_.insert(n).second);
        std::string digits = std::to_string(n);
        return "0." + std::string(5 - digits.size(), '0') + digits;
    }

    static std::vector<std::string> fieldsOf(const std::string& text)
    {
        std::vector<std::string> fields;
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t comma = std::min(text.find(", ", at), text.size());
            fields.push_back(text.substr(at, comma - at));
            at = comma + 2;
        }
        return fields;
    }

    static std::string line(const std::vector<std::string>& fields)
    {
        std::string text;
        for (const auto& field : fields) {
            text += (text.empty() ? "" : ", ") + field;
        }
        return text;
    }

    void edit()
    {
        const int kind = pick(inPlace_ ? 3 : 0, 4);
        const auto size = [&] { return static_cast<int>(lines_.size()); };
        const auto at = [&](int last) { return static_cast<std::size_t>(pick(0, last)); };
        if (kind == 0 || lines_.empty()) {  // insert a line of its own
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at(size())),
                          {{"K" + std::to_string(++inserted_), freshNumber(), freshNumber(),
                            freshNumber()},
                           std::nullopt,
                           true});
        } else if (kind == 1) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at(size() - 1)));
        } else if (kind == 2) {
            const std::size_t from = at(size() - 1);
            const Edited moving = lines_[from];
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from));
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at(size())), moving);
        } else if (kind == 3) {  // the same numbers spelt otherwise
            for (auto& field : lines_[at(size() - 1)].fields) {
                field = field.rfind("0.", 0) == 0 ? field.substr(1) + "0" : field;
            }
        } else if (Edited& changing = lines_[at(size() - 1)]; !changing.changed) {
            changing.changed = true;
            const auto field = static_cast<std::size_t>(pick(0, 3));
            // One field or two (second == field): what is left is at least the name and a
            // coordinate, or two coordinates.
            const auto second = (field + static_cast<std::size_t>(pick(1, 4))) % 4;
            for (const std::size_t k : {field, second}) {
                changing.fields[k] = k == 0 ? changing.fields[0] + "X" : freshNumber();
            }
        }
    }

    std::mt19937 random_;
    bool inPlace_;
    std::set<int> numbers_;
    std::vector<Edited> lines_;
    int inserted_ = 0;
};

}  // namespace

TEST(PairLines, EveryLineThatKeepsMostOfOneShownLinePairsWithIt)
{
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const EditScript script(seed);
        const Pairs pairs = pairLines(script.shown, script.edited, atomLineFields);
        ASSERT_EQ(pairs.size(), script.edited.size());
        std::set<std::size_t> taken;
        for (std::size_t e = 0; e < pairs.size(); ++e) {
            SCOPED_TRACE(script.edited[e]);
            if (!script.origin[e]) {
                EXPECT_EQ(pairs[e], anew);  // a line of its own keeps nothing
                continue;
            }
            ASSERT_TRUE(pairs[e].has_value());
            ASSERT_LT(*pairs[e], script.shown.size());
            EXPECT_TRUE(taken.insert(*pairs[e]).second) << "a shown line paired twice";
            // Where the line came from one of several equal lines, any of them will do.
            EXPECT_EQ(script.shown[*pairs[e]],
                      script.shown[static_cast<std::size_t>(*script.origin[e])]);
        }
    }
}

TEST(PairLines, LinesEditedWhereTheyStandPairWithTheirOwnLinesAmongEqualOnes)
{
    // Where no line moved, came or went, each line stands for its own shown line, also where
    // equal lines surround the changed ones.
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const EditScript script(seed, true);
        std::vector<std::optional<std::size_t>> own;
        for (const auto& origin : script.origin) {
            own.emplace_back(static_cast<std::size_t>(*origin));
        }
        EXPECT_EQ(pairLines(script.shown, script.edited, atomLineFields), own);
    }
}

TEST(PairLines, ALineThatKeepsOneValueOfAShownLineStandsForItOnlyInItsPlace)
{
    // Distinct lines kept, respelt, changed where they stand (keeping their name or two
    // coordinates) or deleted, in one script of three every line that stays changed; and lines
    // typed in among them that keep nothing or a single coordinate of a deleted line. Every
    // line that stays marks a place, whether it says what it said or not: a line that keeps one
    // value of a deleted line stands for it only where as many of them stand before it as
    // before the deleted line, and nowhere where that value is one special positions share.
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        int numbers = 0;
        const auto fresh = [&] { return "0." + std::to_string(10000 + ++numbers); };
        const auto line = [](const std::vector<std::string>& fields) {
            return fields[0] + ", " + fields[1] + ", " + fields[2] + ", " + fields[3];
        };
        static const char* const names[] = {"C1", "C2", "O1", "H1", "O"};
        struct Edited {
            std::string text;
            std::optional<std::size_t> origin;  // the shown line it came from
            bool stays = false;                 // a shown line's own, where it stood
        };
        enum What { kept, respelt, changed, deleted };
        // Values that atoms on special positions share, so that one tells nothing of its line.
        static const char* const shared[] = {"0", "0.5", "1/2", "0.25", "1/3", "0.66667", "1"};
        const auto isShared = [](const std::string& value) {
            return std::ranges::find(shared, value) != std::end(shared);
        };
        const bool everyLineChanged = pick(0, 2) == 0;
        Lines shown;
        std::vector<Edited> edited;
        std::vector<std::pair<std::size_t, std::vector<std::string>>> gone;  // and its fields
        for (int k = pick(1, 10); k > 0; --k) {
            std::vector<std::string> fields = {names[pick(0, 4)], fresh(), fresh(), fresh()};
            const int what = pick(everyLineChanged ? changed : kept, deleted);
            if (what == deleted && pick(0, 1) == 0) {  // on a special position
                fields[static_cast<std::size_t>(pick(1, 3))] = shared[pick(0, 6)];
            }
            shown.push_back(line(fields));
            const std::size_t at = shown.size() - 1;
            switch (what) {
            case kept:
                edited.push_back({shown.back(), at, true});
                break;
            case respelt:  // "0.10004" as ".100040"
                for (std::size_t f = 1; f < 4; ++f) {
                    fields[f] = fields[f].substr(1) + "0";
                }
                edited.push_back({line(fields), at, true});
                break;
            case changed: {
                const auto first = static_cast<std::size_t>(pick(0, 3));
                const auto second = (first + static_cast<std::size_t>(pick(1, 3))) % 4;
                for (const std::size_t f : {first, second}) {
                    fields[f] = f == 0 ? fields[0] + "X" : fresh();
                }
                edited.push_back({line(fields), at, true});
                break;
            }
            default:
                gone.emplace_back(at, fields);
            }
        }
        for (int k = pick(0, 3); k > 0; --k) {
            std::vector<std::string> fields = {"K" + std::to_string(k), fresh(), fresh(), fresh()};
            std::optional<std::size_t> origin;
            if (!gone.empty() && pick(0, 2) > 0) {
                const auto which = gone.begin() + pick(0, static_cast<int>(gone.size()) - 1);
                const auto axis = static_cast<std::size_t>(pick(1, 3));
                fields[axis] = which->second[axis];
                origin = which->first;
                gone.erase(which);
                if (isShared(fields[axis])) {
                    origin.reset();  // it keeps nothing that tells its line
                }
            }
            edited.insert(edited.begin() + pick(0, static_cast<int>(edited.size())),
                          {line(fields), origin});
        }

        Lines lines;
        Pairs want;
        std::size_t staysBefore = 0;
        for (const Edited& e : edited) {
            lines.push_back(e.text);
            std::size_t staysBeforeOrigin = 0;
            for (const Edited& other : edited) {
                staysBeforeOrigin += other.stays && other.origin < e.origin ? 1 : 0;
            }
            want.push_back(!e.stays && staysBefore != staysBeforeOrigin ? anew : e.origin);
            staysBefore += e.stays ? 1 : 0;
        }
        SCOPED_TRACE(::testing::PrintToString(shown) + " -> " + ::testing::PrintToString(lines));
        EXPECT_EQ(pairLines(shown, lines, atomLineFields), want);
    }
}
