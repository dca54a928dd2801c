#include "selection/search.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/symmetry.h"
#include "selection/selectedatoms.h"
#include "scripteddialogs.h"
#include "structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Fixture {
    const char* name;
    std::function<Model()> build;
    const CellAngles* cell;
    double limit;  // Å, chosen clear of every distance in the structure
};

const Fixture fixtures[] = {
    {"monoclinic P21/c", monoclinicP21c, &monoclinicCell, 3.0},
    {"hexagonal P63", hexagonalP63, &hexagonalCell, 3.5},
    {"triclinic P-1", triclinicP1bar, &triclinicCell, 4.0},
    {"hexagonal with a row x - y + z", hexagonalShear, &hexagonalCell, 3.0},
    // The target box bounds the parameter coordinates, whatever operator 1 is.
    {"P21/c starting with the screw axis",
     [] {
         Model m = monoclinicP21c();
         std::swap(m.fs(1, 1, 1), m.fs(1, 1, 2));
         std::swap(m.fs(3, 3, 1), m.fs(3, 3, 2));
         std::swap(m.ts(2, 1), m.ts(2, 2));
         std::swap(m.ts(3, 1), m.ts(3, 2));
         return m;
     },
     &monoclinicCell, 3.0},
};

void setRuns(Model& m, Integer first, Integer last, Integer target1, Integer target2,
             Single limit, const char* mode)
{
    m.ar(1) = first;
    m.ar(2) = last;
    m.ar(3) = target1;
    m.ar(4) = target2;
    m.ar5 = limit;
    m.quest = mode;
}

std::vector<Integer> codes(const Model& m)
{
    std::vector<Integer> list;
    for (Integer i = 1; i <= m.latom; ++i) {
        list.push_back(m.atomsid(i));
    }
    return list;
}

// The origin codes of a run, in run order.
std::vector<Integer> originsOf(Integer first, Integer last)
{
    std::vector<Integer> list;
    forEachCode({first, last}, [&](Integer code) { list.push_back(code); });
    return list;
}

// Every distance the brute force meets lies clear of the limit, so rounding cannot decide.
void expectClearOfLimit(const std::vector<Image>& images, double limit)
{
    for (const Image& image : images) {
        EXPECT_GT(std::fabs(image.distance - limit), 1e-3) << image.code;
    }
}

std::string aright8(Integer code)
{
    const std::string text = std::to_string(code);
    return std::string(8 - text.size(), ' ') + text;
}

// The distance of each neighbour row, in order: the number after " is ", read as the program
// reads numbers, whatever the locale.
std::vector<double> listedDistances(const std::vector<std::string>& rows, std::size_t from)
{
    std::vector<double> list;
    for (std::size_t r = from; r < rows.size() && !rows[r].empty(); ++r) {
        list.push_back(readNumber(rows[r].substr(rows[r].find(" is ") + 4)));
    }
    return list;
}

}  // namespace

TEST(NeighbourSearch, ChoosesEveryImageWithinTheLimitAndNothingElse)
{
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        Model m = f.build();
        setRuns(m, 1, m.natom, 1, m.natom, Single(f.limit), "Choose");
        std::vector<Image> want;
        for (Integer origin : originsOf(1, m.natom)) {
            const auto near = imagesNear(m, *f.cell, origin, 1, m.natom, f.limit);
            expectClearOfLimit(near, f.limit);
            for (const Image& image : near) {
                const bool seen = std::any_of(want.begin(), want.end(), [&](const Image& w) {
                    return std::fabs(w.position[0] - image.position[0]) < 1e-3
                           && std::fabs(w.position[1] - image.position[1]) < 1e-3
                           && std::fabs(w.position[2] - image.position[2]) < 1e-3;
                });
                if (!seen) {
                    want.push_back(image);
                }
            }
        }
        ASSERT_GT(want.size(), 3U);  // the fixture has neighbours to find
        RowList out;
        EXPECT_EQ(search(m, out), SearchStatus::done);
        EXPECT_TRUE(out.rows.empty());
        ASSERT_EQ(m.latom, Integer(want.size()));
        for (Integer i = 1; i <= m.latom; ++i) {
            // Each entry is one of the images, stored at its code's own position.
            const std::array<double, 3> p = positionOf(m, m.atomsid(i));
            const bool expected = std::any_of(want.begin(), want.end(), [&](const Image& w) {
                return std::fabs(w.position[0] - p[0]) < 1e-3
                       && std::fabs(w.position[1] - p[1]) < 1e-3
                       && std::fabs(w.position[2] - p[2]) < 1e-3;
            });
            EXPECT_TRUE(expected) << m.atomsid(i);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_NEAR(m.atoms(k, i), p[k - 1], 1e-5);
            }
        }
    }
}

