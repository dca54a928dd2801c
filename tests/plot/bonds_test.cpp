/*
 * Checks `findbonds` against a reference search that makes one full pass over all row pairs per
 * instruction. `drawingList` and `addInstruction` fill the model's rows (`catomid`, `catom`) and
 * instruction table (`c`), or a plot leaves a drawing list through `drawOnce`. The search then
 * writes `nbonds` and columns 1 to 4 of `bonds`: mean depth, first row, second row and instruction
 * number. `expectTheSameTableAsOnePassPerInstruction` runs both searches on separate copies and
 * needs the returned status and every table entry to match bit for bit. Smaller tests pin the
 * range pairing, the distance limits, the empty instruction table, the depth order and truncation.
 */
#include "plot/bonds.h"

#include "files/structureio.h"
#include "plot/graph.h"
#include "plotfixture.h"
#include "plotstructures.h"
#include "recorder.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// One entry of a hand-built drawing list.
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
        // Packs the atom number as atom × 100000 + 55501, so a row of atom 3 gets 355501.
        m.catomid(r) = rows[i].atom * 100000 + 55501;
        for (int k = 1; k <= 3; ++k) {
            m.catom(k, r) = rows[i].at[static_cast<std::size_t>(k - 1)];
        }
    }
    return m;
}

// Appends instruction nc + 1 with origin range, target range, longest and shortest distance in
// fields 1 to 6; fields 7 to 9 are always 0.04, 5 and 1.
void addInstruction(Model& m, Single origin1, Single origin2, Single target1, Single target2,
                    Single longest, Single shortest)
{
    const Integer i = ++m.nc;
    const Single row[9] = {origin1, origin2, target1, target2, longest, shortest, 0.04f, 5, 1};
    for (int f = 1; f <= 9; ++f) {
        m.c(i, f) = row[f - 1];
    }
}

// One table entry without its depth; the defaulted comparison lets whole vectors of entries be
// compared with EXPECT_EQ.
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
        // Columns 2 to 4 hold row and instruction numbers stored as Single, cast back to Integer
        // here.
        found.push_back({static_cast<Integer>(m.bonds(n, 2)), static_cast<Integer>(m.bonds(n, 3)),
                         static_cast<Integer>(m.bonds(n, 4))});
    }
    return found;
}

