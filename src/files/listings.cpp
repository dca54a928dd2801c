/*
 * Appends three listings to an output list. kindlist writes one row per atom and splits each kind
 * code into a colour and an atom type. selectedAtomList writes the selected designator codes,
 * eight to a row. bondlist writes each bond instruction as two rows. None of them clears the list;
 * the caller decides what comes before.
 */
#include "files/listings.h"

#include "core/numtext.h"
#include "core/textutil.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* f5 = "\\ 0.00000;-0.00000;\\ 0.00000";

// Names of the atom type, the units digit of a kind code; each 12 characters wide.
std::string atomTypeName(Integer type)
{
    static const char* const names[] = {"            ", "shaded quad ", "principal   ",
                                        "quadrant    ", "hollow      "};
    // Types 0 to 4 have names. Any other value, including a negative one from a negative kind
    // code, is shown as "type n", padded or cut to 12 characters so the comments column stays
    // aligned.
    if (type >= 0 && type <= 4) {
        return names[type];
    }
    // Only a structure file brings other digits; the drawing treats them as principal.
    std::string name = "type " + std::to_string(type);
    name.resize(12, ' ');
    return name;
}

// The kind code truncated toward zero, as every reader decodes it.
Integer kindDigits(Single code)
{
    const double whole = std::trunc(static_cast<double>(code));
    // Truncation keeps the sign, and any value of 1e15 or more in size, or NaN (which fails the
    // comparison), becomes 0 so the cast to Integer stays defined. For example, 23.7 becomes 23.
    return std::fabs(whole) < 1e15 ? static_cast<Integer>(whole) : 0;
}

}  // namespace

void selectedAtomList(const Model& m, OutputList& box)
{
    box.addRow("Selected atoms:");
    std::string row;
    // With no selected atoms the loop does not run and only the header row is added.
    for (Integer i = 1; i <= m.latom; ++i) {
        const std::string entry =
            aright(formatNumber(static_cast<double>(m.atomsid(i)), "########"), 8);
        // The last entry closes its row without a trailing comma. For latom = 8 this happens
        // before the flush below, giving one row of eight; for latom = 9 the flush writes eight
        // entries and the ninth stands alone.
        if (i == m.latom) {
            box.addRow(row + entry);
            return;
        }
        row += entry + ", ";
        if (i % 8 == 0) {
            box.addRow(row);
            row.clear();
        }
    }
}

void kindlist(const Model& m, OutputList& box)
{
    box.addRow("Atoms:");
    box.addRow("     name      x        y        z     color    type         comments");
    for (Integer i = 1; i <= m.natom; ++i) {
        std::string row = aright(std::to_string(i), 3) + ") " + aright(m.chem(i), 6);
        for (int j = 1; j <= 3; ++j) {
            row += " " + formatNumber(m.pp(j, i), f5);
        }
        const Integer k = kindDigits(m.kind(i));
        // The tens give the colour and the units the type. A code of 23 is colour 2 with type 3,
        // "quadrant".
        row += " color " + formatNumber(static_cast<double>(k / 10), "##");
        row += " " + atomTypeName(k % 10);
        row += " " + m.other(i);
        box.addRow(row);
    }
}

void bondlist(const Model& m, OutputList& box)
{
    box.addRow("Bond instructions:");
    for (Integer i = 1; i <= m.nc; ++i) {
        // Column 6 is printed before column 5, because the structure reader names column 6 the
        // minimum distance and column 5 the maximum.
        box.addRow(formatNumber(static_cast<double>(i), "##") + ") From atoms " +
                   formatNumber(m.c(i, 1), "##") + " to " + formatNumber(m.c(i, 2), "##") +
                   " thru " + formatNumber(m.c(i, 3), "##") + " to " +
                   formatNumber(m.c(i, 4), "##") + " within " + formatNumber(m.c(i, 6), "##.0") +
                   " thru " + formatNumber(m.c(i, 5), "##.0") + m.angstrom + ",");
        // Columns 7 to 9 hold the bond radius, the number of lines and the colour.
        box.addRow("   connected with " + formatNumber(m.c(i, 7), "#.00") + m.angstrom +
                   " radius bond of " + formatNumber(m.c(i, 8), "#") + " lines of color " +
                   formatNumber(m.c(i, 9), "#") + ".");
    }
}
