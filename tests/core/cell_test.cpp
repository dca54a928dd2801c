/*
 * Tests the unit-cell setup: modelWithCell, from the fixture, fills a Model from cell parameters
 * and reports a CellStatus, and each test recomputes independently what the model should hold. The
 * checks cover the cosines in a(4..6), the metric aa and its inverse bb, the default frame refv
 * and its copies, the defaults for missing edges and angles, and that impossible cells are
 * reported with only finite values written. Tables count from 1, so row and column 0 of every
 * local array stay unused.
 */
#include "core/cell.h"

#include "cellfixture.h"
#include "core/vectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The exact radians per degree, so the tests can measure how far the model's rounded factor drifts
// from it.
constexpr double degree = 3.14159265358979323846 / 180;

// Columns a, b, c in a Cartesian frame with x along a and y in the ab plane (International
// Tables B, 3.3.1), from the cosines the model holds.
void cartesianBasis(const Model& m, double basis[4][4])
{
    // a(1..3) hold the edges and a(4..6) hold cos alpha, cos beta and cos gamma.
    const double ca = m.a(4), cb = m.a(5), cg = m.a(6);
    const double sg = std::sqrt(1 - cg * cg);
    // cy is the y component of the unit vector along c. It is solved from cos alpha = cb·cg +
    // cy·sg, the dot product of c with b.
    const double cy = (ca - cb * cg) / sg;
    // Whatever is left of c's unit length goes to z. A negative argument would make cz NaN, so
    // only cells the model accepts are passed here.
    const double cz = std::sqrt(1 - cb * cb - cy * cy);
    // Row k is the Cartesian vector of edge k: a lies on x and b lies in the xy plane.
    const double column[4][4] = {{},
                                 {0, m.a(1), 0, 0},
                                 {0, m.a(2) * cg, m.a(2) * sg, 0},
                                 {0, m.a(3) * cb, m.a(3) * cy, m.a(3) * cz}};
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 3; ++k) {
            // Transposed so the edges become columns. Because a has no y or z part and b has no z
            // part, the basis is upper triangular.
            basis[i][k] = column[k][i];
        }
    }
}

}  // namespace

TEST(UnitCell, MetricInverseIsTheIdentityForObliqueCells)
{
    // Cells run from cubic to strongly oblique, and the float edges and angles exercise rounding.
    const CellParameters cells[] = {
        {10, 10, 10, 90, 90, 90},
        {20, 5, 7, 90, 90, 60},
        {3, 30, 4, 70, 95, 110},
        {8.5f, 12.25f, 6.1f, 101.5f, 78.2f, 92.7f},
        {5, 5, 5, 119, 119, 119},  // steep, but still a cell
    };
    for (const auto& p : cells) {
        SCOPED_TRACE(testing::Message() << p.a << " " << p.b << " " << p.c << " " << p.alpha
                                        << " " << p.beta << " " << p.gamma);
        CellStatus status{};
        const Model m = modelWithCell(p, &status);
        EXPECT_EQ(status, CellStatus::ok);
        const double edge[] = {0, p.a, p.b, p.c};
        const double angle[] = {0, p.alpha, p.beta, p.gamma};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(m.a(i + 3), std::cos(angle[i] * degree), 5e-7);  // factor 0.01745329
        }
        // G: a², b², c² on the diagonal, a·b·cos γ, a·c·cos β, b·c·cos α off it.
        const double metric[4][4] = {
            {},
            {0, edge[1] * edge[1], edge[1] * edge[2] * m.a(6), edge[1] * edge[3] * m.a(5)},
            {0, edge[1] * edge[2] * m.a(6), edge[2] * edge[2], edge[2] * edge[3] * m.a(4)},
            {0, edge[1] * edge[3] * m.a(5), edge[2] * edge[3] * m.a(4), edge[3] * edge[3]},
        };
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                // The tolerance scales with the row's diagonal, so an edge of 20 allows 4e-4.
                EXPECT_NEAR(m.aa(i, j), metric[i][j], 1e-6 * metric[i][i]);
                EXPECT_EQ(m.aa(i, j), m.aa(j, i));
                // bb must invert aa, so their product has to be the identity, element by element.
                EXPECT_NEAR(productElement(m.bb, m.aa, i, j), i == j ? 1 : 0, 1e-6);
            }
        }
    }
}

