/*
 * Builds the small crystal structures that the selection tests use, and works out positions and
 * distances in double precision so the tests can check the program's results. structure fills a
 * Model with cell edges and angles, operators given as a rotation matrix and translation, and
 * atoms. The named factories call it with fixed cells, operators and coordinates, while
 * withOperators instead parses operator texts through symmetry. positionOf turns a symmetry code
 * into the fractional position it names. distanceBetween turns a fractional difference into Å
 * through the cell metric, and imagesNear combines the two to list the distinct images lying
 * within a limit of one atom.
 */
#include "structures.h"

#include "core/cell.h"
#include "core/symmetry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

const CellAngles monoclinicCell{7.1, 9.3, 8.2, 90, 104.5, 90};
const CellAngles hexagonalCell{6.5, 6.5, 5.0, 90, 90, 120};
const CellAngles triclinicCell{5.0, 6.0, 7.0, 80, 95, 110};

namespace {

Operator op(std::array<std::array<Single, 3>, 3> f, std::array<Single, 3> t)
{
    return {f, t};
}

const Operator identity = op({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0});

}  // namespace

Model structure(const CellAngles& cell, const std::vector<Operator>& ops,
                const std::vector<Atom>& atoms)
{
    Model m;
    setOpeningValues(m);
    // Edges go into a(1..3) and angles into a(7..9) before unitcell is called on the model.
    m.a(1) = static_cast<Single>(cell.a);
    m.a(2) = static_cast<Single>(cell.b);
    m.a(3) = static_cast<Single>(cell.c);
    m.a(7) = static_cast<Single>(cell.alpha);
    m.a(8) = static_cast<Single>(cell.beta);
    m.a(9) = static_cast<Single>(cell.gamma);
    (void)unitcell(m);
    for (const Operator& o : ops) {
        ++m.nsym;
        // Row i of o.f gives new coordinate i, so fs(k, i, s) holds the weight of old coordinate
        // k, which is how positionOf reads it back. Under the P21/c operator with rows −x, y, −z
        // and t (0, ½, ½), atom (0.1, 0.2, 0.3) goes to (−0.1, 0.7, 0.2).
        for (int i = 1; i <= 3; ++i) {
            m.ts(i, m.nsym) = o.t[i - 1];
            for (int k = 1; k <= 3; ++k) {
                m.fs(k, i, m.nsym) = o.f[i - 1][k - 1];
            }
        }
    }
    for (const Atom& a : atoms) {
        ++m.natom;
        m.chem(m.natom) = a.name;
        for (int k = 1; k <= 3; ++k) {
            m.pp(k, m.natom) = a.xyz[k - 1];
        }
    }
    return m;
}

Model withOperators(const CellAngles& cell, std::initializer_list<const char*> operators,
                    const std::vector<Atom>& atoms)
{
    // Starts with no operators, so the texts passed to symmetry supply them all; any text that
    // does not return ok fails the test and is printed.
    Model m = structure(cell, {}, atoms);
    for (const char* text : operators) {
        EXPECT_EQ(symmetry(m, text), SymmetryStatus::ok) << text;
    }
    return m;
}

Model cubic(const std::vector<Atom>& atoms, double edge)
{
    // With only the identity operator, every image of an atom differs from it by whole-cell shifts
    // alone.
    return structure({edge, edge, edge, 90, 90, 90}, {identity}, atoms);
}

