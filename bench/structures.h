#pragma once
// Structures for the benchmarks and the picture tool, built in code.
#include "core/model.h"

// Nitrobenzene with anisotropic C, N and O, hydrogens as small spheres, tube bonds, viewed
// tilted: the picture to look at.
Model nitrobenzene();

// The tables at capacity: 1000 selected Shaded atoms (200 parameter atoms, five lattice
// translations along a) and exactly 1200 bonds of 5 lines. rms is the mean amplitude in Å:
// 0.22 gives 64-segment outlines at the 50 % level, 0.35 the finest, 128.
Model capacityStructure(Single rms);
