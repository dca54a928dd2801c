/*
 * Checks the angle routines against Cartesian geometry worked out here in double precision:
 * dihedral angles between planes, torsion angles along a four-atom chain and angles between two
 * vectors, all given as fractional coordinates in an oblique triclinic cell. Further tests cover
 * float round-off near 0° and 180°, and atom sets that span no direction, reported as first or
 * second degenerate. They also cover angleOfFields, which reads atom numbers or designator codes
 * from text fields, formats the angle and words its error messages.
 */
#include "selection/angles.h"

#include "structurefixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A triclinic cell with no right angle, so any slip between fractional and Cartesian
// components shows.
constexpr TestCell oblique{7.3, 9.1, 11.2, 78, 103, 96};

// Fractional coordinates in single precision, as the angle routines receive them.
struct Point {
    Single x, y, z;
};

Cartesian minus(const Cartesian& a, const Cartesian& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Cartesian cross(const Cartesian& a, const Cartesian& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Cartesian& a, const Cartesian& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Degrees between two Cartesian vectors, by atan2, which stays accurate near 0 and 180.
double degrees(const Cartesian& u, const Cartesian& v)
{
    // For u = (1, 0, 0) and v = (0, 1, 0) the cross product has length 1 and the dot product is 0,
    // so atan2(1, 0) gives 90.
    const Cartesian n = cross(u, v);
    return std::atan2(std::sqrt(dot(n, n)), dot(u, v)) * 180 / 3.141592653589793;
}

// Converts through the oblique cell on the test's side. The expected angle is worked out in
// Cartesian space, while the routines are given only fractional components.
Cartesian place(const Point& p)
{
    return cartesian(oblique, p.x, p.y, p.z);
}

Vec3 frac(const Point& p)
{
    return vec(p.x, p.y, p.z);
}

// One identity operator and no atoms: the routines tested first take coordinates, not atom
// numbers.
Model obliqueCell()
{
    return structure(oblique, {"x,y,z"}, {});
}

// The result is float arithmetic on fractional components, and near 0° and 180° a float cosine
// resolves only about 0.03°; 0.05° is still below the 0.1° the window shows.
constexpr double tolerance = 0.05;

}  // namespace

TEST(DihedralAngle, MatchesTheAngleBetweenCartesianPlaneNormals)
{
    struct Case { Point p1, p2, p3, q1, q2, q3; };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f}, {0.4f, 0.25f, 0.35f}, {0.2f, 0.6f, 0.1f},
         {0.5f, 0.5f, 0.5f}, {0.7f, 0.45f, 0.9f}, {0.3f, 0.8f, 0.65f}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // ab and bc planes
        {{0.12f, 0.33f, 0.05f}, {0.18f, 0.31f, 0.11f}, {0.09f, 0.41f, 0.14f},
         {0.12f, 0.33f, 0.05f}, {0.18f, 0.31f, 0.11f}, {0.2f, 0.25f, 0.02f}},  // shared edge
        {{0.3f, 0.3f, 0.3f}, {0.31f, 0.3f, 0.3f}, {0.3f, 0.32f, 0.29f},
         // Short edges, far apart.
         {-1.2f, 2.5f, 0.7f}, {-1.1f, 2.4f, 0.75f}, {-1.15f, 2.6f, 0.8f}},
    };
    const Model m = obliqueCell();
    for (const auto& c : cases) {
        // The expected dihedral angle is the angle between the normals (p2 − p1) × (p3 − p1) and
        // (q2 − q1) × (q3 − q1), so it lies from 0 to 180.
        const double want = degrees(cross(minus(place(c.p2), place(c.p1)),
                                          minus(place(c.p3), place(c.p1))),
                                    cross(minus(place(c.q2), place(c.q1)),
                                          minus(place(c.q3), place(c.q1))));
        SCOPED_TRACE(want);
        const AngleResult got = dihedralAngle(m, frac(c.p1), frac(c.p2), frac(c.p3), frac(c.q1),
                                              frac(c.q2), frac(c.q3));
        // ASSERT_EQ ends the whole test on a bad status, so no angle from a failed call is
        // compared.
        ASSERT_EQ(got.status, AngleStatus::ok);
        EXPECT_NEAR(got.degrees, want, tolerance);
        // Two atoms of plane 2 swapped: the normal turns round.
        const AngleResult swapped = dihedralAngle(m, frac(c.p1), frac(c.p2), frac(c.p3),
                                                  frac(c.q1), frac(c.q3), frac(c.q2));
        // Swapping q2 and q3 negates the second normal, which turns an angle θ into 180 − θ; a
        // want of 30 should give 150.
        EXPECT_NEAR(swapped.degrees, 180 - want, tolerance);
    }
}

