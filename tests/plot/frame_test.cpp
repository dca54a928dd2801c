/*
 * Tests how selected atoms become drawing-frame rows and then pixels. cartesian writes each atom's
 * negated offset from the origin into rows 1 to 3 of catom, with its atom number in catomid. scale
 * fits or keeps scal1 and writes the pixel position into rows 4 and 5. proj does the same for the
 * ellipse points of d, writing them into dp. Expected values come from the page size, the stereo
 * half, the 0.85 margin and the perspective factor view / (view − depth), each worked out beside
 * its check.
 */
#include "plot/frame.h"

#include "plotfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Selects one atom per drawing-frame position; with the default frame of a 10 Å cell a
// position X in the drawing frame is the fractional point −X/10.
Model withRows(std::initializer_list<Triple> positions)
{
    Model m = cubicModel();
    // Rows follow the order of the positions, since each atom is selected as soon as it is added.
    for (const Triple& p : positions) {
        const Integer atom =
            addAtom(m, "C", fractionalOf(m, {-p[0], -p[1], -p[2]}), {0.1f, 0.1f, 0.1f}, 12);
        select(m, atom);
    }
    return m;
}

}  // namespace

TEST(Cartesian, StoresOffsetsFromTheOriginNegatedAlongTheScreenAxes)
{
    Model m = cubicModel();
    // With the origin at a = 0.1, C1 lies 0.2 of a (2 Å) and C2 0.25 of b (2.5 Å) from it, so
    // their rows hold −2 and −2.5.
    m.orgn(1) = 0.1f;
    // Along +a (screen axis 1) and +b (screen axis 2) from the origin.
    select(m, addAtom(m, "C1", {0.3f, 0, 0}, {0.1f, 0.1f, 0.1f}, 12));
    select(m, addAtom(m, "C2", {0.1f, 0.25f, 0}, {0.1f, 0.1f, 0.1f}, 12));
    cartesian(m, 0);
    EXPECT_NEAR(m.catom(1, 1), -2.0f, 1e-5);
    EXPECT_NEAR(m.catom(2, 2), -2.5f, 1e-5);
    // Row 2 belongs to the second selected atom, atom 2.
    EXPECT_EQ(m.catomid(2), 2);

    m.autoscale = 1;
    scale(m, QSizeF(800, 600));
    // Negated offsets put atoms lying in +a left of, and atoms in +b above, the page centre (400,
    // 300).
    EXPECT_LT(m.catom(4, 1), 400);  // drawn left of the centre
    EXPECT_LT(m.catom(5, 2), 300);  // drawn above it
}

