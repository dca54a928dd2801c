#include "core/eigen.h"

#include "core/dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double searchTolerance = 5e-7;
constexpr double equalTolerance = 100 * searchTolerance;
constexpr Integer maximumEvaluations = 40;
constexpr Integer failed = 6;

using Matrix = double[4][4];  // indices 1 to 3
using Roots = double[4];      // indices 1 to 3

// Neighbouring roots within the tolerance, absolute or relative as equal says, are one pair.
// The code is 0, −2 (roots 1 and 2), −4 (roots 2 and 3) or −6 (all three); distinct is 1, 0
// or −1.
Integer equalPairs(const Roots& v, EqualRoots equal, int& distinct)
{
    Integer code = 0;
    distinct = 1;
    for (int x = 1; x <= 2; ++x) {
        const double gap = v[x + 1] - v[x];
        const bool absolute = equal == EqualRoots::absoluteOrRelative && gap <= equalTolerance;
        const bool relative = v[x] != 0 ? std::fabs(gap / v[x]) <= equalTolerance : gap <= 0;
        if (absolute || relative) {
            --distinct;
            code -= 2 * x;
        }
    }
    return code;
}

bool fitsSingle(double x)
{
    return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<Single>::max();
}

// det(A − x·I) = x·(x·(t − x) + v) + u: positive far below the roots, negative far above them.
struct Characteristic {
    double t = 0;  // trace
    double v = 0;  // minus the sum of the principal 2x2 minors
    double u = 0;  // determinant

    explicit Characteristic(const Matrix& a)
        : t(a[1][1] + a[2][2] + a[3][3]),
          v(a[1][2] * a[2][1] + a[2][3] * a[3][2] + a[1][3] * a[3][1] - a[1][1] * a[2][2] -
            a[1][1] * a[3][3] - a[2][2] * a[3][3]),
          u(a[1][1] * a[2][2] * a[3][3] + a[2][1] * a[3][2] * a[1][3] +
            a[3][1] * a[2][3] * a[1][2] - a[2][2] * a[3][1] * a[1][3] -
            a[3][2] * a[2][3] * a[1][1] - a[3][3] * a[2][1] * a[1][2])
    {
    }

    double operator()(double x) const { return x * (x * (t - x) + v) + u; }
};

// Bisection toward the one sign change of f between low and high, to width resolution or to
// neighbouring doubles; positiveBelow says which side f is positive on. Where rounding blurs
// the sign near the root, it ends somewhere inside that blur, which is as close as f can tell.
double bisected(const Characteristic& f, double low, double high, bool positiveBelow,
                double resolution)
{
    for (int step = 0; step < 200 && high - low > resolution; ++step) {
        const double middle = (low + high) * 0.5;
        if (!(middle > low && middle < high)) {
            break;
        }
        const double value = f(middle);
        if (value == 0) {
            return middle;
        }
        if ((value > 0) == positiveBelow) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) * 0.5;
}

// The roots of a, ascending, each to the precision its characteristic function allows. They
// are taken from a less its mean root, whose characteristic function rounds in proportion to the
// spread of the roots rather than to their size, so close roots stay apart; each is bracketed
// between the turning points of the cubic and bisected on its own. A pair that is complex takes
// the real part of its roots, as does a pair that rounding has pushed just off the real line.
void preciseRoots(const Matrix& a, Roots& roots)
{
    const Characteristic full(a);
    if (full.u == 0) {
        // A singular matrix keeps 0 as an exact root, callers test roots for sign; the others
        // solve x² − t·x − v = 0, the larger in magnitude first, so neither cancels.
        const double discriminant = full.t * full.t + 4 * full.v;
        roots[1] = 0;
        if (discriminant > 0) {
            const double larger = (full.t + std::copysign(std::sqrt(discriminant), full.t)) * 0.5;
            roots[2] = larger;
            roots[3] = -full.v / larger;
        } else {
            roots[2] = roots[3] = full.t * 0.5;
        }
        std::sort(roots + 1, roots + 4);
        return;
    }

    const double shift = full.t / 3;
    Matrix b;
    double size = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            b[i][j] = a[i][j] - (i == j ? shift : 0);
            size += b[i][j] * b[i][j];
        }
    }
    Roots y = {0, 0, 0, 0};
    if (size > 0) {
        const Characteristic f(b);
        const double bound = 2 * std::sqrt(size);  // twice what no root exceeds in magnitude
        const double resolution =
            std::numeric_limits<double>::epsilon() * (std::fabs(shift) + bound);
        const double turning = f.t * f.t + 3 * f.v;
        const double halfPair = f.t * 0.5;  // a pair's real part is halfPair − other root / 2
        if (!(turning > 0)) {
            y[1] = bisected(f, -bound, bound, true, resolution);  // f falls throughout
            y[2] = y[3] = halfPair - y[1] * 0.5;
        } else {
            const double low = (f.t - std::sqrt(turning)) / 3;
            const double high = (f.t + std::sqrt(turning)) / 3;
            if (f(low) > 0) {
                y[3] = bisected(f, high, bound, true, resolution);
                y[1] = y[2] = halfPair - y[3] * 0.5;
            } else if (f(high) < 0) {
                y[1] = bisected(f, -bound, low, true, resolution);
                y[2] = y[3] = halfPair - y[1] * 0.5;
            } else {
                y[1] = bisected(f, -bound, low, true, resolution);
                y[2] = bisected(f, low, high, false, resolution);
                y[3] = bisected(f, high, bound, true, resolution);
            }
        }
    }
    for (int k = 1; k <= 3; ++k) {
        roots[k] = shift + y[k];
    }
    std::sort(roots + 1, roots + 4);
}

