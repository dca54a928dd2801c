#include "selection/distancelisting.h"

#include "files/structurefile.h"
#include "params/cifimport.h"
#include "selection/search.h"
#include "structures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A 10 Å cube: C1 at the corner, O1 1.5 Å along a, N1 2 Å along b.
Model corner()
{
    return cubic({{"C1", {0, 0, 0}}, {"O1", {0.15f, 0, 0}}, {"N1", {0, 0.2f, 0}}});
}

std::vector<std::string> listed(Model& m, const char* mode, Integer first, Integer last,
                                Single limit)
{
    m.quest = mode;
    m.ar(1) = first;
    m.ar(2) = last;
    m.ar(3) = 1;
    m.ar(4) = m.natom;
    m.ar5 = limit;
    RowList out;
    EXPECT_EQ(search(m, out), SearchStatus::done);
    return out.rows;
}

Neighbour row(Single distance, Integer code)
{
    return {distance, code, {}};
}

}  // namespace

TEST(DistanceListing, WritesTheDistanceAndAngleBlocksRowForRow)
{
    Model m = corner();
    const std::vector<std::string> want = {
        "                CODE       x        y        z",
        "Distance from (  155501)  0.0000,  0.0000,  0.0000 to 1 thru  3",
        "    C1     O1 (  255501)  0.1500,  0.0000,  0.0000 is  1.5000 \u00C5 (100 pm)",
        "    C1     N1 (  355501)  0.0000,  0.2000,  0.0000 is  2.0000 \u00C5 (100 pm)",
        "",
        "Angle around      C1 (  155501)",
        "    A      B      C    CODE A    CODE B    CODE C",
        "    O1     C1     N1 (  255501) (  155501) (  355501) is  90.00\u00B0",
        "",
    };
    EXPECT_EQ(listed(m, "Angles", 1, 1, 2.5f), want);
}

TEST(DistanceListing, WritesAnglesOnlyInAnglesModeAndForTwoNeighboursOrMore)
{
    struct Case { const char* mode; Single limit; std::size_t rows; };
    const Case cases[] = {
        {"Distances", 2.5f, 5},
        {"ANGLES", 2.5f, 9},
        {"angles", 1.8f, 4},  // one neighbour: no angle block
        {"Angles", 0, 3},     // none: the headings and the empty row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Model m = corner();
        EXPECT_EQ(listed(m, c.mode, 1, 1, c.limit).size(), c.rows);
    }
}

TEST(DistanceListing, ListsEveryPairOfNeighboursInSortedOrder)
{
    // Neighbours A at 1 Å along a, B 2 Å back along b, C 3 Å along c and D 4 Å along a,
    // found in the order D, A, C, B.
    Model m = cubic({{"X", {0.5f, 0.5f, 0.5f}},
                     {"D", {0.9f, 0.5f, 0.5f}},
                     {"A", {0.6f, 0.5f, 0.5f}},
                     {"C", {0.5f, 0.5f, 0.8f}},
                     {"B", {0.5f, 0.3f, 0.5f}}});
    const auto rows = listed(m, "Angles", 1, 1, 4.5f);
    ASSERT_EQ(rows.size(), 2U + 4 + 1 + 2 + 6 + 1);
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[2 + std::size_t(i)].substr(7, 6), std::string("     ") + names[i]);
    }
    const std::vector<std::string> pairs = {"A X B", "A X C", "A X D",
                                            "B X C", "B X D", "C X D"};
    const std::vector<std::string> angles = {" 90.00", " 90.00", "   .00",
                                             " 90.00", " 90.00", " 90.00"};
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const std::string& r = rows[9 + p];
        SCOPED_TRACE(r);
        const std::string names3 = {r[5], ' ', r[12], ' ', r[19]};
        EXPECT_EQ(names3, pairs[p]);
        EXPECT_EQ(r.substr(r.size() - 8, 6), angles[p]);  // before the degree sign
    }
}

TEST(DistanceListing, SortsByExchangingRowsAsTheListingsAlwaysHave)
{
    std::vector<Neighbour> table = {row(2.0f, 1), row(2.0f, 2), row(1.5f, 3)};
    sortNeighbours(table);
    // Equal distances: the first exchange moves the 2.0 Å row found first to the end.
    EXPECT_EQ(table[0].code, 3);
    EXPECT_EQ(table[1].code, 2);
    EXPECT_EQ(table[2].code, 1);
}