TEST(TorsionAngle, MatchesTheCartesianTorsionSizeForAChainAndItsMirrorImage)
{
    struct Case { Point p1, p2, p3, p4; };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f}, {0.2f, 0.25f, 0.35f}, {0.25f, 0.4f, 0.3f}, {0.4f, 0.45f, 0.2f}},
        {{0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.15f, 0.0f, 0.0f}, {0.15f, 0.03f, 0.09f}},
        {{0.5f, 0.5f, 0.5f}, {0.6f, 0.45f, 0.55f}, {0.7f, 0.5f, 0.6f}, {0.65f, 0.62f, 0.52f}},
    };
    const Model m = obliqueCell();
    for (const auto& c : cases) {
        const Cartesian b1 = minus(place(c.p2), place(c.p1));
        const Cartesian b2 = minus(place(c.p3), place(c.p2));
        const Cartesian b3 = minus(place(c.p4), place(c.p3));
        // This is the angle between the normals of the planes through atoms 1 to 3 and atoms 2 to
        // 4. Taking atan2 of a length keeps it within 0 to 180, so this is the torsion size
        // without a sign.
        const double want = degrees(cross(b1, b2), cross(b2, b3));
        SCOPED_TRACE(want);
        const AngleResult got = torsionAngle(m, frac(c.p1), frac(c.p2), frac(c.p3), frac(c.p4));
        ASSERT_EQ(got.status, AngleStatus::ok);
        EXPECT_NEAR(got.degrees, want, tolerance);
        // The mirror image through the origin has the opposite hand and the same size.
        auto mirror = [](const Point& p) { return vec(-p.x, -p.y, -p.z); };
        const AngleResult mirrored =
            torsionAngle(m, mirror(c.p1), mirror(c.p2), mirror(c.p3), mirror(c.p4));
        // The chain and its mirror image are held to the same unsigned want, so the routine's
        // result must carry no sign.
        EXPECT_NEAR(mirrored.degrees, want, tolerance);
    }
}

TEST(VectorAngle, MatchesTheCartesianAngleBetweenTheVectors)
{
    struct Case { Point p1, p2, q1, q2; };
    // The first two cases join the origin to the cell's a and c corners, then to its b and c
    // corners, giving the cell angles β = 103 and α = 78. The last case points two vectors of
    // equal length in opposite directions.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}},  // a and c: β
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},  // b and c: α
        {{0.1f, 0.2f, 0.3f}, {0.35f, 0.1f, 0.4f}, {0.9f, -0.3f, 2.1f}, {0.7f, -0.2f, 1.8f}},
        {{0.2f, 0.2f, 0.2f}, {0.25f, 0.2f, 0.2f}, {0.5f, 0.5f, 0.5f}, {0.45f, 0.5f, 0.5f}},  // 180
    };
    const Model m = obliqueCell();
    for (const auto& c : cases) {
        const double want = degrees(minus(place(c.p2), place(c.p1)),
                                    minus(place(c.q2), place(c.q1)));
        SCOPED_TRACE(want);
        const AngleResult got = vectorAngle(m, frac(c.p1), frac(c.p2), frac(c.q1), frac(c.q2));
        ASSERT_EQ(got.status, AngleStatus::ok);
        EXPECT_NEAR(got.degrees, want, tolerance);
    }
}

