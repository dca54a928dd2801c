#pragma once
// Selection by unit cell: the typed centre, the search for every image within one cell of it,
// and the cell origin atom with the cell's edges as bond instructions.
#include "core/model.h"
#include "core/outputlist.h"
#include "core/vectors.h"

#include <optional>
#include <string>
#include <string_view>

enum class CellMode { choose, remove };

// The unit-cell mode a mode word names ("Choose Unit Cell", "Remove Unit Cell", without regard
// to case); empty for any other word.
[[nodiscard]] std::optional<CellMode> cellModeOf(std::string_view quest);

// The centre of the cell from text such as "0.5,0.5,0.5": blanks trimmed and collapsed, then
// split at the first two commas, else tabs, else blanks; each field read leniently (an empty
// field reads 0, the third runs to the end of the text). Empty without two separators.
[[nodiscard]] std::optional<Vec3> readCellCentre(std::string_view text);

// Takes every code of the origin run ar(1)..ar(2), in run order, as a centre and stores (choose)
// or removes (remove) every image of atoms ar(3)..ar(4) under operators 1 to nsym and lattice
// translations of up to 4 cells along each axis whose fractional coordinates differ from the
// centre's by at most 0.5 on every axis. Target atoms outside 1..natom are not visited.
// Returns true when images were left out because the selected-atom list was full.
[[nodiscard]] bool searchUnitCell(Model& m, CellMode mode);

enum class CellPressStatus {
    done,
    listFull,          // done, but images or corners were left out of the full list
    noCentre,          // the text gives no three coordinates; nothing changed
    atomsFull,         // no free parameter atom row; nothing changed
    instructionsFull,  // no room for three more bond instructions; nothing changed
};

// The unit cell window's OK press: the centre becomes a temporary atom natom + 1 whose code is
// the origin run of searchUnitCell over atoms 1 to natom. Without addOrigin the atom is then
// dropped; with it, it stays as "Origin" half a cell below the centre, its images at the cell's
// eight corners are selected and three bond instructions draw the cell's edges. The output list
// then shows the selection.
[[nodiscard]] CellPressStatus pressUnitCell(Model& m, std::string_view text, CellMode mode,
                                            bool addOrigin, OutputList& out);

// The sentence for a press that did not finish as asked; empty for done.
[[nodiscard]] std::string describe(CellPressStatus status, std::string_view text);
