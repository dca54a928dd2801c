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

void radial(Model& m, Integer levels)
{
    levels = std::clamp<Integer>(levels, 0, 5);
    for (int k = 1; k <= 3; ++k) {
        m.d(k, 1) = m.da(k, 1);
        m.d(k, 129) = m.da(k, 1);
        m.d(k, 65) = -m.da(k, 1);
        m.d(k, 33) = m.da(k, 2);
        m.d(k, 97) = -m.da(k, 2);
    }
    const auto& factors = midpointFactors();
    for (Integer j = 1; j <= levels; ++j) {
        const double f = factors[static_cast<std::size_t>(j)];
        const Integer p = Integer{1} << (6 - j);
        for (Integer b = p + 1; b <= 65; b += p) {
            const Integer mid = b - p / 2;
            for (int k = 1; k <= 3; ++k) {
                m.d(k, mid) = static_cast<Single>((m.d(k, b) + m.d(k, b - p)) * f);
                m.d(k, mid + 64) = -m.d(k, mid);
            }
        }
    }
}
