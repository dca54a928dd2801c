/*
 * Builds test Models entirely in code. withCell sets up a cell with a single identity operator and
 * runs unitcell. addAtom then reads that model's refv and bb, so it must come after withCell; it
 * turns a Cartesian position and three principal rms amplitudes along a frame into fractional
 * coordinates and six Uij. Each structure calls therm once its atoms are in, then select to append
 * selected atoms, sets orgn, calls rotate and appends bond instruction rows with addInstruction.
 * turned supplies the frames by rotating a Frame's columns.
 */
#include "plotstructures.h"

#include "core/cell.h"
#include "core/codes.h"
#include "core/therm.h"
#include "core/vectors.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using Triple = std::array<double, 3>;
using Frame = std::array<Triple, 3>;  // unit columns, Cartesian

const Frame identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Rotates every column in the plane of components b and c, from b toward c. Axis 3 turns x toward
// y, axis 1 turns y toward z, and axis 2 turns z toward x. For example, turned(identity, 3, 90)
// takes column (1, 0, 0) to (cos 90°, sin 90°, 0) = (0, 1, 0).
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

// A cell with the identity operator and the opening values; refv holds the default frame, whose
// columns are the Cartesian axes in fractional components.
Model withCell(const std::array<Single, 6>& cell)
{
    // The cell array is read as three lengths followed by three angles. a(1..3) take cell[0..2]
    // and a(7..9) take cell[3..5], and fs(k, k, 1) = 1 with nsym = 1 is the single identity
    // operator.
    Model m;
    setOpeningValues(m);
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = cell[static_cast<std::size_t>(k - 1)];
        m.a(k + 6) = cell[static_cast<std::size_t>(k + 2)];
        m.fs(k, k, 1) = 1;
    }
    m.nsym = 1;
    (void)unitcell(m);
    return m;
}

// A parameter atom at a Cartesian position (Å) whose displacements have the rms amplitudes
// given along the frame's columns, stored as Uij (type 8): Uij = (R·U·Rᵀ)ij / (a*i·a*j), with R
// the default frame taking Cartesian to fractional components.
Integer addAtom(Model& m, std::string name, const Triple& at, const Triple& rms,
                const Frame& axes, Single kind)
{
    const Integer n = ++m.natom;
    m.chem(n) = std::move(name);
    m.kind(n) = kind;
    // U is the sum over c of rms_c² · col_c · col_cᵀ. With rms (0.22, 0.22, 0.22) and the identity
    // frame, U has 0.0484 on its diagonal and zeros elsewhere.
    double U[3][3] = {};
    for (int p = 0; p < 3; ++p) {
        for (int q = 0; q < 3; ++q) {
            for (int c = 0; c < 3; ++c) {
                U[p][q] += rms[c] * rms[c] * axes[c][p] * axes[c][q];
            }
        }
    }
    double F[3][3] = {};  // R·U·Rᵀ
    for (int i = 0; i < 3; ++i) {
        m.pp(i + 1, n) = 0;
        for (int p = 0; p < 3; ++p) {
            // The fractional coordinates are refv applied to the Cartesian position, accumulated
            // here in the same pass that builds F.
            m.pp(i + 1, n) += static_cast<Single>(m.refv(i + 1, p + 1) * at[p]);
            for (int j = 0; j < 3; ++j) {
                for (int q = 0; q < 3; ++q) {
                    F[i][j] += m.refv(i + 1, p + 1) * U[p][q] * m.refv(j + 1, q + 1);
                }
            }
        }
    }
    const double star[3] = {std::sqrt(m.bb(1, 1)), std::sqrt(m.bb(2, 2)), std::sqrt(m.bb(3, 3))};
    const int order[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};  // 11 22 33 12 13 23
    for (int k = 0; k < 6; ++k) {
        const int i = order[k][0];
        const int j = order[k][1];
        // tp(1..6) receive U11, U22, U33, U12, U13, U23 in the order of the table above, each
        // divided by sqrt(bb(i,i)·bb(j,j)).
        m.tp(k + 1, n) = static_cast<Single>(F[i][j] / (star[i] * star[j]));
    }
    m.tp(7, n) = 8;
    return n;
}

// An atom name: an element and a number.
std::string nameOf(const char* element, int number)
{
    std::string name(element);
    name.append(std::to_string(number));
    return name;
}

// Appends code to the selection. latom counts the entries, and the atom's coordinates come from
// atomcoord.
void select(Model& m, Integer code)
{
    const Integer i = ++m.latom;
    m.atomsid(i) = code;
    Vec3 xyz;
    atomcoord(m, code, xyz);
    for (int k = 1; k <= 3; ++k) {
        m.atoms(k, i) = xyz(k);
    }
}

// Appends one bond instruction of nine fields as the next row of c; nc counts the rows.
void addInstruction(Model& m, const std::array<Single, 9>& row)
{
    const Integer i = ++m.nc;
    for (int f = 1; f <= 9; ++f) {
        m.c(i, f) = row[static_cast<std::size_t>(f - 1)];
    }
}

// π/180 in single precision, so that angles in degrees can be passed to rotate as radians.
constexpr Single degree = 0.017453293f;

}  // namespace

