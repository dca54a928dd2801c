#pragma once
// Colour numbers, colour values and kind codes: how an atom or a bond is coloured and styled.
#include "core/model.h"

#include <optional>

// Colour numbers 1 to 9 pick entries of the colour table kolor; 0 (only from a file) draws as
// entry 0, black; entry 10, white, is no colour number.
inline constexpr Integer firstColourNumber = 1;
inline constexpr Integer lastColourNumber = 9;

// The units digit of a kind code.
enum class AtomType : Integer { shaded = 1, principal = 2, quadrant = 3, hollow = 4 };

// The colour number plus 10 when the ellipsoid or bond is filled with its colour and drawn with
// black lines.
[[nodiscard]] Integer colourValue(Integer colourNumber, bool solid);

// 10 · colour value + atom type, that is 100 · solid + 10 · colour number + atom type: 12 is a
// black "Principal" ellipsoid, 134 a green "Hollow" one filled green with black lines.
[[nodiscard]] Integer kindCode(Integer colourValue, AtomType type);

// What the colour chooser shows for a stored bond colour value: the solid box ticked above 9,
// and the colour number of the value truncated toward zero modulo 10 (the remainder has the
// sign of the value) when that is 1 to 9, none otherwise.
struct ShownColour {
    bool solid = false;
    std::optional<Integer> colourNumber;
    bool operator==(const ShownColour&) const = default;
};
[[nodiscard]] ShownColour shownColour(Single value);
