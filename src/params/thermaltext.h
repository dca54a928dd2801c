#pragma once
// The thermal window's text of thermal parameters and its list of amplitudes.
#include "core/model.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The two orders of the cross terms that the window's radio buttons offer.
inline constexpr std::string_view plainOrder = "11 22 33 12 13 23 ";
inline constexpr std::string_view swappedOrder = "11 22 33 23 13 12 ";

// The atom, 1 to natom, that a line or an imported row of the given name sets: the first of
// exactly that name that taken does not mark (taken[i] for atom i), else the first of that name
// without regard to case that it does not mark, else the first of exactly that name, else the
// first without regard to case. None when no name is equal.
[[nodiscard]] std::optional<Integer> atomForName(const Model& m, std::string_view name,
                                                 const std::vector<bool>& taken);
// The same choice among count entries, 1 to count, whose names nameOf gives.
[[nodiscard]] std::optional<Integer> firstNamed(
    Integer count, const std::function<std::string_view(Integer)>& nameOf, std::string_view name,
    const std::vector<bool>& taken);

// One line per atom from tp: the name right-justified to 6 (a longer name whole), the six
// coefficients to five decimals and the type code, joined by ", ".
[[nodiscard]] std::string thermalText(const Model& m);

// One row per atom: the name right-justified to 6 and the three rms amplitudes ev.
[[nodiscard]] std::vector<std::string> amplitudeRows(const Model& m);

// One of the imported rows in m.thermal, with the identity of the atom it is for.
struct HeldRow {
    std::string text;
    Integer atomId = 0;
};

// The rows of m.thermal and their atoms (m.thermalIds); a row without an identity is for none.
[[nodiscard]] std::vector<HeldRow> heldRows(const Model& m);
void setHeldRows(Model& m, const std::vector<HeldRow>& rows);

// What the thermal window shows: its lines, trimmed with runs of blanks cut, each with the
// identity of the atom it stands for. The lines agree with the model when they were written
// from it; imported rows do not, and are there to be applied.
struct ThermalShown {
    std::vector<std::string> lines;
    std::vector<Integer> atomIds;
    bool agrees = false;
};

struct ThermalView {
    std::string text;
    ThermalShown shown;
};

// What the window shows of m: the imported rows, each under the current name of its atom, or
// else thermalText.
[[nodiscard]] ThermalView thermalView(const Model& m);

struct ThermalOutcome {
    bool ok = true;
    std::string message;  // why nothing was stored, for the user
    std::string notice;   // said after a success: lines whose atoms are gone
    // After a success, the identity of the atom each line of the text stands for now, 0 for a
    // line that stands for none.
    std::vector<Integer> lineAtomIds;
};

// Interpret: sets aniso to the chosen order and reads every line of text that is not blank,
// each into tp of the atom it stands for. A line stands for the atom of the shown line of
// its name it is most like (see pairLines, thermalLineFields), so that of equal lines the edited
// one sets its own atom, even when the atom moved or was renamed since; another line
// stands for the atom of its name that atomForName gives, no other line standing for it where
// one is free. Lines past the natom-th are read like any other; of two lines for one atom the
// later wins. Fields are split at commas, tabs and blanks alike: the name, six coefficients, each
// a number within the Single range (a standard uncertainty '(n)' after it is ignored), and a
// type code, or without one the default type (an empty field is type 0); a type code is a
// whole number from 0 to 9. A line as thermalText wrote it leaves its atom's values as they
// are. Then therm, and the imported rows in thermal are dropped: the text has taken them. A
// line naming no atom, with fewer or more fields, a value that is no such number, or a type
// code, its own or the default type it takes, that is no whole number from 0 to 9, or values
// that a structure file would save so that they read back otherwise (see savedReading), leaves
// m as it was and says why, naming the line.
// When the shown lines agree with the model, a line left as shown is no edit and is passed over,
// so that what another window committed since stays. An edited line whose atom is gone is not
// applied, and the notice names it.
[[nodiscard]] ThermalOutcome interpretThermal(Model& m, std::string_view text, bool swapped,
                                              std::string_view defaultType,
                                              const ThermalShown& shown = {});
