#pragma once
// The selected-atom list and the bond instructions following their atoms to new numbers, after
// the parameter window has reordered, inserted or deleted atoms.
#include "core/model.h"

#include <string>
#include <vector>

// before is the structure the atoms were parsed from; newNumber[e] is the number that its atom
// e (1 to before.natom; index 0 unused) has now in m, 0 when it is gone. Every selected entry of a kept atom takes its atom's new number, and its
// position is computed anew from the atom and operators as they are now; entries of atoms that
// are gone, or of operators the structure no longer has, leave the list. A bond instruction's
// atom range follows its atoms where they still stand together: atoms typed in between join
// it, and a range that began before atom 1 or ended after the last atom keeps that end. A
// range whose atoms now stand apart, among atoms it did not hold, or are all gone, is left as
// it was. Returns one notice that names what left the list and every instruction left as it
// was; empty when there is nothing to say.
[[nodiscard]] std::string followAtoms(Model& m, const Model& before,
                                      const std::vector<Integer>& newNumber);
