#pragma once
// The selected-atom list (the atoms drawn) and the walk over a run of designator codes.
#include "core/codes.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "core/vectors.h"

#include <cmath>
#include <string>
#include <string_view>

// Whether the mode word quest is word, compared without regard to case.
[[nodiscard]] bool modeIs(const Model& m, std::string_view word);

// Fractional units: two positions this close on every axis are one entry of the list.
inline constexpr Single samePosition = 0.001f;

// samePosition with room for the Single rounding of the positions compared (a few units in
// their last place for positions within some tens of cells), so that coordinates written
// 0.001 apart, such as 0.333 and 0.334, are one place however the arithmetic rounded them.
inline constexpr double placeTolerance = double(samePosition) + 1e-5;

// Whether a difference of two coordinates along one axis, fractional, lies within one place.
[[nodiscard]] inline bool withinOnePlace(double difference)
{
    return std::fabs(difference) <= placeTolerance;
}

enum class StoreResult {
    added,      // a new entry at the end
    removed,    // the entry at that position left the list
    unchanged,  // already there, code 0, or a removal of a position not in the list
    refused,    // a new position while the list holds maxSelected entries
};

// Stores code at fractional position xyz(1..3), or removes the entry at that position when code
// is negative. An entry is its position: within 0.001 on every axis, rounding included
// (withinOnePlace), is the same entry, and the code first stored there stays. Images of cell
// origin atoms are the one exception: they and the images of other atoms are never the same
// entry, so that a corner neither hides an atom standing on it nor is hidden by one, and a
// removal takes only the entry of its own kind (beyond that, the size of a negative code plays
// no part). A removal closes the gap in order.
[[nodiscard]] StoreResult store(Model& m, Integer code, const Vec3& xyz);

// Walks the origin run ar(1)..ar(2) in run order (tz, ty, tx, operator, atom innermost) and by
// the mode word: "Plane" appends one out-of-plane row per code to out, "Remove" removes each
// code's position, any other word stores each code. Mode words compare without regard to case.
// A run naming atoms or operators outside the structure is refused with a message and walks
// nothing; a walk that had to leave atoms out because the list was full says so once.
void runstore(Model& m, OutputList& out);

// The same walk reporting to progress at every code. False when the user cancelled: the walk
// stopped part-way, said nothing, and left m and out as far as it came, so a command that can
// be cancelled walks a copy.
[[nodiscard]] bool runstore(Model& m, OutputList& out, Progress& progress);

inline constexpr const char* listFullMessage = "Maximum number of atoms in list exceeded.";

// Whether every code of the run first..last names an atom 1..natom and an operator 1..nsym, so
// that its positions can be read; ok for a run that visits nothing.
[[nodiscard]] CodeStatus checkRun(const Model& m, Integer first, Integer last);

// The messages for a run naming atoms, or operators, outside the structure.
[[nodiscard]] std::string runOutsideAtomsMessage(const Model& m, Integer first, Integer last);
[[nodiscard]] std::string runOutsideOperatorsMessage(const Model& m, Integer first,
                                                     Integer last);

// One out-of-plane row: the atom's name, its code, its position and its signed distance in Å
// from the plane through the drawing origin that faces the viewer in the current orientation
// (aa·refv is formed afresh, so a view turned since the last drawing counts).
[[nodiscard]] std::string outOfPlaneRow(const Model& m, Integer code, const Vec3& xyz);