TEST(UnitCell, RightAnglesKeepTheCosineOfTheRoundedFactor)
{
    const Model m = modelWithCell({10, 10, 10, 90, 90, 90});
    for (int i = 1; i <= 3; ++i) {
        // With the rounded factor, cos 90° is about 2.27e-7 rather than zero, so even this cubic
        // cell is very slightly oblique.
        EXPECT_NEAR(m.a(i + 3), 2.2679e-7, 1e-11);  // cos(90 · 0.01745329)
        EXPECT_EQ(m.aa(i, i), 100);
        EXPECT_NEAR(m.bb(i, i), 0.01, 1e-9);
        for (int j = 1; j <= 3; ++j) {
            if (i != j) {
                // Each off-diagonal term is 10 · 10 · 2.2679e-7 ≈ 2.268e-5.
                EXPECT_NEAR(m.aa(i, j), 2.268e-5, 1e-8);
            }
            // For a cell of edge 10, the frame's fractional components are 1/10 along each axis.
            EXPECT_NEAR(m.refv(i, j), i == j ? 0.1 : 0, 1e-7);
        }
    }
}

TEST(UnitCell, CompletesMissingEdgesAndAngles)
{
    struct Case {
        CellParameters given;
        Single wantEdge;     // a(1)
        Single wantAngle;    // a(7)
        const char* why;
    };
    // An edge at or below zero becomes 10 and a zero angle becomes 90, but a negative angle is
    // kept as given.
    const Case cases[] = {
        {{0, 5, 6, 0, 80, 85}, 10, 90, "zero edge and zero angle take the defaults"},
        {{-3, 5, 6, 75, 80, 85}, 10, 75, "a negative edge becomes 10"},
        {{7, 5, 6, -90, 90, 90}, 7, -90, "a negative angle stays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CellStatus status{};
        const Model m = modelWithCell(c.given, &status);
        EXPECT_EQ(status, CellStatus::ok);
        EXPECT_EQ(m.a(1), c.wantEdge);
        EXPECT_EQ(m.a(7), c.wantAngle);
        // The stored cosine follows the completed angle, so the first case's 0 yields cos 90°.
        EXPECT_NEAR(m.a(4), std::cos(c.wantAngle * degree), 5e-7);
    }
}

TEST(UnitCell, BuildsTheDefaultFrameAlongAInTheAbPlane)
{
    Model m = modelWithCell({3, 30, 4, 70, 95, 110});
    // The default frame is the Cartesian x, y, z of the basis; its fractional components are
    // the columns of the basis' inverse. The basis is upper triangular.
    double basis[4][4];
    cartesianBasis(m, basis);
    // Zero-filled, so entries below the diagonal stay zero, as in the inverse of an upper
    // triangular matrix.
    double inverse[4][4] = {};
    for (int j = 1; j <= 3; ++j) {
        // Back substitution, one column at a time, going upward from the diagonal. Row i needs the
        // entries below it in column j to be solved already.
        for (int i = j; i >= 1; --i) {
            double v = i == j ? 1 : 0;
            for (int k = i + 1; k <= j; ++k) {
                v -= basis[i][k] * inverse[k][j];
            }
            // On the diagonal this reduces to 1 / basis[i][i], for example 1/3 for edge a = 3
            // along x.
            inverse[i][j] = v / basis[i][i];
        }
    }
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            SCOPED_TRACE(testing::Message() << "refv(" << i << ", " << j << ")");
            EXPECT_NEAR(m.refv(i, j), inverse[i][j], 2e-6);
            // wrkv starts equal to refv, and qq holds its transpose.
            EXPECT_EQ(m.wrkv(i, j), m.refv(i, j));
            EXPECT_EQ(m.qq(j, i), m.refv(i, j));
            EXPECT_NEAR(m.aarev(i, j), productElement(m.aa, m.refv, i, j), 1e-5);
            EXPECT_EQ(m.aawrk(i, j), m.aarev(i, j));
            // frameGram giving the identity shows the frame's three vectors are orthonormal in
            // Cartesian space.
            EXPECT_NEAR(frameGram(m, m.refv, i, j), i == j ? 1 : 0, 1e-5);
        }
    }
}

