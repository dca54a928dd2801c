/*
 * Builds two test structures as Model values. orthorhombic sets up a right-angled cell with its
 * metric tensors, the identity operator and the screen axes. addAtom appends a parameter atom with
 * fractional position and principal axes, and select appends a selection entry whose coordinates
 * come from atomcoord. addInstruction appends a nine-value row to the c table. Atoms must be added
 * before they are selected, since select reads them back through atomcoord.
 */
#include "structures.h"

#include "core/codes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using Triple = std::array<double, 3>;
using Frame = std::array<Triple, 3>;  // unit columns, Cartesian

const Frame identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Rotates each column in the plane of components axis % 3 and (axis + 1) % 3. Axis 3 turns x
// towards y, axis 1 turns y towards z, and axis 2 turns z towards x. For example, (1, 0, 0) turned
// 90° with axis 3 becomes (0, 1, 0).
Frame turned(const Frame& f, int axis, double degrees)
{
    const double t = degrees * std::numbers::pi / 180;
    const int b = axis % 3;
    const int c = (axis + 1) % 3;
    Frame out = f;
    for (auto& col : out) {
        const double x = col[b];
        const double y = col[c];
        col[b] = std::cos(t) * x - std::sin(t) * y;
        col[c] = std::sin(t) * x + std::cos(t) * y;
    }
    return out;
}

// An orthorhombic cell with the identity operator, the opening values and the screen axes given
// as a Cartesian frame.
Model orthorhombic(double a, double b, double c, const Frame& screen)
{
    Model m;
    setOpeningValues(m);
    const double edges[3] = {a, b, c};
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = static_cast<Single>(edges[k - 1]);
        m.a(k + 6) = 90;
        // With all angles 90°, both tensors are diagonal: for a 10 Å edge, aa is 100 and bb is
        // 0.01.
        m.aa(k, k) = m.a(k) * m.a(k);
        m.bb(k, k) = 1 / m.aa(k, k);
        m.fs(k, k, 1) = 1;
        for (int col = 1; col <= 3; ++col) {
            // Each screen axis's Cartesian component is divided by the edge to give it in
            // fractional units.
            m.refv(k, col) = static_cast<Single>(screen[col - 1][k - 1] / edges[k - 1]);
        }
    }
    m.nsym = 1;
    return m;
}

// A parameter atom at a Cartesian position (Å) with rms amplitudes along the frame's columns.
Integer addAtom(Model& m, const std::string& name, const Triple& at, const Triple& rms,
                const Frame& axes, Single kind)
{
    // natom is raised first, so n is the 1-based index of the new atom. Positions are made
    // fractional by dividing by the edge: 5 Å in a 10 Å cell gives 0.5.
    const Integer n = ++m.natom;
    m.chem(n) = name;
    m.kind(n) = kind;
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, n) = static_cast<Single>(at[k - 1] / m.a(k));
        m.ev(k, n) = static_cast<Single>(rms[k - 1]);
        for (int col = 1; col <= 3; ++col) {
            m.pa(k, col, n) = static_cast<Single>(axes[col - 1][k - 1] / m.a(k));
        }
    }
    return n;
}

// An atom name: an element and a number.
std::string nameOf(const char* element, int number)
{
    std::string name(element);
    name.append(std::to_string(number));
    return name;
}

void select(Model& m, Integer code)
{
    // latom counts the selection entries; each entry stores the code and the Cartesian coordinates
    // atomcoord gives for it.
    const Integer i = ++m.latom;
    m.atomsid(i) = code;
    Vec3 xyz;
    atomcoord(m, code, xyz);
    for (int k = 1; k <= 3; ++k) {
        m.atoms(k, i) = xyz(k);
    }
}

void addInstruction(Model& m, const std::array<Single, 9>& row)
{
    const Integer i = ++m.nc;
    for (int f = 1; f <= 9; ++f) {
        m.c(i, f) = row[static_cast<std::size_t>(f - 1)];
    }
}

}  // namespace

