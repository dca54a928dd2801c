#include "plot/bonds.h"

#include "plotfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
    Integer atom;  // plain atom number of the drawing-list row
    Triple at;     // drawing-frame position, Å
};

// A drawing list of the rows given, without going through the selection.
Model drawingList(const std::vector<Row>& rows)
{
    Model m = cubicModel();
    m.latom = static_cast<Integer>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto r = static_cast<Integer>(i + 1);
        m.catomid(r) = rows[i].atom * 100000 + 55501;
        for (int k = 1; k <= 3; ++k) {
            m.catom(k, r) = rows[i].at[static_cast<std::size_t>(k - 1)];
        }
    }
    return m;
}

void addInstruction(Model& m, Single origin1, Single origin2, Single target1, Single target2,
                    Single longest, Single shortest)
{
    const Integer i = ++m.nc;
    const Single row[9] = {origin1, origin2, target1, target2, longest, shortest, 0.04f, 5, 1};
    for (int f = 1; f <= 9; ++f) {
        m.c(i, f) = row[f - 1];
    }
}

struct Bond {
    Integer j;
    Integer k;
    Integer instruction;
    bool operator==(const Bond&) const = default;
};

std::vector<Bond> bondsOf(const Model& m)
{
    std::vector<Bond> found;
    for (Integer n = 1; n <= m.nbonds; ++n) {
        found.push_back({static_cast<Integer>(m.bonds(n, 2)), static_cast<Integer>(m.bonds(n, 3)),
                         static_cast<Integer>(m.bonds(n, 4))});
    }
    return found;
}

}  // namespace

TEST(Findbonds, PairsAnAtomOfEachRangeInEitherOrder)
{
    struct Case {
        const char* what;
        Integer first;
        Integer second;
        bool bonded;
    };
    const Case cases[] = {
        {"origin atom first", 1, 3, true},
        {"target atom first", 3, 1, true},
        {"second origin atom", 3, 2, true},
        {"two target atoms", 3, 3, false},
        {"two origin atoms", 1, 2, false},
        {"atom outside both ranges", 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = drawingList({{c.first, {0, 0, 0}}, {c.second, {1.2f, 0, 0}}});
        addInstruction(m, 1, 2, 3, 3, 1.7f, 0.9f);
        EXPECT_EQ(findbonds(m), BondSearch::complete);
        EXPECT_EQ(m.nbonds, c.bonded ? 1 : 0);
    }
}

TEST(Findbonds, IncludesBothDistanceLimits)
{
    struct Case {
        const char* what;
        Single distance;  // along one axis, so the squared sum is exact
        Single longest;
        Single shortest;
        bool bonded;
    };
    const Case cases[] = {
        {"at the maximum", 1.5f, 1.5f, 0.5f, true},
        {"at the minimum", 0.5f, 1.5f, 0.5f, true},
        {"beyond the maximum", 1.5f, 1.25f, 0.5f, false},
        {"short of the minimum", 0.25f, 1.5f, 0.5f, false},
        {"minimum above maximum", 1.0f, 0.5f, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int axis = 0; axis < 3; ++axis) {
            Triple far = {0, 0, 0};
            far[static_cast<std::size_t>(axis)] = c.distance;
            Model m = drawingList({{1, {0, 0, 0}}, {2, far}});
            addInstruction(m, 1, 2, 1, 2, c.longest, c.shortest);
            EXPECT_EQ(findbonds(m), BondSearch::complete);
            EXPECT_EQ(m.nbonds, c.bonded ? 1 : 0);
        }
    }
}

TEST(Findbonds, LeavesTheTableAloneWithoutInstructions)
{
    Model m = drawingList({{1, {0, 0, 0}}, {2, {1, 0, 0}}});
    m.nbonds = 7;
    m.bonds(1, 1) = 42;
    EXPECT_EQ(findbonds(m), BondSearch::complete);
    EXPECT_EQ(m.nbonds, 0);
    EXPECT_EQ(m.bonds(1, 1), 42.0f);
}

TEST(Findbonds, SortsByMeanDepthKeepingTheOrderFoundForEqualDepths)
{
    // Rows 1-2 and 3-4 both have mean depth 0; rows 5-6 lie behind them.
    Model m = drawingList({{1, {0, 0, 0.5f}},
                           {2, {1, 0, -0.5f}},
                           {1, {5, 0, -0.5f}},
                           {2, {6, 0, 0.5f}},
                           {1, {9, 0, -3}},
                           {2, {10, 0, -3}}});
    addInstruction(m, 1, 1, 2, 2, 1.6f, 0.5f);
    addInstruction(m, 2, 2, 1, 1, 1.6f, 0.5f);  // the same pairs once more, as instruction 2
    EXPECT_EQ(findbonds(m), BondSearch::complete);
    const std::vector<Bond> want = {{5, 6, 1}, {5, 6, 2}, {1, 2, 1}, {3, 4, 1}, {1, 2, 2},
                                    {3, 4, 2}};
    EXPECT_EQ(bondsOf(m), want);
    EXPECT_EQ(m.bonds(1, 1), -3.0f);
    EXPECT_EQ(m.bonds(3, 1), 0.0f);
}

TEST(Findbonds, ReportsTruncationOnlyWhenAPairFoundTheTableFull)
{
    // Atoms 1 to 40 against 41 to 40 + targets: every pair is 1 Å or less apart.
    for (const Integer targets : {30, 31}) {
        SCOPED_TRACE(targets);
        std::vector<Row> rows;
        for (Integer a = 1; a <= 40 + targets; ++a) {
            rows.push_back({a, {0, static_cast<Single>(a % 7) * 0.1f,
                                static_cast<Single>(-a) * 0.01f}});
        }
        Model m = drawingList(rows);
        addInstruction(m, 1, 40, 41, static_cast<Single>(40 + targets), 1, 0);
        const BondSearch want = targets == 30 ? BondSearch::complete : BondSearch::truncated;
        EXPECT_EQ(findbonds(m), want);
        EXPECT_EQ(m.nbonds, 1200);
        for (Integer n = 2; n <= m.nbonds; ++n) {
            ASSERT_LE(m.bonds(n - 1, 1), m.bonds(n, 1)) << n;
        }
    }
}
