#include "view/bestplane.h"

#include "core/vectors.h"
#include "viewfixture.h"

#include <cmath>
#include <functional>

namespace {

// refvᵀ·G·refv in double: the identity for a frame orthonormal under the metric.
double gram(const Model& m, int i, int j)
{
    double sum = 0;
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            sum += static_cast<double>(m.refv(k, i)) * m.aa(k, l) * m.refv(l, j);
        }
    }
    return sum;
}

void expectOrthonormal(const Model& m)
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(gram(m, i, j), i == j ? 1.0 : 0.0, 1e-5) << i << "," << j;
        }
    }
}

// |cos| of the angle between two Cartesian directions.
double alignment(const Point& u, const Point& v)
{
    return std::fabs(dot(u, v)) / (length(u) * length(v));
}

// An oblique cell and seven atoms in the plane through (2, 3, 4) Å spanned by e1 and e2, spread
// far more along e1; the plane's normal is e1 × e2.
struct PlaneFixture {
    Model m = cellModel(7.1, 8.3, 9.7, 76, 103, 111);
    Point e1, e2, normal;

    PlaneFixture()
    {
        const Point u{1, 2, 0.5}, v{-0.3, 0.4, 1.2};
        const double lu = length(u);
        e1 = {u[0] / lu, u[1] / lu, u[2] / lu};
        // Gram-Schmidt: e2 ⟂ e1 in the plane of u and v.
        const double along = dot(v, e1);
        Point w{v[0] - along * e1[0], v[1] - along * e1[1], v[2] - along * e1[2]};
        const double lw = length(w);
        e2 = {w[0] / lw, w[1] / lw, w[2] / lw};
        normal = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                  e1[0] * e2[1] - e1[1] * e2[0]};
        // Symmetric in s and t, so e1 and e2 are the scatter's principal directions.
        const double st[][2] = {{0, 0},    {4, 0},     {-4, 0},     {2, 0.5},
                                {-2, 0.5}, {2, -0.5}, {-2, -0.5}};
        int n = 0;
        for (const auto& p : st) {
            Point x{};
            for (int i = 0; i < 3; ++i) {
                x[i] = Point{2, 3, 4}[i] + p[0] * e1[i] + p[1] * e2[i];
            }
            addSelectedAtom(m, "C" + std::to_string(++n), fractionalOf(m, x));
        }
    }
};

}  // namespace

TEST(BestPlane, FacesThePlaneThroughAtomsInAnObliqueCell)
{
    PlaneFixture f;
    Model& m = f.m;
    ASSERT_EQ(bestPlane(m), BestPlaneStatus::turned);
    expectOrthonormal(m);
    EXPECT_NEAR(alignment(screenAxis(m, 3), f.normal), 1, 1e-5);  // seen face-on
    EXPECT_NEAR(alignment(screenAxis(m, 1), f.e1), 1, 1e-4);      // longest extent horizontal
    // The origin is the plain mean of the fractional positions.
    for (int k = 1; k <= 3; ++k) {
        double mean = 0;
        for (Integer i = 1; i <= m.latom; ++i) {
            mean += m.atoms(k, i);
        }
        EXPECT_NEAR(m.orgn(k), mean / static_cast<double>(m.latom), 1e-6);
    }

    // The general case does not depend on the view it starts from.
    const auto first = m.refv;
    rotate(m, 2, 0.7f);
    rotate(m, 1, -1.1f);
    ASSERT_EQ(bestPlane(m), BestPlaneStatus::turned);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(alignment(screenAxis(m, k), cartesianOf(m, {first(1, k), first(2, k),
                                                               first(3, k)})),
                    1, 1e-5);
    }
}

TEST(BestPlane, RefusesFewerThanThreeAtomsAndChangesNothing)
{
    Model m = cellModel(10, 10, 10, 90, 90, 90);
    addSelectedAtom(m, "C1", {0.1, 0.2, 0.3});
    addSelectedAtom(m, "C2", {0.3, 0.2, 0.3});
    m.orgn(1) = 0.5f;
    const Model before = m;
    EXPECT_EQ(bestPlane(m), BestPlaneStatus::tooFewAtoms);
    EXPECT_EQ(m.refv, before.refv);
    EXPECT_EQ(m.orgn, before.orgn);
}

