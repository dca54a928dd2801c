#include "core/therm.h"

#include "core/cell.h"
#include "core/eigen.h"
#include "core/numtext.h"
#include "core/vectors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Factors that turn stored coefficients into the displacement tensor U in fractional
// components (Å² with the metric). Exponents of the structure factor (Trueblood et al.,
// Acta Cryst. A52 (1996) 770):
//   b, base e: e^−(b11 hh + … + 2 b12 hk + …)       U = b / (2π²)
//   b, base 2: 2^−(b11 hh + …)                     U = b · ln 2 / (2π²)
//   B:         e^−¼(B11 a*a* hh + …)              U = B a*ᵢa*ⱼ / (8π²)
//   U:         e^−2π²(U11 a*a* hh + …)            U = U a*ᵢa*ⱼ
constexpr double inverseTwoPiSquare = 0.0506605918;
constexpr double ln2OverTwoPiSquare = 0.0351152464;
constexpr double inverseEightPiSquare = 0.01266515;

constexpr Single defaultRadius = 0.2f;  // Å, an atom without usable thermal parameters
constexpr auto swappedOrder = "11 22 33 23 13 12 ";

// The integer part of the stored code; a code outside 0 to 9 has no factor of its own and is
// read as isotropic (6).
Integer typeCode(Single stored)
{
    const double whole = std::trunc(static_cast<double>(stored));
    if (whole >= 0 && whole <= 9) {
        return static_cast<Integer>(whole);
    }
    return 6;
}

double factor(Integer type, const Single (&reciprocal)[4], int j, int k)
{
    switch (type) {
    case 0:
    case 1:
        return inverseTwoPiSquare;
    case 2:
    case 3:
        return ln2OverTwoPiSquare;
    case 4:
    case 5:
        return static_cast<double>(reciprocal[j]) * reciprocal[k] * inverseTwoPiSquare * 0.25;
    default:  // 8 and 9
        return static_cast<double>(reciprocal[j]) * reciprocal[k];
    }
}

using Frame = Table<Single, 3, 3>;

// A sphere's axes are its principal ellipses and octants in the drawing: they come from the
// cell's own frame, never the view, so a structure draws alike after a save and a load.
void setSphere(Model& m, const Frame& frame, Integer atom, Single radius)
{
    for (int k = 1; k <= 3; ++k) {
        m.ev(k, atom) = radius;
        for (int l = 1; l <= 3; ++l) {
            m.pa(k, l, atom) = frame(k, l);
        }
    }
}

Single signedRoot(Single meanSquare, bool negative)
{
    const Single root = singleSqrt(std::fabs(meanSquare));
    return negative ? -root : root;
}

// Largest product of a tensor element with the metric in B·G, G·B·G and the Rayleigh sums.
double metricReach(const Model& m)
{
    double largest = 1;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            largest = std::max(largest, std::fabs(static_cast<double>(m.aa(i, j))));
        }
    }
    return 9 * largest * largest;
}

bool atomIsFinite(const Model& m, Integer atom)
{
    for (int k = 1; k <= 3; ++k) {
        if (!std::isfinite(m.ev(k, atom))) {
            return false;
        }
        for (int l = 1; l <= 3; ++l) {
            if (!std::isfinite(m.pa(k, l, atom))) {
                return false;
            }
        }
    }
    return true;
}

// Principal axes and amplitudes from the eigen-solution (code 0, −2 or −4) of B·G in da.
void setEllipsoid(Model& m, const Frame& frame, Integer atom, Integer code)
{
    if (code == 0) {
        Vec3 p = column(m.pat, 1);
        Vec3 q = column(m.pat, 3);
        axes(m, p, q, -1);  // column 2 ⟂ roots 1 and 3: along root 2
        copyMatrix(m.matrix1, m.da);
        for (int k = 1; k <= 3; ++k) {
            for (int l = 1; l <= 3; ++l) {
                m.pa(k, l, atom) = m.matrix1(k, l);
            }
            m.ev(k, atom) = signedRoot(m.rms(k), m.rms(k) < 0);
        }
        return;
    }

    // A double root: the axis of the distinct root, and two axes perpendicular to it built
    // from the first axis of the cell's frame that is not nearly parallel to it. Like a
    // sphere's axes they must not follow the view.
    Vec3 distinctAxis = column(m.pat, code + 5);
    unity(m, distinctAxis, distinctAxis, -1);
    // Three orthonormal axes cannot all make |cos| ≥ 0.58 > 1/√3 with one unit vector; the
    // least parallel one stands in should rounding ever leave none.
    Integer frameAxis = 0;
    Integer leastParallel = 1;
    double leastCosine = std::numeric_limits<double>::infinity();
    for (Integer w = 1; w <= 3; ++w) {
        const double cosine = std::fabs(vmaav(m, distinctAxis, column(frame, w)));
        if (frameAxis == 0 && cosine < 0.58) {
            frameAxis = w;
        }
        if (cosine < leastCosine) {
            leastCosine = cosine;
            leastParallel = w;
        }
    }
    if (frameAxis == 0) {
        frameAxis = leastParallel;
    }
    Vec3 across = column(frame, frameAxis);
    axes(m, distinctAxis, across, -1);
    copyMatrix(m.matrix1, m.da);
    // The amplitudes are the solver's roots, ascending: a pair counts as equal within its
    // tolerance, yet its roots can differ in the fifth decimal shown, where the mean squares
    // along the free axes would lie anywhere between them.
    for (Integer j = 1; j <= 3; ++j) {
        const Integer position = (j + code + 3) % 3 + 1;  // the distinct axis at its own root
        const Vec3 e = column(m.matrix1, j);
        for (int k = 1; k <= 3; ++k) {
            m.pa(k, position, atom) = e(k);
        }
        m.ev(position, atom) = signedRoot(m.rms(position), m.rms(position) < 0);
    }
}