TEST(UnitCell, ResetsTheViewAndKeepsTheOrigin)
{
    Model m = modelWithCell({20, 5, 7, 90, 90, 60});
    const Table<Single, 3, 3> fresh = m.refv;
    m.orgn(1) = 0.25f;
    m.orgn(3) = -0.5f;
    // The rotations, then the copy into wrkv, make both frames differ from a fresh one before
    // unitcell runs again.
    rotate(m, 2, 0.7f);
    rotate(m, 3, -1.1f);
    m.wrkv = m.refv;
    ASSERT_NE(m.refv, fresh);
    // unitcell rebuilds refv and wrkv from the cell alone and leaves orgn as it was set.
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    EXPECT_EQ(m.refv, fresh);
    EXPECT_EQ(m.wrkv, fresh);
    EXPECT_EQ(m.orgn(1), 0.25f);
    EXPECT_EQ(m.orgn(3), -0.5f);
}

// A cell whose metric is not positive definite cannot exist; it is reported, and nothing
// written is NaN or infinite.
TEST(UnitCell, ReportsCellsThatCannotExistAndWritesOnlyFiniteValues)
{
    constexpr Single infinity = std::numeric_limits<Single>::infinity();
    const Single nan = std::numeric_limits<Single>::quiet_NaN();
    struct Case {
        CellParameters given;
        Single wantEdge;  // a(1) afterwards
        const char* why;
    };
    // The first five cases have an edge of 10 to begin with. The infinite, huge and tiny edges are
    // replaced by 10, while a NaN angle leaves the valid edge 5 in place.
    const Case cases[] = {
        {{10, 10, 10, 30, 30, 90}, 10, "alpha + beta < gamma"},
        {{10, 12, 14, 30, 60, 90}, 10, "alpha + beta = gamma: a flat cell"},
        {{10, 10, 10, 90, 90, 180}, 10, "an angle of 180"},
        {{10, 10, 10, 360, 90, 90}, 10, "an angle of 360"},
        {{10, 10, 10, 120, 120, 120}, 10, "three angles of 120 lie in one plane"},
        {{infinity, 5, 5, 90, 90, 90}, 10, "an infinite edge"},
        {{1e20f, 5, 5, 90, 90, 90}, 10, "an edge whose square leaves the Single range"},
        {{1e-30f, 5, 5, 90, 90, 90}, 10, "an edge whose inverse square leaves it"},
        {{5, 5, 5, nan, 90, 90}, 5, "an angle that is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CellStatus status{};
        const Model m = modelWithCell(c.given, &status);
        EXPECT_EQ(status, CellStatus::invalid);
        EXPECT_EQ(m.a(1), c.wantEdge);
        // All nine entries of a and every derived table are checked, so a rejected cell leaves no
        // NaN or infinity behind.
        for (int i = 1; i <= 9; ++i) {
            EXPECT_TRUE(std::isfinite(m.a(i))) << "a(" << i << ")";
        }
        for (const auto* t : {&m.aa, &m.bb, &m.refv, &m.wrkv, &m.qq, &m.aarev, &m.aawrk,
                              &m.matrix1, &m.matrix2, &m.matrix3}) {
            EXPECT_TRUE(allFinite(*t));
        }
    }
}

TEST(Axeqb, SingularMetricGivesLargeFiniteInverse)
{
    Model m;  // aa all zero: every pivot is replaced by 1e-25
    axeqb(m);
    // Both pivot searches pick the last row, so the rows of the identity arrive permuted.
    const double want[4][4] = {{}, {0, 0, 0, 1e25}, {0, 1e25, 0, 0}, {0, 0, 1e25, 0}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            // A tolerance of 1e19 against 1e25 is one part in a million.
            EXPECT_NEAR(m.bb(i, j), want[i][j], 1e19);
        }
    }
}
