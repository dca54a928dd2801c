#pragma once
// Structures for the benchmarks, the picture tool and the drawing tests, built in code.
#include "core/model.h"

// Nitrobenzene with anisotropic C, N and O, hydrogens as small spheres, tube bonds, viewed
// tilted: the picture to look at.
Model nitrobenzene();

// The tables at capacity: 1000 selected Shaded atoms (200 parameter atoms, five lattice
// translations along a) and exactly 1200 bonds of 5 lines. rms is the mean amplitude in Å:
// 0.22 gives 64-segment outlines at the 50 % level, 0.35 the finest, 128.
Model capacityStructure(Single rms);

// The same 1200 bonds found by the full 25 bond instructions: instruction i joins the i-th
// eighth of the atoms to every atom from that eighth on, so each bond is found once.
Model capacityWithAllInstructions(Single rms);

// Nitrobenzene whose atom C1 has thermal values of 1e8 Å² (a typing slip or a damaged file):
// an ellipsoid some ten thousand Å across, drawn with the thickest line the program offers.
Model hugeEllipsoid();
