#pragma once
// The selected-atom list and the bond instructions following their atoms and operators to new
// numbers, after the parameter window has reordered, inserted, renamed or deleted them.
#include "core/model.h"

#include <string>

// before is the structure the atoms and operators were parsed from; each keeps its number in m
// where m holds an atom (operator) of the same identity, and is gone otherwise. Every selected
// entry of a kept atom and operator takes their new numbers, and its position is computed anew
// from the atom and operator as they are now; entries of atoms or operators that are gone leave
// the list, and so do entries of an operator now numbered beyond what a code can name. A bond
// instruction's atom range follows its atoms where they still stand together: atoms typed in
// between join it, and a range that began before atom 1 or ended after the last atom keeps that
// end. A range whose atoms now stand apart, among atoms it did not hold, or are all gone, is
// left as it was. Returns one notice that names what left the list and every instruction left
// as it was; empty when there is nothing to say.
[[nodiscard]] std::string followAtoms(Model& m, const Model& before);
