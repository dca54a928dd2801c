#include "plot/bonds.h"

#include "core/codes.h"
#include "files/bondrecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct FoundBond {
    Single depth;
    Integer j;
    Integer k;
    Integer instruction;
};

struct RowPair {
    Integer j;
    Integer k;
};

struct Instruction {
    Single limit;  // the maximum distance squared, in Single
    Single shortest;
    Single origin1;
    Single origin2;
    Single target1;
    Single target2;
    bool cellEdges;  // joins only corners one cell edge apart
};

// Whether the atoms of codes first and second lie one whole cell edge apart: their fractional
// positions differ by one along one axis and not at all along the others.
bool oneEdgeApart(const Model& m, Integer first, Integer second)
{
    if (checkCode(m, first) != CodeStatus::ok || checkCode(m, second) != CodeStatus::ok) {
        return false;
    }
    // Far above the rounding of a stored position, far below any other distance of two corners.
    constexpr double tolerance = 1e-3;
    Vec3 p;
    Vec3 q;
    atomcoord(m, first, p);
    atomcoord(m, second, q);
    int steps = 0;
    for (int k = 1; k <= 3; ++k) {
        const double d = std::fabs(double(q(k)) - double(p(k)));
        if (std::fabs(d - 1) <= tolerance) {
            ++steps;
        } else if (d > tolerance) {
            return false;
        }
    }
    return steps == 1;
}

bool inRange(Single first, Single last, Integer atom)
{
    const double n = static_cast<double>(atom);
    return static_cast<double>(first) <= n && n <= static_cast<double>(last);
}

// The drawing list's positions (Å) and atom numbers, rows 1 to rows, read once.
struct Rows {
    Integer count = 0;
    std::array<std::vector<Single>, 3> at;
    std::vector<Integer> atom;
    std::vector<Integer> code;
};

