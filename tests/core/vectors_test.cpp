/*
 * Checks the vector and frame helpers on models whose cell comes from modelWithCell: plain and
 * metric dot products, cosines, differences, unit vectors and cross products. It also checks the
 * frames that axes writes into matrix1, the product that mm writes into matrix3, and rotate, which
 * turns refv and leaves its factors in matrix1 to matrix3. Integer flags choose between metric
 * arithmetic on crystal components and plain arithmetic. The case tables pin down unit lengths,
 * orientations and results for zero, parallel and negative-metric input.
 */
#include "core/vectors.h"

#include "cellfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

Vec3 vec(Single x, Single y, Single z)
{
    Vec3 v;
    v(1) = x;
    v(2) = y;
    v(3) = z;
    return v;
}

void expectVector(const Vec3& got, const Vec3& want, double tolerance)
{
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(got(i), want(i), tolerance) << "component " << i;
    }
}

// Only γ departs from 90°, so a · b = 20 · 5 · cos 60° = 50 is the one nonzero cross term, and (a
// + b) · c is 0. The triclinic cell has all three angles oblique.
const CellParameters monoclinic{20, 5, 7, 90, 90, 60};
const CellParameters triclinic{3, 30, 4, 70, 95, 110};

}  // namespace

TEST(Vectors, DotProductsInPlainAndCrystalComponents)
{
    const Model m = modelWithCell(monoclinic);
    const Vec3 a = vec(1, 0, 0);
    const Vec3 b = vec(0, 1, 0);
    const Vec3 c = vec(0, 0, 1);
    // With no metric, 4 − 10 + 18 = 12.
    EXPECT_EQ(vv(vec(1, 2, 3), vec(4, -5, 6)), 12);
    EXPECT_NEAR(vmaav(m, a, a), 400, 1e-4);
    EXPECT_NEAR(vmaav(m, a, b), 50, 1e-4);  // 20 · 5 · cos 60°
    EXPECT_NEAR(vmaav(m, vec(1, 1, 0), c), 0, 1e-4);
    EXPECT_NEAR(cosvv(m, a, b), 0.5, 1e-6);
    EXPECT_NEAR(cosvv(m, a, c), 0, 1e-6);
    // The lengths cancel: scaling a by 2 and b by −3 only flips the sign of cos γ.
    EXPECT_NEAR(cosvv(m, vec(2, 0, 0), vec(0, -3, 0)), -0.5, 1e-6);
}

TEST(Vectors, CosineWithoutUsableLengthIsOne)
{
    Model m = modelWithCell(monoclinic);
    // A zero vector has no direction, and the expected result is 1 rather than a division by zero.
    EXPECT_EQ(cosvv(m, vec(0, 0, 0), vec(1, 2, 3)), 1);
    EXPECT_EQ(cosvv(m, vec(1, 2, 3), vec(0, 0, 0)), 1);
    m.aa(3, 3) = -49;  // a metric that gives c a negative square length
    EXPECT_EQ(cosvv(m, vec(0, 0, 1), vec(1, 0, 0)), 1);
}

TEST(Vectors, DifferenceMayOverwriteEitherOperand)
{
    Vec3 a = vec(5, 7, -1);
    Vec3 b = vec(2, 9, 4);
    // The result is (5−2, 7−9, −1−4) = (3, −2, −5), whether the output is the first operand or the
    // second.
    difv(a, b, a);
    expectVector(a, vec(3, -2, -5), 0);
    a = vec(5, 7, -1);
    difv(a, b, b);
    expectVector(b, vec(3, -2, -5), 0);
}

