#pragma once
// Models with a given cell, for the geometry tests.
#include "core/cell.h"
#include "core/model.h"

#include <cmath>

struct CellParameters {
    Single a, b, c;              // Å
    Single alpha, beta, gamma;   // degrees
};

// A model whose cell is set up by unitcell; the status is left to the caller to check.
inline Model modelWithCell(const CellParameters& p, CellStatus* status = nullptr)
{
    Model m;
    m.a(1) = p.a;
    m.a(2) = p.b;
    m.a(3) = p.c;
    m.a(7) = p.alpha;
    m.a(8) = p.beta;
    m.a(9) = p.gamma;
    const CellStatus s = unitcell(m);
    if (status != nullptr) {
        *status = s;
    }
    return m;
}

// Product of two 3x3 tables in double, indices 1 to 3.
inline double productElement(const Table<Single, 3, 3>& x, const Table<Single, 3, 3>& y, int i,
                             int j)
{
    double sum = 0;
    for (int k = 1; k <= 3; ++k) {
        sum += static_cast<double>(x(i, k)) * y(k, j);
    }
    return sum;
}

// refvᵀ·G·refv, which is the identity for a frame orthonormal under the metric.
inline double frameGram(const Model& m, const Table<Single, 3, 3>& frame, int i, int j)
{
    double sum = 0;
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            sum += static_cast<double>(frame(k, i)) * m.aa(k, l) * frame(l, j);
        }
    }
    return sum;
}

inline bool allFinite(const Table<Single, 3, 3>& t)
{
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 3; ++j) {
            if (!std::isfinite(t(i, j))) {
                return false;
            }
        }
    }
    return true;
}
