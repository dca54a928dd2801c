#include "cubicstructures.h"

#include "core/cell.h"

#include <array>
#include <string>

Model cubicStructure(Single edge, int operators)
{
    Model m;
    setOpeningValues(m);
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = edge;
        m.a(k + 6) = 90;
    }
    (void)unitcell(m);
    const std::array<std::array<int, 3>, 6> permutations = {
        {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};
    const std::array<std::array<Single, 3>, 3> shifts = {
        {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0}}};
    for (int s = 0; s < operators; ++s) {
        const auto& p = permutations[static_cast<std::size_t>(s % 48 / 8)];
        const auto& shift = shifts[static_cast<std::size_t>(s / 48)];
        ++m.nsym;
        for (int i = 1; i <= 3; ++i) {
            const Single sign = (s % 8 >> (i - 1)) & 1 ? -1.0f : 1.0f;
            m.fs(p[static_cast<std::size_t>(i - 1)], i, m.nsym) = sign;
            m.ts(i, m.nsym) = shift[static_cast<std::size_t>(i - 1)];
        }
    }
    return m;
}

void addSpreadAtoms(Model& m, int count, std::uint32_t seed)
{
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<Single>(seed >> 8) / 16777216.0f;
    };
    for (int n = 1; n <= count; ++n) {
        ++m.natom;
        m.chem(n) = "C" + std::to_string(n);
        for (int k = 1; k <= 3; ++k) {
            m.pp(k, n) = next();
        }
    }
}