// Above this an isotropic value is read as B; the stored Single is compared widened.
constexpr double largestIsotropicU = 0.2;

// A thermal value as a structure file writes it and reads it back.
Single savedValue(Single v)
{
    return readSingle(formatNumber(v, "0.00000"));
}

}  // namespace

SavedReading savedReading(Single first, Single second, Single type)
{
    if (first > 0 && !(savedValue(first) > 0)) {
        return SavedReading::sphere;
    }
    // therm reads types 0 to 5 without a positive second value as isotropic (6).
    const Integer code = typeCode(type);
    if (code <= 5 && second > 0 && !(savedValue(second) > 0)) {
        return SavedReading::isotropic;
    }
    const bool isotropic = code == 6 || (code <= 5 && !(second > 0));
    if (isotropic && static_cast<double>(first) <= largestIsotropicU &&
        static_cast<double>(savedValue(first)) > largestIsotropicU) {
        return SavedReading::asB;
    }
    return SavedReading::same;
}

Single isotropicEntry(double u)
{
    const auto asU = static_cast<Single>(u);
    if (static_cast<double>(asU) <= largestIsotropicU &&
        savedReading(asU, 0, 6) != SavedReading::asB) {
        return asU;
    }
    const double b = u / inverseEightPiSquare;
    // Beyond the Single range: no usable value, which therm draws as the default sphere.
    return b <= std::numeric_limits<Single>::max() ? static_cast<Single>(b) : 0;
}

double meanSquareOfB(double b)
{
    return b * inverseEightPiSquare;
}

void therm(Model& m)
{
    const bool swapped = m.aniso == swappedOrder;
    Single reciprocal[4] = {};  // a*, b*, c* in Å⁻¹
    for (int i = 1; i <= 3; ++i) {
        reciprocal[i] = m.bb(i, i) > 0 ? singleSqrt(m.bb(i, i)) : 0;
    }
    const double reach = metricReach(m);
    const Integer last = std::min(m.natom, maxAtoms);
    const Frame frame = defaultFrame(m);

    for (Integer atom = 1; atom <= last; ++atom) {
        Integer type = typeCode(m.tp(7, atom));
        Single first = m.tp(1, atom);
        if (!(first > 0)) {
            type = 7;
            first = defaultRadius;
        }
        Single w[6];
        for (int k = 0; k < 6; ++k) {
            w[k] = m.tp(k + 1, atom);
        }
        if (swapped) {
            std::swap(w[3], w[5]);  // into the order 12, 13, 23
        }
        if (type == 1 || type == 3 || type == 5 || type == 9) {
            // These types write each cross term once in the exponent, where the tensor has it
            // twice: the tensor element is half the stored one.
            for (int k = 3; k < 6; ++k) {
                w[k] = w[k] * 0.5f;
            }
        }
        if (type <= 5 && w[1] <= 0) {
            type = 6;
        }

        if (type == 6 || type == 7) {
            if (type == 6) {
                // Above 0.2 the value is B, else U (0.2 as a Single is above 0.2).
                if (static_cast<double>(first) > largestIsotropicU) {
                    first = static_cast<Single>(first * inverseEightPiSquare);
                }
                first = singleSqrt(first);
            }
            setSphere(m, frame, atom, first);
            continue;
        }

        // Tensor elements in the order (1,1), (1,2), (1,3), (2,2), (2,3), (3,3); the cross
        // term (j, k) is w(j + k + 1).
        double tensor[4][4] = {};
        double largest = 0;
        for (int j = 1; j <= 3; ++j) {
            for (int k = j; k <= 3; ++k) {
                const Single coefficient = j == k ? w[j - 1] : w[j + k];
                tensor[j][k] = static_cast<double>(coefficient) * factor(type, reciprocal, j, k);
                tensor[k][j] = tensor[j][k];
                largest = std::max(largest, std::fabs(tensor[j][k]));
            }
        }
        if (!(largest * reach <= std::numeric_limits<Single>::max())) {
            setSphere(m, frame, atom, defaultRadius);  // its products would leave the Single range
            continue;
        }
        for (int j = 1; j <= 3; ++j) {
            for (int k = 1; k <= 3; ++k) {
                m.matrix1(j, k) = static_cast<Single>(tensor[j][k]);
            }
        }
        copyMatrix(m.aa, m.matrix2);
        mm(m);
        copyMatrix(m.matrix3, m.da);  // B·G: its roots are the mean-square amplitudes

        const Integer code = eigen(m, 0, EqualRoots::relative);
        if (code == 6) {
            // No usable solution: a sphere of this atom's mean square, a third of the trace.
            const Single trace = m.da(1, 1) + m.da(2, 2) + m.da(3, 3);
            setSphere(m, frame, atom, signedRoot(trace / 3, trace < 0));
        } else if (m.rms(1) <= 0) {
            // Not positive definite.
            const Single sum = m.rms(1) + m.rms(2) + m.rms(3);
            setSphere(m, frame, atom, signedRoot(sum / 3, m.rms(1) < 0));
        } else if (code != 0 && code != -2 && code != -4) {
            // Three equal roots leave every direction free: the cell's frame, each axis with a
            // root of its own, as the roots may differ within the solver's tolerance.
            setSphere(m, frame, atom, 0);
            for (int k = 1; k <= 3; ++k) {
                m.ev(k, atom) = signedRoot(m.rms(k), false);
            }
        } else {
            setEllipsoid(m, frame, atom, code);
        }
        if (!atomIsFinite(m, atom)) {
            setSphere(m, frame, atom, defaultRadius);
        }
    }
}
