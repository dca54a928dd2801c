#pragma once
// Structures the search and listing benchmarks share: a cubic cell under the operators of the
// cubic point group, with atoms spread through it by a fixed sequence.
#include "core/model.h"

#include <cstdint>

// The opening values, a cubic cell of edge Å and its first operators (at most 144): the 48
// signed permutations of x, y, z (P m -3 m), then again with (½, ½, ½), then with (½, ½, 0).
[[nodiscard]] Model cubicStructure(Single edge, int operators);

// count atoms "C1", "C2" ... at positions spread through the cell by a fixed sequence that
// starts from seed, the same on every machine.
void addSpreadAtoms(Model& m, int count, std::uint32_t seed);
