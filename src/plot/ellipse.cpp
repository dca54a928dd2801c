#include "plot/ellipse.h"

#include "core/codes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Smallest semi-axis in Å: 1/rms² stays far inside the Single range, and the ellipse is drawn
// as the dot it is.
constexpr Single smallestAmplitude = 0.001f;

// Every principal axis must have about unit length in the drawing frame.
bool axesAreUnit(const Model& m)
{
    for (int k = 1; k <= 3; ++k) {
        const Single length2 = m.pac(1, k) * m.pac(1, k) + m.pac(2, k) * m.pac(2, k) +
                               m.pac(3, k) * m.pac(3, k);
        if (!(length2 > 0.8f && length2 < 1.2f)) {
            return false;
        }
    }
    return true;
}

// The hydrogen scale factor applies to names beginning with "H" or "h" (so also to Hg1).
bool countsAsHydrogen(const std::string& name)
{
    return !name.empty() && (name.front() == 'H' || name.front() == 'h');
}

// 1 / (2·cos(half the arc)) = √(1 / (2·(cos(π / 2^j) + 1))) for the arcs of level j = 1 to 5:
// the factor that puts the sum of an arc's two ends on the ellipse at the arc's middle
// parameter.
const std::array<double, 6>& midpointFactors()
{
    static const std::array<double, 6> factors = [] {
        std::array<double, 6> f{};
        for (int j = 1; j <= 5; ++j) {
            f[static_cast<std::size_t>(j)] =
                std::sqrt(1.0 / (2.0 * (std::cos(std::numbers::pi / std::ldexp(1.0, j)) + 1.0)));
        }
        return f;
    }();
    return factors;
}

}  // namespace

bool drawableCode(Integer code)
{
    const Integer atom = atomlist(code);
    const Integer op = symlist(code);
    return atom >= 0 && atom <= maxAtoms && op >= 0 && op <= maxOperators;
}

bool paxes(Model& m, Integer code)
{
    if (!drawableCode(code)) {
        return false;
    }
    const Integer atom = atomlist(code);
    const Integer n = symlist(code);

    for (int k = 1; k <= 3; ++k) {
        for (int c = 1; c <= 3; ++c) {
            Single s = 0;
            for (int j = 1; j <= 3; ++j) {
                s = s + m.fs(j, k, n) * m.pa(j, c, atom);
            }
            m.pat(k, c) = s;
        }
    }
    for (int l = 1; l <= 3; ++l) {
        for (int c = 1; c <= 3; ++c) {
            Single s = 0;
            for (int j = 1; j <= 3; ++j) {
                s = s + m.aawrk(j, l) * m.pat(j, c);
            }
            m.pac(l, c) = s;
        }
    }
    if (!axesAreUnit(m)) {
        // wrkv holds the screen axes in crystal components, orthonormal under the metric.
        for (int k = 1; k <= 3; ++k) {
            for (int c = 1; c <= 3; ++c) {
                m.pat(k, c) = m.wrkv(k, c);
                m.pac(k, c) = k == c ? 1.0f : 0.0f;
            }
        }
    }

    const Single h = countsAsHydrogen(m.chem(atom)) ? m.scal4 : 1.0f;
    Single w[4] = {};
    for (int c = 1; c <= 3; ++c) {
        Single r = m.ev(c, atom) * h;
        if (!(std::fabs(r) >= smallestAmplitude) || !std::isfinite(r)) {
            r = smallestAmplitude;
        }
        m.rms(c) = r;
        w[c] = 1.0f / (r * r);
    }
    for (int l = 1; l <= 3; ++l) {
        for (int p = l; p <= 3; ++p) {
            Single s = 0;
            for (int c = 1; c <= 3; ++c) {
                s = s + m.pac(l, c) * m.pac(p, c) * w[c];
            }
            m.qq(l, p) = s;
            m.qq(p, l) = s;
        }
    }
    return true;
}

static_assert(maxOutlinePoints >= 129);

// A point's three components and an unused fourth, as one vector: the bisection takes all
// components of a point in one go. Each lane is still summed in Single, multiplied in double
// and rounded back to Single, as the components are one by one.
typedef Single Point __attribute__((vector_size(4 * sizeof(Single))));
typedef double WidePoint __attribute__((vector_size(4 * sizeof(double))));

namespace {

void bisect(Model& m, Integer levels, bool whole)
{
    levels = std::clamp<Integer>(levels, 0, 5);
    const auto& factors = midpointFactors();
    std::array<Point, 130> p;
    p[1] = Point{m.da(1, 1), m.da(2, 1), m.da(3, 1), 0};
    p[33] = Point{m.da(1, 2), m.da(2, 2), m.da(3, 2), 0};
    p[65] = -p[1];
    std::size_t written = 32;  // spacing of the points written so far
    for (Integer j = 1; j <= levels; ++j) {
        const double f = factors[static_cast<std::size_t>(j)];
        const std::size_t spacing = std::size_t{1} << (6 - j);
        for (std::size_t b = spacing + 1; b <= 65; b += spacing) {
            const WidePoint sum = __builtin_convertvector(p[b] + p[b - spacing], WidePoint);
            p[b - spacing / 2] = __builtin_convertvector(sum * f, Point);
        }
        written = spacing / 2;
    }
    // Out to the rows of d, with the lower half as the negated upper half (point n + 64 is the
    // opposite of point n); points 1 to 129 of each row lie inside the table.
    for (int k = 0; k < 3; ++k) {
        Single* d = &m.d(k + 1, 0);
        for (std::size_t n = 1; n <= 65; n += written) {
            d[n] = p[n][k];
        }
        if (whole) {
            for (std::size_t n = 1 + written; n <= 65; n += written) {
                d[n + 64] = -p[n][k];
            }
            d[129] = p[1][k];
        }
    }
}

}  // namespace

void radial(Model& m, Integer levels)
{
    bisect(m, levels, true);
}

void radialHalf(Model& m, Integer levels)
{
    bisect(m, levels, false);
}
