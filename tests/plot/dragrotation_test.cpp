#include "plot/dragrotation.h"

#include "core/vectors.h"
#include "plotfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Point {
    Integer x;
    Integer y;
};

// Float angles come from a double quotient rounded once; 1e-6 rad is far below a pixel's turn.
constexpr double tolerance = 1e-6;

void expectColumn(const Model& m, int k, const Vec3& want)
{
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(m.refv(i, k), want(i), tolerance) << "refv(" << i << ", " << k << ")";
    }
}

Vec3 combine(const Vec3& a, double ca, const Vec3& b, double cb)
{
    Vec3 v;
    for (int i = 1; i <= 3; ++i) {
        v(i) = static_cast<Single>(ca * a(i) + cb * b(i));
    }
    return v;
}

}  // namespace

TEST(DragTurns, FollowTheDragOnAnEightHundredByFourNinetyCanvas)
{
    // Angles are the pixel move over the canvas extent times 90 degrees, worked out by hand:
    // 400/800 and 245/490 give pi/4, 200/800 pi/8, 100/490 0.3205707.
    struct Case {
        const char* what;
        Point press;
        Point release;
        bool shift;
        std::vector<DragTurn> want;
    };
    const Case cases[] = {
        {"click", {300, 200}, {300, 200}, false, {}},
        {"rightwards", {100, 200}, {500, 200}, false, {{2, 0.7853982f}}},
        {"upwards", {400, 300}, {400, 55}, false, {{1, 0.7853982f}}},
        {"downwards", {400, 55}, {400, 300}, false, {{1, -0.7853982f}}},
        {"diagonal: vertical axis first", {100, 100}, {300, 200}, false,
         {{2, 0.3926991f}, {1, -0.3205707f}}},
        {"full width", {0, 10}, {800, 10}, false, {{2, 1.5707964f}}},
        {"released beyond the edge", {0, 10}, {1600, 10}, false, {{2, 3.1415927f}}},
        {"shift click", {300, 200}, {300, 200}, true, {{3, 0}, {3, 0}}},
        {"shift rightwards in the upper half", {300, 100}, {500, 100}, true,
         {{3, 0.3926991f}, {3, 0}}},
        {"shift leftwards in the upper half", {500, 100}, {300, 100}, true,
         {{3, -0.3926991f}, {3, 0}}},
        {"shift leftwards in the lower half", {500, 400}, {300, 400}, true,
         {{3, 0.3926991f}, {3, 0}}},
        {"shift upwards in the left half", {100, 300}, {100, 200}, true,
         {{3, 0}, {3, 0.3205707f}}},
        {"shift downwards in the right half", {700, 200}, {700, 300}, true,
         {{3, 0}, {3, 0.3205707f}}},
        // Twice the mean equal to the extent counts as the lower or the right half.
        {"shift rightwards on the middle line", {300, 245}, {500, 245}, true,
         {{3, -0.3926991f}, {3, 0}}},
        {"shift downwards on the middle line", {400, 100}, {400, 200}, true,
         {{3, 0}, {3, 0.3205707f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got =
            dragTurns(c.press.x, c.press.y, c.shift, c.release.x, c.release.y, 800, 490);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t n = 0; n < got.size(); ++n) {
            EXPECT_EQ(got[n].axis, c.want[n].axis);
            EXPECT_NEAR(got[n].angle, c.want[n].angle, tolerance);
        }
    }
}

TEST(DragTurns, NoneOnACanvasWithoutWidthOrHeight)
{
    for (const bool shift : {false, true}) {
        EXPECT_TRUE(dragTurns(0, 0, shift, 50, 50, 0, 490).empty());
        EXPECT_TRUE(dragTurns(0, 0, shift, 50, 50, 800, 0).empty());
    }
}

TEST(DragRelease, TurnsTheViewByTheDragFromTheKeptPress)
{
    Model m = cubicModel();
    const Vec3 x = column(m.refv, 1);
    const Vec3 y = column(m.refv, 2);
    const Vec3 z = column(m.refv, 3);

    // A plain drag over the whole width: a quarter turn about the vertical screen axis, so
    // screen axis 1 comes to lie where axis 3 was.
    dragPress(m, 0, 20, false);
    dragRelease(m, 800, 20, 800, 490);
    expectColumn(m, 1, z);
    expectColumn(m, 2, y);
    expectColumn(m, 3, combine(x, -1, z, 0));

    // Shift held at the press makes a turn in the screen's plane, whatever the release.
    m = cubicModel();
    dragPress(m, 10, 10, true);
    EXPECT_TRUE(m.downz);
    dragRelease(m, 210, 10, 800, 490);  // rightwards in the upper left: pi/8, then 0
    const double c = std::cos(0.3926991);
    const double s = std::sin(0.3926991);
    expectColumn(m, 1, combine(x, c, y, -s));
    expectColumn(m, 2, combine(x, s, y, c));
    expectColumn(m, 3, z);
}

TEST(DragRelease, LeavesTheViewOnACanvasWithoutHeight)
{
    Model m = cubicModel();
    const auto before = m.refv;
    dragPress(m, 5, 5, false);
    dragRelease(m, 40, 40, 800, 0);
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(m.refv(i, k), before(i, k));
        }
    }
}
