#include "core/eigen.h"

#include "core/dialogs.h"
#include "core/vectors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr double searchTolerance = 5e-7;
constexpr double equalTolerance = 100 * searchTolerance;
constexpr Integer maximumEvaluations = 40;
constexpr Integer failed = 6;

using Roots = double[4];  // indices 1 to 3

// Neighbouring roots within the tolerance, absolute or relative, are one pair. The code is
// 0, −2 (roots 1 and 2), −4 (roots 2 and 3) or −6 (all three); distinct is 1, 0 or −1.
Integer equalPairs(const Roots& v, int& distinct)
{
    Integer code = 0;
    distinct = 1;
    for (int x = 1; x <= 2; ++x) {
        const double gap = v[x + 1] - v[x];
        if (gap <= equalTolerance || (v[x] != 0 && std::fabs(gap / v[x]) <= equalTolerance)) {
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

}  // namespace

// Closed form: one real root of the characteristic cubic by bisection, the other two from the
// remaining quadratic; an eigenvector from the longest cross product of two rows of da − λI,
// and the root refined as that vector's Rayleigh quotient.
Integer eigen(Model& m, Integer)
{
    double a[4][4] = {};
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

    const double t = a[1][1] + a[2][2] + a[3][3];
    const double v = a[1][2] * a[2][1] + a[2][3] * a[3][2] + a[1][3] * a[3][1] -
                     a[1][1] * a[2][2] - a[1][1] * a[3][3] - a[2][2] * a[3][3];
    const double u = a[1][1] * a[2][2] * a[3][3] + a[2][1] * a[3][2] * a[1][3] +
                     a[3][1] * a[2][3] * a[1][2] - a[2][2] * a[3][1] * a[1][3] -
                     a[3][2] * a[2][3] * a[1][1] - a[3][3] * a[2][1] * a[1][2];
    // det(A − x·I): positive far below the roots, negative far above them.
    const auto characteristic = [&](double x) { return x * (x * (t - x) + v) + u; };

    double first = 0;
    if (u != 0) {
        double negative;
        double positive;
        if (u > 0) {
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
                first = middle;
                converged = true;
                break;
            }
            const double next = (negative + positive) * 0.5;
            const double step = std::fabs(middle - next);
            if (step < searchTolerance ||
                (middle != 0 && std::fabs(step / middle) <= searchTolerance)) {
                first = next;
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
    roots[3] = first;
    const double rest = t - first;
    double discriminant = rest * rest + 4 * (first * rest + v);
    if (discriminant < 0) {
        discriminant = 0;  // complex roots are not told apart: both become rest / 2
    }
    const double spread = std::sqrt(discriminant);
    roots[1] = (rest - spread) * 0.5;
    roots[2] = (rest + spread) * 0.5;
    for (int x = 1; x <= 2; ++x) {
        if (roots[x] > roots[3]) {
            std::swap(roots[x], roots[3]);
        }
    }

    int distinct = 0;
    const Integer code = equalPairs(roots, distinct);

    // Nothing is written until every root has what it needs, so a caller never reads a
    // column left from an earlier call as if it were this matrix's.
    Table<Single, 3, 3> vectors;
    Table<Single, 3> values;
    for (int y = 1; y <= 3; ++y) {
        double lambda = roots[y];
        if (distinct == 1 || (distinct == 0 && y == code + 5)) {
            double r[4][4];
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j) {
                    r[i][j] = a[i][j];
                }
                r[i][i] = a[i][i] - lambda;
            }
            double w[4][4];
            double longest = 0;
            int kept = 0;
            for (int d = 1; d <= 3; ++d) {
                const int e = d % 3 + 1;
                w[d][1] = r[d][2] * r[e][3] - r[d][3] * r[e][2];
                w[d][2] = r[d][3] * r[e][1] - r[d][1] * r[e][3];
                w[d][3] = r[d][1] * r[e][2] - r[d][2] * r[e][1];
                const double square = w[d][1] * w[d][1] + w[d][2] * w[d][2] + w[d][3] * w[d][3];
                if (square > longest) {
                    longest = square;
                    kept = d;
                }
            }
            // da − λI of rank 1 or 0 gives no single direction for a root that was taken as
            // distinct: the result is unusable, and callers treat 6 that way.
            if (kept == 0) {
                return failed;
            }
            Vec3 e;
            const double length = std::sqrt(longest);
            for (int i = 1; i <= 3; ++i) {
                e(i) = static_cast<Single>(w[kept][i] / length);
            }
            const Single largest = std::max({std::fabs(e(1)), std::fabs(e(2)), std::fabs(e(3))});
            for (int i = 1; i <= 3; ++i) {
                e(i) = e(i) / largest;
            }
            unity(m, e, e, 1);
            // Rayleigh quotient: products and row sums in Single, the sum over rows in double.
            lambda = 0;
            for (int k = 1; k <= 3; ++k) {
                const Single row = m.da(k, 1) * e(1) + m.da(k, 2) * e(2) + m.da(k, 3) * e(3);
                lambda += static_cast<double>(e(k) * row);
            }
            roots[y] = lambda;
            setColumn(vectors, y, e);
        }
        if (!fitsSingle(lambda)) {
            return failed;  // no Single holds this root
        }
        values(y) = static_cast<Single>(lambda);
    }

    const Integer result = equalPairs(roots, distinct);
    for (int y = 1; y <= 3; ++y) {
        m.rms(y) = values(y);
    }
    copyMatrix(vectors, m.pat);
    return result;
}
