#pragma once
// Small structures built in code for the selection tests, and an independent Cartesian frame.
#include "core/cell.h"
#include "core/model.h"
#include "core/symmetry.h"
#include "core/vectors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

struct TestCell {
    double a, b, c;              // Å
    double alpha, beta, gamma;   // degrees
};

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

// Fractional to Cartesian coordinates in double: a along x, b in the xy plane (International
// Tables for Crystallography, Vol. B, 3.3.1.1), independent of the program's metric.
inline Cartesian cartesian(const TestCell& cell, double x, double y, double z)
{
    const double rad = 3.141592653589793 / 180;
    const double ca = std::cos(cell.alpha * rad);
    const double cb = std::cos(cell.beta * rad);
    const double cg = std::cos(cell.gamma * rad);
    const double sg = std::sin(cell.gamma * rad);
    const double volume =
        cell.a * cell.b * cell.c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
    return {cell.a * x + cell.b * cg * y + cell.c * cb * z,
            cell.b * sg * y + cell.c * (ca - cb * cg) / sg * z,
            volume / (cell.a * cell.b * sg) * z};
}
