#pragma once
// Bond instructions as the list window and the editor change them: rows 1 to nc of the table c,
// fields 1 to 9 (origin range, target range, maximum and minimum distance in Å, radius in Å,
// number of lines, colour value).
#include "core/model.h"
#include "core/outputlist.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Fields 1 to 9 of one instruction, at [0] to [8].
using BondFields = std::array<Single, 9>;

[[nodiscard]] BondFields bondInstruction(const Model& m, Integer i);
void setBondInstruction(Model& m, Integer i, const BondFields& fields);

// What Add prepares: atoms 1 to natom in both ranges, 0.9 to 2.0 Å, radius 0.04 Å, 5 lines,
// colour 1.
[[nodiscard]] BondFields defaultBondInstruction(const Model& m);

// The number of the instruction Add prepares, nc + 1; none when the table already holds
// maxBondInstructions. Nothing is written: rows past nc are no instructions, and one left there
// would come back as data when a count is raised again (a structure given back after New).
[[nodiscard]] std::optional<Integer> prepareBondInstruction(const Model& m);

inline constexpr const char* bondTableFullMessage =
    "There are already 25 bond instructions, as many as the program keeps. Delete one before "
    "adding another.";

// The instruction whose two rows include list row r (rows counted from 0, the heading at 0):
// (r + 1) div 2, so 0 for no row (-1) and for the heading.
[[nodiscard]] Integer instructionOfRow(Integer row);

// Whether the list shows exactly the rows bondlist writes for the instructions as they are now.
[[nodiscard]] bool listIsCurrent(const Model& m, const OutputList& shown);

// Removes instruction k (1 to nc): the later ones move up one row and nc falls by one; the former
// last row keeps its values outside the count. False, with nothing changed, for another k.
[[nodiscard]] bool deleteBondInstruction(Model& m, Integer k);

// The instruction Modify opens for selected row r: the only one when there is one, else that of
// the row; none when the row names no instruction.
[[nodiscard]] std::optional<Integer> instructionToModify(const Model& m, Integer row);

// The editor's eight text fields for instruction n: the four atom numbers right-justified in 8
// characters, the distances, radius and number of lines as plain decimals. Empty texts for a
// number outside 1 to maxBondInstructions.
[[nodiscard]] std::array<std::string, 8> bondFieldTexts(const Model& m, Integer n);
[[nodiscard]] std::array<std::string, 8> bondFieldTexts(const BondFields& fields);

// What the editor shows for instruction n: the instruction, or for one past nc what Add
// prepares.
[[nodiscard]] BondFields shownBondInstruction(const Model& m, Integer n);

// What the editor's fields and colour chooser hold, and which fields the user changed from what
// the editor showed.
struct BondEntries {
    std::array<std::string, 8> texts;  // TextField1 to TextField8
    Integer colourValue = 1;           // colour number, plus 10 when solid
    std::array<bool, 8> typed = {true, true, true, true, true, true, true, true};
};

// What an editor's commit does: add the instruction after the last, or rewrite one that exists.
enum class BondCommit { add, modify };

// The editor's commit of instruction w, of the fields the user changed: the atom fields as typed
// atom numbers, each one of the structure's atoms; the distances and radius as typed; the number
// of lines as the whole number that draws the same (storedLineCount); the colour value, which
// the chooser shows as it will be stored. Fields left as shown keep what the instruction holds
// now (an add's, what Add prepares), which may have changed under the editor: atoms renumbered,
// say. Raises nc to w. Refused when an add's
// w is no longer the one after the last (within the table), a modify's w is no longer one of the
// instructions, a typed field is not one number of its kind (an empty distance, radius or number
// of lines is 0), or an atom field names no atom: the model stays
// as it was and the message for the user comes back. The instructions can change while an
// editor is open (the unit cell window appends its edges), and writing the number it opened on
// would overwrite another.
[[nodiscard]] std::optional<std::string> commitBondInstruction(Model& m, Integer w,
                                                               BondCommit task,
                                                               const BondEntries& entries);

// The instruction number the list window leaves in the mode word for the editor: the word read
// leniently and truncated toward zero; 0 for a word without a number, and a number far beyond
// the table counts as ±10^18.
[[nodiscard]] Integer modeWordInstruction(std::string_view quest);
