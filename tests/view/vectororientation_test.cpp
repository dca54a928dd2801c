/*
 * Tests orientByVectors, which sets the view matrix refv from two vectors U and V, each given by
 * an origin and a terminus field holding an atom number or an atom designator code. A flag picks
 * which screen axis ends up in the plane of U and V: screen y when it is true, screen z when it is
 * false. Each test builds a cell with cellModel, selects atoms with addSelectedAtom and calls
 * orientByVectors. It then checks the screen axes, taken through screenAxis and worked in
 * Cartesian Å in double. On refusal it checks the returned message and that refv is untouched.
 */
#include "view/vectororientation.h"

#include "viewfixture.h"

#include <cmath>

namespace {

// The right-handed cross product u × v, which is normal to the plane of u and v.
Point cross(const Point& u, const Point& v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// The vector u − v, pointing from v to u.
Point minus(const Point& u, const Point& v)
{
    return {u[0] - v[0], u[1] - v[1], u[2] - v[2]};
}

// The cosine of the angle between u and v: 1 for the same direction, −1 for opposite ones. Both
// vectors must be nonzero.
double cosine(const Point& u, const Point& v)
{
    return dot(u, v) / (length(u) * length(v));
}

}  // namespace

TEST(VectorOrientation, TheExampleVectorsGiveTheAbPlaneInBothModes)
{
    // Screen axes expected as cell axes with their signs (W is V reversed).
    struct Case {
        bool parallel;
        Point x, y, z;
    };
    // The four fields are U origin, U terminus, V origin and V terminus. In "165501" and "156501"
    // a 6 moves atom 1 one cell along a or along b, so U is +a and V is +b. Both rows are
    // right-handed: a × (−b) = −c and a × (−c) = +b.
    const Case cases[] = {
        {true, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        {false, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parallel);
        Model m = cellModel(8, 9, 10, 90, 90, 90);
        addSelectedAtom(m, "C1", {0.1, 0.2, 0.3});
        m.orgn(1) = 0.4f;
        const auto origin = m.orgn;
        const VectorFields fields = {"155501", "165501", "155501", "156501"};
        ASSERT_EQ(orientByVectors(m, fields, c.parallel), std::nullopt);
        const Point want[] = {c.x, c.y, c.z};
        for (int k = 1; k <= 3; ++k) {
            for (int i = 1; i <= 3; ++i) {
                // Column k of refv holds screen axis k in fractional terms, so each Cartesian
                // component is divided by its cell edge. With a = 8 Å, a screen x along +a gives
                // refv(1,1) = 1/8.
                EXPECT_NEAR(m.refv(i, k), want[k - 1][i - 1] / m.a(i), 1e-6) << k << "," << i;
            }
        }
        // Atom C1 lies away from the origin, so any move of orgn toward it would show here.
        EXPECT_EQ(m.orgn, origin);  // the drawing origin is not the window's business
    }
}

TEST(VectorOrientation, FollowsTheTwoVectorsInAnObliqueCell)
{
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel);
        Model m = cellModel(7.1, 8.3, 9.7, 76, 103, 111);
        addSelectedAtom(m, "C1", {0.1, 0.2, 0.3});
        addSelectedAtom(m, "C2", {0.35, 0.1, 0.2});
        addSelectedAtom(m, "C3", {0.2, 0.45, 0.1});
        // U from atom 1 to atom 2, V from atom 1 to atom 3 one cell along c.
        ASSERT_EQ(orientByVectors(m, {"1", "2", "155501", "355601"}, parallel), std::nullopt);
        const Point p1 = cartesianOf(m, {0.1, 0.2, 0.3});
        const Point u = minus(cartesianOf(m, {0.35, 0.1, 0.2}), p1);
        // Atom 3 sits at z 0.1, and "355601" adds one cell along c, giving 1.1.
        const Point v = minus(cartesianOf(m, {0.2, 0.45, 1.1}), p1);
        const Point normal = cross(u, v);
        // Screen x lies along U itself, not against it: the cosine must be +1.
        EXPECT_NEAR(cosine(screenAxis(m, 1), u), 1, 1e-5);
        // The plane of U and V holds screen y (parallel) or screen z (perpendicular).
        EXPECT_NEAR(std::fabs(cosine(screenAxis(m, parallel ? 3 : 2), normal)), 1, 1e-5);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(length(screenAxis(m, k)), 1, 1e-5);
        }
        // A triple product of 1 with unit axes means the three screen axes form a right-handed
        // orthonormal frame in Å.
        EXPECT_NEAR(dot(cross(screenAxis(m, 1), screenAxis(m, 2)), screenAxis(m, 3)), 1, 1e-5);
    }
}

TEST(VectorOrientation, RefusesVectorsThatDefineNoPlaneOrAreMisreadAndKeepsTheView)
{
    const std::string sameEnds = sameEndsMessage;
    const std::string sameVectors = sameVectorsMessage;
    struct Case {
        VectorFields fields;
        std::string message;
    };
    // With two atoms and one operator, atom 3 and operator 2 are out of range. The atom number "1"
    // and the code "155501" name the same untranslated atom 1, so those ends coincide.
    const Case cases[] = {
        {{"155501", "155501", "155501", "156501"}, sameEnds},
        {{"155501", "165501", "155501", "165501"}, sameVectors},
        {{"1", "155501", "155501", "156501"}, sameEnds},       // two codes, one position
        {{"155501", "165501", "165501", "155501"}, sameVectors},  // V is U reversed
        {{"155501", "175501", "165501", "155501"}, sameVectors},  // V along U
        {{"155501", "165501", "155501", "355501"},
         "Vector V terminus '355501' names atom 3, but the structure has atoms 1 to 2. The "
         "orientation was not changed."},
        {{"155501", "165502", "155501", "156501"},
         "Vector U terminus '165502' names symmetry operator 2, but the structure has operators "
         "1 to 1. The orientation was not changed."},
        {{"1e40", "165501", "155501", "156501"},
         "Vector U origin: '1e40' is out of range; type an atom number or an atom designator "
         "code. The orientation was not changed."},
        // Read as far as they go, these would be codes 0 (the same as the terminus), 3 and 2.
        {{"155501", "165501", "abc", "0"},
         "Vector V origin: 'abc' is not a number; type an atom number or an atom designator "
         "code. The orientation was not changed."},
        {{"155501", "165501", "3abc", "156501"},
         "Vector V origin: '3abc' is not a number; type an atom number or an atom designator "
         "code. The orientation was not changed."},
        {{"155501", "2.5", "155501", "156501"},
         "Vector U terminus: '2.5' is not a whole number; type an atom number or an atom "
         "designator code. The orientation was not changed."},
        {{"155501", "165501", "155501", ""},
         "Vector V terminus is empty; type an atom number or an atom designator code. The "
         "orientation was not changed."},
        // Read up to the comma, it would name atom 1.
        {{"155501", "165501", "1,5", "156501"},
         "Vector V origin: '1,5' has a decimal comma; please write the number with a decimal "
         "point. The orientation was not changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Model m = cellModel(8, 9, 10, 90, 90, 90);
        addSelectedAtom(m, "C1", {0.1, 0.2, 0.3});
        addSelectedAtom(m, "C2", {0.3, 0.2, 0.3});
        const auto view = m.refv;
        EXPECT_EQ(orientByVectors(m, c.fields, true), c.message);
        // A refusal leaves refv exactly as it was, not merely close to it.
        EXPECT_EQ(m.refv, view);
    }
}
