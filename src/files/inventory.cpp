/*
 * Fills an output list with the inventory report. It clears the list, then writes the cell, the
 * projection origin, the three reference vectors and one row per symmetry operator. Next come the
 * atom, selected-atom and bond listings from listings.cpp, and last the scale factors.
 * operatorGroup formats one output coordinate of an operator; the structure file writer also uses
 * it, joining three groups with commas.
 */
#include "files/inventory.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "files/listings.h"

namespace {

// Puts ", " only before the second and later entries, so the row has no leading separator, and an
// empty list gives an empty row.
std::string joinedForms(const Model& m, std::initializer_list<int> entries)
{
    std::string row;
    for (int i : entries) {
        row += (row.empty() ? "" : ", ") + generalForm(m.a(i));
    }
    return row;
}

}  // namespace

std::string operatorGroup(const Model& m, Integer k, Integer n)
{
    // Gives each coefficient a leading blank where it is not negative, so 1, -1 and 0 each take
    // two characters and the groups line up under the column header.
    constexpr const char* coefficient = "\\ 0;-0;\\ 0";
    return formatNumber(m.ts(k, n), ".0000") + " " + formatNumber(m.fs(1, k, n), coefficient) +
           "x " + formatNumber(m.fs(2, k, n), coefficient) + "y " +
           formatNumber(m.fs(3, k, n), coefficient) + "z";
}

void inventoryReport(const Model& m, OutputList& box)
{
    constexpr const char* f8 = "\\ 0.00000000;-0.00000000;\\ 0.00000000";
    box.removeAll();
    box.addRow("Cell parameters:");
    // Entries 1 to 3 and 7 to 9 are the six cell values, the same ones the structure reader stores
    // from a cell line.
    box.addRow(joinedForms(m, {1, 2, 3, 7, 8, 9}));
    box.addRow("Origin for projection axis in crystal coordinates: " +
               formatNumber(m.orgn(1), " -0.00000") + ", " +
               formatNumber(m.orgn(2), "  -0.00000") + ", " +
               formatNumber(m.orgn(3), "  -0.00000"));
    box.addRow("Orthonormal reference vectors based on crystal axes:");
    box.addRow(" x vector,    y vector,    z vector");
    for (int i = 1; i <= 3; ++i) {
        box.addRow(formatNumber(m.refv(i, 1), f8) + ", " + formatNumber(m.refv(i, 2), f8) +
                   ", " + formatNumber(m.refv(i, 3), f8));
    }
    box.addRow("Symmetry matrices for space group " + m.sgroup);
    box.addRow("      T1  R11 R12 R13     T2  R21 R22 R23     T3  R31 R32 R33");
    // One row per operator, numbered from 1 to nsym. Each row holds its three output coordinates,
    // k = 1 to 3, after the operator number right-aligned in two characters.
    for (Integer n = 1; n <= m.nsym; ++n) {
        std::string row = aright(std::to_string(n), 2) + ") ";
        for (Integer k = 1; k <= 3; ++k) {
            row += operatorGroup(m, k, n) + "   ";
        }
        box.addRow(row);
    }
    kindlist(m, box);
    selectedAtomList(m, box);
    bondlist(m, box);
    box.addRow("Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)");
    box.addRow(formatNumber(m.scal2, "#.000") + ", " + formatNumber(m.scal0, "#.000") + ", " +
               formatNumber(m.scal4, "#.000") + ", " + formatNumber(m.pf, "#.0") + ", " +
               formatNumber(m.scal3, "#.0") + ", " + generalForm(m.stereorotation));
}
