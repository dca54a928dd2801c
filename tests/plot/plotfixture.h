#pragma once
// Small structures for the drawing tests: a cubic cell with the identity operator, atoms with
// chosen rms amplitudes and axes, and the selection of atoms to draw.
#include "core/codes.h"
#include "core/model.h"
#include "core/vectors.h"

#include <array>
#include <string>

using Triple = std::array<Single, 3>;
using Frame = std::array<Triple, 3>;  // three unit columns, Cartesian

// A cubic cell of the given edge in Å, the identity operator and the opening values; the
// screen axes are the rotation frame's columns (the crystal axes by default), the drawing
// origin is 0, and wrkv, aarev and aawrk are set as a drawing sets them.
Model cubicModel(Single edge = 10, const Frame& screen = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});

// Sets the screen axes to the columns of a Cartesian frame and the drawing matrices with them.
void orient(Model& m, const Frame& screen);

// Appends a parameter atom with rms amplitudes along the Cartesian axes of the frame given.
Integer addAtom(Model& m, const std::string& name, const Triple& fractional, const Triple& rms,
                Single kind, const Frame& axes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});

// Appends an entry for a plain atom number (operator 1, no translation) to the selection.
void select(Model& m, Integer atom);

// The fractional position of a point given in Å along the cell axes.
Triple fractionalOf(const Model& m, const Triple& angstrom);

// A frame turned about a Cartesian axis (1, 2 or 3) by an angle in degrees, applied to another.
Frame turned(const Frame& f, int axis, double degrees);

inline Vec3 vec(const Triple& t)
{
    Vec3 v;
    v(1) = t[0];
    v(2) = t[1];
    v(3) = t[2];
    return v;
}
