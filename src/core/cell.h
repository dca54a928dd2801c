#pragma once
// The cell: completing its parameters, the metric tensor and its inverse, the default frame.
#include "core/model.h"

enum class CellStatus { ok, invalid };

// Completes a, builds aa, bb and the default frame. invalid when the angles cannot form a
// cell (the metric is not positive definite); the model is still written as for any cell.
[[nodiscard]] CellStatus unitcell(Model& m);
void axeqb(Model& m);