TEST(NeighbourSearch, ListsTheDistancesOfEveryOriginSorted)
{
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        Model m = f.build();
        setRuns(m, 155501, m.natom * 100000 + 55502, 1, m.natom, Single(f.limit), "Distances");
        RowList out;
        EXPECT_EQ(search(m, out), SearchStatus::done);
        EXPECT_EQ(m.latom, 0);
        std::size_t row = 0;
        for (Integer origin : originsOf(m.ar(1), m.ar(2))) {
            SCOPED_TRACE(origin);
            auto want = imagesNear(m, *f.cell, origin, 1, m.natom, f.limit);
            std::vector<double> distances;
            for (const Image& image : want) {
                distances.push_back(image.distance);
            }
            std::sort(distances.begin(), distances.end());
            ASSERT_LT(row + 1, out.rows.size());
            EXPECT_EQ(out.rows[row], "                CODE       x        y        z");
            EXPECT_EQ(out.rows[row + 1].find("Distance from (" + aright8(origin)), 0U);
            const auto listed = listedDistances(out.rows, row + 2);
            ASSERT_EQ(listed.size(), distances.size());
            for (std::size_t i = 0; i < listed.size(); ++i) {
                EXPECT_NEAR(listed[i], distances[i], 1.5e-4);
                // The row's code names an image at the distance the row gives.
                const std::string& text = out.rows[row + 2 + i];
                const Integer code = std::stoll(text.substr(text.find('(') + 1, 8));
                EXPECT_NEAR(distanceBetween(*f.cell, positionOf(m, origin), positionOf(m, code)),
                            listed[i], 1.5e-4);
            }
            row += 2 + listed.size() + 1;
        }
        EXPECT_EQ(row, out.rows.size());
    }
}

TEST(NeighbourSearch, RemoveTakesOutWhatChooseAddedAndLeavesTheRest)
{
    Model m = monoclinicP21c();
    Vec3 far;
    far(1) = 0.5f;
    far(2) = 0.5f;
    far(3) = 0.5f;
    ASSERT_EQ(store(m, 155501, far), StoreResult::added);  // at no image's place
    setRuns(m, 1, 2, 1, m.natom, 3.0f, "Choose");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    ASSERT_GT(m.latom, 1);
    m.quest = "remove";
    EXPECT_EQ(search(m, out), SearchStatus::done);
    EXPECT_EQ(codes(m), std::vector<Integer>{155501});
    EXPECT_TRUE(out.rows.empty());
}

TEST(NeighbourSearch, RemoveFindsEntriesByTheListsOwnTolerance)
{
    // The image of O1 lies at 0.1 along a, on the edge between two buckets of positions.
    struct Case { Single offset; int axis; bool removed; };
    const Case cases[] = {
        {-0.0009f, 1, true}, {0.0009f, 1, true}, {-0.0009f, 2, true}, {0.0009f, 3, true},
        {-0.0012f, 1, false}, {0.0012f, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " on axis " + std::to_string(c.axis));
        Model m = cubic({{"C1", {0, 0, 0}}, {"O1", {0.1f, 0, 0}}});
        Vec3 p;
        p(1) = 0.1f;
        p(c.axis) += c.offset;
        ASSERT_EQ(store(m, 255501, p), StoreResult::added);
        setRuns(m, 1, 1, 2, 2, 1.5f, "Remove");
        RowList out;
        ASSERT_EQ(search(m, out), SearchStatus::done);
        EXPECT_EQ(m.latom, c.removed ? 0 : 1);
    }
}

TEST(NeighbourSearch, StoresImagesInTheOrderFound)
{
    // Shifts from the highest down along a, then b, then c; the origin itself is never taken.
    Model m = cubic({{"C1", {0, 0, 0}}});
    setRuns(m, 1, 1, 1, 1, 10.5f, "Choose");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    EXPECT_EQ(codes(m),
              (std::vector<Integer>{165501, 156501, 155601, 155401, 154501, 145501}));
}