TEST(Vectors, UnityScalesToUnitLengthOrLeavesTheTarget)
{
    Model m = modelWithCell(monoclinic);
    struct Case {
        Vec3 v;
        Integer flag;
        Vec3 want;
        const char* why;
    };
    // Flags of 1 and up divide by the plain length, and 0 and below by the length under the
    // metric. For a + b that length is √(400 + 25 + 2 · 50) = √525 ≈ 22.9129.
    const Case cases[] = {
        {vec(3, 0, 4), 1, vec(0.6f, 0, 0.8f), "plain length 5"},
        {vec(3, 0, 4), 7, vec(0.6f, 0, 0.8f), "every flag from 1 up is plain"},
        {vec(2, 0, 0), 0, vec(0.05f, 0, 0), "metric length of 2a is 40"},
        {vec(1, 1, 0), -5, vec(1 / 22.9129f, 1 / 22.9129f, 0), "|a + b|² = 400 + 25 + 100"},
        {vec(0, 0, 0), 1, vec(9, 9, 9), "a zero vector leaves the target"},
        {vec(0, 0, 0), -1, vec(9, 9, 9), "under the metric too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Vec3 target = vec(9, 9, 9);
        unity(m, c.v, target, c.flag);
        expectVector(target, c.want, 1e-6);
        Vec3 inPlace = c.v;
        unity(m, inPlace, inPlace, c.flag);
        // A zero vector leaves its target unwritten, so in place it stays zero.
        if (c.v == vec(0, 0, 0)) {
            expectVector(inPlace, vec(0, 0, 0), 0);
        } else {
            expectVector(inPlace, c.want, 1e-6);
        }
    }
    m.aa(3, 3) = -49;  // negative square length: no NaN, the target is left alone
    Vec3 target = vec(9, 9, 9);
    // With c · c = −49 the length has no real root, and the target keeps its 9s.
    unity(m, vec(0, 0, 1), target, -1);
    expectVector(target, vec(9, 9, 9), 0);
}

TEST(Vectors, CrossProductInPlainAndFractionalComponents)
{
    const Model m = modelWithCell(triclinic);
    Vec3 c;
    norm(m, vec(1, 2, 3), vec(4, 5, 6), c, 1);
    // (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3).
    expectVector(c, vec(-3, 6, -3), 0);
    // In fractional components the result is normal to both crystal vectors under G.
    const Vec3 p = vec(1, 0.5f, -0.25f);
    const Vec3 q = vec(0.2f, -1, 0.7f);
    norm(m, p, q, c, -1);
    const Single length = std::sqrt(vmaav(m, c, c));
    ASSERT_GT(length, 0);
    // Dividing by the metric length makes the 1e-5 tolerance relative to the size of c. The ASSERT
    // above stops the test before a division by zero.
    EXPECT_NEAR(vmaav(m, c, p) / length, 0, 1e-5);
    EXPECT_NEAR(vmaav(m, c, q) / length, 0, 1e-5);
}

// With p along x and q along y: the |f| = 1 frames put column 3 in the pq plane away from q,
// the others put column 2 in it toward q.
TEST(Axes, FrameColumnsFollowTheFlag)
{
    const Model cubic = modelWithCell({10, 10, 10, 90, 90, 90});
    struct Case {
        Integer flag;
        Vec3 want1, want2, want3;
    };
    // Flags 2 and 9 agree, and so do −2 and −7. In the 10 Å cube the negative flags give columns
    // of unit metric length, which is 0.1 in fractional components.
    const Case cases[] = {
        {2, vec(1, 0, 0), vec(0, 1, 0), vec(0, 0, 1)},
        {9, vec(1, 0, 0), vec(0, 1, 0), vec(0, 0, 1)},
        {1, vec(1, 0, 0), vec(0, 0, 1), vec(0, -1, 0)},
        {-1, vec(0.1f, 0, 0), vec(0, 0, 0.1f), vec(0, -0.1f, 0)},
        {-2, vec(0.1f, 0, 0), vec(0, 0.1f, 0), vec(0, 0, 0.1f)},
        {-7, vec(0.1f, 0, 0), vec(0, 0.1f, 0), vec(0, 0, 0.1f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag);
        Model m = cubic;
        Vec3 p = vec(3, 0, 0);
        Vec3 q = vec(0.5f, 2, 0);  // not perpendicular to p: only its side counts
        axes(m, p, q, c.flag);
        expectVector(column(m.matrix1, 1), c.want1, 1e-6);
        expectVector(column(m.matrix1, 2), c.want2, 1e-6);
        expectVector(column(m.matrix1, 3), c.want3, 1e-6);
        // Unlike flag 0, these flags leave p and q as they were.
        expectVector(p, vec(3, 0, 0), 0);
        expectVector(q, vec(0.5f, 2, 0), 0);
    }
}

TEST(Axes, MetricFrameIsOrthonormalAndRightHandedInAnObliqueCell)
{
    for (const Integer flag : {-1, -2}) {
        SCOPED_TRACE(testing::Message() << "flag " << flag);
        Model m = modelWithCell(triclinic);
        Vec3 p = vec(0.3f, -0.1f, 0.2f);
        Vec3 q = vec(0.1f, 0.05f, -0.3f);
        axes(m, p, q, flag);
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(frameGram(m, m.matrix1, i, j), i == j ? 1 : 0, 1e-5);
            }
        }
        // Column 1 along p; the volume e1 · (e2 × e3) under G is +1 for a right-handed frame.
        const Vec3 e1 = column(m.matrix1, 1);
        // A cosine of 1 under the metric puts column 1 along p, not against it.
        EXPECT_NEAR(cosvv(m, e1, p), 1, 1e-6);
        Vec3 cross;
        norm(m, column(m.matrix1, 2), column(m.matrix1, 3), cross, -1);
        EXPECT_GT(vmaav(m, e1, cross), 0);
        // The column in the pq plane lies on the side the flag says.
        const Integer inPlane = flag == -1 ? 3 : 2;
        const Single side = vmaav(m, column(m.matrix1, inPlane), q);
        EXPECT_TRUE(flag == -1 ? side < 0 : side > 0);
    }
}