Rows readRows(const Model& m)
{
    Rows r;
    r.count = std::clamp<Integer>(m.latom, 0, maxSelected);
    const auto size = static_cast<std::size_t>(r.count + 1);
    for (auto& axis : r.at) {
        axis.resize(size);
    }
    r.atom.resize(size);
    r.code.resize(size);
    for (Integer i = 1; i <= r.count; ++i) {
        for (int k = 0; k < 3; ++k) {
            r.at[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = m.catom(k + 1, i);
        }
        r.code[static_cast<std::size_t>(i)] = m.catomid(i);
        r.atom[static_cast<std::size_t>(i)] = atomlist(m.catomid(i));
    }
    return r;
}

// Calls visit(j, k) for every pair of rows j < k, in ascending j and then k, except pairs that
// lie farther apart than reach along one axis; with no finite reach, or a position that is not a
// number, for every pair.
//
// The rows are put into cells across the two axes along which they spread most, each cell at
// least reach wide on both, so a pair within reach lies in one cell or in two neighbouring ones.
// Each cell lists its rows in ascending order, so merging the nine cells around row j gives its
// partners in ascending order.
template <class Visit>
void forEachPairWithin(const Rows& rows, double reach, Visit visit)
{
    const Integer n = rows.count;
    bool allFinite = std::isfinite(reach);
    std::array<double, 3> low{}, high{};
    for (int a = 0; a < 3 && allFinite; ++a) {
        const auto& v = rows.at[static_cast<std::size_t>(a)];
        low[a] = std::numeric_limits<double>::infinity();
        high[a] = -low[a];
        for (Integer i = 1; i <= n; ++i) {
            const double x = v[static_cast<std::size_t>(i)];
            allFinite = allFinite && std::isfinite(x);
            low[a] = std::min(low[a], x);
            high[a] = std::max(high[a], x);
        }
    }
    if (!allFinite || n < 2) {
        for (Integer j = 1; j < n; ++j) {
            for (Integer k = j + 1; k <= n; ++k) {
                visit(j, k);
            }
        }
        return;
    }

    // The two axes of the widest spread; no more cells along either than the root of the rows.
    std::array<int, 3> axes = {0, 1, 2};
    std::sort(axes.begin(), axes.end(),
              [&](int a, int b) { return high[a] - low[a] > high[b] - low[b]; });
    const double perAxis = std::ceil(std::sqrt(static_cast<double>(n)));
    struct Grid {
        const std::vector<Single>* v;
        double low;
        double width;
        Integer cells;
    };
    std::array<Grid, 2> grid;
    for (int g = 0; g < 2; ++g) {
        const int a = axes[static_cast<std::size_t>(g)];
        const double extent = high[a] - low[a];
        const double width = std::max({reach, extent / perAxis, 1.0e-3});
        grid[g] = {&rows.at[static_cast<std::size_t>(a)], low[a], width,
                   static_cast<Integer>(std::floor(extent / width)) + 1};
    }
    auto cellAlong = [&](const Grid& g, Integer i) {
        const double place = ((*g.v)[static_cast<std::size_t>(i)] - g.low) / g.width;
        return std::clamp<Integer>(static_cast<Integer>(place), 0, g.cells - 1);
    };
    const Integer cells = grid[0].cells * grid[1].cells;
    std::vector<std::array<Integer, 2>> cellOf(static_cast<std::size_t>(n + 1));
    std::vector<Integer> start(static_cast<std::size_t>(cells + 2), 0);
    for (Integer i = 1; i <= n; ++i) {
        auto& c = cellOf[static_cast<std::size_t>(i)];
        c = {cellAlong(grid[0], i), cellAlong(grid[1], i)};
        ++start[static_cast<std::size_t>(c[0] * grid[1].cells + c[1] + 1)];
    }
    for (Integer c = 0; c <= cells; ++c) {
        start[static_cast<std::size_t>(c + 1)] += start[static_cast<std::size_t>(c)];
    }
    std::vector<Integer> members(static_cast<std::size_t>(n));
    {
        std::vector<Integer> fill(start.begin(), start.end() - 1);
        for (Integer i = 1; i <= n; ++i) {
            const auto& c = cellOf[static_cast<std::size_t>(i)];
            auto& next = fill[static_cast<std::size_t>(c[0] * grid[1].cells + c[1])];
            members[static_cast<std::size_t>(next++)] = i;
        }
    }

    std::vector<Integer> partners;
    partners.reserve(static_cast<std::size_t>(n));
    for (Integer j = 1; j < n; ++j) {
        const auto& c = cellOf[static_cast<std::size_t>(j)];
        partners.clear();
        for (Integer s = std::max<Integer>(c[0] - 1, 0);
             s <= std::min(c[0] + 1, grid[0].cells - 1); ++s) {
            for (Integer t = std::max<Integer>(c[1] - 1, 0);
                 t <= std::min(c[1] + 1, grid[1].cells - 1); ++t) {
                const Integer cell = s * grid[1].cells + t;
                const auto first = members.begin() + start[static_cast<std::size_t>(cell)];
                const auto last = members.begin() + start[static_cast<std::size_t>(cell + 1)];
                const auto middle = partners.size();
                partners.insert(partners.end(), std::upper_bound(first, last, j), last);
                std::inplace_merge(partners.begin(),
                                   partners.begin() + static_cast<std::ptrdiff_t>(middle),
                                   partners.end());
            }
        }
        for (const Integer k : partners) {
            visit(j, k);
        }
    }
}

}  // namespace

