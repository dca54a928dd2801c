#include "styles/kindcode.h"

#include <cmath>

Integer colourValue(Integer colourNumber, bool solid)
{
    return colourNumber + (solid ? 10 : 0);
}

Integer kindCode(Integer colourValue, AtomType type)
{
    return 10 * colourValue + static_cast<Integer>(type);
}

ShownColour shownColour(Single value)
{
    ShownColour shown;
    shown.solid = value > 9;
    // fmod keeps the sign of the dividend and needs no integer conversion, so a value from a
    // file beyond the integer range (or not a number) simply selects nothing.
    const double r = std::fmod(std::trunc(static_cast<double>(value)), 10.0);
    if (r >= firstColourNumber && r <= lastColourNumber) {
        shown.colourNumber = static_cast<Integer>(r);
    }
    return shown;
}