// The longest of the three cross products of neighbouring rows (columns when byColumns) of
// a − λI, the first of equally long ones; false when all are zero.
bool longestCrossProduct(const Matrix& a, double lambda, bool byColumns, double (&w)[4])
{
    const auto r = [&](int i, int j) {
        const double element = byColumns ? a[j][i] : a[i][j];
        return i == j ? element - lambda : element;
    };
    double longest = 0;
    for (int d = 1; d <= 3; ++d) {
        const int e = d % 3 + 1;
        const double c[4] = {0, r(d, 2) * r(e, 3) - r(d, 3) * r(e, 2),
                             r(d, 3) * r(e, 1) - r(d, 1) * r(e, 3),
                             r(d, 1) * r(e, 2) - r(d, 2) * r(e, 1)};
        const double square = c[1] * c[1] + c[2] * c[2] + c[3] * c[3];
        if (square > longest) {
            longest = square;
            for (int i = 1; i <= 3; ++i) {
                w[i] = c[i];
            }
        }
    }
    return longest > 0;
}

}  // namespace

// The characteristic cubic, an eigenvector from the longest cross product of two rows of
// da − λI, and the root refined by the quotient of that vector with the left eigenvector.
Integer eigen(Model& m, Integer, EqualRoots equal)
{
    Matrix a = {};
    double size = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            a[i][j] = m.da(i, j);
            size += a[i][j] * a[i][j];
        }
    }
    // A zero matrix has no directions; a non-finite one no roots.
    if (!(size > 0) || !std::isfinite(size)) {
        return failed;
    }
    const double bound = std::sqrt(size);  // no root is larger in magnitude
    const Characteristic characteristic(a);

    // The search of one root, with its tolerance and its limit of 40 evaluations, decides which
    // matrices are refused with the message, as it always has; the roots themselves are then
    // found to full precision.
    if (characteristic.u != 0) {
        double negative;
        double positive;
        if (characteristic.u > 0) {
            positive = 0;
            negative = characteristic(bound) <= 0 ? bound : -bound;
        } else {
            negative = 0;
            positive = characteristic(bound) > 0 ? bound : -bound;
        }
        double middle = (negative + positive) * 0.5;
        Integer k = 1;
        bool converged = false;
        while (k <= maximumEvaluations) {
            const double value = characteristic(middle);
            if (value < 0) {
                negative = middle;
            }
            if (value > 0) {
                positive = middle;
            }
            if (value == 0) {
                converged = true;
                break;
            }
            const double next = (negative + positive) * 0.5;
            const double step = std::fabs(middle - next);
            if (step < searchTolerance ||
                (middle != 0 && std::fabs(step / middle) <= searchTolerance)) {
                converged = true;
                break;
            }
            ++k;
            middle = next;
        }
        // Convergence at the last allowed evaluation counts as a failure too.
        if (!converged || k >= maximumEvaluations) {
            dialogs().message(std::to_string(k) + " 6 Eigen did not converge.");
            return failed;
        }
    }

    Roots roots;
    preciseRoots(a, roots);
    int distinct = 0;
    const Integer code = equalPairs(roots, equal, distinct);

    // Nothing is written until every root has what it needs, so a caller never reads a
    // column left from an earlier call as if it were this matrix's.
    double vectors[4][4] = {};
    for (int y = 1; y <= 3; ++y) {
        if (!(distinct == 1 || (distinct == 0 && y == code + 5))) {
            continue;
        }
        const double lambda = roots[y];
        double x[4] = {};
        // da − λI of rank 1 or 0 gives no single direction for a root that was taken as
        // distinct: the result is unusable, and callers treat 6 that way.
        if (!longestCrossProduct(a, lambda, false, x)) {
            return failed;
        }
        const double length = std::sqrt(x[1] * x[1] + x[2] * x[2] + x[3] * x[3]);
        for (int i = 1; i <= 3; ++i) {
            vectors[i][y] = x[i] / length;
        }
        // lᵀ·da·x / lᵀ·x with the left eigenvector l is exact for an exact x and, unlike
        // xᵀ·da·x for da = B·G, which is not symmetric, wrong only to second order in the
        // errors of both. It is kept only where it fits the characteristic function no worse
        // and leaves the roots in order.
        double left[4] = {};
        if (!longestCrossProduct(a, lambda, true, left)) {
            continue;
        }
        double image = 0;
        double overlap = 0;
        for (int i = 1; i <= 3; ++i) {
            image += left[i] * (a[i][1] * x[1] + a[i][2] * x[2] + a[i][3] * x[3]);
            overlap += left[i] * x[i];
        }
        const double refined = image / overlap;
        if (std::isfinite(refined) &&
            std::fabs(characteristic(refined)) <= std::fabs(characteristic(lambda)) &&
            (y == 1 || refined >= roots[y - 1]) && (y == 3 || refined <= roots[y + 1])) {
            roots[y] = refined;
        }
    }

    // Refined roots may have come within the tolerance of a neighbour: such a late pair
    // counts as equal too, and keeps no vectors.
    const Integer result = equalPairs(roots, equal, distinct);
    Table<Single, 3> values;
    Table<Single, 3, 3> columns;
    for (int y = 1; y <= 3; ++y) {
        if (!fitsSingle(roots[y])) {
            return failed;  // no Single holds this root
        }
        values(y) = static_cast<Single>(roots[y]);
        if (distinct == 1 || (distinct == 0 && y == result + 5)) {
            for (int i = 1; i <= 3; ++i) {
                columns(i, y) = static_cast<Single>(vectors[i][y]);
            }
        }
    }
    for (int y = 1; y <= 3; ++y) {
        m.rms(y) = values(y);
    }
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m.pat(i, j) = columns(i, j);
        }
    }
    return result;
}