Model nitrobenzene()
{
    const Frame view = turned(turned(identity, 1, 55), 2, 20);
    Model m = orthorhombic(10, 10, 10, view);
    m.scal4 = 0.5f;
    // The six carbons lie on a 1.39 Å hexagon at 60° steps, centred at 5 Å in the plane z = 5.
    const double ring = 1.39;
    const double centre = 5;
    for (int i = 0; i < 6; ++i) {
        const double phi = i * std::numbers::pi / 3;
        // Radial, tangential and out-of-plane: the ring librates most out of its plane.
        Frame axes = turned(identity, 3, phi * 180 / std::numbers::pi);
        addAtom(m, nameOf("C", i + 1),
                {centre + ring * std::cos(phi), centre + ring * std::sin(phi), centre},
                {0.17, 0.20, 0.27}, axes, 11);
    }
    // N sits 1.47 Å beyond C1, the carbon at φ = 0. The two oxygens sit 1.22 Å from N at ±60°.
    addAtom(m, "N1", {centre + ring + 1.47, centre, centre}, {0.18, 0.22, 0.29}, identity, 41);
    for (int side : {1, -1}) {
        const double phi = side * std::numbers::pi / 3;
        const Frame axes = turned(identity, 3, phi * 180 / std::numbers::pi);
        addAtom(m, side > 0 ? "O1" : "O2",
                {centre + ring + 1.47 + 1.22 * std::cos(phi), centre + 1.22 * std::sin(phi),
                 centre},
                {0.17, 0.26, 0.32}, axes, 21);
    }
    // The loop starts at 1, so C1, which carries the N, gets no hydrogen. The names H2 to H6
    // follow their carbons.
    for (int i = 1; i < 6; ++i) {
        const double phi = i * std::numbers::pi / 3;
        addAtom(m, nameOf("H", i + 1),
                {centre + (ring + 0.95) * std::cos(phi), centre + (ring + 0.95) * std::sin(phi),
                 centre},
                {0.22, 0.22, 0.22}, identity, 14);
    }
    // Selects all 14 atoms: 6 C, 1 N, 2 O and 5 H.
    for (Integer a = 1; a <= m.natom; ++a) {
        select(m, a);
    }
    for (int k = 1; k <= 3; ++k) {
        m.orgn(k) = 0.5f + (k == 1 ? 0.07f : 0.0f);
    }
    addInstruction(m, {1, 9, 1, 9, 1.6f, 0.9f, 0.07f, 5, 1});
    addInstruction(m, {1, 6, 10, 14, 1.2f, 0.8f, 0.035f, 2, 1});
    return m;
}

Model capacityStructure(Single rms)
{
    const double a = 14, b = 40, c = 36;
    Model m = orthorhombic(a, b, c, turned(turned(identity, 1, 25), 2, 35));
    // 20 units of 10 atoms: 15 ladders of 2 × 5 (13 bonds each) and 5 zigzag chains (9 bonds),
    // 8 Å apart; repeated five times along a, that is 75·13 + 25·9 = 1200 bonds.
    int unit = 0;
    // There are 4 × 5 = 20 units, with y0 running from 4 to 36 and z0 from 4 to 28. The first
    // layer (k = 0) holds zigzag chains 1.2 Å apart in x, alternating by 0.9 Å in y. The other
    // layers hold 2 × 5 ladders with 1.5 Å rungs.
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 5; ++j, ++unit) {
            const double y0 = 4 + 8 * j;
            const double z0 = 4 + 8 * k;
            for (int i = 0; i < 10; ++i) {
                Triple at;
                if (k == 0) {
                    at = {2 + 1.2 * i, y0 + (i % 2) * 0.9, z0};
                } else {
                    at = {3 + 1.5 * (i / 2), y0 + 1.5 * (i % 2), z0};
                }
                const int n = 10 * unit + i;
                // Each atom's axes are turned by angles that grow with its index, so the 200
                // ellipsoids all point differently.
                const Frame axes = turned(turned(identity, 1, 17.0 * n), 3, 29.0 * n);
                addAtom(m, nameOf("C", n + 1), at,
                        {0.8 * rms, rms, 1.2 * rms}, axes, 11);
            }
        }
    }
    // Each of the 200 atoms is selected under each of the five codes with t = 5 to 9, giving 1000
    // entries.
    for (Integer t = 5; t <= 9; ++t) {
        for (Integer atom = 1; atom <= m.natom; ++atom) {
            select(m, designatorCode(atom, t, 5, 5, 1));
        }
    }
    for (int k = 1; k <= 3; ++k) {
        m.orgn(k) = 0.5f;
    }
    m.orgn(1) = 2.5f;
    addInstruction(m, {1, 200, 1, 200, 1.6f, 1.4f, 0.08f, 5, 1});
    return m;
}