// The search as first written: the whole pair loop once per instruction, in Single, stopping at
// the first pair that finds the table full, then a stable sort by depth. The search in use must
// give exactly its table.
BondSearch findbondsOnePassPerInstruction(Model& m)
{
    // The count is cleared before the early return, so with no instructions the table reads as
    // empty while its old entries stay in place.
    m.nbonds = 0;
    if (m.nc == 0) {
        return BondSearch::complete;
    }
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    const Integer instructions = std::clamp<Integer>(m.nc, 0, maxBondInstructions);
    // Compares in double, so the Integer atom number is not rounded to Single before it meets the
    // range bounds.
    auto inRange = [](Single first, Single last, Integer atom) {
        const double n = static_cast<double>(atom);
        return static_cast<double>(first) <= n && n <= static_cast<double>(last);
    };
    struct Found {
        Single depth;
        Integer j, k, i;
    };
    std::vector<Found> found;
    bool full = false;
    for (Integer i = 1; i <= instructions && !full; ++i) {
        // A negative maximum squares to a positive limit, so −2.5 behaves like 2.5; a NaN limit
        // makes every `s > limit` false, so distance never rejects a pair.
        const Single limit = m.c(i, 5) * m.c(i, 5);
        // k starts at j + 1, so each unordered pair of rows is tried once, with the lower row as
        // j.
        for (Integer j = 1; j < rows && !full; ++j) {
            const Integer V = atomlist(m.catomid(j));
            for (Integer k = j + 1; k <= rows; ++k) {
                // The squared distance is summed one axis at a time in Single, and the pair is
                // dropped as soon as the partial sum passes the limit.
                Single s = (m.catom(1, k) - m.catom(1, j)) * (m.catom(1, k) - m.catom(1, j));
                if (s > limit) {
                    continue;
                }
                s = s + (m.catom(2, k) - m.catom(2, j)) * (m.catom(2, k) - m.catom(2, j));
                if (s > limit) {
                    continue;
                }
                s = s + (m.catom(3, k) - m.catom(3, j)) * (m.catom(3, k) - m.catom(3, j));
                if (s > limit) {
                    continue;
                }
                // The minimum is compared with the root rounded to Single; a NaN minimum never
                // rejects.
                if (static_cast<Single>(std::sqrt(static_cast<double>(s))) < m.c(i, 6)) {
                    continue;
                }
                const Integer W = atomlist(m.catomid(k));
                // Accepts the pair if V lies in the origin range and W in the target range, or the
                // other way round.
                if (!((inRange(m.c(i, 1), m.c(i, 2), V) && inRange(m.c(i, 3), m.c(i, 4), W)) ||
                      (inRange(m.c(i, 3), m.c(i, 4), V) && inRange(m.c(i, 1), m.c(i, 2), W)))) {
                    continue;
                }
                // The first pair that meets a full table sets `full` and breaks out; the `!full`
                // conditions of the outer loops then stop every further pair and instruction.
                if (static_cast<Integer>(found.size()) == maxBonds) {
                    full = true;
                    break;
                }
                // Depth is the mean of the two z coordinates, computed in Single.
                found.push_back({(m.catom(3, j) + m.catom(3, k)) * 0.5f, j, k, i});
            }
        }
    }
    const std::size_t n = found.size();
    // Swaps only on a strictly greater depth, so equal depths keep the order found: by
    // instruction, then j, then k. A NaN depth compares false either way and is never swapped.
    for (std::size_t p = 1; p < n; ++p) {  // the bubble sort: exchanges of neighbours
        for (std::size_t q = 0; q + p < n; ++q) {
            if (found[q].depth > found[q + 1].depth) {
                std::swap(found[q], found[q + 1]);
            }
        }
    }
    m.nbonds = static_cast<Integer>(found.size());
    for (Integer n = 1; n <= m.nbonds; ++n) {
        const Found& b = found[static_cast<std::size_t>(n - 1)];
        m.bonds(n, 1) = b.depth;
        m.bonds(n, 2) = static_cast<Single>(b.j);
        m.bonds(n, 3) = static_cast<Single>(b.k);
        m.bonds(n, 4) = static_cast<Single>(b.i);
    }
    // Truncated only if a pair was actually refused, not merely when the table ends up exactly
    // full.
    return full ? BondSearch::truncated : BondSearch::complete;
}

// Both searches on copies of the drawing list; the tables must agree bit for bit.
void expectTheSameTableAsOnePassPerInstruction(const Model& m)
{
    // Separate copies, so both searches start from the same list and neither sees the other's
    // writes.
    auto mine = std::make_unique<Model>(m);
    auto reference = std::make_unique<Model>(m);
    EXPECT_EQ(findbonds(*mine), findbondsOnePassPerInstruction(*reference));
    ASSERT_EQ(mine->nbonds, reference->nbonds);
    for (Integer n = 1; n <= mine->nbonds; ++n) {
        for (int f = 1; f <= 4; ++f) {
            const Single a = mine->bonds(n, f);
            const Single b = reference->bonds(n, f);
            // NaN never equals itself, so NaNs in the same place count as agreeing.
            ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b)))
                << "bond " << n << " field " << f << ": " << a << " against " << b;
        }
    }
}

// The drawing list a plot leaves: positions of the last image, sorted by depth.
void drawOnce(Model& m, const GraphOptions& options)
{
    // The recording is thrown away; only the drawing list the plot leaves in the model is used.
    RecordingDevice device(800, 600);
    QPainter g(&device);
    (void)graph(m, g, QSizeF(800, 600), options, nullptr);
}

}  // namespace

