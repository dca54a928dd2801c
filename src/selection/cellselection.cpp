#include "selection/cellselection.h"

#include "core/cell.h"
#include "core/codes.h"
#include "core/textutil.h"
#include "core/typedfield.h"
#include "files/bondrecord.h"
#include "files/listings.h"
#include "selection/cancellablerun.h"
#include "selection/search.h"
#include "selection/selectedatoms.h"

#include <cmath>

namespace {

// The origin atom sits half a cell below the centre.
constexpr Single halfCell = 0.5f;

const char* modeWord(CellMode mode)
{
    return mode == CellMode::remove ? "Remove Unit Cell" : "Choose Unit Cell";
}

// The cell origin atom's size in Å: a radius, so the thermal conversion of a reload or a
// commit gives it back rather than the sphere of an atom without thermal parameters.
constexpr Single originRadius = 0.01f;

// Thermal type code of a radius in Å.
constexpr Single radiusType = 7;

// A centre farther than this many cell edges from the origin along an axis is no cell the
// search can reach; it only makes the translation ranges ill-formed.
constexpr Single farthestCentre = 1e6f;

// The centre atom becomes the cell origin atom: a small hollow sphere, colour 1, at the cell's
// lower corner, whose axes are the cell's default frame, as the thermal conversion of a reload
// or a commit gives them.
void makeCellOrigin(Model& m, Integer atom)
{
    m.chem(atom) = std::string(cellOriginName);
    // The row may still hold the comment of an atom of an earlier, larger structure.
    m.other(atom).clear();
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, atom) = m.pp(k, atom) - halfCell;
    }
    for (int j = 1; j <= 7; ++j) {
        m.tp(j, atom) = 0;
    }
    m.tp(1, atom) = originRadius;
    m.tp(7, atom) = radiusType;
    const auto frame = defaultFrame(m);
    for (int k = 1; k <= 3; ++k) {
        m.ev(k, atom) = originRadius;
        for (int j = 1; j <= 3; ++j) {
            m.pa(k, j, atom) = frame(k, j);
        }
    }
    m.kind(atom) = 14;
}

// Three bond instructions joining the origin atom's images one cell edge a, b or c apart, as
// plain lines in colour 4: a line needs no room inside the tiny origin atom, so the edges look
// the same at every ellipsoid scale.
void addCellEdges(Model& m, Integer atom)
{
    for (int k = 1; k <= 3; ++k) {
        m.nc = m.nc + 1;
        const Integer row = m.nc;
        const double edge = m.a(k);  // Å; the sums are formed in double and stored as Single
        const Single fields[9] = {
            Single(atom), Single(atom), Single(atom), Single(atom),
            static_cast<Single>(edge + 0.1), static_cast<Single>(edge - 0.1),
            0.01f, 1, 4,
        };
        for (int f = 1; f <= 9; ++f) {
            m.c(row, f) = fields[f - 1];
        }
    }
}