TEST(BestPlane, KeepsTheViewAndOriginWhenTheAtomsSpanNoPlane)
{
    struct Case {
        const char* what;
        std::vector<Point> atoms;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"on a line", {{0, 0, 0}, {0.1, 0, 0}, {0.2, 0, 0}}},
        {"on a slanted line", {{0.1, 0.1, 0.1}, {0.2, 0.3, 0.4}, {0.3, 0.5, 0.7}}},
        {"on one point", {{0.2, 0.2, 0.2}, {0.2, 0.2, 0.2}, {0.2, 0.2, 0.2}}},
        {"a position that is no number", {{0, 0, 0}, {0.1, 0.2, 0}, {nan, 0.1, 0.3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = cellModel(10, 12, 9, 90, 100, 90);
        for (const auto& p : c.atoms) {
            addSelectedAtom(m, "C", p);
        }
        rotate(m, 1, 0.3f);
        m.orgn(2) = 0.7f;
        const Model before = m;
        EXPECT_EQ(bestPlane(m), BestPlaneStatus::noPlane);
        EXPECT_EQ(m.refv, before.refv);
        EXPECT_EQ(m.orgn, before.orgn);
    }
}

TEST(BestPlane, FacesARegularTriangleOnAThreefoldAxisFromTheSideItWasSeenFrom)
{
    // Nitrate-like: N on the threefold axis of a hexagonal cell, its three O the images of one
    // another under x,y,z -> -y,x-y,z. The two largest spreads are equal and the distinct one,
    // along c, is the plane's normal.
    struct Case { const char* why; std::function<void(Model&)> start; };
    const Case cases[] = {
        {"the default view, along c already", [](Model&) {}},
        {"a turned view", [](Model& m) {
             rotate(m, 1, 0.9f);
             rotate(m, 2, -0.4f);
         }},
        {"seen from below", [](Model& m) { rotate(m, 1, 3.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = cellModel(5.1, 5.1, 6.3, 90, 90, 120);
        const Point n{1.0 / 3, 2.0 / 3, 0.25};
        addSelectedAtom(m, "N1", n);
        addSelectedAtom(m, "O1", {n[0] + 0.22, n[1], n[2]});
        addSelectedAtom(m, "O1", {n[0], n[1] + 0.22, n[2]});
        addSelectedAtom(m, "O1", {n[0] - 0.22, n[1] - 0.22, n[2]});
        c.start(m);
        const Point z = screenAxis(m, 3);
        ASSERT_EQ(bestPlane(m), BestPlaneStatus::turned);
        expectOrthonormal(m);
        EXPECT_NEAR(alignment(screenAxis(m, 3), {0, 0, 1}), 1, 1e-5);  // face-on
        EXPECT_GT(dot(screenAxis(m, 3), z), 0);  // from the side it was seen from
        // The working matrices follow at once: wrkv = refv, aarev = aawrk = G·refv.
        EXPECT_EQ(m.wrkv, m.refv);
        EXPECT_NEAR(m.aarev(1, 2), m.aa(1, 1) * m.refv(1, 2) + m.aa(1, 2) * m.refv(2, 2), 1e-4);
        EXPECT_EQ(m.aawrk, m.aarev);
        // A second press leaves the view as it is.
        const auto first = m.refv;
        ASSERT_EQ(bestPlane(m), BestPlaneStatus::turned);
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(m.refv(i, j), first(i, j), 1e-5) << i << "," << j;
            }
        }
    }

    // The plain triangle of three atoms in a cubic cell, turned away first.
    Model m = cellModel(10, 10, 10, 90, 90, 90);
    addSelectedAtom(m, "C1", {0.1, 0, 0});
    addSelectedAtom(m, "C2", {-0.05, 0.0866025404, 0});
    addSelectedAtom(m, "C3", {-0.05, -0.0866025404, 0});
    rotate(m, 2, 1.2f);
    ASSERT_EQ(bestPlane(m), BestPlaneStatus::turned);
    expectOrthonormal(m);
    EXPECT_NEAR(alignment(screenAxis(m, 3), {0, 0, 1}), 1, 1e-5);
}

TEST(BestPlane, SeesARodFromTheSideAndLeavesAnOctahedronAsItWas)
{
    // Equal smallest spreads: atoms along a with a small regular triangle about that axis. The
    // distinct axis, the rod, ends along screen y.
    Model m = cellModel(10, 10, 10, 90, 90, 90);
    const Point along[] = {{0.3, 0, 0}, {-0.3, 0, 0}, {0, 0.03, 0},
                           {0, -0.015, 0.0259807621}, {0, -0.015, -0.0259807621}};
    for (const auto& p : along) {
        addSelectedAtom(m, "C", {p[0] + 0.5, p[1] + 0.5, p[2] + 0.5});
    }
    ASSERT_EQ(bestPlane(m), BestPlaneStatus::turned);
    expectOrthonormal(m);
    EXPECT_NEAR(alignment(screenAxis(m, 2), {1, 0, 0}), 1, 1e-5);

    // All spreads equal: the view stays, the origin goes to the centroid.
    Model o = cellModel(10, 10, 10, 90, 90, 90);
    const Point corners[] = {{0.2, 0, 0}, {-0.2, 0, 0}, {0, 0.2, 0},
                             {0, -0.2, 0}, {0, 0, 0.2}, {0, 0, -0.2}};
    for (const auto& p : corners) {
        addSelectedAtom(o, "O", {p[0] + 0.5, p[1] + 0.5, p[2] + 0.5});
    }
    rotate(o, 3, 0.4f);
    const auto view = o.refv;
    EXPECT_EQ(bestPlane(o), BestPlaneStatus::unchanged);
    EXPECT_EQ(o.refv, view);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(o.orgn(k), 0.5, 1e-6);
    }
}
