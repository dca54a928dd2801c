#pragma once
// The inventory report: cell, origin, reference vectors, operators, atoms, selection, bonds,
// scale factors, as rows of an output list.
#include "core/model.h"
#include "core/outputlist.h"

#include <string>

// Removes every row of box, then lists the structure and the drawing settings.
void inventoryReport(const Model& m, OutputList& box);

// Output coordinate k of operator n as the translation and three signed coefficients:
// ".5000  0x  1y  0z" (the file and the inventory each add their own blanks after it).
[[nodiscard]] std::string operatorGroup(const Model& m, Integer k, Integer n);