TEST(Findbonds, GivesTheTableOfOnePassPerInstructionOnTheTestStructures)
{
    auto whewellite = std::make_unique<Model>();
    setOpeningValues(*whewellite);
    ASSERT_TRUE(loadStructureFile(*whewellite, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    // The structure must bring its own instructions, or the comparison would only test the empty
    // case.
    ASSERT_GT(whewellite->nc, 0);

    struct Case {
        const char* what;
        Model m;
        GraphOptions options;
    };
    const Case cases[] = {
        {"whewellite", *whewellite, {}},
        {"whewellite, perspective stereo pair", *whewellite,
         {.perspective = true, .stereoPair = true}},
        {"nitrobenzene", nitrobenzene(), {}},
        {"capacity", capacityStructure(0.22f), {}},
        {"capacity, 25 instructions", capacityWithAllInstructions(0.22f), {.stereoPair = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy because the plot rewrites the drawing list.
        auto m = std::make_unique<Model>(c.m);
        drawOnce(*m, c.options);
        expectTheSameTableAsOnePassPerInstruction(*m);
        if (m->nbonds > 0) {
            // The same pairs once more under 25 overlapping instructions of other windows.
            std::mt19937 random(7);
            std::uniform_real_distribution<float> fraction(0, 1);
            const auto atoms = static_cast<float>(m->natom);
            m->nc = 0;
            for (Integer i = 1; i <= maxBondInstructions; ++i) {
                // Ceil of a fraction in [0, 1) times the atom count gives 1 to natom, or 0 when
                // the fraction is exactly 0.
                const float a = std::ceil(fraction(random) * atoms);
                const float b = std::ceil(fraction(random) * atoms);
                // Origins are a random window, targets are every atom; longest falls in 0.8 to 3.3
                // Å and shortest in 0 to 2 Å, so shortest can exceed longest.
                addInstruction(*m, std::min(a, b), std::max(a, b), 1, atoms,
                               0.8f + 2.5f * fraction(random), 2.0f * fraction(random));
            }
            expectTheSameTableAsOnePassPerInstruction(*m);
        }
    }
}

TEST(Findbonds, GivesTheTableOfOnePassPerInstructionOnAwkwardDrawingLists)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    auto scattered = [&](int rows, float spread, int atoms) {
        std::vector<Row> list;
        for (int r = 0; r < rows; ++r) {
            // Every fourth row on a lattice of 0.5 Å, so that distances fall exactly on limits.
            const bool onGrid = r % 4 == 0;
            auto coordinate = [&] {
                const float v = unit(random) * spread;
                // Doubling, rounding and halving snaps a coordinate to the nearest multiple of
                // 0.5, e.g. 3.3 to 3.5.
                return onGrid ? std::round(v * 2) / 2 : v;
            };
            list.push_back({1 + static_cast<Integer>(unit(random) * static_cast<float>(atoms)),
                            {coordinate(), coordinate(), coordinate()}});
        }
        return list;
    };
    auto instructions = [&](Model& m, int count, float atoms) {
        for (int i = 0; i < count; ++i) {
            const float a = std::ceil(unit(random) * atoms);
            const float b = std::ceil(unit(random) * atoms);
            // Gives 0 to 4 Å in steps of 0.5, so limits often land exactly on grid distances.
            const float longest = std::round(unit(random) * 8) / 2;  // 0 to 4 Å by halves
            const float shortest = std::round(unit(random) * 4) / 2;
            addInstruction(m, std::min(a, b), std::max(a, b), 1, atoms, longest, shortest);
        }
    };
    auto alongX = [](int rows, float spacing) {
        std::vector<Row> list;
        for (int r = 0; r < rows; ++r) {
            // Atom numbers cycle 1 to 40 along rows 0.25 Å apart.
            list.push_back({1 + r % 40, {spacing * static_cast<float>(r), 0, 0}});
        }
        return list;
    };
    // Pairs of rows the given distance apart along x, each pair at a random place, so densely
    // that any search that cuts that distance short misses some of them.
    auto pairsApart = [&](int pairs, float apart) {
        std::vector<Row> list;
        for (int p = 0; p < pairs; ++p) {
            const float x = unit(random) * 40;
            const float y = unit(random) * 40;
            const float z = unit(random) * 40;
            list.push_back({1, {x, y, z}});
            list.push_back({2, {x + apart, y, z}});
        }
        return list;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case {
        const char* what;
        std::vector<Row> rows;
        int instructions;
        std::vector<std::array<Single, 6>> extra;  // instructions after the random ones
    };
    // Each extra entry holds fields 1 to 6 of an instruction; "all at one place" makes every
    // distance exactly 0.
    const Case cases[] = {
        {"spread out", scattered(1000, 60, 40), 25, {}},
        {"crowded", scattered(1000, 4, 40), 25, {}},  // the table fills up
        {"all at one place", std::vector<Row>(300, Row{2, {1, 1, 1}}), 3, {}},
        {"on a line along x", alongX(1000, 0.25f), 25, {}},
        {"pairs at the maximum, anywhere", pairsApart(500, 2), 0, {{1, 40, 1, 40, 2, 0}}},
        {"negative maximum", scattered(500, 20, 9), 2, {{1, 9, 1, 9, -2.5f, 0}}},
        {"maximum of 0", scattered(500, 20, 9), 0, {{1, 9, 1, 9, 0, 0}}},
        {"reach beyond the list", scattered(300, 10, 9), 0, {{1, 9, 1, 9, 1.0e6f, 9.0f}}},
        {"infinite maximum", scattered(200, 10, 9), 1, {{1, 9, 1, 9, inf, 1}}},
        {"maximum not a number", scattered(200, 10, 9), 1, {{1, 9, 1, 9, nan, 1}}},
        {"minimum not a number", scattered(200, 10, 9), 1, {{1, 9, 1, 9, 2, nan}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = drawingList(c.rows);
        instructions(m, c.instructions, 40);
        for (const auto& e : c.extra) {
            addInstruction(m, e[0], e[1], e[2], e[3], e[4], e[5]);
        }
        expectTheSameTableAsOnePassPerInstruction(m);
    }

    // Positions that are not numbers or not finite, from a damaged structure.
    for (const float odd : {nan, inf, -inf}) {
        SCOPED_TRACE(odd);
        std::vector<Row> rows = scattered(200, 6, 9);
        rows[17].at[0] = odd;
        rows[90].at[2] = odd;
        rows[91].at = {odd, odd, odd};
        Model m = drawingList(rows);
        instructions(m, 6, 9);
        expectTheSameTableAsOnePassPerInstruction(m);
    }
}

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
        // Origin atoms 1 and 2, target atom 3, and a separation of 1.2 Å, well inside 0.9 to 1.7,
        // so only the ranges decide each case.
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
    // Each distance and its square are exact in Single, e.g. 1.5² = 2.25. Since only a strictly
    // greater sum or a strictly smaller root rejects, a distance equal to either limit bonds.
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

// With nc = 0 the count drops to 0 but entry (1, 1) keeps its 42.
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
    // Instruction 1 finds 1–2, 3–4 and 5–6, then instruction 2 finds them again. The stable sort
    // moves both depth −3 entries first and keeps the four depth-0 entries in the order found.
    const std::vector<Bond> want = {{5, 6, 1}, {5, 6, 2}, {1, 2, 1}, {3, 4, 1}, {1, 2, 2},
                                    {3, 4, 2}};
    EXPECT_EQ(bondsOf(m), want);
    EXPECT_EQ(m.bonds(1, 1), -3.0f);
    EXPECT_EQ(m.bonds(3, 1), 0.0f);
}

// Every target row is within 1 Å of every origin row: y differs by at most 0.6 and z by at most
// 0.7. So 40 × 30 = 1200 pairs fill the table exactly, while the 1201st pair of the 31-target case
// finds it full.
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
        // A minimum of 0 rejects no pair by shortness.
        addInstruction(m, 1, 40, 41, static_cast<Single>(40 + targets), 1, 0);
        const BondSearch want = targets == 30 ? BondSearch::complete : BondSearch::truncated;
        EXPECT_EQ(findbonds(m), want);
        EXPECT_EQ(m.nbonds, 1200);
        for (Integer n = 2; n <= m.nbonds; ++n) {
            // Depths are −(a + b) × 0.005, and the stored order must be non-decreasing.
            ASSERT_LE(m.bonds(n - 1, 1), m.bonds(n, 1)) << n;
        }
    }
}
