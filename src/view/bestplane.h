#pragma once
// Turning the view to face the least-squares plane through the selected atoms.
#include "core/model.h"

enum class BestPlaneStatus {
    turned,       // refv faces the plane (or, for a line, sees it from the side)
    unchanged,    // the atoms spread equally in all directions: refv kept, orgn the centroid
    tooFewAtoms,  // fewer than 3 selected atoms: nothing changed
    noPlane,      // the atoms lie on a line or on one point, or the eigen-solve failed:
                  // refv and orgn kept as they were
};

inline constexpr const char* tooFewAtomsMessage =
    " At least 3 atoms are needed to define a plane. Use CHOOSE first.";
inline constexpr const char* noPlaneMessage = "Unable to determine a best plane";

// Moves orgn to the centroid of the selected atoms and turns refv by the principal axes of
// their scatter about it under the metric: with three distinct spreads screen x along the
// largest, screen z along the least (the plane's normal); with two equal largest spreads (a
// ring on a threefold or higher axis) screen z along the distinct one, the ring's normal, so it
// is seen face-on from the side the view was seen from; with two equal smallest spreads (a
// line) the distinct axis along screen y, seen from the side. In the two-equal cases the other
// axes are chosen from the current view. Overwrites matrix1..3, da, rms and pat; the two-equal
// cases also set wrkv, aarev and aawrk to the new frame.
[[nodiscard]] BestPlaneStatus bestPlane(Model& m);
