#pragma once
// Turning the view to face the least-squares plane through the selected atoms.
#include "core/model.h"

enum class BestPlaneStatus {
    turned,       // refv faces the plane (or, for two equal spreads, sees its special axis)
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
// largest, screen z along the least (the plane's normal); with two equal spreads the distinct
// axis goes along screen x (equal largest, a ring seen edge-on) or screen y (equal smallest, a
// line seen from the side), the other axes chosen from the current view. Overwrites matrix1..3,
// da, rms and pat; the two-equal case also sets wrkv, aarev and aawrk to the new frame.
[[nodiscard]] BestPlaneStatus bestPlane(Model& m);