BondSearch findbonds(Model& m)
{
    m.nbonds = 0;
    if (m.nc == 0) {
        return BondSearch::complete;
    }
    const Integer count = std::clamp<Integer>(m.nc, 0, maxBondInstructions);
    std::vector<Instruction> instructions;
    Single longest = 0;
    bool measurable = true;
    for (Integer i = 1; i <= count; ++i) {
        const Instruction in{m.c(i, 5) * m.c(i, 5), m.c(i, 6), m.c(i, 1), m.c(i, 2),
                             m.c(i, 3), m.c(i, 4), drawsCellEdges(m, i)};
        measurable = measurable && !std::isnan(in.limit);
        longest = std::max(longest, in.limit);
        instructions.push_back(in);
    }
    // Farther than this along an axis, a pair fails every instruction's maximum: the margin
    // covers the rounding of the Single differences and squares the test below makes.
    const double reach = measurable ? std::sqrt(static_cast<double>(longest)) * (1 + 1.0e-5)
                                    : std::numeric_limits<double>::infinity();

    // The pairs each instruction accepts, in the order of rows j, then k; the table takes them
    // instruction by instruction, so no list needs more than the table holds, plus the one
    // that finds it full.
    const Rows rows = readRows(m);
    std::vector<std::vector<RowPair>> accepted(instructions.size());
    const auto& x = rows.at[0];
    const auto& y = rows.at[1];
    const auto& z = rows.at[2];
    forEachPairWithin(rows, reach, [&](Integer j, Integer k) {
        const auto uj = static_cast<std::size_t>(j);
        const auto uk = static_cast<std::size_t>(k);
        // The squared distance in Single; a pair is out as soon as a partial sum is too long.
        const Single sx = (x[uk] - x[uj]) * (x[uk] - x[uj]);
        const Single sxy = sx + (y[uk] - y[uj]) * (y[uk] - y[uj]);
        const Single s = sxy + (z[uk] - z[uj]) * (z[uk] - z[uj]);
        if (measurable && (sx > longest || sxy > longest || s > longest)) {
            return;  // too long for every instruction
        }
        const auto d = static_cast<Single>(std::sqrt(static_cast<double>(s)));
        const Integer V = rows.atom[uj];
        const Integer W = rows.atom[uk];
        for (std::size_t i = 0; i < instructions.size(); ++i) {
            const Instruction& in = instructions[i];
            if (sx > in.limit || sxy > in.limit || s > in.limit || d < in.shortest) {
                continue;
            }
            const bool qualifies =
                ((inRange(in.origin1, in.origin2, V) && inRange(in.target1, in.target2, W)) ||
                 (inRange(in.target1, in.target2, V) && inRange(in.origin1, in.origin2, W)))
                && (!in.cellEdges || oneEdgeApart(m, rows.code[uj], rows.code[uk]));
            if (qualifies && static_cast<Integer>(accepted[i].size()) <= maxBonds) {
                accepted[i].push_back({j, k});
            }
        }
    });

    std::vector<FoundBond> found;
    bool full = false;
    for (std::size_t i = 0; i < accepted.size() && !full; ++i) {
        for (const RowPair& p : accepted[i]) {
            if (static_cast<Integer>(found.size()) == maxBonds) {
                full = true;
                break;
            }
            found.push_back({(z[static_cast<std::size_t>(p.j)] + z[static_cast<std::size_t>(p.k)]) *
                                 0.5f,
                             p.j, p.k, static_cast<Integer>(i + 1)});
        }
    }

    // Stable, so equal depths keep the order of discovery: instruction, then j, then k. A depth
    // that is not a number (from a damaged file) compares with nothing: it keeps its place, and
    // the bonds on either side of it are sorted apart, as exchanges of neighbours would leave
    // them.
    auto segment = found.begin();
    while (segment != found.end()) {
        const auto end = std::find_if(segment, found.end(),
                                      [](const FoundBond& b) { return std::isnan(b.depth); });
        std::stable_sort(segment, end, [](const FoundBond& a, const FoundBond& b) {
            return a.depth < b.depth;
        });
        segment = end == found.end() ? end : end + 1;
    }
    m.nbonds = static_cast<Integer>(found.size());
    for (Integer n = 1; n <= m.nbonds; ++n) {
        const FoundBond& b = found[static_cast<std::size_t>(n - 1)];
        m.bonds(n, 1) = b.depth;
        m.bonds(n, 2) = static_cast<Single>(b.j);
        m.bonds(n, 3) = static_cast<Single>(b.k);
        m.bonds(n, 4) = static_cast<Single>(b.instruction);
    }
    return full ? BondSearch::truncated : BondSearch::complete;
}
