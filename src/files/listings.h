#pragma once
// The atom, selected-atom and bond instruction listings, appended as rows to an output list.
#include "core/model.h"
#include "core/outputlist.h"

// "Selected atoms:", then the designator codes, eight to a row.
void selectedAtomList(const Model& m, OutputList& box);

// "Atoms:", the column header, then one row per parameter atom: number, name, x, y, z, colour
// value, atom type and comment.
void kindlist(const Model& m, OutputList& box);

// "Bond instructions:", then two rows per bond instruction.
void bondlist(const Model& m, OutputList& box);