TEST(Scale, FitsTheLargestOffsetsToThePageOrToHalfOfIt)
{
    struct Case {
        const char* what;
        Integer stereo;
        Integer istereo;
        double scal1;
        double originX;  // pixel x of an atom at the drawing origin
    };
    // Single image: half of 800 over the largest |X| of 4 is 100, half of 600 over the largest |Y|
    // of 2 is 150, so 0.85 · 100 = 85; each image of a pair has 400 pixels, giving 42.5, with
    // centres at 200 and 600.
    const Case cases[] = {
        {"single image", 1, 1, 0.5 * std::min(800.0 / 4, 600.0 / 2) * 0.85, 400},
        {"left of a pair", 2, 1, 0.5 * std::min(400.0 / 4, 600.0 / 2) * 0.85, 200},
        {"right of a pair", 2, 2, 0.5 * std::min(400.0 / 4, 600.0 / 2) * 0.85, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = withRows({{4, 0, 0}, {-3, 2, 1}, {0, -2, 0}, {0, 0, 0}});
        m.stereo = c.stereo;
        m.istereo = c.istereo;
        m.autoscale = 1;
        cartesian(m, 0);
        scale(m, QSizeF(800, 600));
        EXPECT_NEAR(m.scal1, c.scal1, 1e-4);
        EXPECT_NEAR(m.catom(4, 4), c.originX, 1e-3);
        EXPECT_NEAR(m.catom(5, 4), 300, 1e-3);
        // Row 1 lies at X = 4, so it is drawn 4 · scal1 right of its image's centre.
        EXPECT_NEAR(m.catom(4, 1), c.originX + 4 * c.scal1, 1e-2);
    }
}

TEST(Scale, UsesTheOtherAxisWhenAllAtomsLieOnOneLineThroughTheOrigin)
{
    Model m = withRows({{0, 2, 0}, {0, -1.5f, 3}});
    m.autoscale = 1;
    cartesian(m, 0);
    scale(m, QSizeF(800, 600));
    // X is 0 for both rows, so only |Y| = 2 is fitted: 0.5 · 600 / 2 · 0.85 = 127.5.
    EXPECT_NEAR(m.scal1, 0.5 * 600 / 2 * 0.85, 1e-4);
}

TEST(Scale, KeepsAFiniteScaleWithoutAtomsOrWithEveryAtomOnTheLineOfSight)
{
    Model empty = cubicModel();
    Model onAxis = withRows({{0, 0, 0}, {0, 0, 2}});
    // Both extents are zero here, so each is taken as 1 Å: min(400, 300) · 0.85 = 255.
    for (Model* m : {&empty, &onAxis}) {
        m->autoscale = 1;
        cartesian(*m, 0);
        scale(*m, QSizeF(800, 600));
        // Fitted as if the atoms reached 1 Å from the origin.
        EXPECT_NEAR(m->scal1, 0.5 * 600 * 0.85, 1e-3);
    }
    // A row at X = 0 lands on the page centre.
    EXPECT_NEAR(onAxis.catom(4, 2), 400, 1e-3);
}

TEST(Scale, KeepsTheLastScaleWithoutAutoscale)
{
    Model m = withRows({{4, 0, 0}});
    m.autoscale = 0;
    m.scal1 = 7;
    cartesian(m, 0);
    scale(m, QSizeF(800, 600));
    EXPECT_EQ(m.scal1, 7.0f);
    // The kept scal1 of 7 puts X = 4 at 400 + 7 · 4.
    EXPECT_NEAR(m.catom(4, 1), 400 + 28, 1e-3);
}

TEST(Scale, EnlargesRowsInFrontOfTheOriginInPerspective)
{
    Model m = withRows({{1, 0, 10}, {1, 0, -30}, {1, 0, 0}});
    m.autoscale = 0;
    m.scal1 = 10;
    // view is the eye's distance in front of the origin; every row has X = 1, so only its depth
    // changes its drawn offset.
    m.view = 30;
    cartesian(m, 0);
    scale(m, QSizeF(800, 600));
    EXPECT_NEAR(m.catom(4, 1) - 400, 10 * 1.5, 1e-3);  // 30 / (30 − 10)
    EXPECT_NEAR(m.catom(4, 2) - 400, 10 * 0.5, 1e-3);  // 30 / (30 + 30)
    EXPECT_NEAR(m.catom(4, 3) - 400, 10, 1e-3);
}

TEST(Proj, WritesExactlyThePointsOfItsStep)
{
    Model m = cubicModel();
    m.scal1 = 10;
    m.stereo = 1;
    m.istereo = 1;
    for (Integer n = 1; n <= 129; ++n) {
        m.d(1, n) = static_cast<Single>(n);
        m.dp(1, n) = -1;
        m.dp(2, n) = -1;
    }
    Vec3 centre;
    // Points 1 to 65 in steps of 4 are projected; with d(1, n) = n and scal1 10 each lands at 400
    // + 10n, and every other point keeps −1.
    proj(m, 0, 0, centre, 1, 65, 4, QSizeF(800, 600));
    for (Integer n = 1; n <= 129; ++n) {
        SCOPED_TRACE(n);
        if (n <= 65 && (n - 1) % 4 == 0) {
            EXPECT_NEAR(m.dp(1, n), 400 + 10 * n, 1e-3);
            EXPECT_NEAR(m.dp(2, n), 300, 1e-3);
        } else {
            EXPECT_EQ(m.dp(1, n), -1.0f);
        }
    }
}

TEST(Proj, ScalesEachPointByItsOwnDepthAndShiftsOffsets)
{
    Model m = cubicModel();
    m.scal1 = 10;
    m.view = 30;
    m.stereo = 2;
    m.istereo = 2;
    m.d(1, 5) = 1;
    m.d(3, 5) = 5;
    m.d(1, 6) = 1;
    m.d(3, 6) = -5;
    Vec3 centre = vec({1, 0, 5});
    // The first two arguments shift the indices, so d(·, n + 4) goes to dp(·, n + 2). Each point
    // is taken relative to centre: x = 1 + 1 = 2, and depth is 5 + 5 = 10 or −5 + 5 = 0. Both are
    // drawn about the right image's centre at 600.
    proj(m, 4, 2, centre, 1, 2, 1, QSizeF(800, 600));
    EXPECT_NEAR(m.dp(1, 3), 600 + 2 * 10 * 30.0 / 20, 1e-3);  // depth 10
    EXPECT_NEAR(m.dp(1, 4), 600 + 2 * 10 * 30.0 / 30, 1e-3);  // depth 0
}

TEST(Proj, KeepsPointsAtOrBeyondTheEyeFinite)
{
    Model m = cubicModel();
    m.scal1 = 10;
    m.view = 30;
    // At depth 30 the factor 30 / (30 − depth) has a zero divisor and beyond it turns negative;
    // the point must still come out finite and on its own side.
    for (Single depth : {30.0f, 45.0f, 1e30f}) {
        SCOPED_TRACE(depth);
        m.d(1, 1) = 1;
        m.d(2, 1) = -1;
        m.d(3, 1) = depth;
        Vec3 centre;
        proj(m, 0, 0, centre, 1, 1, 1, QSizeF(800, 600));
        EXPECT_TRUE(std::isfinite(m.dp(1, 1)));
        EXPECT_TRUE(std::isfinite(m.dp(2, 1)));
        EXPECT_GT(m.dp(1, 1), 400);  // not mirrored through the centre
    }
}
