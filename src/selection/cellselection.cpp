#include "selection/cellselection.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "files/listings.h"
#include "selection/search.h"
#include "selection/selectedatoms.h"


namespace {

// The origin atom sits half a cell below the centre.
constexpr Single halfCell = 0.5f;

const char* modeWord(CellMode mode)
{
    return mode == CellMode::remove ? "Remove Unit Cell" : "Choose Unit Cell";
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

std::optional<CellMode> cellModeOf(const Model& m)
{
    if (modeIs(m, "Choose Unit Cell")) {
        return CellMode::choose;
    }
    if (modeIs(m, "Remove Unit Cell")) {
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

CellPress pressUnitCell(Model& m, std::string_view text, CellMode mode, bool addOrigin,
                        OutputList& out)
{
    const std::optional<Vec3> centre = readCellCentre(text);
    if (!centre) {
        const std::string shown(trimmed(text));
        return {CellPressStatus::refused,
                shown.empty() ? "Type the fractional coordinates of the cell's centre, such as "
                                "0.5,0.5,0.5. Nothing was selected."
                              : "'" + shown
                                    + "' does not give three fractional coordinates for the "
                                      "cell's centre, such as 0.5,0.5,0.5. Nothing was selected.",
                true};
    }
    if (m.natom >= maxAtoms) {
        return {CellPressStatus::refused,
                "The cell's centre needs a free atom, but the structure already has "
                    + std::to_string(maxAtoms) + " atoms. Nothing was selected."};
    }
    if (addOrigin && m.nc > maxBondInstructions - 3) {
        return {CellPressStatus::refused,
                "The cell's edges need three more bond instructions, but "
                    + std::to_string(m.nc) + " of the " + std::to_string(maxBondInstructions)
                    + " there can be are given. Nothing was selected."};
    }
    Model draft = m;  // the search may refuse, and then nothing changes
    const Integer before = draft.natom;
    const Integer atom = before + 1;
    draft.natom = atom;
    for (int k = 1; k <= 3; ++k) {
        draft.pp(k, atom) = (*centre)(k);
    }
    const Integer centreCode = designatorCode(atom, 5, 5, 5, 1);
    draft.ar(1) = centreCode;
    draft.ar(2) = centreCode;
    draft.ar(3) = 1;
    draft.ar(4) = before;
    // The search takes its task from the mode word, which is given back afterwards: another
    // window may hold its own there (the bond list window, an instruction number).
    const std::string word = draft.quest;
    draft.quest = modeWord(mode);
    const SearchStatus searched = search(draft, out);
    draft.quest = word;
    if (searched != SearchStatus::done && searched != SearchStatus::listFull) {
        return {CellPressStatus::refused, searchMessage(draft, searched)};
    }
    bool refused = searched == SearchStatus::listFull;
    if (!addOrigin) {
        draft.natom = before;  // the row keeps the centre but leaves the structure
    } else {
        makeCellOrigin(draft, atom);
        // The origin atom at the eight corners of the cell, in run order; each is stored as
        // runstore stores, so one message can cover the search and the corners.
        draft.ar(2) = designatorCode(atom, 6, 6, 6, 1);
        forEachCode({draft.ar(1), draft.ar(2)}, [&](Integer code) {
            Vec3 xyz;
            atomcoord(draft, code, xyz);
            if (store(draft, code, xyz) == StoreResult::refused) {
                refused = true;
            }
        });
        addCellEdges(draft, atom);
    }
    m = std::move(draft);
    out.removeAll();
    selectedAtomList(m, out);
    if (refused) {
        return {CellPressStatus::listFull, listFullMessage};
    }
    return {};
}
