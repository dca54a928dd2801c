#pragma once
// Small structures built in code for the selection tests, and an independent Cartesian frame.
#include "core/cell.h"
#include "core/model.h"
#include "core/symmetry.h"
#include "core/vectors.h"
#include "symmetriceigen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

using TestCell = reference::Cell;  // a, b, c in Å; α, β, γ in degrees

struct TestAtom {
    const char* name;
    Single x, y, z;
};

// A structure with the given cell, equivalent positions and atoms, as the program keeps it.
inline Model structure(const TestCell& cell, std::initializer_list<const char*> operators,
                       std::initializer_list<TestAtom> atoms)
{
    Model m;
    m.CR = "\n";
    m.angstrom = "\u00C5 (100 pm)";
    const double values[] = {cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma};
    for (int i = 0; i < 3; ++i) {
        m.a(i + 1) = static_cast<Single>(values[i]);
        m.a(i + 7) = static_cast<Single>(values[i + 3]);
    }
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    for (const char* text : operators) {
        EXPECT_EQ(symmetry(m, text), SymmetryStatus::ok) << text;
    }
    for (const TestAtom& atom : atoms) {
        m.natom = m.natom + 1;
        m.chem(m.natom) = atom.name;
        m.pp(1, m.natom) = atom.x;
        m.pp(2, m.natom) = atom.y;
        m.pp(3, m.natom) = atom.z;
        m.kind(m.natom) = 12;
    }
    return m;
}

inline Vec3 vec(Single x, Single y, Single z)
{
    Vec3 v;
    v(1) = x;
    v(2) = y;
    v(3) = z;
    return v;
}

using Cartesian = std::array<double, 3>;

// Fractional to Cartesian coordinates in double: a along x, b in the xy plane, independent of
// the program's metric.
inline Cartesian cartesian(const TestCell& cell, double x, double y, double z)
{
    const reference::Matrix m = reference::orthogonalisation(cell);
    const double fractional[3] = {x, y, z};
    Cartesian out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out[i] += m[i][j] * fractional[j];
        }
    }
    return out;
}
