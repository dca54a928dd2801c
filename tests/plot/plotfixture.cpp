/*
 * Builds small Models for the drawing tests: cubicModel fills a cubic cell's parameters, metric
 * tensors and identity operator, then orient writes a screen frame into the reference and drawing
 * matrices. addAtom and select append parameter atoms and selection entries. fractionalOf and
 * turned convert Å positions and rotate frames. orient and addAtom divide by a(1), so they need a
 * model whose cell edge is set and non-zero.
 */
#include "plotfixture.h"

#include <cmath>
#include <numbers>

Model cubicModel(Single edge, const Frame& screen)
{
    Model m;
    setOpeningValues(m);
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = edge;
        m.a(k + 3) = 0;
        m.a(k + 6) = 90;
        // aa and bb get diagonal entries edge² and 1 / edge², 100 and 0.01 for the default edge of
        // 10.
        m.aa(k, k) = edge * edge;
        m.bb(k, k) = 1 / (edge * edge);
        for (int j = 1; j <= 3; ++j) {
            // Operator 1 is the identity matrix.
            m.fs(j, k, 1) = j == k ? 1.0f : 0.0f;
        }
    }
    m.nsym = 1;
    orient(m, screen);
    return m;
}

void orient(Model& m, const Frame& screen)
{
    const Single edge = m.a(1);
    for (int k = 1; k <= 3; ++k) {
        for (int c = 1; c <= 3; ++c) {
            // screen[c − 1][k − 1] reads row k of column c; with edge 10 and the default frame,
            // refv's diagonal is 0.1 and aarev's is 10, and the working copies start equal.
            m.refv(k, c) = screen[c - 1][k - 1] / edge;
            m.wrkv(k, c) = m.refv(k, c);
            m.aarev(k, c) = screen[c - 1][k - 1] * edge;
            m.aawrk(k, c) = m.aarev(k, c);
        }
    }
}

Integer addAtom(Model& m, const std::string& name, const Triple& fractional, const Triple& rms,
                Single kind, const Frame& axes)
{
    // natom is raised first, so the new atom's 1-based number is the new count.
    const Integer n = ++m.natom;
    m.chem(n) = name;
    m.kind(n) = kind;
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, n) = fractional[k - 1];
        m.ev(k, n) = rms[k - 1];
        for (int c = 1; c <= 3; ++c) {
            // One edge serves every axis because the cell is cubic.
            m.pa(k, c, n) = axes[c - 1][k - 1] / m.a(1);
        }
    }
    return n;
}

void select(Model& m, Integer atom)
{
    const Integer i = ++m.latom;
    m.atomsid(i) = atom;
    Vec3 xyz;
    atomcoord(m, atom, xyz);
    for (int k = 1; k <= 3; ++k) {
        m.atoms(k, i) = xyz(k);
    }
}

Triple fractionalOf(const Model& m, const Triple& angstrom)
{
    return {angstrom[0] / m.a(1), angstrom[1] / m.a(2), angstrom[2] / m.a(3)};
}

Frame turned(const Frame& f, int axis, double degrees)
{
    const double t = degrees * std::numbers::pi / 180;
    // The axis picks the two components turned: axis 3 turns components 0 and 1, so at 90° the
    // column (1, 0, 0) becomes (0, 1, 0).
    const int b = axis % 3;
    const int c = (axis + 1) % 3;
    Frame out = f;
    for (auto& col : out) {
        const double x = col[b];
        const double y = col[c];
        col[b] = static_cast<Single>(std::cos(t) * x - std::sin(t) * y);
        col[c] = static_cast<Single>(std::sin(t) * x + std::cos(t) * y);
    }
    return out;
}