// Whether operator 1 leaves every point where it is: the cell's centre is placed as atom
// natom + 1 under operator 1, so any other operator would move the cell elsewhere.
bool firstOperatorIsIdentity(const Model& m)
{
    for (int i = 1; i <= 3; ++i) {
        if (m.ts(i, 1) != 0) {
            return false;
        }
        for (int j = 1; j <= 3; ++j) {
            if (m.fs(j, i, 1) != (i == j ? 1.0f : 0.0f)) {
                return false;
            }
        }
    }
    return true;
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

CellCentre readCellCentre(std::string_view text)
{
    constexpr std::string_view unselected = "Nothing was selected.";
    const std::string s = removespace(text);
    const std::string shown(trimmed(text));
    const Integer p1 = cpos(s, fieldSeparators, 0);
    const Integer p2 = p1 < 0 ? -1 : cpos(s, fieldSeparators, p1 + 1);
    if (p2 < 0) {
        return {{},
                s.empty() ? "Type the fractional coordinates of the cell's centre, such as "
                            "0.5,0.5,0.5. " + std::string(unselected)
                          : "'" + shown + "' does not give three fractional coordinates for the "
                                      "cell's centre, such as 0.5,0.5,0.5. "
                                + std::string(unselected)};
    }
    const std::string_view all(s);
    const auto first = static_cast<std::size_t>(p1);
    const auto second = static_cast<std::size_t>(p2);
    const std::string_view pieces[] = {all.substr(0, first),
                                       all.substr(first + 1, second - first - 1),
                                       all.substr(second + 1)};
    static const char* const labels[] = {"Centre x", "Centre y", "Centre z"};
    CellCentre out;
    for (int k = 1; k <= 3; ++k) {
        // An empty field is 0: ",0.5,0.5" is the centre (0, 0.5, 0.5).
        FieldRule rule{labels[k - 1], "a fractional coordinate"};
        rule.whenEmpty = 0;
        const FieldRead read = readField(rule, pieces[k - 1], unselected);
        if (read.refusal && k == 3 &&
            trimmed(pieces[2]).find_first_of(fieldSeparators) != std::string_view::npos) {
            return {{},
                    "'" + shown + "' gives more than three fractional coordinates for the "
                                  "cell's centre; type three, such as 0.5,0.5,0.5. "
                        + std::string(unselected)};
        }
        if (read.refusal) {
            return {{}, read.refusal};
        }
        out.centre(k) = static_cast<Single>(read.value);
        if (!(std::fabs(out.centre(k)) <= farthestCentre)) {
            return {{},
                    "'" + shown + "' puts the cell's centre more than a million cell edges away. "
                        + std::string(unselected)};
        }
    }
    return out;
}

CellPress pressUnitCell(Model& m, std::string_view text, CellMode mode, bool addOrigin,
                        OutputList& out)
{
    const CellCentre typed = readCellCentre(text);
    if (typed.refusal) {
        return {CellPressStatus::refused, *typed.refusal, true};
    }
    const Vec3& centre = typed.centre;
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
    if (m.nsym >= 1 && !firstOperatorIsIdentity(m)) {
        return {CellPressStatus::refused,
                "The first symmetry operator is not x,y,z, so the cell cannot be placed around "
                "its centre. Give x,y,z as the first equivalent position. Nothing was selected."};
    }
    // The search may refuse or be cancelled, and then nothing changes.
    CancellableRun run(m, std::string(modeWord(mode)) + ": searching the cell...");
    Model& draft = run.draft;
    const Integer before = draft.natom;
    const Integer atom = before + 1;
    draft.natom = atom;
    draft.atomId(atom) = freshIdentity();
    for (int k = 1; k <= 3; ++k) {
        draft.pp(k, atom) = centre(k);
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
    const SearchStatus searched = search(draft, run.rows, run.progress());
    draft.quest = word;
    if (searched == SearchStatus::cancelled) {
        return {CellPressStatus::cancelled, {}};
    }
    if (searched != SearchStatus::done && searched != SearchStatus::listFull) {
        return {CellPressStatus::refused, searchMessage(draft, searched)};
    }
    bool refused = searched == SearchStatus::listFull;
    if (!addOrigin) {
        draft.natom = before;  // the row keeps the centre but leaves the structure
        // The runs would name the centre atom, which is gone.
        for (int k = 1; k <= 4; ++k) {
            draft.ar(k) = m.ar(k);
        }
    } else {
        makeCellOrigin(draft, atom);
        // The origin atom at the eight corners of the cell, in run order; each is stored as
        // runstore stores, so one message can cover the search and the corners. A corner goes
        // in beside an atom the search found there: the list keeps the two apart.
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
    if (refused) {
        // Part of a cell, with or without its edges, would look like all of it.
        return {CellPressStatus::listFull,
                std::string(listFullMessage) + " Nothing was selected."};
    }
    if (!run.commit(m, out)) {
        return {CellPressStatus::cancelled, {}};
    }
    selectedAtomList(m, out);
    return {CellPressStatus::done, searchMessage(m, SearchStatus::done)};
}
