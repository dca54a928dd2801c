#include "plot/bonds.h"

#include "core/codes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct FoundBond {
    Single depth;
    Integer j;
    Integer k;
    Integer instruction;
};

bool inRange(Single first, Single last, Integer atom)
{
    const double n = static_cast<double>(atom);
    return static_cast<double>(first) <= n && n <= static_cast<double>(last);
}

}  // namespace

BondSearch findbonds(Model& m)
{
    m.nbonds = 0;
    if (m.nc == 0) {
        return BondSearch::complete;
    }
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    const Integer instructions = std::clamp<Integer>(m.nc, 0, maxBondInstructions);

    // The rows' positions and atom numbers, read once for the quadratic pair loop.
    std::vector<Single> x(rows + 1), y(rows + 1), z(rows + 1);
    std::vector<Integer> atom(rows + 1);
    for (Integer i = 1; i <= rows; ++i) {
        x[i] = m.catom(1, i);
        y[i] = m.catom(2, i);
        z[i] = m.catom(3, i);
        atom[i] = atomlist(m.catomid(i));
    }

    std::vector<FoundBond> found;
    bool full = false;
    for (Integer i = 1; i <= instructions && !full; ++i) {
        const Single limit = m.c(i, 5) * m.c(i, 5);
        const Single shortest = m.c(i, 6);
        const Single origin1 = m.c(i, 1), origin2 = m.c(i, 2);
        const Single target1 = m.c(i, 3), target2 = m.c(i, 4);
        for (Integer j = 1; j < rows && !full; ++j) {
            const Integer V = atom[j];
            for (Integer k = j + 1; k <= rows; ++k) {
                // Squared distance in Single, giving up as soon as a partial sum is too long.
                Single s = (x[k] - x[j]) * (x[k] - x[j]);
                if (s > limit) {
                    continue;
                }
                s = s + (y[k] - y[j]) * (y[k] - y[j]);
                if (s > limit) {
                    continue;
                }
                s = s + (z[k] - z[j]) * (z[k] - z[j]);
                if (s > limit) {
                    continue;
                }
                if (static_cast<Single>(std::sqrt(static_cast<double>(s))) < shortest) {
                    continue;
                }
                const Integer W = atom[k];
                const bool qualifies =
                    (inRange(origin1, origin2, V) && inRange(target1, target2, W)) ||
                    (inRange(target1, target2, V) && inRange(origin1, origin2, W));
                if (!qualifies) {
                    continue;
                }
                if (static_cast<Integer>(found.size()) == maxBonds) {
                    full = true;
                    break;
                }
                found.push_back({(z[j] + z[k]) * 0.5f, j, k, i});
            }
        }
    }

    // Stable, so equal depths keep the order of discovery: instruction, then j, then k.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundBond& a, const FoundBond& b) { return a.depth < b.depth; });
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