TEST(Angles, ParallelNormalsGiveZeroOrOneEightyNeverNaN)
{
    // Found by search: the float normals of these parallel planes and of this planar chain
    // differ in their last bits so that the cosine comes out 1.00000012, beyond the arc
    // cosine's domain.
    const Model m = obliqueCell();
    const Point p1{0.72f, 0.99f, 0.41f}, p2{0.12f, 0, 0.93f}, p3{0.14f, 0.99f, 0.3f};
    // A shift by whole cell lengths (+1, −2, +3) makes plane 2 a parallel copy of plane 1.
    auto shifted = [](const Point& p) { return vec(p.x + 1, p.y - 2, p.z + 3); };
    const AngleResult same = dihedralAngle(m, frac(p1), frac(p2), frac(p3), shifted(p1),
                                           shifted(p2), shifted(p3));
    // Listing the shifted plane's second and third atoms the other way round turns its normal,
    // giving 180.
    const AngleResult turned = dihedralAngle(m, frac(p1), frac(p2), frac(p3), shifted(p1),
                                             shifted(p3), shifted(p2));
    // All four atoms of the chain lie at z = 0.3, so the chain is planar; the expected 0 is that
    // of a cis chain.
    const AngleResult cis = torsionAngle(m, vec(0.44f, 0.06f, 0.3f), vec(0.57f, 0.35f, 0.3f),
                                         vec(0.4f, 0.94f, 0.3f), vec(0.23f, 0.37f, 0.3f));
    // EXPECT_EQ demands exactly 0, and a NaN compares unequal to everything, so a result that left
    // the arc cosine's domain fails here.
    EXPECT_EQ(same.degrees, 0);
    EXPECT_NEAR(turned.degrees, 180, tolerance);
    EXPECT_EQ(cis.degrees, 0);
}

TEST(Angles, CoincidentOrCollinearAtomsSpanNoDirection)
{
    const Model m = obliqueCell();
    const Vec3 p = vec(0.1f, 0.2f, 0.3f);
    const Vec3 q = vec(0.3f, 0.25f, 0.1f);
    const Vec3 r = vec(0.2f, 0.5f, 0.45f);
    // On the line through p and q: p + 2.5·(q − p), formed in float.
    const Vec3 onLine = vec(0.1f + 2.5f * 0.2f, 0.2f + 2.5f * 0.05f, 0.3f - 2.5f * 0.2f);
    const Vec3 s = vec(0.45f, 0.3f, 0.2f);
    struct Case { const char* what; AngleResult got; AngleStatus want; };
    // The chain cases show the split: a fault among atoms 1 to 3 is reported as first degenerate,
    // and one among atoms 2 to 4 as second degenerate. Each call runs while the table is built,
    // before any check.
    const Case cases[] = {
        {"plane 1 with a repeated atom", dihedralAngle(m, p, p, q, p, q, r),
         AngleStatus::firstDegenerate},
        {"plane 1 on a line", dihedralAngle(m, p, q, onLine, p, q, r),
         AngleStatus::firstDegenerate},
        {"plane 2 on a line", dihedralAngle(m, p, q, r, onLine, p, q),
         AngleStatus::secondDegenerate},
        {"chain atoms 1 and 2 coincide", torsionAngle(m, p, p, q, r),
         AngleStatus::firstDegenerate},
        {"chain atoms 1 to 3 on a line", torsionAngle(m, p, q, onLine, r),
         AngleStatus::firstDegenerate},
        {"chain atoms 2 to 4 on a line", torsionAngle(m, r, p, q, onLine),
         AngleStatus::secondDegenerate},
        {"chain atoms 3 and 4 coincide", torsionAngle(m, r, s, q, q),
         AngleStatus::secondDegenerate},
        {"vector 1 of no length", vectorAngle(m, q, q, p, r), AngleStatus::firstDegenerate},
        {"vector 2 of no length", vectorAngle(m, p, r, s, s), AngleStatus::secondDegenerate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.status, c.want);
    }
}

