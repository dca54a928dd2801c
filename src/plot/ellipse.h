#pragma once
// One atom's ellipsoid in the drawing frame, and ellipses sampled by bisection of arcs.
#include "core/model.h"

// For the atom a designator code names, with the operator it names: pat (principal axes turned
// by the operator, crystal components, as columns), pac (the same axes in the drawing frame of
// aawrk, unit length), rms(1..3) (the semi-axes in Å, times scal4 for a name beginning with "H"
// or "h") and qq, the quadratic form with xᵀ·qq·x = 1 on the rms ellipsoid.
// Amplitudes below a thousandth of an Å count as that much, and axes that are not unit vectors
// (an atom whose ellipsoid was never computed) become the screen axes, so qq is always finite
// and positive definite. A code whose atom or operator lies outside the tables leaves
// everything as it was and returns false.
[[nodiscard]] bool paxes(Model& m, Integer code);

// Samples the ellipse u·cos φ + v·sin φ, with u = da(·, 1) and v = da(·, 2), into d(·, n) at
// φ = (n − 1)·2π/128. levels 2 to 5 write the points 1 + k·2^(5 − levels), so 16 to 128
// segments; point 129 equals point 1. levels is kept within 0 to 5.
void radial(Model& m, Integer levels);

// radial's points 1 to 65 only, the half from u through v to −u; the other points of d stay as
// they were. What a principal ellipse's front half and a bond's cross-section use.
void radialHalf(Model& m, Integer levels);

// Whether a designator code's atom and operator lie within the tables; only such codes are drawn.
[[nodiscard]] bool drawableCode(Integer code);
