#pragma once
// Bond finding: pairs of drawing-list rows that a bond instruction joins, sorted by depth.
#include "core/model.h"

enum class BondSearch {
    complete,   // every qualifying pair is in the table
    truncated,  // a qualifying pair found the table full and the search ended there
};

// Fills bonds(1..nbonds, ·) with (mean depth, row j, row k, instruction i), j < k, for every
// pair of drawing-list rows whose atom numbers lie one in each atom range of instruction i, in
// either order, and whose distance lies between its minimum and maximum, both included. An
// instruction of a cell's edges (both ranges one cell origin atom, as the unit cell window
// writes them) joins only rows one whole cell edge apart, so a box is its twelve edges in every
// cell. The table ends up in ascending depth, equal depths in the order found, also when it
// filled up.
[[nodiscard]] BondSearch findbonds(Model& m);
