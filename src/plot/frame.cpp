#include "plot/frame.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Below this extent in Å on both screen axes every atom sits on the line of sight through the
// drawing origin (one atom on the origin, or none): the fit then uses 1 Å, so the scale stays
// finite and a lone atom fills a sensible part of the page.
constexpr Single smallestExtent = 0.001f;
constexpr Single fallbackExtent = 1.0f;

// The nearest a point may come to the eye, as a fraction of the viewing distance.
constexpr double nearestEyeFraction = 0.01;

// The number of side-by-side images, 1 or 2, and the image being drawn, 1 to that number: the
// stored values kept in range, so an unset or damaged setting divides by nothing.
Integer imageCount(const Model& m)
{
    return m.stereo == 2 ? 2 : 1;
}

Integer imageIndex(const Model& m)
{
    return std::clamp<Integer>(m.istereo, 1, imageCount(m));
}

// A point's distance in front of the eye, view − depth in Å, kept away from zero and from the
// far side of the eye for the perspective quotients. Only for view > 0.
double eyeDistance(Single view, Single distance)
{
    return std::max(static_cast<double>(distance), static_cast<double>(view) * nearestEyeFraction);
}

}  // namespace

void unturnedFrame(Model& m)
{
    copyMatrix(m.refv, m.wrkv);
    copyMatrix(m.aa, m.matrix1);
    copyMatrix(m.refv, m.matrix2);
    mm(m);
    copyMatrix(m.matrix3, m.aawrk);
    copyMatrix(m.matrix3, m.aarev);
}

void cartesian(Model& m, Integer flag)
{
    const Table<Single, 3, 3>& M = flag > 0 ? m.aarev : m.aawrk;
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    for (Integer i = 1; i <= rows; ++i) {
        m.catomid(i) = m.atomsid(i);
        Single v[4] = {};
        for (int k = 1; k <= 3; ++k) {
            v[k] = m.orgn(k) - m.atoms(k, i);
        }
        for (int j = 1; j <= 3; ++j) {
            Single s = 0;
            for (int k = 1; k <= 3; ++k) {
                s = s + M(k, j) * v[k];
            }
            m.catom(j, i) = s;
        }
    }
}

void scale(Model& m, const QSizeF& page)
{
    const double W = page.width();
    const double H = page.height();
    const double images = static_cast<double>(imageCount(m));
    const double shift = W * static_cast<double>(imageIndex(m) - 1) / images;
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);

    if (m.autoscale == 1) {
        Single mx = 0;
        Single my = 0;
        for (Integer i = 1; i <= rows; ++i) {
            mx = std::max(mx, std::fabs(m.catom(1, i)));
            my = std::max(my, std::fabs(m.catom(2, i)));
        }
        if (std::max(mx, my) < smallestExtent) {
            mx = fallbackExtent;
            my = fallbackExtent;
        }
        // One zero extent gives an infinite ratio, and the minimum takes the other.
        const double fit = 0.5 * std::min(W / images / static_cast<double>(mx),
                                          H / static_cast<double>(my));
        m.scal1 = static_cast<Single>(fit) * m.scal0;
    }

    for (Integer i = 1; i <= rows; ++i) {
        Single s = m.scal1;
        if (m.view > 0) {
            s = static_cast<Single>(static_cast<double>(m.view * m.scal1) /
                                    eyeDistance(m.view, m.view - m.catom(3, i)));
        }
        m.catom(4, i) = static_cast<Single>(W * 0.5 / images +
                                            static_cast<double>(m.catom(1, i) * s) + shift);
        m.catom(5, i) = static_cast<Single>(H * 0.5 + static_cast<double>(m.catom(2, i) * s));
    }
}

void proj(Model& m, Integer dOffset, Integer dpOffset, const Vec3& centre, Integer first,
          Integer last, Integer step, const QSizeF& page)
{
    if (step == 0) {
        return;
    }
    const double W = page.width();
    const double H = page.height();
    const double images = static_cast<double>(imageCount(m));
    const double left = W * 0.5 / images + W * static_cast<double>(imageIndex(m) - 1) / images;
    const double top = H * 0.5;
    const double s = m.scal1;
    if (step > 0 ? last < first : last > first) {
        return;
    }
    // The run's points are checked against both tables once; the loop then works on the
    // tables' rows directly, without a range check on every point.
    const Integer end = first + (last - first) / step * step;
    for (const Integer n : {first + dOffset, end + dOffset, first + dpOffset, end + dpOffset}) {
        if (n < 0 || n > maxOutlinePoints) {
            tableIndexFault(n, maxOutlinePoints);
        }
    }
    const Integer count = (end - first) / step + 1;
    const Single* dx = &m.d(1, 0) + (dOffset + first);
    const Single* dy = &m.d(2, 0) + (dOffset + first);
    const Single* dz = &m.d(3, 0) + (dOffset + first);
    Single* px = &m.dp(1, 0) + (dpOffset + first);
    Single* py = &m.dp(2, 0) + (dpOffset + first);
    const Single cx = centre(1);
    const Single cy = centre(2);
    const Single cz = centre(3);
    const Single view = m.view;  // read once: the points are written into the same model
    if (view > 0) {
        for (Integer i = 0, at = 0; i < count; ++i, at += step) {
            // Each point by its own depth, not by the centre's.
            const double f = view / eyeDistance(view, view - cz - dz[at]);
            const auto x = static_cast<Single>((dx[at] + cx) * f);
            const auto y = static_cast<Single>((dy[at] + cy) * f);
            px[at] = static_cast<Single>(left + x * s);
            py[at] = static_cast<Single>(top + y * s);
        }
        return;
    }
    // In parallel projection, the usual steps spelt out, so the compiler can take several
    // points at once.
    auto parallel = [&](auto fixedStep) {
        constexpr int a = decltype(fixedStep)::value;
        for (Integer i = 0; i < count; ++i) {
            px[i * a] = static_cast<Single>(left + (dx[i * a] + cx) * s);
        }
        for (Integer i = 0; i < count; ++i) {
            py[i * a] = static_cast<Single>(top + (dy[i * a] + cy) * s);
        }
    };
    switch (step) {
    case 1:
        parallel(std::integral_constant<int, 1>{});
        return;
    case 2:
        parallel(std::integral_constant<int, 2>{});
        return;
    case 4:
        parallel(std::integral_constant<int, 4>{});
        return;
    default:
        break;
    }
    for (Integer i = 0, at = 0; i < count; ++i, at += step) {
        px[at] = static_cast<Single>(left + (dx[at] + cx) * s);
        py[at] = static_cast<Single>(top + (dy[at] + cy) * s);
    }
}
