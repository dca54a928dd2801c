#pragma once
// Selection by unit cell: the typed centre, the images within one cell of it, and the cell
// origin atom with the cell's edges as bond instructions.
#include "core/model.h"
#include "core/outputlist.h"
#include "core/vectors.h"

#include <optional>
#include <string>
#include <string_view>

enum class CellMode { choose, remove };

// The unit-cell mode the mode word quest names ("Choose Unit Cell", "Remove Unit Cell", without
// regard to case); empty for any other word.
[[nodiscard]] std::optional<CellMode> cellModeOf(const Model& m);

// The centre of the cell from text such as "0.5,0.5,0.5": blanks trimmed and collapsed, then
// split at the first two commas, else tabs, else blanks; each field one number or fraction, an
// empty field being 0 (the third runs to the end of the text, so "1,5,0.5,0.5" has no third
// number). A refusal, and no centre, without two separators, for more than three numbers, for a
// field that is not one number and for a centre more than a million cell edges away.
struct CellCentre {
    Vec3 centre;
    std::optional<std::string> refusal;
};
[[nodiscard]] CellCentre readCellCentre(std::string_view text);

enum class CellPressStatus {
    done,
    listFull,   // nothing changed: the selected-atom list cannot hold the cell's images
    refused,    // nothing changed
    cancelled,  // the user cancelled the search, and nothing changed
};

struct CellPress {
    CellPressStatus status = CellPressStatus::done;
    std::string message;     // what to tell the user; empty when there is nothing to say
    bool keepText = false;   // refused for its text, which the user may mend
};

// The unit cell window's OK press: the centre becomes a temporary atom natom + 1 whose code is
// the origin run of the neighbour search over atoms 1 to natom, in the given unit-cell mode.
// Without addOrigin the atom is then dropped and the runs ar are given back; with it, it stays
// as "Origin", a 0.01 Å radius half a cell below the centre, its images at the cell's eight
// corners are selected and three bond instructions draw the cell's edges as plain lines. The
// output list then shows the selection. Refused, before anything changes, for a text without
// three coordinates or with a centre beyond a million cell edges, a structure of maxAtoms
// atoms, no room for three more bond instructions, a first operator other than x,y,z, a search
// that cannot run, or a cell whose images or corners the selected-atom list cannot hold. A
// search that runs long shows a progress dialog whose Cancel changes nothing.
[[nodiscard]] CellPress pressUnitCell(Model& m, std::string_view text, CellMode mode,
                                      bool addOrigin, OutputList& out);
