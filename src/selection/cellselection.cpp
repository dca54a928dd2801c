#include "selection/cellselection.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "files/listings.h"
#include "selection/selectedatoms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace {

// Lattice translations are tried up to this many cells either way along each axis; the
// translation digits of a code hold 1 to 9.
constexpr Integer reach = 4;

// Operators beyond 99 have no designator code: the code keeps two digits for the operator.
constexpr Integer lastCodedOperator = 99;

// An image lies in the cell when it is at most half a cell from the centre on every axis.
constexpr Single halfCell = 0.5f;

bool sameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                  return std::tolower(static_cast<unsigned char>(x))
                         == std::tolower(static_cast<unsigned char>(y));
              });
}

bool insideCell(const Vec3& image, const Vec3& centre)
{
    for (int k = 1; k <= 3; ++k) {
        const Single difference = image(k) - centre(k);  // in Single, as the positions are
        if (!(std::fabs(difference) <= halfCell)) {
            return false;
        }
    }
    return true;
}

struct Steps {
    Integer low = 0;
    Integer high = -1;  // none when high < low
};

// The translations along one axis that can bring an image with untranslated coordinates from
// lowest to highest within half a cell of the centre, one cell wider either way for rounding and
// kept within reach. Worked out directly, so a far centre costs no more than a near one.
Steps translationsFor(double lowest, double highest, double centre)
{
    const double from = std::ceil(centre - halfCell - highest) - 1;
    const double to = std::floor(centre + halfCell - lowest) + 1;
    const auto r = static_cast<double>(reach);
    if (!(from <= r) || !(to >= -r)) {
        return {};
    }
    return {static_cast<Integer>(std::max(from, -r)), static_cast<Integer>(std::min(to, r))};
}

// Stores or removes the images within the cell around one centre; true when the full list
// refused one.
bool searchAroundCentre(Model& m, const Vec3& centre, CellMode mode, Integer firstAtom,
                        Integer lastAtom)
{
    bool refused = false;
    const Integer lastOperator = std::min(m.nsym, lastCodedOperator);
    for (Integer op = 1; op <= lastOperator; ++op) {
        Steps steps[4];
        for (int k = 1; k <= 3; ++k) {
            double lowest = 0;
            double highest = 0;
            for (Integer atom = firstAtom; atom <= lastAtom; ++atom) {
                Vec3 xyz;
                atomcoord(m, designatorCode(atom, 5, 5, 5, op), xyz);
                lowest = atom == firstAtom ? xyz(k) : std::min(lowest, double(xyz(k)));
                highest = atom == firstAtom ? xyz(k) : std::max(highest, double(xyz(k)));
            }
            steps[k] = translationsFor(lowest, highest, centre(k));
        }
        for (Integer z = steps[3].low; z <= steps[3].high; ++z) {
            for (Integer y = steps[2].low; y <= steps[2].high; ++y) {
                for (Integer x = steps[1].low; x <= steps[1].high; ++x) {
                    for (Integer atom = firstAtom; atom <= lastAtom; ++atom) {
                        const Integer code = designatorCode(atom, 5 + x, 5 + y, 5 + z, op);
                        Vec3 xyz;
                        atomcoord(m, code, xyz);
                        if (!insideCell(xyz, centre)) {
                            continue;
                        }
                        const Integer stored = mode == CellMode::remove ? -code : code;
                        if (store(m, stored, xyz) == StoreResult::refused) {
                            refused = true;
                        }
                    }
                }
            }
        }
    }
    return refused;
}

// The centre atom becomes the cell origin atom: a small hollow sphere, colour 1, at the cell's
// lower corner, whose axes lie along the screen axes.
void makeCellOrigin(Model& m, Integer atom)
{
    m.chem(atom) = "Origin";
    // The row may still hold the comment of an atom of an earlier, larger structure.
    m.other(atom).clear();
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, atom) = m.pp(k, atom) - halfCell;
    }
    for (int j = 1; j <= 7; ++j) {
        m.tp(j, atom) = 0;
    }
    for (int k = 1; k <= 3; ++k) {
        m.ev(k, atom) = 0.01f;  // Å
        for (int j = 1; j <= 3; ++j) {
            m.pa(k, j, atom) = m.refv(k, j);
        }
    }
    m.kind(atom) = 14;
}

// Three bond instructions joining the origin atom's images one cell edge a, b or c apart.
void addCellEdges(Model& m, Integer atom)
{
    for (int k = 1; k <= 3; ++k) {
        m.nc = m.nc + 1;
        const Integer row = m.nc;
        const double edge = m.a(k);  // Å; the sums are formed in double and stored as Single
        const Single fields[9] = {
            Single(atom), Single(atom), Single(atom), Single(atom),
            static_cast<Single>(edge + 0.1), static_cast<Single>(edge - 0.1),
            0.01f, 0, 4,
        };
        for (int f = 1; f <= 9; ++f) {
            m.c(row, f) = fields[f - 1];
        }
    }
}

}  // namespace