TEST(Axes, DefaultFrameOverwritesBothVectors)
{
    Model m = modelWithCell(monoclinic);
    Vec3 p = vec(4, 5, 6);
    Vec3 q = vec(-1, -2, -3);
    p(0) = 99;  // index 0 belongs to no component
    // Flag 0 replaces p and q with a and b and builds the cell's own frame from them.
    axes(m, p, q, 0);
    expectVector(p, vec(1, 0, 0), 0);
    expectVector(q, vec(0, 1, 0), 0);
    EXPECT_EQ(p(0), 99);
    expectVector(column(m.matrix1, 1), vec(0.05f, 0, 0), 1e-7);
    // In the ab plane, perpendicular to a, toward b: for γ = 60° not a multiple of b.
    const Vec3 e2 = column(m.matrix1, 2);
    EXPECT_NEAR(e2(3), 0, 1e-7);
    EXPECT_NEAR(vmaav(m, e2, vec(1, 0, 0)), 0, 1e-5);
    // Solving e2 · a = 0 gives 400x + 50y = 0, so x = −y/8. Unit length then needs 18.75 y² = 1,
    // so y ≈ 0.23094 = 1/(5 sin 60°) and x ≈ −0.028868.
    EXPECT_NEAR(e2(1), -0.5 / 20 / std::sin(60 * 3.14159265358979 / 180), 1e-6);
    EXPECT_NEAR(e2(2), 1 / (5 * std::sin(60 * 3.14159265358979 / 180)), 1e-6);
    // Here c is perpendicular to a and b, so column 3 is c/7.
    expectVector(column(m.matrix1, 3), vec(0, 0, 1 / 7.0f), 1e-7);
}

