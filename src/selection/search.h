#pragma once
// The neighbour search: every image of the target atoms around each origin atom, over every
// symmetry operator and the lattice translations that can matter, chosen, removed, grown or
// listed by the mode word.
#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "selection/keptneighbours.h"

#include <string>

enum class SearchStatus {
    done,
    listFull,       // the selected-atom list was full and new positions were left out
    nearestOnly,    // an origin had more neighbours than a block lists; its nearest were listed
    originOutside,  // the origin run names atoms or operators outside the structure
    targetOutside,  // the target run names atoms outside 1..natom
    flatCell,       // the cell angles enclose no volume, so no distance can be bounded
    cancelled,      // the user stopped it part-way
};

// A designator code holds its operator in two digits, so operator 100 has no code (its "00"
// would read as operator 0): the search leaves it out.
inline constexpr Integer maxCodedOperator = 99;

// The refusals of search, found before anything changes: done when the search can run.
[[nodiscard]] SearchStatus checkSearch(const Model& m);

// Searches around the origin run ar(1)..ar(2) (run order) for images of the target atoms
// ar(3)..ar(4) closer than ar5 Å but not at the origin's own place (withinOnePlace on every
// axis), or within half a cell edge along each axis in the unit-cell modes, under operators 1
// to maxCodedOperator, and by the mode word (compared without regard to case):
//   "Choose", "Grow", "Choose Unit Cell": stores the images; "Remove", "Remove Unit Cell":
//   removes them; "Distances": appends the distance listing to out, each atom once at each
//   place as the selected-atom list would hold it; "Angles": the distance listing and the
//   angles at each origin; any other word: nothing. No shift beyond four cells each way is
//   tried: a listing that may miss atoms within ar5 for it ends with rows saying so.
// "Grow" takes as origins the selected entries whose codes lie between ar(1) and ar(2), after
// writing both back as full codes, including entries it adds on the way. A refusal leaves the
// model and out as they were; listFull and nearestOnly report a search that ran. It reports to
// progress at each origin and each operator around it; cancelled, it stops there and leaves m
// and out part-way, so a command that can be cancelled searches a copy.
[[nodiscard]] SearchStatus search(Model& m, OutputList& out, Progress& progress = noProgress());

// The rows the listing modes would write for the runs as they stand, estimated: for each
// origin its heading, its origin row and an empty row, and its neighbours as many as the
// places of the targets' images (an atom's images at one place counting once, as the listing
// lists them) spread evenly through the cell would put within ar5 (at most maxNeighbours),
// with in "Angles" mode the angle block of as many. 0 in the other modes. Close to the rows
// written, not a bound: where atoms bunch up, or in "Angles" mode where their numbers of
// neighbours differ, the listing writes more.
[[nodiscard]] double listingRows(const Model& m);

// The message for a status; empty for done and cancelled. For a search that ran, it also says
// once that operator 100 was left out, when the structure has it.
[[nodiscard]] std::string searchMessage(const Model& m, SearchStatus status);
