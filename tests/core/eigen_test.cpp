/*
 * Checks eigen, which takes the 3x3 work matrix da of a Model, writes its three roots in ascending
 * order to rms(1..3) and writes unit eigenvectors as the columns of pat. It returns 0 for distinct
 * roots, and -2, -4 or -6 when roots 1 and 2, roots 2 and 3, or all three are equal. It returns 6
 * for a failure, which writes nothing. Only a failing search shows a message through the dialog
 * seam; in every other case a ScriptedDialogs with nothing expected turns any message into a test
 * failure.
 */
#include "core/eigen.h"

#include "scripteddialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Matrix = std::array<std::array<Single, 3>, 3>;

// Indices of da, rms and pat run from 1. The -7 marks let a test see which entries of rms(1..5)
// and pat were written.
Model withWorkMatrix(const Matrix& da)
{
    Model m;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m.da(i, j) = da[i - 1][j - 1];
        }
    }
    // Marks, so a result that should leave rms and pat alone shows it.
    m.rms.fill(-7);
    m.pat.fill(-7);
    return m;
}

Matrix diagonal(Single x, Single y, Single z)
{
    return {{{x, 0, 0}, {0, y, 0}, {0, 0, z}}};
}

// Used after a failure: all five rms entries and all of pat must still hold -7.
void expectUntouched(const Model& m)
{
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(m.rms(i), -7);
    }
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(m.pat(i, j), -7);
        }
    }
}

}  // namespace