Model nitrobenzene()
{
    // A monoclinic cell; the molecule is placed by Cartesian coordinates about (3, 4, 2) Å.
    Model m = withCell({7.1f, 11.8f, 6.4f, 90, 101.5f, 90});
    m.scal4 = 0.5f;
    const double ring = 1.39;
    const Triple centre = {3, 4, 2};
    auto at = [&](double x, double y) { return Triple{centre[0] + x, centre[1] + y, centre[2]}; };
    // The six carbons are 60° apart, with C1 at phi = 0, which is (4.39, 4, 2) Å. Each frame is
    // turned by phi so that its first column points radially and its third column is normal to the
    // ring.
    for (int i = 0; i < 6; ++i) {
        const double phi = i * std::numbers::pi / 3;
        // Radial, tangential and out of the plane: the ring librates most out of its plane.
        addAtom(m, nameOf("C", i + 1), at(ring * std::cos(phi), ring * std::sin(phi)),
                {0.17, 0.20, 0.27}, turned(identity, 3, phi * 180 / std::numbers::pi), 11);
    }
    // N1 lies on the line through C1 and the centre, 1.47 Å beyond C1.
    addAtom(m, "N1", at(ring + 1.47, 0), {0.18, 0.22, 0.29}, identity, 41);
    // O1 and O2 sit at +60° and −60° about N1, 1.22 Å from it. Their frames are turned by the same
    // angle, so the smallest amplitude points along the N–O bond.
    for (int side : {1, -1}) {
        const double phi = side * std::numbers::pi / 3;
        addAtom(m, side > 0 ? "O1" : "O2",
                at(ring + 1.47 + 1.22 * std::cos(phi), 1.22 * std::sin(phi)), {0.17, 0.26, 0.32},
                turned(identity, 3, phi * 180 / std::numbers::pi), 21);
    }
    // C1 carries N1, so hydrogens are added only to C2 to C6, 0.95 Å out along the same radii, as
    // spheres of 0.22 Å rms.
    for (int i = 1; i < 6; ++i) {
        const double phi = i * std::numbers::pi / 3;
        addAtom(m, nameOf("H", i + 1),
                at((ring + 0.95) * std::cos(phi), (ring + 0.95) * std::sin(phi)),
                {0.22, 0.22, 0.22}, identity, 14);
    }
    therm(m);
    for (Integer a = 1; a <= m.natom; ++a) {
        select(m, a);
    }
    // orgn becomes the fractional coordinates of a point 0.5 Å along x from the ring centre.
    for (int k = 1; k <= 3; ++k) {
        m.orgn(k) = 0;
        for (int p = 1; p <= 3; ++p) {
            m.orgn(k) += m.refv(k, p) * static_cast<Single>(centre[static_cast<std::size_t>(p - 1)] +
                                                            (p == 1 ? 0.5 : 0.0));
        }
    }
    rotate(m, 1, 55 * degree);
    rotate(m, 2, 20 * degree);
    addInstruction(m, {1, 9, 1, 9, 1.6f, 0.9f, 0.07f, 5, 1});
    addInstruction(m, {1, 6, 10, 14, 1.2f, 0.8f, 0.035f, 2, 1});
    return m;
}

Model capacityStructure(Single rms)
{
    Model m = withCell({14, 40, 36, 90, 90, 90});
    // 20 units of 10 atoms: 15 ladders of 2 × 5 (13 bonds each) and 5 zigzag chains (9 bonds),
    // 8 Å apart; repeated five times along a, that is 75·13 + 25·9 = 1200 bonds.
    int unit = 0;
    // unit = 5k + j runs from 0 to 19, placing the units on an 8 Å grid in y and z. Row k = 0
    // holds the zigzag chains (x from 2 to 12.8 Å, y alternating by 0.9 Å); the other rows hold
    // the ladders (x from 3 to 9 Å, two rails 1.5 Å apart).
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
                // n runs from 0 to 199. Turning by 17n° and then 29n° gives each ellipsoid its own
                // orientation.
                const Frame axes = turned(turned(identity, 1, 17.0 * n), 3, 29.0 * n);
                addAtom(m, nameOf("C", n + 1), at, {0.8 * rms, rms, 1.2 * rms}, axes, 11);
            }
        }
    }
    therm(m);
    // Every atom is selected once under each t from 5 to 9. That gives 5 · 200 = 1000 entries,
    // grouped by t.
    for (Integer t = 5; t <= 9; ++t) {
        for (Integer atom = 1; atom <= m.natom; ++atom) {
            select(m, designatorCode(atom, t, 5, 5, 1));
        }
    }
    m.orgn(1) = 2.5f;
    m.orgn(2) = 0.5f;
    m.orgn(3) = 0.5f;
    rotate(m, 1, 25 * degree);
    rotate(m, 2, 35 * degree);
    addInstruction(m, {1, 200, 1, 200, 1.6f, 1.4f, 0.08f, 5, 1});
    return m;
}

Model capacityWithAllInstructions(Single rms)
{
    Model m = capacityStructure(rms);
    // The single instruction from capacityStructure is dropped before the full set is written.
    m.nc = 0;
    for (Integer i = 1; i <= maxBondInstructions; ++i) {
        // Instruction i starts at atom 8(i − 1) + 1. For example, i = 1 joins atoms 1–8 to atoms
        // 1–200, and i = 2 joins atoms 9–16 to atoms 9–200.
        const auto first = static_cast<Single>(8 * (i - 1) + 1);
        addInstruction(m, {first, first + 7, first, 200, 1.6f, 1.4f, 0.08f, 5, 1});
    }
    return m;
}

Model hugeEllipsoid()
{
    Model m = nitrobenzene();
    // Only C1 changes: its diagonal becomes 1e8 and its off-diagonal terms zero. Type 8 is set
    // again and therm runs again after the edit.
    for (int k = 1; k <= 3; ++k) {
        m.tp(k, 1) = 1.0e8f;
        m.tp(k + 3, 1) = 0;
    }
    m.tp(7, 1) = 8;
    therm(m);
    m.scal3 = 3;
    return m;
}
