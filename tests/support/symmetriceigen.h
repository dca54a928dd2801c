#pragma once
// An eigen-solution of a displacement tensor computed apart from the program, to check its
// amplitudes and axes: the Cartesian tensor from the cell and Uij, diagonalised by Jacobi
// rotations in double precision.
#include "core/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace reference {

using Matrix = std::array<std::array<double, 3>, 3>;  // [row][column], from 0
using Vector = std::array<double, 3>;

struct Cell {
    double a, b, c;              // Å
    double alpha, beta, gamma;   // degrees
};

// The orthogonalisation matrix: Cartesian = M · fractional, with x along a and y in the ab
// plane (Giacovazzo, Fundamentals of Crystallography, 2nd ed., p. 75).
inline Matrix orthogonalisation(const Cell& cell)
{
    const double degree = std::numbers::pi / 180;
    const double ca = std::cos(cell.alpha * degree);
    const double cb = std::cos(cell.beta * degree);
    const double cg = std::cos(cell.gamma * degree);
    const double sg = std::sin(cell.gamma * degree);
    const double volume =
        cell.a * cell.b * cell.c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
    return {{{cell.a, cell.b * cg, cell.c * cb},
             {0, cell.b * sg, cell.c * (ca - cb * cg) / sg},
             {0, 0, volume / (cell.a * cell.b * sg)}}};
}

// The Cartesian tensor of U11, U22, U33, U12, U13, U23 (the coefficients of the structure
// factor's e^−2π²(U11 a*² h² + … + 2 U12 a*b* hk + …)): M · N·U·N · Mᵀ with N = diag(a*, b*, c*).
inline Matrix cartesianTensor(const Cell& cell, const std::array<double, 6>& u)
{
    const Matrix m = orthogonalisation(cell);
    // The reciprocal lengths are the lengths of the rows of M⁻¹; M is upper triangular.
    const double i11 = 1 / m[0][0];
    const double i22 = 1 / m[1][1];
    const double i33 = 1 / m[2][2];
    const double i12 = -m[0][1] * i11 * i22;
    const double i23 = -m[1][2] * i22 * i33;
    const double i13 = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * i11 * i22 * i33;
    const Vector reciprocal{std::hypot(i11, i12, i13), std::hypot(i22, i23), i33};
    const Matrix full{{{u[0], u[3], u[4]}, {u[3], u[1], u[5]}, {u[4], u[5], u[2]}}};
    Matrix cartesian{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                for (int l = 0; l < 3; ++l) {
                    cartesian[i][j] += m[i][k] * reciprocal[k] * full[k][l] * reciprocal[l] *
                                       m[j][l];
                }
            }
        }
    }
    return cartesian;
}

struct Principal {
    Vector meanSquares;  // ascending, Å²
    Matrix axes;         // column k: the unit Cartesian axis of meanSquares[k]
};

// Cyclic Jacobi rotations until the off-diagonal part vanishes (Golub and Van Loan, Matrix
// Computations, 4th ed., section 8.5).
inline Principal symmetricEigen(Matrix t)
{
    Matrix v{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = t[0][1] * t[0][1] + t[0][2] * t[0][2] + t[1][2] * t[1][2];
        if (off == 0) {
            break;
        }
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (t[p][q] == 0) {
                    continue;
                }
                const double theta = (t[q][q] - t[p][p]) / (2 * t[p][q]);
                const double tangent = (theta >= 0 ? 1 : -1) /
                                       (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(tangent * tangent + 1);
                const double s = tangent * c;
                for (int k = 0; k < 3; ++k) {
                    const double kp = t[k][p];
                    const double kq = t[k][q];
                    t[k][p] = c * kp - s * kq;
                    t[k][q] = s * kp + c * kq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double pk = t[p][k];
                    const double qk = t[q][k];
                    t[p][k] = c * pk - s * qk;
                    t[q][k] = s * pk + c * qk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double kp = v[k][p];
                    const double kq = v[k][q];
                    v[k][p] = c * kp - s * kq;
                    v[k][q] = s * kp + c * kq;
                }
            }
        }
    }
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int x, int y) { return t[x][x] < t[y][y]; });
    Principal result{};
    for (int k = 0; k < 3; ++k) {
        result.meanSquares[k] = t[order[k]][order[k]];
        for (int i = 0; i < 3; ++i) {
            result.axes[i][k] = v[i][order[k]];
        }
    }
    return result;
}

// The angle in degrees between two lines through the origin, Cartesian components.
inline double angleBetweenLines(const Vector& x, const Vector& y)
{
    const double dot = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
    const double lengths = std::sqrt((x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) *
                                     (y[0] * y[0] + y[1] * y[1] + y[2] * y[2]));
    return std::acos(std::min(1.0, std::fabs(dot) / lengths)) * 180 / std::numbers::pi;
}

}  // namespace reference

// Atom i of m, of Uij (type 8), against the eigen-solution of its Cartesian tensor built from
// the cell and tp as m holds them: amplitudes within 1e-6 Å and ascending, and each axis whose
// mean square lies 1 % or more from both others within 0.01°. False, with nothing compared,
// where the tensor is not positive definite and so is drawn as a sphere.
inline bool matchesReference(const Model& m, Integer i)
{
    const reference::Cell cell{m.a(1), m.a(2), m.a(3), m.a(7), m.a(8), m.a(9)};
    std::array<double, 6> u{};
    for (int k = 0; k < 6; ++k) {
        u[static_cast<std::size_t>(k)] = m.tp(k + 1, i);
    }
    if (m.aniso == "11 22 33 23 13 12 ") {
        std::swap(u[3], u[5]);
    }
    const reference::Principal want =
        reference::symmetricEigen(reference::cartesianTensor(cell, u));
    if (!(want.meanSquares[0] > 0)) {
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.ev(k + 1, i), std::sqrt(want.meanSquares[k]), 1e-6) << "axis " << k + 1;
    }
    EXPECT_LE(m.ev(1, i), m.ev(2, i));
    EXPECT_LE(m.ev(2, i), m.ev(3, i));
    const reference::Matrix toCartesian = reference::orthogonalisation(cell);
    for (int k = 0; k < 3; ++k) {
        bool apart = true;  // nearly equal roots leave the axes in their plane free
        for (int j = 0; j < 3; ++j) {
            const double own = want.meanSquares[static_cast<std::size_t>(k)];
            const double other = want.meanSquares[static_cast<std::size_t>(j)];
            apart = apart && (j == k || std::fabs(other - own) >= 0.01 * std::min(other, own));
        }
        if (!apart) {
            continue;
        }
        reference::Vector axis{};
        reference::Vector wanted{};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                axis[r] += toCartesian[r][c] * m.pa(c + 1, k + 1, i);
            }
            wanted[r] = want.axes[r][k];
        }
        EXPECT_LT(reference::angleBetweenLines(axis, wanted), 0.01) << "axis " << k + 1;
    }
    return true;
}

// Every atom of Uij (type 8) of m against the reference; returns how many it compared.
inline int atomsMatchingReference(const Model& m)
{
    int compared = 0;
    for (Integer i = 1; i <= m.natom; ++i) {
        SCOPED_TRACE(m.chem(i));
        if (m.tp(7, i) == 8 && matchesReference(m, i)) {
            ++compared;
        }
    }
    return compared;
}
