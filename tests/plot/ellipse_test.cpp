/*
 * Tests the ellipse helpers on small models from the plot fixture. radial samples the ellipse
 * spanned by the two semi-diameters in columns 1 and 2 of da into the points of d. paxes turns an
 * atom's thermal axes into rms lengths, axis directions and the quadric matrix qq, scaling
 * hydrogen names and mapping by a symmetry code. The checks compare against values worked out in
 * the tests, such as u cos φ + v sin φ or the dot products of two frames.
 */
#include "plot/ellipse.h"

#include "plotfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Triple is zero-based while da counts from 1, hence k − 1; column 1 takes u and column 2 takes v.
void setSemiAxes(Model& m, const Triple& u, const Triple& v)
{
    for (int k = 1; k <= 3; ++k) {
        m.da(k, 1) = u[static_cast<std::size_t>(k - 1)];
        m.da(k, 2) = v[static_cast<std::size_t>(k - 1)];
    }
}

}  // namespace

TEST(Radial, SamplesTheEllipseOfTwoConjugateSemiDiameters)
{
    struct Case {
        const char* what;
        Triple u;
        Triple v;
    };
    const Case cases[] = {
        {"circle", {1, 0, 0}, {0, 1, 0}},
        {"oblique, tilted out of the page", {2, 0.5f, 0}, {0.7f, 1, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        setSemiAxes(m, c.u, c.v);
        radial(m, 5);
        // Level 5 gives 129 points 2π/128 apart, so point 1 (φ = 0) and point 129 (φ = 2π)
        // coincide and close the curve.
        for (Integer n = 1; n <= 129; ++n) {
            const double phi = static_cast<double>(n - 1) * 2 * std::numbers::pi / 128;
            for (int k = 1; k <= 3; ++k) {
                const auto i = static_cast<std::size_t>(k - 1);
                ASSERT_NEAR(m.d(k, n), c.u[i] * std::cos(phi) + c.v[i] * std::sin(phi), 5e-6)
                    << "point " << n;
            }
        }
    }
}

TEST(Radial, WritesOnlyThePointsOfItsLevels)
{
    for (Integer levels = 2; levels <= 5; ++levels) {
        SCOPED_TRACE(levels);
        Model m;
        for (Integer n = 1; n <= 129; ++n) {
            m.d(1, n) = 99;
        }
        setSemiAxes(m, {1, 0, 0}, {0, 1, 0});
        radial(m, levels);
        // Each level fewer doubles the spacing: 5 levels give step 1, 3 levels step 4 (points 1,
        // 5, …, 129, 33 of them), 2 levels step 8.
        const Integer step = Integer{1} << (5 - levels);
        for (Integer n = 1; n <= 129; ++n) {
            // A point keeps the sentinel 99 exactly when it falls between the written ones.
            EXPECT_EQ(m.d(1, n) == 99.0f, (n - 1) % step != 0) << n;
        }
    }
}

TEST(Paxes, ScalesAtomsWhoseNameBeginsWithH)
{
    struct Case {
        const char* name;
        bool hydrogen;
    };
    // Only the first letter counts, in either case: Hg1 is scaled like hydrogen, OH is not.
    const Case cases[] = {{"H12", true}, {"h3", true}, {"Hg1", true}, {"C1", false}, {"OH", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = cubicModel();
        // scal4 multiplies the rms amplitudes of hydrogen atoms; other atoms keep theirs, so f is
        // 1 for them.
        m.scal4 = 0.5f;
        const Integer atom = addAtom(m, c.name, {0, 0, 0}, {0.2f, 0.1f, 0.3f}, 12);
        ASSERT_TRUE(paxes(m, atom));
        const Single f = c.hydrogen ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(m.rms(1), 0.2f * f);
        EXPECT_FLOAT_EQ(m.rms(3), 0.3f * f);
        // On the rms ellipsoid along axis 2.
        EXPECT_NEAR(m.qq(2, 2) * (0.1f * f) * (0.1f * f), 1, 1e-5);
    }
}

TEST(Paxes, TurnsTheAxesByTheOperatorIntoTheDrawingFrame)
{
    const Frame tilted = turned(turned(Frame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 3, 30), 1, 50);
    Model m = cubicModel(10, turned(Frame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 2, 20));
    const Integer atom = addAtom(m, "O1", {0, 0, 0}, {0.1f, 0.2f, 0.4f}, 12, tilted);
    // Operator 2 inverts: −x, −y, −z.
    m.nsym = 2;
    for (int k = 1; k <= 3; ++k) {
        m.fs(k, k, 2) = -1;
    }
    ASSERT_TRUE(paxes(m, atom));
    const Model identity = m;
    // The atom number times 100000 plus a code ending in 02 applies operator 2; the plain atom
    // number used above applies none.
    ASSERT_TRUE(paxes(m, atom * 100000 + 55502));
    for (int k = 1; k <= 3; ++k) {
        for (int c = 1; c <= 3; ++c) {
            // Inversion flips every axis direction but leaves the quadric, which is even in the
            // axes, as it was.
            EXPECT_FLOAT_EQ(m.pat(k, c), -identity.pat(k, c));
            EXPECT_NEAR(m.qq(k, c), identity.qq(k, c), 1e-4);
        }
    }
    // The drawing frame is the screen frame turned 20° about b.
    const Frame screen = turned(Frame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 2, 20);
    for (int c = 1; c <= 3; ++c) {
        for (int l = 1; l <= 3; ++l) {
            double want = 0;
            for (int k = 0; k < 3; ++k) {
                // pac(l, c) is the component of principal axis c, row c of tilted, along screen
                // axis l.
                want += screen[l - 1][k] * tilted[c - 1][k];
            }
            EXPECT_NEAR(identity.pac(l, c), want, 1e-6);
        }
    }
}

TEST(Paxes, GivesAFiniteTinyEllipsoidForZeroAmplitudesOrAxes)
{
    Model m = cubicModel();
    // With scal4 zero the hydrogen's amplitudes become zero; C1 has zero amplitude on two axes,
    // and C2 has no amplitudes and a zero frame.
    m.scal4 = 0;
    const Integer hydrogen = addAtom(m, "H1", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 12);
    const Integer flat = addAtom(m, "C1", {0, 0, 0}, {0, 0.1f, 0}, 12);
    const Integer unset = addAtom(m, "C2", {0, 0, 0}, {0, 0, 0}, 12,
                                  Frame{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
    for (const Integer atom : {hydrogen, flat, unset}) {
        SCOPED_TRACE(atom);
        ASSERT_TRUE(paxes(m, atom));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_GT(m.rms(k), 0);
            EXPECT_LE(m.rms(k), 0.1f);
            for (int c = 1; c <= 3; ++c) {
                EXPECT_TRUE(std::isfinite(m.qq(k, c)));
            }
            EXPECT_GT(m.qq(k, k), 0);
        }
    }
}

TEST(Paxes, RefusesCodesOutsideTheTables)
{
    Model m = cubicModel();
    m.qq(1, 1) = 5;
    // Atom 401 lies outside the tables, and a negative code is refused as well.
    EXPECT_FALSE(paxes(m, 401 * 100000 + 55501));
    EXPECT_FALSE(paxes(m, -3));
    // A refused code leaves qq as it was.
    EXPECT_EQ(m.qq(1, 1), 5.0f);
}
