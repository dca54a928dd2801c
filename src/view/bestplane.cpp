#include "view/bestplane.h"

#include "core/eigen.h"
#include "core/vectors.h"
#include "plot/frame.h"
#include "view/orientation.h"

#include <cmath>

namespace {

// The eigen-solver's codes: three distinct roots, roots 1 and 2 equal, roots 2 and 3 equal,
// all three equal. Any other code is a failure.
constexpr Integer distinctRoots = 0;
constexpr Integer lowerPairEqual = -2;
constexpr Integer upperPairEqual = -4;
constexpr Integer allEqual = -6;

// Spreads whose middle one is below this share of the largest lie on a line.
constexpr Single lineRatio = 1e-5f;

// The fractional scatter tensor of the selection about orgn, scaled to trace 0.03, times the
// metric into da. False when the atoms all sit on one point.
bool scatterIntoDa(Model& m)
{
    Table<Single, 3, 3> scatter;
    for (Integer l = 1; l <= m.latom; ++l) {
        Single d[4];
        for (int k = 1; k <= 3; ++k) {
            d[k] = m.atoms(k, l) - m.orgn(k);
        }
        for (int j = 1; j <= 3; ++j) {
            for (int k = 1; k <= 3; ++k) {
                scatter(j, k) = scatter(j, k) + d[j] * d[k];
            }
        }
    }
    const Single trace = scatter(1, 1) + scatter(2, 2) + scatter(3, 3);
    if (!(trace > 0) || !std::isfinite(trace)) {
        return false;
    }
    const auto s = static_cast<Single>(0.03 / static_cast<double>(trace));
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= 3; ++k) {
            m.matrix1(j, k) = scatter(j, k) * s;
        }
    }
    copyMatrix(m.aa, m.matrix2);
    mm(m);
    copyMatrix(m.matrix3, m.da);
    return true;
}

// The first current screen axis well away from the unit vector p (cosine below 0.58, about
// 55°); screen z when none is.
Vec3 screenAxisAwayFrom(const Model& m, const Vec3& p)
{
    for (int k = 1; k <= 3; ++k) {
        const Vec3 axis = column(m.refv, k);
        if (std::fabs(vmaav(m, p, axis)) < 0.58f) {
            return axis;
        }
    }
    return column(m.refv, 3);
}

// The frame for two equal spreads, u being the column of the distinct one: a right-handed
// frame is built around it, its columns put in reversed order, and a right-handed frame built
// again from that (its x from the reversed frame's third column).
Table<Single, 3, 3> twoEqualFrame(Model& m, Integer u)
{
    Vec3 p = column(m.pat, u);
    unity(m, p, p, -1);
    Vec3 q = screenAxisAwayFrom(m, p);
    axes(m, p, q, -1);
    Table<Single, 3, 3> reversed;
    for (Integer i = 1; i <= 3; ++i) {
        setColumn(reversed, (u + 2 - i) % 3 + 1, column(m.matrix1, i));
    }
    p = column(reversed, 3);
    q = column(reversed, 1);
    axes(m, p, q, -1);
    return m.matrix1;
}

// The frame for two equal largest spreads, a planar group on a threefold or higher axis (a
// regular triangle, square or hexagon): screen z along the distinct axis, the plane's normal,
// so the plane is seen face-on. Screen x is a current screen axis laid into the plane, and
// screen z keeps the side the view was seen from, so the view turns as little as it can and a
// second press changes nothing.
Table<Single, 3, 3> faceOnFrame(Model& m)
{
    Vec3 normal = column(m.pat, 1);
    unity(m, normal, normal, -1);
    const Vec3 q = screenAxisAwayFrom(m, normal);
    const Single along = vmaav(m, normal, q);
    Vec3 x;
    for (int k = 1; k <= 3; ++k) {
        x(k) = q(k) - along * normal(k);
    }
    // Columns along x, x × normal and x × (x × normal) = −normal: right-handed.
    axes(m, x, normal, -1);
    Table<Single, 3, 3> frame = m.matrix1;
    if (vmaav(m, column(frame, 3), column(m.refv, 3)) < 0) {
        // Turned half a turn about screen x: the same plane seen from the viewer's side.
        for (int k = 1; k <= 3; ++k) {
            frame(k, 2) = -frame(k, 2);
            frame(k, 3) = -frame(k, 3);
        }
    }
    return frame;
}

}  // namespace

BestPlaneStatus bestPlane(Model& m)
{
    if (m.latom < 3) {
        return BestPlaneStatus::tooFewAtoms;
    }
    const auto keptOrigin = m.orgn;
    (void)origin(m, 0);  // latom ≥ 3: always the centroid
    const auto fail = [&] {
        m.orgn = keptOrigin;
        return BestPlaneStatus::noPlane;
    };
    if (!scatterIntoDa(m)) {
        return fail();
    }
    const Integer b = eigen(m, 0);
    if (b != distinctRoots && b != lowerPairEqual && b != upperPairEqual && b != allEqual) {
        return fail();
    }
    // A middle spread of 0 leaves the atoms on a line (or a NaN no plane at all). Atoms on a
    // slanted line get a middle spread of rounding noise rather than 0, some 1e-7 of the largest.
    if (!(m.rms(2) > 0) || !(m.rms(2) > lineRatio * m.rms(3))) {
        return fail();
    }
    if (b == allEqual) {
        return BestPlaneStatus::unchanged;
    }

    Table<Single, 3, 3> frame;
    if (b == distinctRoots) {
        Vec3 p = column(m.pat, 3);  // largest spread
        Vec3 q = column(m.pat, 1);  // least spread: the plane's normal
        axes(m, p, q, -1);
        frame = m.matrix1;
    } else if (b == upperPairEqual) {
        frame = faceOnFrame(m);
    } else {
        frame = twoEqualFrame(m, b + 5);
    }
    if (!isUsableFrame(m, frame)) {
        return fail();
    }
    copyMatrix(frame, m.refv);
    if (b != distinctRoots) {
        unturnedFrame(m);
    }
    return BestPlaneStatus::turned;
}