// Roots are compared exactly with EXPECT_EQ. The pair cases show that the columns of the equal
// roots stay zero while the distinct root's column is written.
TEST(Eigen, CodesTellDistinctAndEqualRoots)
{
    using Columns = std::array<std::array<Single, 3>, 3>;  // pat's columns, zero for a pair
    struct Case {
        Matrix da;
        Integer code;
        std::array<Single, 3> roots;  // exactly: each is the nearest Single to its root
        // Absent where only the roots and the code are checked. Each inner array is one column of
        // pat, so (*columns)[k-1][i-1] is compared with pat(i, k).
        std::optional<Columns> columns;
        const char* why;
    };
    const Case cases[] = {
        {diagonal(1, 2, 3), 0, {1, 2, 3}, Columns{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
         "the sign follows the kept cross product"},
        {diagonal(3, 1, 2), 0, {1, 2, 3}, Columns{{{0, 1, 0}, {0, 0, -1}, {1, 0, 0}}},
         "roots come out ascending"},
        {diagonal(2, -1, 3), 0, {-1, 2, 3}, Columns{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
         "a negative root is the smallest"},
        {{{{1, 0, 1}, {0, 1, 1}, {1, 1, 2}}},
         0,
         {0, 1, 3},
         Columns{{{-0.577350f, -0.577350f, 0.577350f},
                  {-0.707107f, 0.707107f, 0},
                  {0.408248f, 0.408248f, 0.816497f}}},
         "of equally long row cross products the first is kept"},
        {diagonal(1, 1, 3), -2, {1, 1, 3}, Columns{{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}},
         "roots 1 and 2 equal"},
        {diagonal(1, 3, 3), -4, {1, 3, 3}, Columns{{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
         "roots 2 and 3 equal"},
        {diagonal(2, 2, 2), -6, {2, 2, 2}, Columns{}, "a triple root"},
        {diagonal(1, 1.00004f, 3), -2, {1, 1.00004f, 3}, std::nullopt,
         "4e-5 apart counts as equal, and each keeps its own root"},
        {diagonal(1000, 1000.04f, 3000), -2, {1000, 1000.04f, 3000}, std::nullopt,
         "equal by the relative test"},
        {diagonal(0, 4e-5f, 3), -2, {0, 4e-5f, 3}, std::nullopt, "equal by the absolute test"},
        {diagonal(1, 1.001f, 3), 0, {1, 1.001f, 3}, std::nullopt, "1e-3 apart is distinct"},
        {diagonal(0, 1e-4f, 3), 0, {0, 1e-4f, 3}, std::nullopt, "so is 1e-4 from 0"},
        {{{{1, -1, 0}, {1, 1, 0}, {0, 0, 3}}}, -2, {1, 1, 3},
         Columns{{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}}, "complex roots 1 ± i: a pair at 1"},
        {{{{1, -1, 0}, {1, 1, 0}, {0, 0, 0}}}, -4, {0, 1, 1},
         Columns{{{0, 0, 1}, {0, 0, 0}, {0, 0, 0}}}, "likewise beside an exact root 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedDialogs noMessages;
        Model m = withWorkMatrix(c.da);
        EXPECT_EQ(eigen(m, 0), c.code);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(m.rms(k), c.roots[k - 1]) << "root " << k;
        }
        // Only three roots are written, so rms(4) and rms(5) keep their mark.
        EXPECT_EQ(m.rms(4), -7);
        EXPECT_EQ(m.rms(5), -7);
        if (c.columns) {
            for (int k = 1; k <= 3; ++k) {
                for (int i = 1; i <= 3; ++i) {
                    EXPECT_NEAR(m.pat(i, k), (*c.columns)[k - 1][i - 1], 1e-6)
                        << "pat(" << i << ", " << k << ")";
                }
            }
        }
    }
}

TEST(Eigen, FindsRootsAndVectorsOfANonSymmetricMatrix)
{
    // S·diag(1, 2, 5)·S⁻¹ with S's columns (1, 0, 1), (1, 1, 1), (0, 1, 2).
    const Matrix da = {{{1.5f, 1, -0.5f}, {-1.5f, 2, 1.5f}, {-3.5f, 1, 4.5f}}};
    // Each row is an eigenvector of da for the matching entry of roots; eigen may return it scaled
    // to unit length and with either sign.
    const double vectors[3][3] = {{1, 0, 1}, {1, 1, 1}, {0, 1, 2}};
    const double roots[] = {1, 2, 5};
    ScriptedDialogs noMessages;
    Model m = withWorkMatrix(da);
    ASSERT_EQ(eigen(m, 0), 0);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(testing::Message() << "root " << k);
        EXPECT_EQ(m.rms(k), roots[k - 1]);
        double dot = 0;
        double length = 0;
        double norm = 0;
        for (int i = 1; i <= 3; ++i) {
            dot += m.pat(i, k) * vectors[k - 1][i - 1];
            length += m.pat(i, k) * m.pat(i, k);
            norm += vectors[k - 1][i - 1] * vectors[k - 1][i - 1];
        }
        EXPECT_NEAR(length, 1, 1e-6);
        // pat's column has length 1, so |dot| / |v| is the cosine of the angle between the column
        // and v. For v = (0, 1, 2), |v| = √5, and a parallel unit column gives a dot product of
        // ±√5.
        EXPECT_NEAR(std::fabs(dot) / std::sqrt(norm), 1, 1e-6);  // parallel, either sign
    }
}

TEST(Eigen, ZeroMatrixFailsWithoutAMessage)
{
    ScriptedDialogs noMessages;
    Model m = withWorkMatrix(diagonal(0, 0, 0));
    // A zero matrix counts as a failure: code 6, no message and nothing written.
    EXPECT_EQ(eigen(m, 0), 6);
    expectUntouched(m);
}

// The bisection toward a small root below a large bound needs more than 40 evaluations.
TEST(Eigen, FailedSearchShowsItsMessageAndChangesNothing)
{
    struct Case {
        Matrix da;
        const char* message;
    };
    const Case cases[] = {
        {diagonal(4e5f, 4e5f, 1), "40 6 Eigen did not converge."},  // converges at the 40th
        {diagonal(8e5f, 8e5f, 1), "41 6 Eigen did not converge."},
        {diagonal(1e30f, 1e30f, 1), "41 6 Eigen did not converge."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedDialogs script;
        // A fresh script for each case expects that case's own message.
        script.expectMessage(c.message);
        Model m = withWorkMatrix(c.da);
        EXPECT_EQ(eigen(m, 0), 6);
        expectUntouched(m);
    }
}

// Results no Single can hold, and matrices that are not finite, are failures like the zero
// matrix: nothing is written and nothing is shown.
TEST(Eigen, UnusableResultsFailWithoutAMessage)
{
    // big + big = 6e38 exceeds the largest Single, about 3.4e38, so the root of the top-left block
    // cannot be stored.
    constexpr Single big = 3e38f;
    const Single nan = std::numeric_limits<Single>::quiet_NaN();
    const Single infinity = std::numeric_limits<Single>::infinity();
    struct Case {
        Matrix da;
        const char* why;
    };
    const Case cases[] = {
        {{{{big, big, 0}, {big, big, 0}, {0, 0, 1}}}, "the root 6e38 exceeds the Single range"},
        {diagonal(1, nan, 3), "not a number"},
        {diagonal(infinity, 2, 3), "infinite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedDialogs noMessages;
        Model m = withWorkMatrix(c.da);
        EXPECT_EQ(eigen(m, 0), 6);
        expectUntouched(m);
    }
}
