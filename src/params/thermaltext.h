#pragma once
// The thermal window's text of thermal parameters and its list of amplitudes.
#include "core/model.h"

#include <string>
#include <string_view>
#include <vector>

// The two orders of the cross terms that the window's radio buttons offer.
inline constexpr std::string_view plainOrder = "11 22 33 12 13 23 ";
inline constexpr std::string_view swappedOrder = "11 22 33 23 13 12 ";

// One line per atom from tp: the name right-justified to 6, the six coefficients to five
// decimals and the type code, joined by ", ".
[[nodiscard]] std::string thermalText(const Model& m);

// One row per atom: the name right-justified to 6 and the three rms amplitudes ev.
[[nodiscard]] std::vector<std::string> amplitudeRows(const Model& m);

struct ThermalOutcome {
    bool ok = true;
    std::string message;  // why nothing was stored, for the user
};

// Interpret: sets aniso to the chosen order and reads the lines of text up to the first blank
// one, at most natom of them, each into tp of the atom it names (names compare without regard
// to case): the six coefficients after the first six separators, the type code after a seventh
// or else the default type, the whole part of the number in defaultType. Coefficients after a
// separator the line lacks read as 0. Then therm. A line naming no atom leaves m as it was.
[[nodiscard]] ThermalOutcome interpretThermal(Model& m, std::string_view text, bool swapped,
                                              std::string_view defaultType);
