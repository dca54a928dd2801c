#pragma once
// The cell: completing its parameters, the metric tensor and its inverse, the default frame.
#include "core/model.h"

enum class CellStatus { ok, invalid };

// Edges outside this range are no cell length; within it aa, bb and the frames built from them
// stay well inside the Single range.
inline constexpr Single minimumEdge = 1e-3f;
inline constexpr Single maximumEdge = 1e5f;

// Whether an edge above 0 lies in that range; unitcell makes an edge of 0 or less 10 Å.
[[nodiscard]] bool edgeInRange(Single edge);

// Completes a (edges of 0 or less become 10 Å, angles of 0 become 90°), builds aa, bb, the
// default frame in refv and wrkv, its transpose in qq and aa·refv in aarev and aawrk; orgn is
// kept. invalid when the angles cannot form a cell (the metric is not positive definite) or an
// edge or angle is not a usable number (such a value is first set to its default, so everything
// written stays finite). The model is written in either case.
[[nodiscard]] CellStatus unitcell(Model& m);

// The default frame, in its columns: x along a, y in the ab plane, z along a × b, in fractional
// components and orthonormal under aa. It depends on the cell alone. Uses matrix1 as work space.
[[nodiscard]] Table<Single, 3, 3> defaultFrame(Model& m);

// bb := aa⁻¹ by elimination with row pivoting in Single; a zero pivot is replaced by a tiny
// value, so a singular aa gives very large but finite elements.
void axeqb(Model& m);