TEST(NeighbourSearch, LimitIsStrictAndTheUnitCellBoxInclusive)
{
    // An 8 Å cell makes every number here exact: 0.25 of an edge is 2 Å.
    struct Case { const char* mode; Single limit; std::vector<Integer> want; };
    const Case cases[] = {
        {"Choose", 2.0f, {}},
        {"Choose", 2.0001f, {255501}},
        // Atom 3 is the centre; atom 1 and its image a cell along a lie exactly half an edge
        // from it on either side.
        {"Choose Unit Cell", 0, {155501, 165501, 255501, 355501}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Model m = cubic({{"A", {0, 0.5f, 0.5f}}, {"B", {0.25f, 0.5f, 0.5f}},
                         {"X", {0.5f, 0.5f, 0.5f}}}, 8);
        const bool cell = std::string(c.mode) != "Choose";
        setRuns(m, cell ? 355501 : 1, cell ? 355501 : 1, 1, cell ? 3 : 2, c.limit, c.mode);
        RowList out;
        ASSERT_EQ(search(m, out), SearchStatus::done);
        auto got = codes(m);
        std::sort(got.begin(), got.end());
        auto want = c.want;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST(NeighbourSearch, TriesNoShiftBeyondFourCells)
{
    Model m = cubic({{"C1", {0, 0, 0}}});
    setRuns(m, 1, 1, 1, 1, 100, "Choose");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    EXPECT_EQ(m.latom, 9 * 9 * 9 - 1);
    for (Integer i = 1; i <= m.latom; ++i) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_LE(std::fabs(m.atoms(k, i)), 4.0f);
        }
    }
}

TEST(NeighbourSearch, ListsAnAtomOnASpecialPositionOnce)
{
    // Both operators put atom 2 at the cell corner.
    Model m = structure({10, 10, 10, 90, 90, 90},
                        {{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},
                         {{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}}},
                        {{"O1", {0.1f, 0.1f, 0.1f}}, {"Fe1", {0, 0, 0}}});
    setRuns(m, 1, 1, 2, 2, 2.0f, "Distances");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    EXPECT_EQ(listedDistances(out.rows, 2).size(), 1U);
}

namespace {

// A layered iodide in P -3 m 1: Mg on the origin, I at 1/3, 2/3, 1/4 written to four decimals,
// as published files write it, so that the threefold axis puts each I a few ten-thousandths
// of the cell from its own images.
Model layeredIodide()
{
    return withOperators({4.05, 4.05, 6.88, 90, 90, 120},
                         {"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-y,-x,z", "-x+y,y,z", "x,x-y,z",
                          "-x,-y,-z", "y,-x+y,-z", "x-y,x,-z", "y,x,-z", "x-y,-y,-z", "-x,-x+y,-z"},
                         {{"Mg", {0, 0, 0}}, {"I", {0.3333f, 0.6667f, 0.25f}}});
}

// Two atoms sharing one place (a mixed site) 2 Å from O, and two atoms 0.0003 Å apart across
// the line to O (a split site at half occupancy) 2.5 Å from it.
Model sharedSites()
{
    return cubic({{"Al1", {0.2f, 0.2f, 0.2f}},
                  {"Mg1", {0.2f, 0.2f, 0.2f}},
                  {"O1", {0.4f, 0.2f, 0.2f}},
                  {"C3", {0.65f, 0.2f, 0.2f}},
                  {"N3", {0.65f, 0.20003f, 0.2f}}});
}

// The neighbour rows of the first block of a listing: the name and code of each.
std::vector<std::pair<std::string, Integer>> listedNeighbours(const std::vector<std::string>& rows)
{
    std::vector<std::pair<std::string, Integer>> list;
    for (std::size_t r = 2; r < rows.size() && !rows[r].empty(); ++r) {
        const std::string& text = rows[r];
        const std::size_t open = text.find('(');
        const std::size_t nameStart = text.find_first_not_of(' ', 7);
        list.emplace_back(text.substr(nameStart, open - 1 - nameStart),
                          std::stoll(text.substr(open + 1, 8)));
    }
    return list;
}

}  // namespace

TEST(NeighbourSearch, ListsEachAtomOnceAtEachPlaceAndNothingAtTheOriginsOwn)
{
    struct Case {
        const char* why;
        Model m;
        Integer origin;
        Single limit;
        std::vector<std::string> names;  // the neighbours listed, in the listing's order
    };
    const Case cases[] = {
        // Each I stands at one of six places, reached by three operators each, a few
        // ten-thousandths of an Ångström apart.
        {"iodide, Mg", layeredIodide(), 1, 3.5f, {"I", "I", "I", "I", "I", "I"}},
        // I's own images 0.0004 Å away are no neighbours.
        {"iodide, I", layeredIodide(), 2, 3.5f, {"Mg", "Mg", "Mg"}},
        {"mixed and split sites, O", sharedSites(), 3, 3.0f, {"Al1", "Mg1", "C3", "N3"}},
        // Mg1 stands at Al1's own place, which holds no neighbour of Al1.
        {"mixed site, Al1", sharedSites(), 1, 3.0f, {"O1"}},
        {"split site, C3", sharedSites(), 4, 3.0f, {"O1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* mode : {"Distances", "Angles"}) {
            SCOPED_TRACE(mode);
            Model m = c.m;
            setRuns(m, c.origin, c.origin, 1, m.natom, c.limit, mode);
            RowList out;
            ASSERT_EQ(search(m, out), SearchStatus::done);
            const auto listed = listedNeighbours(out.rows);
            std::vector<std::string> names;
            for (const auto& [name, code] : listed) {
                names.push_back(name);
            }
            EXPECT_EQ(names, c.names);
            // The angle block: a heading, its column heading, a row for each pair, an empty row.
            const std::size_t n = listed.size();
            const bool angles = std::string(mode) == "Angles" && n >= 2;
            EXPECT_EQ(out.rows.size(), 3 + n + (angles ? n * (n - 1) / 2 + 3 : 0));
        }
    }
}

TEST(NeighbourSearch, ChoosesTheImagesTheListingLists)
{
    for (const Integer origin : {1, 2}) {
        SCOPED_TRACE(origin);
        Model m = layeredIodide();
        setRuns(m, origin, origin, 1, 2, 3.5f, "Distances");
        RowList out;
        ASSERT_EQ(search(m, out), SearchStatus::done);
        std::vector<Integer> listed;
        for (const auto& [name, code] : listedNeighbours(out.rows)) {
            listed.push_back(code);
        }
        m.quest = "Choose";
        ASSERT_EQ(search(m, out), SearchStatus::done);
        std::vector<Integer> chosen = codes(m);
        std::sort(listed.begin(), listed.end());
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(chosen, listed);
    }
}

TEST(NeighbourSearch, EstimatesTheRowsOfAListingNearWhatItLists)
{
    // Atoms on special positions: each place counts once, however many operators reach it.
    struct Case { const char* why; Model m; Integer first, last; Single limit; };
    const Case cases[] = {
        {"SrTiO3", strontiumTitanate(), 155501, 355548, 3},
        {"CdI2 written to three decimals", cadmiumIodide(0.333f, 0.667f), 155501, 255512, 4.5f},
        {"CdI2 written to four decimals", cadmiumIodide(0.3333f, 0.6667f), 155501, 255512, 4.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* mode : {"Distances", "Angles"}) {
            SCOPED_TRACE(mode);
            Model m = c.m;
            setRuns(m, c.first, c.last, 1, m.natom, c.limit, mode);
            RowList out;
            ASSERT_EQ(search(m, out), SearchStatus::done);
            const double rows = double(out.rows.size());
            // Spread evenly, the places give some 10 neighbours where these have 6 to 15.
            EXPECT_GT(listingRows(m), 0.5 * rows);
            EXPECT_LT(listingRows(m), 1.5 * rows);
        }
    }
}

TEST(NeighbourSearch, GrowKeepsGoingFromAtomsItAddsWithinTheOriginRange)
{
    {
        // Only the entry 155501 itself is an origin: it gains its six neighbours.
        Model m = cubic({{"C1", {0, 0, 0}}});
        Vec3 origin;
        ASSERT_EQ(store(m, 155501, origin), StoreResult::added);
        setRuns(m, 1, 1, 1, 1, 10.5f, "Grow");
        RowList out;
        ASSERT_EQ(search(m, out), SearchStatus::done);
        EXPECT_EQ(m.ar(1), 155501);
        EXPECT_EQ(m.ar(2), 155501);
        EXPECT_EQ(m.latom, 7);
    }
    // A body-centred pair: each atom has eight of the other at 8.66 Å. Entries whose codes lie
    // between 155501 and 255501 as numbers are origins, those added on the way included; under
    // one operator each position has one code, so the end does not depend on the order.
    Model m = cubic({{"C1", {0, 0, 0}}, {"C2", {0.5f, 0.5f, 0.5f}}});
    const CellAngles cell{10, 10, 10, 90, 90, 90};
    std::vector<Integer> want = {155501};
    for (std::size_t l = 0; l < want.size(); ++l) {
        if (want[l] < 155501 || want[l] > 255501) {
            continue;
        }
        for (const Image& image : imagesNear(m, cell, want[l], 1, 2, 9)) {
            if (std::find(want.begin(), want.end(), image.code) == want.end()) {
                want.push_back(image.code);
            }
        }
    }
    ASSERT_TRUE(std::find(want.begin(), want.end(), 144401) != want.end());  // not an origin
    Vec3 origin;
    ASSERT_EQ(store(m, 155501, origin), StoreResult::added);
    setRuns(m, 1, 2, 1, 2, 9, "Grow");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    auto got = codes(m);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST(NeighbourSearch, GrowRewritesTheOriginRunAndNeedsSelectedAtoms)
{
    Model m = monoclinicP21c();
    setRuns(m, 3, 4, 1, 4, 3.0f, "Grow");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    EXPECT_EQ(m.ar(1), 355501);
    EXPECT_EQ(m.ar(2), 455501);
    EXPECT_EQ(m.latom, 0);
}

TEST(NeighbourSearch, FindsNothingWithoutOperatorsLimitOrKnownMode)
{
    struct Case { const char* why; std::function<void(Model&)> change; std::size_t rows; };
    const Case cases[] = {
        {"limit 0", [](Model& m) { m.ar5 = 0; }, 3},
        {"negative limit", [](Model& m) { m.ar5 = -2; }, 3},
        {"a bond instruction number", [](Model& m) { m.quest = "3"; }, 0},
        {"no operator, growing", [](Model& m) {
             m.nsym = 0;
             m.quest = "Grow";
             Vec3 p;
             (void)store(m, 155501, p);
         }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = monoclinicP21c();
        setRuns(m, 1, 1, 1, 4, 3.0f, "Distances");
        c.change(m);
        const Integer before = m.latom;
        RowList out;
        EXPECT_EQ(search(m, out), SearchStatus::done);
        EXPECT_EQ(m.latom, before);
        EXPECT_EQ(out.rows.size(), c.rows);  // headings and the empty row of each origin
    }
}

TEST(NeighbourSearch, LeavesOutOperatorHundredWhichNoCodeCanNameAndSaysSoOnce)
{
    // Operators 2 to 99 put the lone atom's image half a cell away, operator 100 1 Å from it.
    // Its code would end in "00" and name operator 0, another position altogether.
    const Operator identity{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
    std::vector<Operator> ops(100, Operator{identity.f, {0.5f, 0.5f, 0.5f}});
    ops.front() = identity;
    ops.back() = Operator{identity.f, {0.1f, 0, 0}};
    const std::string note = "Symmetry operator 100 was left out of the search: an atom "
                             "designator code names operators 1 to 99 only.";
    for (const char* mode : {"Choose", "Distances"}) {
        SCOPED_TRACE(mode);
        Model m = structure({10, 10, 10, 90, 90, 90}, ops, {{"C1", {0, 0, 0}}});
        ASSERT_EQ(m.nsym, 100);
        setRuns(m, 1, 1, 1, 1, 2.0f, mode);
        RowList out;
        ASSERT_EQ(search(m, out), SearchStatus::done);
        EXPECT_EQ(m.latom, 0);
        if (std::string(mode) == "Distances") {
            EXPECT_TRUE(listedDistances(out.rows, 2).empty());
        }
        EXPECT_EQ(searchMessage(m, SearchStatus::done), note);
        EXPECT_EQ(searchMessage(m, SearchStatus::listFull),
                  "Maximum number of atoms in list exceeded. " + note);
    }
    // Operator 99 still counts.
    ops[98] = ops.back();
    Model m = structure({10, 10, 10, 90, 90, 90}, ops, {{"C1", {0, 0, 0}}});
    setRuns(m, 1, 1, 1, 1, 2.0f, "Choose");
    RowList out;
    ASSERT_EQ(search(m, out), SearchStatus::done);
    EXPECT_EQ(codes(m), std::vector<Integer>{155599});
    m.nsym = 99;
    EXPECT_EQ(searchMessage(m, SearchStatus::done), "");
}

TEST(NeighbourSearch, RefusesRunsOutsideTheStructureAndAFlatCell)
{
    struct Case {
        const char* why;
        std::function<void(Model&)> change;
        SearchStatus want;
        std::string message;
    };
    const Case cases[] = {
        {"negative origin", [](Model& m) { m.ar(1) = -2; }, SearchStatus::originOutside,
         "The run -2 to 2 names atoms outside 1 to 4. The list of atoms was not changed."},
        {"operator 7 of 4", [](Model& m) { m.ar(2) = 255507; }, SearchStatus::originOutside,
         "The run 1 to 255507 names symmetry operators outside 1 to 4. The list of atoms was "
         "not changed."},
        {"no operator", [](Model& m) { m.nsym = 0; }, SearchStatus::originOutside,
         "The run 1 to 2 names symmetry operators outside 1 to 0. The list of atoms was not "
         "changed."},
        {"target beyond natom", [](Model& m) { m.ar(4) = 5; }, SearchStatus::targetOutside,
         "The target run 1 to 5 names atoms outside 1 to 4. Nothing was searched."},
        {"negative target", [](Model& m) { m.ar(3) = -1; }, SearchStatus::targetOutside,
         "The target run -1 to 4 names atoms outside 1 to 4. Nothing was searched."},
        {"angles of 120° each", [](Model& m) {
             m.a(4) = m.a(5) = m.a(6) = -0.5f;  // three coplanar edges
         }, SearchStatus::flatCell,
         "The cell angles enclose no volume, so no distances can be found. Nothing was "
         "searched."},
        {"an edge of 0", [](Model& m) { m.a(2) = 0; }, SearchStatus::flatCell, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = monoclinicP21c();
        setRuns(m, 1, 2, 1, 4, 3.0f, "Choose");
        c.change(m);
        const Model before = m;
        RowList out;
        out.rows = {"kept"};
        EXPECT_EQ(checkSearch(m), c.want);
        EXPECT_EQ(search(m, out), c.want);
        EXPECT_TRUE(m.ar == before.ar && m.latom == before.latom);
        EXPECT_EQ(out.rows, std::vector<std::string>{"kept"});
        if (!c.message.empty()) {
            EXPECT_EQ(searchMessage(m, c.want), c.message);
        }
    }
}

TEST(NeighbourSearch, StopsAndSaysSoWhenTheListIsFull)
{
    Model m = cubic({{"C1", {0, 0, 0}}});
    Vec3 p;
    for (Integer i = 1; i <= maxSelected - 2; ++i) {
        p(1) = 0.5f;  // a column of entries away from every image
        p(2) = 0.5f;
        p(3) = 0.002f * Single(i);
        ASSERT_EQ(store(m, 155501, p), StoreResult::added);
    }
    setRuns(m, 1, 1, 1, 1, 10.5f, "Choose");
    RowList out;
    EXPECT_EQ(search(m, out), SearchStatus::listFull);
    EXPECT_EQ(m.latom, maxSelected);
    EXPECT_EQ(m.atomsid(maxSelected - 1), 165501);
    EXPECT_EQ(m.atomsid(maxSelected), 156501);
    EXPECT_EQ(searchMessage(m, SearchStatus::listFull), "Maximum number of atoms in list exceeded.");
    m.quest = "Choose";
    m.ar5 = 2;  // finds nothing: nothing left out, nothing to say
    EXPECT_EQ(search(m, out), SearchStatus::done);
}

TEST(NeighbourSearch, ListsTheNearestHundredWhenMoreAreWithinTheLimit)
{
    // Around a lone atom in a 10 Å cube lie 6 neighbours at 10 Å, 12 at 14.14, 8 at 17.32,
    // 6 at 20, 24 at 22.36, 24 at 24.49, 12 at 28.28 (92 so far) and 30 at 30 Å.
    Model m = cubic({{"C1", {0, 0, 0}}});
    setRuns(m, 1, 1, 1, 1, 100, "Distances");
    RowList out;
    EXPECT_EQ(search(m, out), SearchStatus::nearestOnly);
    const auto listed = listedDistances(out.rows, 2);
    ASSERT_EQ(listed.size(), maxNeighbours);
    EXPECT_NEAR(listed[91], 28.2843, 1e-4);
    EXPECT_NEAR(listed[92], 30, 1e-4);
    EXPECT_NEAR(listed[99], 30, 1e-4);
    EXPECT_EQ(searchMessage(m, SearchStatus::nearestOnly),
              "More than 100 atoms lie within the maximum distance of an origin atom; only the "
              "nearest 100 are listed for it.");
}

TEST(NeighbourSearch, ListsTheNearestHundredOfGeneralPositionsAtAnyLimitBeyondThem)
{
    // A hundred atoms at general positions in P21/c. The hundredth neighbour lies about 6.6 Å
    // away, nearer than the images of an origin's own atom one screw axis or glide plane away
    // on either side (8.5 and 9.5 Å at least), which lie equally far; so no two images among
    // the nearest lie equally far.
    const CellAngles cell{15, 17, 19, 90, 100, 90};
    std::vector<Atom> atoms;
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<Single>(seed >> 8) / 16777216.0f;
    };
    for (int n = 1; n <= 100; ++n) {
        atoms.push_back({"C" + std::to_string(n), {next(), next(), next()}});
    }
    const Model p21c = monoclinicP21c();
    std::vector<Operator> ops;
    for (Integer s = 1; s <= p21c.nsym; ++s) {
        Operator op{};
        for (int i = 0; i < 3; ++i) {
            op.t[i] = p21c.ts(i + 1, s);
            for (int k = 0; k < 3; ++k) {
                op.f[i][k] = p21c.fs(k + 1, i + 1, s);
            }
        }
        ops.push_back(op);
    }
    const Model spread = structure(cell, ops, atoms);

    std::vector<std::vector<std::string>> listings;
    for (const Single limit : {20.0f, 1000.0f}) {
        SCOPED_TRACE(limit);
        Model m = spread;
        setRuns(m, 1, 3, 1, 100, limit, "Distances");
        RowList out;
        EXPECT_EQ(search(m, out), SearchStatus::nearestOnly);
        listings.push_back(out.rows);
    }
    EXPECT_EQ(listings[0], listings[1]);

    // The rows name the nearest images, nearest first.
    const auto& rows = listings[1];
    std::size_t row = 0;
    for (Integer origin = 1; origin <= 3; ++origin) {
        SCOPED_TRACE(origin);
        auto want = imagesNear(spread, cell, origin, 1, 100, 10);
        std::sort(want.begin(), want.end(),
                  [](const Image& a, const Image& b) { return a.distance < b.distance; });
        ASSERT_GT(want.size(), maxNeighbours);
        ASSERT_EQ(rows[row + 1].find("Distance from (" + aright8(origin * 100000 + 55501)), 0U);
        for (std::size_t i = 0; i < maxNeighbours; ++i) {
            ASSERT_GT(want[i + 1].distance - want[i].distance, 2e-5);  // no order left to rounding
            const std::string& text = rows[row + 2 + i];
            EXPECT_EQ(std::stoll(text.substr(text.find('(') + 1, 8)), want[i].code) << i;
        }
        row += 2 + maxNeighbours + 1;
    }
    EXPECT_EQ(row, rows.size());
}

TEST(NeighbourSearch, KeepsTheSameOfEquallyFarImagesAtAnyLimit)
{
    // Of the thirty images 30 Å from a lone atom in a 10 Å cube, the table has room for eight;
    // which eight, and in which order, the search has always decided by the order it meets them.
    for (const Single limit : {100.0f, 1000.0f}) {
        SCOPED_TRACE(limit);
        Model m = cubic({{"C1", {0, 0, 0}}});
        setRuns(m, 1, 1, 1, 1, limit, "Distances");
        RowList out;
        EXPECT_EQ(search(m, out), SearchStatus::nearestOnly);
        ASSERT_EQ(out.rows.size(), 2 + maxNeighbours + 1);
        std::vector<Integer> last;
        for (std::size_t i = 92; i < maxNeighbours; ++i) {
            const std::string& text = out.rows[2 + i];
            last.push_back(std::stoll(text.substr(text.find('(') + 1, 8)));
        }
        EXPECT_EQ(last, (std::vector<Integer>{176301, 143701, 137401, 173601, 137601, 173401,
                                              167301, 134701}));
    }
}