TEST(DistanceListing, HeadingNamesTheTargetRunAndFieldsKeepTheirWidths)
{
    Model m = cubic({{"Carbon12", {0, 0, 0}}, {"O1", {0.095f, 0, 0}}});
    for (Integer n = 3; n <= 12; ++n) {
        m.chem(n) = "H" + std::to_string(n);
        m.pp(1, n) = 0.5f;
        m.pp(3, n) = 0.05f * Single(n);
    }
    m.natom = 12;
    const auto rows = listed(m, "Distances", 1, 1, 1);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[1], "Distance from (  155501)  0.0000,  0.0000,  0.0000 to 1 thru  12");
    // An 8-character name keeps its last 6; below 1 Å no leading zero.
    EXPECT_EQ(rows[2], "rbon12     O1 (  255501)  0.0950,  0.0000,  0.0000 is  .9500 "
                       "\u00C5 (100 pm)");
}

TEST(DistanceListing, AngleOfThreeAtomsInALineStaysANumber)
{
    // B and C lie either side of A; in this cell the Single products round the cosine of
    // their angle to just below -1.
    Model m = structure({9.17, 14.97, 12.2, 90, 108, 90},
                        {{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}}},
                        {{"A", {0, 0.3f, 0.14f}},
                         {"B", {-0.08f, 0.3f + 0.09f, 0.14f - 0.06f}},
                         {"C", {0.08f, 0.3f - 0.09f, 0.14f + 0.06f}}});
    const auto rows = listed(m, "Angles", 1, 1, 2);
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[7].substr(rows[7].size() - 8, 6), "180.00");
}

TEST(DistanceListing, AnglesThroughACentreOfSymmetryAreStraight)
{
    // X and its inverse lie on a line through O, which sits on the centre: 180° exactly. The
    // angle comes from the stored positions in double; Single distances made some of these
    // 179.98.
    const Operator identity{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
    const Operator inversion{{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}};
    struct Case { CellAngles cell; std::array<Single, 3> x; };
    const Case cases[] = {
        {{7.31, 9.77, 11.03, 82.4, 101.7, 95.3}, {0.123f, 0.0871f, -0.0642f}},
        {{5.55, 6.66, 7.77, 90, 113.3, 90}, {0.2113f, -0.0412f, 0.1177f}},
        {{10, 10, 10, 90, 90, 90}, {0.137f, 0.0291f, 0.0531f}},
        {{6.02, 8.41, 9.93, 76.2, 88.8, 104.1}, {-0.0917f, 0.1634f, 0.0275f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x[0]);
        Model m = structure(c.cell, {identity, inversion}, {{"O", {0, 0, 0}}, {"X", c.x}});
        const auto rows = listed(m, "Angles", 1, 1, 3);
        ASSERT_EQ(rows.size(), 9U);
        EXPECT_EQ(rows[7].substr(rows[7].size() - 8, 6), "180.00") << rows[7];
    }
}

TEST(DistanceListing, ListsTheSameRowsAfterAnImportedTrigonalStructureIsSavedAndLoaded)
{
    // Calcite on hexagonal axes: its operators translate by thirds and sixths, which the file
    // holds to four decimals. Read back as .6667 and .1667 they moved the images, and the six
    // equal Ca-O distances came back as three different ones.
    std::ifstream in(ZEZEZUZ_TEST_DATA "/calcite.cif", std::ios::binary);
    std::stringstream cif;
    cif << in.rdbuf();
    const CifStructure read = readCif(cif.str(), [](int, const CifStructure&) {
        ADD_FAILURE() << "one structure only";
        return false;
    });
    Model imported;
    setOpeningValues(imported);
    ParamFields fields;
    const ParamOutcome outcome = importCif(imported, fields, read, "calcite.cif");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    ASSERT_EQ(imported.nsym, 36);
    ASSERT_EQ(imported.natom, 3);

    Model loaded;
    setOpeningValues(loaded);
    ASSERT_EQ(readStructure(loaded, structureText(imported)).status, ReadStatus::ok);

    const std::vector<std::string> before = listed(imported, "Angles", 155501, 355501, 3.5f);
    const std::vector<std::string> after = listed(loaded, "Angles", 155501, 355501, 3.5f);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << "row " << i + 1;
    }
    // The octahedron around Ca: O at u = 1/3, v = x - 1/3, w = 1/12 from it, so the distance is
    // sqrt(a² (u² + v² - uv) + c² w²) = 2.35978 Å for all six.
    int octahedron = 0;
    for (const std::string& row : after) {
        if (row.rfind("   Ca1     O1 (", 0) == 0 && row.find(" is  2.3") != std::string::npos) {
            ++octahedron;
            EXPECT_NE(row.find(" is  2.3598 "), std::string::npos) << row;
        }
    }
    EXPECT_EQ(octahedron, 6);
}
