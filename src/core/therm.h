#pragma once
// Thermal parameters of every atom to principal rms amplitudes ev and axes pa.
#include "core/model.h"

// Converts atoms 1 to natom (at most the table size) from tp(1..7) in the coefficient order
// aniso names. ev holds the amplitudes in Å, ascending, the roots of the tensor's eigenvalues,
// or a sphere's negative radius where the tensor has a negative root; pa the axes, orthonormal
// under aa. Roots count as equal only within 5e-5 of their size, however small they are. Where
// the tensor leaves axes free (a sphere, or the two axes of a double root) they come from the
// cell's default frame, so they depend on the tensor and the cell alone, never on the view;
// roots that count as equal still keep their own amplitudes along those axes. Needs aa and bb
// up to date. Uses matrix1..3, da, rms and pat as work space; an atom whose root search fails
// shows the eigen-solver's message and becomes a sphere of its own mean square amplitude.
void therm(Model& m);

// tp(1) of an isotropic atom (type 6) that therm reads back as the mean-square amplitude u in
// Å²: u itself up to 0.2, above that the B = 8π²u it equals, since therm reads a larger value
// as B; also the B where a structure file would save u as 0.20000, which reads as a B.
[[nodiscard]] Single isotropicEntry(double u);

// How therm would read an atom's thermal values once a structure file, which keeps them to five
// decimals, has saved them: as it reads them now (to those decimals), or otherwise.
enum class SavedReading {
    same,
    sphere,     // a first value above 0 saved as 0: the default sphere
    isotropic,  // a second value above 0 of types 0 to 5 saved as 0: an isotropic atom
    asB,        // an isotropic U up to 0.2 saved as 0.20000: a B
};

// first and second are tp(1) and tp(2), type tp(7).
[[nodiscard]] SavedReading savedReading(Single first, Single second, Single type);

// U = B / (8π²), in Å², for an isotropic B.
[[nodiscard]] double meanSquareOfB(double b);
