#pragma once
// The thermal window's text of thermal parameters and its list of amplitudes.
#include "core/model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The two orders of the cross terms that the window's radio buttons offer.
inline constexpr std::string_view plainOrder = "11 22 33 12 13 23 ";
inline constexpr std::string_view swappedOrder = "11 22 33 23 13 12 ";

// The first atom, 1 to natom, whose name equals name without regard to case: the atom a line of
// the text sets. None when no name is equal.
[[nodiscard]] std::optional<Integer> atomNamed(const Model& m, std::string_view name);

// One line per atom from tp: the name right-justified to 6 (a longer name whole), the six
// coefficients to five decimals and the type code, joined by ", ".
[[nodiscard]] std::string thermalText(const Model& m);

// One row per atom: the name right-justified to 6 and the three rms amplitudes ev.
[[nodiscard]] std::vector<std::string> amplitudeRows(const Model& m);

struct ThermalOutcome {
    bool ok = true;
    std::string message;  // why nothing was stored, for the user
};

// Interpret: sets aniso to the chosen order and reads the lines of text up to the first blank
// one, at most natom of them, each into tp of the atom it names (names compare without regard
// to case). Fields are split at commas, tabs and blanks alike: the name, six coefficients, each
// a number within the Single range (a standard uncertainty '(n)' after it is ignored), and a
// type code, or without one the default type (read leniently: text without a number is 0); a
// type code is a whole number from 0 to 9. A line as thermalText wrote it leaves its atom's
// values as they are. Then therm, and the imported rows in thermal are dropped: the text has
// taken them. A line naming no atom, with fewer or more fields, a value that is no such number,
// a type code that is no whole number from 0 to 9, or a default type with a decimal comma where
// a line takes it, leaves m as it was and says why, naming the line.
// With shownLines, the lines the window showed when it last agreed with the model (trimmed, runs
// of blanks cut): a line among them is no edit and is passed over, so that what another window
// committed since stays.
[[nodiscard]] ThermalOutcome interpretThermal(Model& m, std::string_view text, bool swapped,
                                              std::string_view defaultType,
                                              const std::vector<std::string>* shownLines = nullptr);