namespace {

// Monoclinic, β = 100°: atom 1 at the origin, atom 2 elsewhere; two operators.
Model monoclinic()
{
    // Two atoms and two operators give the ranges 1 to 2 that the error messages below quote.
    return structure({6, 7, 8, 90, 100, 90}, {"x,y,z", "-x,y+1/2,-z"},
                     {{"C1", 0, 0, 0}, {"C2", 0.2f, 0.3f, 0.4f}});
}

// Sets only the listed field numbers, leaving every other field as a default AngleFieldTexts holds
// it.
AngleFieldTexts fields(std::initializer_list<std::pair<int, const char*>> texts)
{
    AngleFieldTexts t;
    for (const auto& [field, text] : texts) {
        t.at(field) = text;
    }
    return t;
}

}  // namespace

TEST(AngleOfFields, ShowsAnglesBetweenCellAxesAndPlanes)
{
    const Model m = monoclinic();
    struct Case { AngleMode mode; AngleFieldTexts texts; const char* want; };
    // Field numbers follow the messages further down. In dihedral mode, 2 to 4 are plane 1 and 6
    // to 8 are plane 2. For two vectors, 2 and 3 are vector 1 and 6 and 7 are vector 2. In torsion
    // mode, 5 to 8 are the chain. In the first case, 155501 to 165501 runs from atom 1 along a and
    // 155501 to 155601 runs along c, giving β. The dihedral cases take the plane through the
    // origin, a and b against the plane through the origin, b and c.
    const Case cases[] = {
        {AngleMode::twoVectors,
         fields({{2, "155501"}, {3, "165501"}, {6, "155501"}, {7, "155601"}}), "100.0"},
        // The ab and bc planes: the angle between a* and c*.
        {AngleMode::dihedral,
         fields({{2, "155501"}, {3, "165501"}, {4, "156501"}, {6, "155501"}, {7, "156501"},
                 {8, "155601"}}),
         "80.0"},
        {AngleMode::dihedral,
         fields({{2, "155501"}, {3, "165501"}, {4, "156501"}, {6, "155501"}, {7, "155601"},
                 {8, "156501"}}),
         "100.0"},
        // A plain atom number is its code with operator 1 and no translation; fields the mode
        // does not read may hold anything.
        {AngleMode::twoVectors,
         fields({{2, "1"}, {3, "165501"}, {4, "x"}, {5, "-7"}, {6, " 155501"}, {7, "155601"}}),
         "100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        const AngleAnswer answer = angleOfFields(m, c.mode, c.texts);
        EXPECT_EQ(answer.angle, c.want) << answer.message;
    }
}

TEST(AngleOfFields, ShowsTorsionsFromNoneToTransWithoutASign)
{
    // In this 10 Å cube, P5 sits 1 Å along b, P6 at the origin and P7 1.5 Å along a. Seen along
    // the P6–P7 bond, the fourth atom lies opposite P5 for trans, beside it for cis, and 60° above
    // or below the plane for up and down; both of those show 60.0 without a sign.
    Model m = structure({10, 10, 10, 90, 90, 90}, {"x,y,z"},
                        {{"P5", 0, 0.1f, 0}, {"P6", 0, 0, 0}, {"P7", 0.15f, 0, 0},
                         {"trans", 0.15f, -0.1f, 0}, {"cis", 0.15f, 0.1f, 0},
                         {"up", 0.15f, 0.05f, 0.0866f}, {"down", 0.15f, 0.05f, -0.0866f}});
    struct Case { const char* last; const char* want; };
    // A zero angle shows as .0, with no digit before the point.
    const Case cases[] = {{"4", "180.0"}, {"5", ".0"}, {"6", "60.0"}, {"7", "60.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const AngleAnswer answer = angleOfFields(
            m, AngleMode::torsion,
            fields({{2, "99"}, {3, ""}, {4, "?"}, {5, "1"}, {6, "2"}, {7, "3"}, {8, c.last}}));
        EXPECT_EQ(answer.angle, c.want) << answer.message;
    }
}

TEST(AngleOfFields, NamesTheFieldThatIsNoWholeNumberOrNamesNoAtomOfTheStructure)
{
    const Model m = monoclinic();
    const std::string none = " No angle was computed.";
    struct Case { AngleMode mode; int field; const char* text; std::string want; };
    const Case cases[] = {
        {AngleMode::dihedral, 2, "",
         "Atom 1 of plane 1 is empty; type an atom number or an atom designator code." + none},
        {AngleMode::dihedral, 8, "abc",
         "Atom 3 of plane 2: 'abc' is not a number; type an atom number or an atom designator "
         "code." + none},
        // Read as far as they go, these would name atom 1 and atom 2.
        {AngleMode::dihedral, 4, "1abc",
         "Atom 3 of plane 1: '1abc' is not a number; type an atom number or an atom designator "
         "code." + none},
        {AngleMode::torsion, 6, "2.5",
         "Atom 2 of the chain: '2.5' is not a whole number; type an atom number or an atom "
         "designator code." + none},
        {AngleMode::torsion, 5, "3",
         "Atom 1 of the chain: '3' names atom 3, but the structure has atoms 1 to 2." + none},
        {AngleMode::torsion, 8, "-1",
         "Atom 4 of the chain: '-1' names atom -1, but the structure has atoms 1 to 2." + none},
        {AngleMode::twoVectors, 3, "155503",
         "Atom 2 of vector 1: '155503' names symmetry operator 3, but the structure has "
         "symmetry operators 1 to 2." + none},
        {AngleMode::twoVectors, 7, "255500",
         "Atom 2 of vector 2: '255500' names symmetry operator 0, but the structure has "
         "symmetry operators 1 to 2." + none},
        // Beyond the table of 400 atoms and beyond any 64-bit number.
        {AngleMode::twoVectors, 6, "40155501",
         "Atom 1 of vector 2: '40155501' names atom 401, but the structure has atoms 1 to 2."
             + none},
        {AngleMode::twoVectors, 6, "1e30",
         "Atom 1 of vector 2: '1e30' is out of range; type an atom number or an atom designator "
         "code." + none},
        // Read up to the comma, it would name atom 1.
        {AngleMode::dihedral, 3, "1,5",
         "Atom 2 of plane 1: '1,5' has a decimal comma; please write the number with a decimal "
         "point." + none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AngleFieldTexts texts;
        // f % 2 + 1 fills fields 2 to 8 with 1, 2, 1, 2, 1, 2, 1, so only the field replaced next
        // holds a text that cannot be read.
        for (int f = 2; f <= 8; ++f) {
            texts.at(f) = std::to_string(f % 2 + 1);  // atoms 1 and 2, a valid default
        }
        texts.at(c.field) = c.text;
        const AngleAnswer answer = angleOfFields(m, c.mode, texts);
        // A refused field gives no angle at all, and the whole message must match, not only its
        // start.
        EXPECT_FALSE(answer.angle);
        EXPECT_EQ(answer.message, c.want);
    }
}

TEST(AngleOfFields, SaysWhichAtomsSpanNoDirection)
{
    const Model m = monoclinic();
    const std::string none = " No angle was computed.";
    struct Case { AngleMode mode; AngleFieldTexts texts; std::string want; };
    // Plane 1 repeats atom 1. The chain's atoms 2 to 4 are atom 2 and its copies one and two cells
    // along b, which lie on one line. Vector 1 runs from atom 2 to the same atom under operator 1
    // with no shift.
    const Case cases[] = {
        {AngleMode::dihedral,
         fields({{2, "1"}, {3, "1"}, {4, "2"}, {6, "1"}, {7, "2"}, {8, "165501"}}),
         "The atoms of plane 1 coincide or lie on one line, so they span no plane." + none},
        {AngleMode::torsion, fields({{5, "1"}, {6, "2"}, {7, "255601"}, {8, "255701"}}),
         "Atoms 2, 3 and 4 of the chain coincide or lie on one line, so the torsion angle is "
         "not defined." + none},
        {AngleMode::twoVectors, fields({{2, "2"}, {3, "255501"}, {6, "1"}, {7, "2"}}),
         "The two atoms of vector 1 are at one position, so the vector has no direction." + none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        const AngleAnswer answer = angleOfFields(m, c.mode, c.texts);
        EXPECT_FALSE(answer.angle);
        EXPECT_EQ(answer.message, c.want);
    }
}
