#include "core/cell.h"

#include "core/vectors.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The volume of a cell is a·b·c·√(1 − cos²α − cos²β − cos²γ + 2 cos α cos β cos γ). A root
// below 0.01 means a flat cell, which no crystal has (α + β = γ, three angles of 120°, an
// angle of 0° or 180°): the rounded degree factor leaves such cells a root of about 1e-3
// rather than 0, and their metric is singular within the rounding of the Single cosines.
constexpr double minimumVolumeSquare = 1e-4;

bool volumeFactorIsUsable(const Model& m)
{
    const double ca = m.a(4);
    const double cb = m.a(5);
    const double cg = m.a(6);
    return 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg >= minimumVolumeSquare;
}

bool allFinite(const Table<Single, 3, 3>& t)
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (!std::isfinite(t(i, j))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool edgeInRange(Single edge)
{
    return std::isfinite(edge) && edge >= minimumEdge && edge <= maximumEdge;
}

CellStatus unitcell(Model& m)
{
    auto& a = m.a;
    bool usable = true;
    for (int i = 1; i <= 3; ++i) {
        if (a(i) <= 0) {
            a(i) = 10;
        } else if (!edgeInRange(a(i))) {
            a(i) = 10;
            usable = false;
        }
        if (a(i + 6) == 0) {
            a(i + 6) = 90;
        } else if (!std::isfinite(a(i + 6))) {
            a(i + 6) = 90;
            usable = false;
        }
    }
    for (int j = 1; j <= 3; ++j) {
        // 0.01745329 rather than π/180: a right angle keeps its cosine of 2.2679e-7.
        a(j + 3) = static_cast<Single>(std::cos(static_cast<double>(a(j + 6)) * 0.01745329));
        m.aa(j, j) = a(j) * a(j);
    }
    m.aa(1, 2) = m.aa(2, 1) = (a(1) * a(2)) * a(6);
    m.aa(1, 3) = m.aa(3, 1) = (a(1) * a(3)) * a(5);
    m.aa(2, 3) = m.aa(3, 2) = (a(2) * a(3)) * a(4);
    usable = usable && volumeFactorIsUsable(m);

    axeqb(m);
    if (!allFinite(m.bb)) {
        // Only a flat cell comes near this; its inverse means nothing.
        usable = false;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                m.bb(i, j) = 0;
            }
        }
    }

    copyMatrix(defaultFrame(m), m.refv);
    for (int l = 1; l <= 3; ++l) {
        for (int k = 1; k <= 3; ++k) {
            m.matrix1(l, k) = m.aa(l, k);
            m.matrix2(l, k) = m.refv(l, k);
            m.wrkv(l, k) = m.refv(l, k);
            m.qq(k, l) = m.refv(l, k);
        }
    }
    mm(m);
    copyMatrix(m.matrix3, m.aarev);
    copyMatrix(m.aarev, m.aawrk);
    return usable ? CellStatus::ok : CellStatus::invalid;
}

Table<Single, 3, 3> defaultFrame(Model& m)
{
    Vec3 p;
    Vec3 q;
    axes(m, p, q, 0);
    return m.matrix1;
}

void axeqb(Model& m)
{
    Table<Single, 3, 3> a;
    Table<Single, 3, 3> b;
    copyMatrix(m.aa, a);
    for (int i = 1; i <= 3; ++i) {
        b(i, i) = 1;
    }
    for (int i = 1; i <= 2; ++i) {
        // Of equal magnitudes the later row wins.
        int pivotRow = i;
        Single largest = 0;
        for (int k = i; k <= 3; ++k) {
            if (std::fabs(a(k, i)) >= largest) {
                largest = std::fabs(a(k, i));
                pivotRow = k;
            }
        }
        if (pivotRow != i) {
            for (int c = i; c <= 3; ++c) {
                std::swap(a(i, c), a(pivotRow, c));
            }
            for (int c = 1; c <= 3; ++c) {
                std::swap(b(i, c), b(pivotRow, c));
            }
        }
        if (a(i, i) == 0) {
            continue;
        }
        for (int r = i + 1; r <= 3; ++r) {
            if (a(r, i) == 0) {
                continue;
            }
            const Single factor = a(r, i) / a(i, i);
            a(r, i) = 0;
            for (int c = i + 1; c <= 3; ++c) {
                a(r, c) = a(r, c) - a(i, c) * factor;
            }
            for (int c = 1; c <= 3; ++c) {
                b(r, c) = b(r, c) - b(i, c) * factor;
            }
        }
    }
    // Keeps every division below finite for a singular aa.
    for (int k = 1; k <= 3; ++k) {
        if (a(k, k) == 0) {
            const Single largestDiagonal = std::max({a(1, 1), a(2, 2), a(3, 3)});
            a(k, k) = std::max(1e-25f, 1e-15f * largestDiagonal);
        }
    }
    for (int c = 1; c <= 3; ++c) {
        for (int r = 3; r >= 1; --r) {
            Single v = b(r, c);
            for (int k = r + 1; k <= 3; ++k) {
                v = v - b(k, c) * a(r, k);
            }
            b(r, c) = v / a(r, r);
            m.bb(r, c) = b(r, c);
        }
    }
}