TEST(Axes, DegenerateVectorsGiveZeroColumns)
{
    struct Case {
        Vec3 p, q;
        Integer flag;
        Vec3 want1;
        const char* why;
    };
    // Column 1 still follows p at the flag's scale: 2a/40 under the metric, or the plain unit x
    // for flag 2. Columns 2 and 3 have no defined direction and come back as zeros.
    const Case cases[] = {
        {vec(2, 0, 0), vec(-4, 0, 0), -1, vec(0.05f, 0, 0), "q parallel to p"},
        {vec(2, 0, 0), vec(0, 0, 0), 2, vec(1, 0, 0), "q zero"},
        {vec(0, 0, 0), vec(0, 1, 0), 1, vec(0, 0, 0), "p zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = modelWithCell(monoclinic);
        // Filling with 7 first shows that the zero columns were written and not left over.
        m.matrix1.fill(7);
        Vec3 p = c.p;
        Vec3 q = c.q;
        axes(m, p, q, c.flag);
        expectVector(column(m.matrix1, 1), c.want1, 1e-7);
        expectVector(column(m.matrix1, 2), vec(0, 0, 0), 0);
        expectVector(column(m.matrix1, 3), vec(0, 0, 0), 0);
    }
}

TEST(MatrixProduct, MultipliesMatrix1ByMatrix2)
{
    Model m;
    const Single left[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
    const Single right[3][3] = {{2, 0, -1}, {1, 3, 0}, {0, -2, 5}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m.matrix1(i, j) = left[i - 1][j - 1];
            m.matrix2(i, j) = right[i - 1][j - 1];
        }
    }
    // Row 1, (1, 2, 3), against the columns (2, 1, 0), (0, 3, −2) and (−1, 0, 5) gives 4, 0 and
    // 14.
    const Single want[3][3] = {{4, 0, 14}, {13, 3, 26}, {22, 4, 43}};
    mm(m);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(m.matrix3(i, j), want[i - 1][j - 1]) << i << ", " << j;
        }
    }
    // The product fills indices 1 to 3, and the test expects slot (0, 0) still to read 0.
    EXPECT_EQ(m.matrix3(0, 0), 0);
}

// refv · R turns the two other screen axes: axis 1 turns 2 toward 3, axis 2 turns 3 toward 1,
// axis 3 turns 1 toward 2. A quarter turn makes the new column c the old column b negated
// and the new column b the old column c.
TEST(Rotate, QuarterTurnsMoveTheOtherTwoColumns)
{
    struct Case {
        Integer axis;
        int c, b;
    };
    // Each row gives the axis, then column c, which becomes the old column b negated, then column
    // b, which becomes the old column c. For axis 1, column 2 becomes the old column 3 negated.
    const Case cases[] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
    const Model start = modelWithCell(triclinic);
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << t.axis);
        Model m = start;
        rotate(m, t.axis, static_cast<Single>(3.14159265358979 / 2));
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(m.refv(i, t.c), -start.refv(i, t.b), 1e-6);
            EXPECT_NEAR(m.refv(i, t.b), start.refv(i, t.c), 1e-6);
            EXPECT_EQ(m.refv(i, t.axis), start.refv(i, t.axis));
        }
        // After the turn, matrix1 holds the old frame, matrix2 the rotation with sin θ = 1 off its
        // diagonal, and matrix3 the new frame.
        EXPECT_EQ(m.matrix1, start.refv);
        EXPECT_EQ(m.matrix3, m.refv);
        EXPECT_NEAR(m.matrix2(t.c, t.b), 1, 1e-7);  // sin θ
        EXPECT_NEAR(m.matrix2(t.b, t.c), -1, 1e-7);
        EXPECT_EQ(m.matrix2(t.axis, t.axis), 1);
    }
}

TEST(Rotate, KeepsTheFrameOrthonormalOverManyTurns)
{
    Model m = modelWithCell(triclinic);
    for (int n = 0; n < 300; ++n) {
        // The angles cycle from 0.37 to 0.43 on axes 1, 2 and 3 in turn, so 300 products build up
        // rounding; the looser 1e-4 bound still expects an orthonormal frame under the metric.
        rotate(m, n % 3 + 1, 0.37f + 0.01f * static_cast<Single>(n % 7));
    }
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(frameGram(m, m.refv, i, j), i == j ? 1 : 0, 1e-4);
        }
    }
}

TEST(Rotate, ZeroOrNonFiniteAngleAndUnknownAxisLeaveTheFrame)
{
    const Model start = modelWithCell(triclinic);
    struct Case {
        Integer axis;
        Single angle;
    };
    const Case cases[] = {
        {1, 0},
        {2, std::numeric_limits<Single>::quiet_NaN()},
        {3, std::numeric_limits<Single>::infinity()},
        {0, 0.5f},
        {4, 0.5f},
        {-1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.angle);
        Model m = start;
        rotate(m, c.axis, c.angle);
        // A zero, NaN or infinite angle, or an axis outside 1 to 3, must leave refv exactly as it
        // was.
        EXPECT_EQ(m.refv, start.refv);
    }
}