std::optional<CellMode> cellModeOf(std::string_view quest)
{
    if (sameWord(quest, "Choose Unit Cell")) {
        return CellMode::choose;
    }
    if (sameWord(quest, "Remove Unit Cell")) {
        return CellMode::remove;
    }
    return std::nullopt;
}

std::optional<Vec3> readCellCentre(std::string_view text)
{
    const std::string s = removespace(text);
    const Integer p1 = cpos(s, fieldSeparators, 0);
    if (p1 < 0) {
        return std::nullopt;
    }
    const Integer p2 = cpos(s, fieldSeparators, p1 + 1);
    if (p2 < 0) {
        return std::nullopt;
    }
    const std::string_view all(s);
    const auto first = static_cast<std::size_t>(p1);
    const auto second = static_cast<std::size_t>(p2);
    Vec3 centre;
    centre(1) = readSingle(all.substr(0, first));
    centre(2) = readSingle(all.substr(first + 1, second - first - 1));
    centre(3) = readSingle(all.substr(second + 1));
    return centre;
}

bool searchUnitCell(Model& m, CellMode mode)
{
    // Target atoms beyond the structure hold stale rows; the table's own bounds are checked.
    const Integer firstAtom = std::max<Integer>(m.ar(3), 1);
    const Integer lastAtom = std::min(m.ar(4), m.natom);
    bool refused = false;
    forEachCode({m.ar(1), m.ar(2)}, [&](Integer code) {
        Vec3 centre;
        atomcoord(m, code, centre);
        if (searchAroundCentre(m, centre, mode, firstAtom, lastAtom)) {
            refused = true;
        }
    });
    return refused;
}

CellPressStatus pressUnitCell(Model& m, std::string_view text, CellMode mode, bool addOrigin,
                              OutputList& out)
{
    const std::optional<Vec3> centre = readCellCentre(text);
    if (!centre) {
        return CellPressStatus::noCentre;
    }
    if (m.natom >= maxAtoms) {
        return CellPressStatus::atomsFull;
    }
    if (addOrigin && m.nc > maxBondInstructions - 3) {
        return CellPressStatus::instructionsFull;
    }
    const Integer before = m.natom;
    const Integer atom = before + 1;
    m.natom = atom;
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, atom) = (*centre)(k);
    }
    const Integer centreCode = designatorCode(atom, 5, 5, 5, 1);
    m.ar(1) = centreCode;
    m.ar(2) = centreCode;
    m.ar(3) = 1;
    m.ar(4) = before;
    bool refused = searchUnitCell(m, mode);
    if (!addOrigin) {
        m.natom = before;  // the row keeps the centre but leaves the structure
    } else {
        makeCellOrigin(m, atom);
        // The origin atom at the eight corners of the cell, in run order; each is stored as
        // runstore stores, so one message can cover the search and the corners.
        m.ar(2) = designatorCode(atom, 6, 6, 6, 1);
        forEachCode({m.ar(1), m.ar(2)}, [&](Integer code) {
            Vec3 xyz;
            atomcoord(m, code, xyz);
            if (store(m, code, xyz) == StoreResult::refused) {
                refused = true;
            }
        });
        addCellEdges(m, atom);
    }
    out.removeAll();
    selectedAtomList(m, out);
    return refused ? CellPressStatus::listFull : CellPressStatus::done;
}

std::string describe(CellPressStatus status, std::string_view text)
{
    switch (status) {
    case CellPressStatus::done:
        return {};
    case CellPressStatus::listFull:
        return listFullMessage;
    case CellPressStatus::noCentre:
        if (trimmed(text).empty()) {
            return "Type the fractional coordinates of the cell's centre, such as "
                   "0.5,0.5,0.5. Nothing was selected.";
        }
        return "'" + std::string(trimmed(text))
               + "' does not give three fractional coordinates for the cell's centre, such as "
                 "0.5,0.5,0.5. Nothing was selected.";
    case CellPressStatus::atomsFull:
        return "The cell's centre needs a free atom, but the structure already has "
               + std::to_string(maxAtoms) + " atoms. Nothing was selected.";
    case CellPressStatus::instructionsFull:
        break;
    }
    return "The cell's edges need three more bond instructions, but at most "
           + std::to_string(maxBondInstructions)
           + " can be given. Nothing was selected and no atom or bond was added.";
}
