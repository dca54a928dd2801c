#include "selection/keptneighbours.h"

#include "core/codes.h"
#include "structurefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Twins in these tests lie no farther apart in distance than this, Å.
constexpr Single spread = 0.01f;

// The table as the listings fill it, the plain way: each image is compared with every row for a
// twin (the same atom within 0.001 on every axis, with room for rounding), and once the table
// is full the farthest row is looked for among all of them.
struct ReferenceTable {
    std::vector<Neighbour> rows;
    bool overflowed = false;

    void offer(Single distance, Integer code, const Vec3& position)
    {
        for (const Neighbour& row : rows) {
            constexpr double tolerance = 1e-3 + 1e-5;
            if (atomlist(row.code) == atomlist(code)
                && std::fabs(double(row.position(1)) - position(1)) <= tolerance
                && std::fabs(double(row.position(2)) - position(2)) <= tolerance
                && std::fabs(double(row.position(3)) - position(3)) <= tolerance) {
                return;
            }
        }
        if (rows.size() < maxNeighbours) {
            rows.push_back({distance, code, position});
            return;
        }
        overflowed = true;
        auto farthest = std::max_element(rows.begin(), rows.end(),
                                         [](const Neighbour& a, const Neighbour& b) {
                                             return a.distance < b.distance;
                                         });
        if (distance < farthest->distance) {
            *farthest = {distance, code, position};
        }
    }
};

struct Image {
    Single distance;
    Integer atom;
    Vec3 position;
};

void expectSameTables(const std::vector<Image>& images)
{
    KeptNeighbours kept(spread);
    ReferenceTable reference;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The code tells the images apart; its atom number is the image's atom.
        const Integer code = images[i].atom * 100000 + 1 + static_cast<Integer>(i);
        kept.offer(images[i].distance, code, images[i].position);
        reference.offer(images[i].distance, code, images[i].position);
        ASSERT_EQ(kept.overflowed(), reference.overflowed) << "after image " << i;
    }
    ASSERT_EQ(kept.rows().size(), reference.rows.size());
    for (std::size_t r = 0; r < kept.rows().size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(kept.rows()[r].code, reference.rows[r].code);
        EXPECT_EQ(kept.rows()[r].distance, reference.rows[r].distance);
    }
}

// A fixed sequence on every machine.
struct Sequence {
    std::uint32_t seed;
    Single next()
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<Single>(seed >> 8) / 16777216.0f;
    }
    int below(int n) { return static_cast<int>(next() * Single(n)) % n; }
};

}  // namespace

TEST(KeptNeighbours, KeepsWhatThePlainTableKeepsInTheSameRows)
{
    struct Case {
        const char* name;
        int images;
        int distances;     // distinct distances to draw from; few make many ties
        int twinPercent;   // images that repeat an earlier one's place, or nearly
        int repeats;       // exact repeats of the first hundred at the end
    };
    const Case cases[] = {
        {"fewer than a table, ties and twins", 80, 5, 30, 0},
        {"exactly a table, then twins only", 100, 1000, 0, 20},  // full, yet nothing left out
        {"many more than a table, all distinct", 2000, 1 << 20, 0, 0},
        {"many more than a table, heavy ties", 2000, 7, 0, 0},
        {"ties and twins across the farthest row", 3000, 40, 25, 0},
        {"twins nearly a tolerance apart", 1500, 300, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(seed);
            Sequence random{seed};
            std::vector<Image> images;
            std::vector<Image> originals;  // twins are made of these, so they stay in the spread
            for (int i = 0; i < c.images; ++i) {
                if (!originals.empty() && random.below(100) < c.twinPercent) {
                    Image twin =
                        originals[static_cast<std::size_t>(random.below(int(originals.size())))];
                    // Within the tolerance or just outside it along one axis, and in distance
                    // up to half the spread, so that any two twins of one original lie within
                    // it; now and then another atom at the very same place.
                    const Single nudge = random.below(2) ? 0.0009f : 0.0011f;
                    twin.position(1 + random.below(3)) += random.below(2) ? nudge : 0;
                    twin.distance += Single(random.below(3) - 1) * 0.45f * spread;
                    twin.atom += random.below(4) == 0 ? 1 : 0;
                    images.push_back(twin);
                    continue;
                }
                const Single distance = 1 + Single(random.below(c.distances)) * 0.25f;
                originals.push_back({distance, 1 + random.below(3),
                                     vec(random.next(), random.next(), random.next())});
                images.push_back(originals.back());
            }
            for (int i = 0; i < c.repeats; ++i) {
                images.push_back(images[static_cast<std::size_t>(random.below(100))]);
            }
            expectSameTables(images);
        }
    }
}

TEST(KeptNeighbours, AnAtomIsOneRowAtOnePlaceAndAnotherAtomARowOfItsOwn)
{
    // A row of atom 1 at (0.5, 0.5, 0.5), 2 Å from the origin; then one image more.
    struct Case { const char* why; Integer atom; Single offset; Single distance; bool listed; };
    const Case cases[] = {
        {"the same atom within the list's tolerance", 1, 0.0009f, 2.0002f, false},
        {"the same atom, equally far, beyond it", 1, 0.0011f, 2, true},
        {"another atom at the very same place", 2, 0, 2, true},
        {"another atom a hair away", 2, 0.00003f, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KeptNeighbours kept(spread);
        kept.offer(2, 155501, vec(0.5f, 0.5f, 0.5f));
        kept.offer(c.distance, c.atom * 100000 + 55502, vec(0.5f, 0.5f + c.offset, 0.5f));
        EXPECT_EQ(kept.rows().size(), c.listed ? 2U : 1U);
        EXPECT_EQ(kept.rows()[0].code, 155501);  // the first image found stays
    }
}

TEST(KeptNeighbours, ReachesTheLimitUntilFullThenTheFarthestRow)
{
    KeptNeighbours kept(spread);
    for (std::size_t i = 0; i < maxNeighbours; ++i) {
        kept.offer(Single(i + 1), Integer(100001 + i), vec(Single(i), 0, 0));
    }
    EXPECT_EQ(kept.reach(500), 500);  // full, but nothing left out yet
    kept.offer(50, 1, vec(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(kept.overflowed());
    EXPECT_EQ(kept.reach(500), 99);    // 100 Å went; 99 Å is now the farthest
    EXPECT_EQ(kept.reach(20), 20);
}
