#pragma once
// What the distance run and atom number run windows do with the runs typed into them: reading
// the fields, the rules that turn them into the runs used, and their OK commands.
#include "core/codes.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/outputlist.h"
#include "selection/search.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The run fields' values, each field one whole number, an empty field being 0 (the rules below
// then make it 1 or the first code); the first refusal, ending with outcome, for a field that is
// not one whole number.
struct RunFields {
    std::vector<Integer> values;
    std::optional<std::string> refusal;
};
[[nodiscard]] RunFields readRunFields(std::initializer_list<NumberField> fields,
                                      std::string_view outcome);

// ar(1), ar(2) from the origin fields' values, by the rules both windows share: the two codes
// are exchanged when the last has the lower atom number; 0 becomes 1 (first) or the first code
// (last); a code whose atom number exceeds natom becomes the plain number natom; without atoms
// both become 1. Negative values pass unchanged; the walk and the search refuse them.
void setOriginRun(Model& m, Integer first, Integer last);

// ar(3), ar(4) from the target fields' values of the distance run window: their atom numbers,
// ordered, 0 → 1 (first) or the first (last), held to natom.
void setTargetRun(Model& m, Integer first, Integer last);

// "There are 21 atoms and 4 symmetry elements.", as both run windows say it.
[[nodiscard]] std::string structureCounts(const Model& m);

// A run value as the fields show it: the plain integer, and nothing for 0.
[[nodiscard]] std::string runFieldText(Integer value);

// What an OK did: applied false when the runs were refused or the user cancelled the command,
// and nothing changed; message the text to show, empty when there is nothing to say (as after
// a cancel); runs the runs as the fields then show them (ar(1) to ar(4) as the rules left them,
// before a search rewrote any).
struct RunOutcome {
    bool applied = false;
    std::string message;
    std::array<Integer, 4> runs{};
};

// The atom number run window's OK, in the window's mode (its OK caption): sets the mode word
// and the origin run from the two field values, then walks the run. "Plane" clears out and
// writes the heading, one out-of-plane row per code and an empty row; any other mode adds (or
// for "Remove" removes) the run's atoms, clears out and lists the selection. A run naming
// atoms or operators outside the structure changes nothing. A full list is reported by the walk.
// A walk that runs long shows a progress dialog whose Cancel changes nothing. A "Plane" listing
// larger than the memory a listing may take (listingBudget) is refused before it starts.
[[nodiscard]] RunOutcome applyAtomNumberRun(Model& m, const std::string& mode, Integer first,
                                            Integer last, OutputList& out);

// The distance run window's OK in the window's mode: sets the mode word, the origin run, the
// target run and the distance limit ar5 from the field values, clears out and searches; in the
// modes "Choose", "Remove" and "Grow" then lists the selection. A distance that is not a number
// of Ångströms above 0 and a refused search (see checkSearch) change nothing and clear nothing.
// A search that runs long shows a progress dialog whose Cancel changes nothing. A listing whose
// estimate (listingRows) is larger than the memory a listing may take is refused before it
// starts; one that reaches that bound on the way stops there, and changes nothing either.
[[nodiscard]] RunOutcome applyDistanceRun(Model& m, const std::string& mode, Integer originFirst,
                                          Integer originLast, Integer targetFirst,
                                          Integer targetLast, std::string_view distance,
                                          OutputList& out);

// Whether the mode word is one of those that change the selection, after which the selection
// is listed and the views repainted.
[[nodiscard]] bool modeChangesSelection(const Model& m);