Model monoclinicP21c()
{
    return structure(monoclinicCell,
                     {identity, op({{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}, {0, 0.5f, 0.5f}),
                      op({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}),
                      op({{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, {0, 0.5f, 0.5f})},
                     {{"Fe1", {0.1f, 0.2f, 0.3f}},
                      {"O1", {0.25f, 0.1f, 0.35f}},
                      {"O2", {0.05f, 0.4f, 0.2f}},
                      {"C1", {0.45f, 0.05f, 0.9f}}});
}

Model hexagonalP63()
{
    return structure(hexagonalCell,
                     {identity, op({{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}, {0, 0, 0}),
                      op({{{-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, {0, 0, 0}),
                      op({{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, {0, 0, 0.5f})},
                     {{"Zn1", {0.3333f, 0.6667f, 0.1f}},
                      {"S1", {0.2f, 0.1f, 0.25f}},
                      {"S2", {0.9f, 0.45f, 0.6f}}});
}

Model triclinicP1bar()
{
    return structure(triclinicCell,
                     {identity, op({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0})},
                     {{"N1", {0.1f, 0.15f, 0.2f}},
                      {"C1", {0.3f, 0.2f, 0.1f}},
                      {"C2", {0.85f, 0.7f, 0.45f}}});
}

Model hexagonalShear()
{
    // Images of A under operator 2 lie near x = 0.9 before a shift of −1 brings them beside
    // B; the x − y range of the atoms alone (−0.05 to 0.1) would allow no such shift.
    return structure(hexagonalCell,
                     {identity, op({{{1, -1, 1}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0})},
                     {{"A", {0.1f, 0.1f, 0.9f}},
                      {"B", {0.05f, 0.1f, 0.85f}},
                      {"C", {0.4f, 0.3f, 0.2f}}});
}

Model cluster()
{
    // Each of C2 to C6 sits 0.03 of a 40 Å edge from C1, so 1.2 Å away along +a, +b, +c, −a or −b.
    return cubic({{"C1", {0.5f, 0.5f, 0.5f}},
                  {"C2", {0.53f, 0.5f, 0.5f}},
                  {"C3", {0.5f, 0.53f, 0.5f}},
                  {"C4", {0.5f, 0.5f, 0.53f}},
                  {"C5", {0.47f, 0.5f, 0.5f}},
                  {"C6", {0.5f, 0.47f, 0.5f}}},
                 40);
}

Model strontiumTitanate()
{
    std::vector<Operator> ops;
    const std::array<std::array<std::size_t, 3>, 6> permutations = {
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    // The 6 axis permutations times the 8 sign patterns give 48 signed permutation matrices, each
    // with zero translation, since o{} starts at zero.
    for (const auto& p : permutations) {
        for (int signs = 0; signs < 8; ++signs) {
            Operator o{};
            for (std::size_t i = 0; i < 3; ++i) {
                // Bit i of signs negates row i. For p = {1, 2, 0} and signs = 5, the rows read −y,
                // z, −x.
                o.f[i][p[i]] = (signs >> i) & 1 ? -1.0f : 1.0f;
            }
            ops.push_back(o);
        }
    }
    return structure({3.905, 3.905, 3.905, 90, 90, 90}, ops,
                     {{"Sr", {0, 0, 0}}, {"Ti", {0.5f, 0.5f, 0.5f}}, {"O", {0.5f, 0.5f, 0}}});
}

// I1's x and y come from the caller, so a test can choose how closely they approach 1/3 and 2/3.
Model cadmiumIodide(Single third, Single twoThirds)
{
    return withOperators({4.24, 4.24, 6.84, 90, 90, 120},
                         {"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-y,-x,z", "-x+y,y,z", "x,x-y,z",
                          "-x,-y,-z", "y,-x+y,-z", "x-y,x,-z", "y,x,-z", "x-y,-y,-z", "-x,-x+y,-z"},
                         {{"Cd1", {0, 0, 0}}, {"I1", {third, twoThirds, 0.249f}}});
}

std::array<double, 3> positionOf(const Model& m, Integer code)
{
    Integer atom = code;
    Integer s = 1;
    std::array<Integer, 3> digits = {5, 5, 5};
    // A code above 100000 reads as atom, three shift digits and a two-digit operator, and digit 5
    // means no shift. So 254503 is atom 2 under operator 3, one cell down along b. Smaller codes
    // are bare atom numbers under operator 1 with no shift.
    if (code > 100000) {
        atom = code / 100000;
        s = code % 100;
        digits = {(code / 10000) % 10, (code / 1000) % 10, (code / 100) % 10};
    }
    std::array<double, 3> p{};
    for (int i = 1; i <= 3; ++i) {
        double v = m.ts(i, s);
        for (int k = 1; k <= 3; ++k) {
            v += double(m.fs(k, i, s)) * m.pp(k, atom);
        }
        // Translation plus rotated coordinates, then the digit less 5 as a whole-cell shift.
        p[i - 1] = v + double(digits[i - 1] - 5);
    }
    return p;
}

double distanceBetween(const CellAngles& cell, const std::array<double, 3>& p,
                       const std::array<double, 3>& q)
{
    const double edge[3] = {cell.a, cell.b, cell.c};
    const double degrees[3] = {cell.alpha, cell.beta, cell.gamma};
    // Metric tensor with g[i][j] = edge_i·edge_j·cos of the angle between those edges. For i = 0
    // and j = 1 that angle is degrees[2], γ, and the squared length of a fractional difference d
    // is dᵀ g d.
    double g[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The angle between edges i and j is the one opposite the third edge.
            const double angle = i == j ? 0 : degrees[3 - i - j];
            g[i][j] = edge[i] * edge[j] * std::cos(angle * std::numbers::pi / 180);
        }
    }
    const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            sum += d[i] * g[i][j] * d[j];
        }
    }
    return std::sqrt(sum);
}

namespace {

// One entry of the selected-atom list: within 0.001 on every axis, with room for rounding.
bool samePlace(const std::array<double, 3>& p, const std::array<double, 3>& q)
{
    // The extra 1e-5 keeps positions exactly 0.001 apart on an axis inside the tolerance, even
    // when single-precision rounding pushes them slightly farther apart.
    constexpr double tolerance = 1e-3 + 1e-5;
    return std::fabs(p[0] - q[0]) <= tolerance && std::fabs(p[1] - q[1]) <= tolerance
           && std::fabs(p[2] - q[2]) <= tolerance;
}

}  // namespace

// Walks every operator, then shifts from −4 to +4 on a, b and c (digits 1 to 9), then atoms first
// to last innermost. Each image found carries its code, its fractional position and its distance
// in Å from origin's position.
std::vector<Image> imagesNear(const Model& m, const CellAngles& cell, Integer origin,
                              Integer first, Integer last, double limit)
{
    const std::array<double, 3> p0 = positionOf(m, origin);
    std::vector<Image> found;
    for (Integer s = 1; s <= m.nsym; ++s) {
        for (int tx = -4; tx <= 4; ++tx) {
            for (int ty = -4; ty <= 4; ++ty) {
                for (int tz = -4; tz <= 4; ++tz) {
                    for (Integer n = first; n <= last; ++n) {
                        const Integer code =
                            n * 100000 + (5 + tx) * 10000 + (5 + ty) * 1000 + (5 + tz) * 100 + s;
                        const std::array<double, 3> p = positionOf(m, code);
                        const double d = distanceBetween(cell, p0, p);
                        // Drops origin itself, whether at zero distance or at a position the
                        // selection list would merge with it. Also drops anything at or beyond
                        // limit.
                        if (d <= 0.0001 || d >= limit || samePlace(p0, p)) {
                            continue;
                        }
                        // Each position counts once per atom number. Later codes landing on an
                        // already-found place are skipped, so the code kept is the first in walk
                        // order: lowest operator, then most negative shifts.
                        bool seen = false;
                        for (const Image& f : found) {
                            seen = seen || (f.code / 100000 == n && samePlace(f.position, p));
                        }
                        if (!seen) {
                            found.push_back({code, p, d});
                        }
                    }
                }
            }
        }
    }
    return found;
}
