#include "params/paraminterpret.h"

#include "core/cell.h"
#include "core/numtext.h"
#include "core/positional.h"
#include "core/symmetry.h"
#include "core/textutil.h"
#include "core/typedfield.h"
#include "core/therm.h"
#include "files/inventory.h"
#include "files/textlines.h"
#include "params/atomfollow.h"
#include "params/fieldlines.h"
#include "params/linepairing.h"
#include "params/readingfaults.h"
#include "params/thermaltext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr const char* coordinatePattern = "\\ 0.00000;-0.00000;\\ 0.00000";
constexpr const char* isotropicPattern = "\\ 0.0000;-0.0000;\\ 0.0000";
constexpr const char* anglePattern = "###.0000";
constexpr int cellIndex[6] = {1, 2, 3, 7, 8, 9};  // a, b, c, α, β, γ in Model::a
constexpr Single defaultKind = 12;  // colour 1, principal ellipses, as the atom parser gives

bool isotropic(const Model& m, Integer i)
{
    return m.tp(7, i) == 6 || m.tp(7, i) == 7;
}

void display(const Model& m, ParamFields& f, ParamShown* shown)
{
    f.title = m.header;
    f.spaceGroup = std::string(trimmed(m.sgroup));
    for (int k = 0; k < 3; ++k) {
        f.cell[k] = generalForm(m.a(cellIndex[k]));
        f.cell[k + 3] = formatNumber(m.a(cellIndex[k + 3]), anglePattern);
    }
    const Integer operators = std::min(m.nsym, maxOperators);
    if (operators >= 1) {
        f.matrices.clear();
        f.positions.clear();
        for (Integer n = 1; n <= operators; ++n) {
            f.positions += matsym(m, n) + m.CR;
            f.matrices.push_back(matrixRow(m, n));
        }
    }
    const Integer atoms = std::min(m.natom, maxAtoms);
    if (atoms >= 1) {
        f.atomRows.clear();
        for (Integer i = 1; i <= atoms; ++i) {
            f.atomRows.push_back(atomRow(m, i));
        }
        f.atoms = atomLines(m);
    }
    if (shown != nullptr) {
        *shown = shownStructure(m, f);
    }
}

// Whether unitcell has completed the cell: edges above 0 and angles other than 0.
bool cellComplete(const Model& m)
{
    for (int i = 1; i <= 3; ++i) {
        if (!(m.a(i) > 0) || m.a(i + 6) == 0) {
            return false;
        }
    }
    return true;
}

// The view stays as it was when the cell does: unitcell has just set the default frame.
void keepOrientationOfSameCell(const Model& before, Model& draft)
{
    for (int i = 1; i <= 9; ++i) {
        if (draft.a(i) != before.a(i)) {
            return;
        }
    }
    draft.refv = before.refv;
    draft.wrkv = before.wrkv;
    draft.qq = before.qq;
    draft.aarev = before.aarev;
    draft.aawrk = before.aawrk;
}

// A model without atoms, to read one atom line into as a parse would; kept between calls, since
// a fresh model costs more than the reading.
Model& scratchModel()
{
    thread_local const auto scratch = std::make_unique<Model>();
    scratch->natom = 0;
    return *scratch;
}

// The isotropic value and type an atom line gives its atom; empty for a line that gives none.
std::optional<std::array<Single, 2>> givenThermal(std::string_view line,
                                                  AtomLineSource source = AtomLineSource::typed)
{
    Model& scratch = scratchModel();
    const PositionalResult atom = positional(scratch, line, source);
    if (atom.status != PositionalStatus::ok || !atom.thermalGiven) {
        return std::nullopt;
    }
    return std::array<Single, 2>{scratch.tp(1, 1), scratch.tp(7, 1)};
}

ParamOutcome refused(const std::string& why)
{
    return {false, why + " Nothing was changed.", {}, {}, {}};
}

// What the centering field gives: no vector (fewer than two separators, an empty field among
// them), a vector, or why one of its numbers cannot be read.
struct Centering {
    std::optional<std::array<double, 3>> vector;
    std::optional<std::string> refusal;
};

// The vector of the centering field: three numbers split at the first two separators, each a
// decimal or a fraction n/d as in equivalent positions; an empty one is 0. A number may lie
// beyond a Single here: the caller names that as a translation too large.
Centering centeringVector(std::string_view field)
{
    const std::string s = removespace(field);
    const Integer p1 = cpos(s, fieldSeparators, 0);
    const Integer p2 = p1 < 0 ? -1 : cpos(s, fieldSeparators, p1 + 1);
    if (p1 < 0 || p2 < 0) {
        return {};
    }
    const auto first = static_cast<std::size_t>(p1);
    const auto second = static_cast<std::size_t>(p2);
    const std::string_view text = s;
    const std::string_view pieces[3] = {text.substr(0, first),
                                        text.substr(first + 1, second - first - 1),
                                        text.substr(second + 1)};
    static constexpr std::string_view labels[3] = {
        "Centering Position x", "Centering Position y", "Centering Position z"};
    std::array<double, 3> vector{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view piece = trimmed(pieces[k]);
        if (piece.empty()) {
            continue;
        }
        if (const auto value = numberOrFraction(piece)) {
            vector[k] = *value;
            continue;
        }
        if (k == 2 && piece.find_first_of(fieldSeparators) != std::string_view::npos) {
            return {{}, "The centering " + quoted(s) +
                            " gives more than three numbers; type three, such as .5,.5,0."};
        }
        FieldRule rule{labels[k], "a fraction of a cell edge, such as 0.5 or 1/2"};
        FieldRead read = readField(rule, piece, "");
        if (read.refusal) {
            return {{}, std::move(read.refusal)};
        }
        vector[k] = read.value;
    }
    return {vector, {}};
}

// True when operator n of a and operator k of b are one operator: the same coefficients, and
// translations that differ by whole cells, to the three decimals of the operator text.
bool sameOperator(const Model& a, Integer n, const Model& b, Integer k)
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (a.fs(j, i, n) != b.fs(j, i, k)) {
                return false;
            }
        }
        const double shift = static_cast<double>(a.ts(i, n)) - b.ts(i, k);
        if (std::fabs(shift - std::round(shift)) > 0.0005) {
            return false;
        }
    }
    return true;
}

void copyOperator(const Model& from, Integer o, Model& to, Integer n)
{
    for (int i = 1; i <= 3; ++i) {
        to.ts(i, n) = from.ts(i, o);
        for (int j = 1; j <= 3; ++j) {
            to.fs(j, i, n) = from.fs(j, i, o);
        }
    }
}

// Adds to the operators read so far (1 to nsym) their copies shifted by the centering vector,
// except copies that are already among the operators. Each translation is brought once from
// [1, 2) into [0, 1) and from (-2, -1] into (-1, 0]. The texts of the added operators are
// returned, each after a line feed.
std::optional<std::string> addCentredCopies(Model& draft, const std::array<Single, 3>& c)
{
    const Integer count = draft.nsym;
    // The candidate is built in a model of its own: with the table full there is no slot
    // after the last operator to build it in. Only its first operator is used; it is kept
    // between calls, since a fresh model costs more than the search.
    thread_local const auto scratch = std::make_unique<Model>();
    std::string added;
    for (Integer n = 1; n <= count; ++n) {
        for (int i = 1; i <= 3; ++i) {
            Single t = c[static_cast<std::size_t>(i - 1)] + draft.ts(i, n);
            if (t >= 1) {
                t = t - 1;
            }
            if (t <= -1) {
                t = t + 1;
            }
            scratch->ts(i, 1) = t;
            for (int j = 1; j <= 3; ++j) {
                scratch->fs(j, i, 1) = draft.fs(j, i, n);
            }
        }
        bool present = false;
        for (Integer d = 1; d <= draft.nsym && !present; ++d) {
            present = sameOperator(*scratch, 1, draft, d);
        }
        if (present) {
            continue;
        }
        const std::string w = matsym(*scratch, 1);
        if (symmetry(draft, w) == SymmetryStatus::full) {
            return std::nullopt;
        }
        // The exact operator, not the three decimals of its text.
        copyOperator(*scratch, 1, draft, draft.nsym);
        added += "\n" + w;
    }
    return added;
}

// The line the display writes for atom i and for operator n, as a parse compares it.
std::string shownAtomLine(const Model& m, Integer i)
{
    return removespace(atomLine(m, i));
}

std::string shownOperatorLine(const Model& m, Integer n)
{
    return removespace(matsym(m, n));
}

// The row of m holding identity id among rows 1 to count; none when m holds no such row. 0 is
// no identity.
template <class Ids>
std::optional<Integer> rowOf(const Ids& ids, Integer count, Integer id)
{
    for (Integer i = 1; i <= count && id != 0; ++i) {
        if (ids(i) == id) {
            return i;
        }
    }
    return std::nullopt;
}

// What a parse compares the fields with: what the window showed, or without that the display
// of the structure as it is.
ParamShown shownOrDisplayed(const Model& m, const ParamShown* shown)
{
    if (shown != nullptr) {
        return *shown;
    }
    ParamShown was;
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        was.atomLines.push_back(shownAtomLine(m, i));
        was.atomIds.push_back(m.atomId(i));
    }
    for (Integer n = 1; n <= std::min(m.nsym, maxOperators); ++n) {
        was.operatorLines.push_back(shownOperatorLine(m, n));
        was.operatorIds.push_back(m.symId(n));
    }
    was.structureId = m.structureId;
    return was;
}

// Each operator read from a line keeps the identity of the operator whose line it stands for;
// a line as it was shown stands for that operator exactly, since the text holds translations
// such as 1/3 to three decimals only. A centred copy that is an operator the structure had
// keeps its identity too.
void keepOperatorIdentities(const Model& m, Model& draft, const std::vector<std::string>& lines,
                            const ParamShown& was)
{
    const auto pairs = pairLines(was.operatorLines, lines, operatorLineFields);
    const Integer count = std::min(m.nsym, maxOperators);
    std::vector<bool> kept(static_cast<std::size_t>(count) + 1, false);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!pairs[k]) {
            continue;
        }
        const auto o = rowOf(m.symId, count, was.operatorIds[*pairs[k]]);
        if (!o) {
            continue;
        }
        const auto n = static_cast<Integer>(k) + 1;
        draft.symId(n) = m.symId(*o);
        kept[static_cast<std::size_t>(*o)] = true;
        if (lines[k] == was.operatorLines[*pairs[k]]) {
            copyOperator(m, *o, draft, n);
        }
    }
    for (auto n = static_cast<Integer>(lines.size()) + 1; n <= draft.nsym; ++n) {
        for (Integer o = 1; o <= count; ++o) {
            if (!kept[static_cast<std::size_t>(o)] && sameOperator(draft, n, m, o)) {
                draft.symId(n) = m.symId(o);
                kept[static_cast<std::size_t>(o)] = true;
                break;
            }
        }
    }
}

// What an atom line says, as pairLines compares it: a CIF row without its type symbol, so that
// its name, x, y and z stand where an own line has them. Read with the type symbol, the row's
// x and y would face an own line's y and z, and a pasted list could give an atom another's
// identity and ellipsoid.
LineFields atomRecordLineFields(std::string_view line)
{
    std::vector<std::string_view> fields = lineFields(trimmed(line));
    if (fields.size() > 1 && positional(scratchModel(), line).cifRow) {
        fields.erase(fields.begin() + 1);
    }
    return atomFields(fields);
}

// What an atom line says of its atom's thermal parameters.
struct LineThermal {
    bool given = false;       // a value (see PositionalResult::thermalGiven)
    bool equivalent = false;  // the value of a CIF row that stands for an ellipsoid
};

// Whether atom i has anisotropic parameters: a type other than the isotropic 6 and 7, and
// coefficients that are not all 0, which is the default sphere.
bool anisotropicParameters(const Model& m, Integer i)
{
    if (isotropic(m, i)) {
        return false;
    }
    for (int j = 1; j <= 6; ++j) {
        if (m.tp(j, i) != 0) {
            return true;
        }
    }
    return false;
}

// The atoms parsed from lines take over what m holds for the atoms their lines stand for:
// identity, kind and thermal parameters, and all of it for a line as it was shown, so that what
// another window committed since stays. An isotropic value left as it was shown is no edit of
// the thermal parameters, and neither is the equivalent value of a CIF row of an anisotropic
// type over an atom that has anisotropic parameters: the row does not give them. An atom typed
// anew has the default sphere, unless its line gives an isotropic or equivalent value, and the
// default kind. Returns the identities of the atoms whose thermal parameters the lines gave anew
// as isotropic: imported rows waiting for them would bring back older values. An equivalent
// value is not among them, since the rows are what it is the equivalent of.
std::vector<Integer> keepAtomIdentities(const Model& m, Model& draft,
                                        const std::vector<std::string>& lines,
                                        const std::vector<std::optional<std::size_t>>& pairs,
                                        const std::vector<LineThermal>& thermal,
                                        const ParamShown& was)
{
    const Integer count = std::min(m.natom, maxAtoms);
    std::vector<Integer> thermalTyped;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto n = static_cast<Integer>(k) + 1;
        const auto e = pairs[k] ? rowOf(m.atomId, count, was.atomIds[*pairs[k]]) : std::nullopt;
        if (!e) {
            if (!thermal[k].given) {
                for (int j = 1; j <= 7; ++j) {
                    draft.tp(j, n) = 0;  // the default sphere
                }
            }
            draft.kind(n) = defaultKind;
            continue;
        }
        draft.atomId(n) = m.atomId(*e);
        const std::string& shown = was.atomLines[*pairs[k]];
        if (lines[k] == shown) {
            draft.chem(n) = m.chem(*e);
            draft.other(n) = m.other(*e);
            for (int j = 1; j <= 3; ++j) {
                draft.pp(j, n) = m.pp(j, *e);
            }
        }
        if (!thermal[k].given ||
            givenThermal(lines[k]) == givenThermal(shown) ||
            (thermal[k].equivalent && anisotropicParameters(m, *e))) {
            for (int j = 1; j <= 7; ++j) {
                draft.tp(j, n) = m.tp(j, *e);
            }
        } else if (!thermal[k].equivalent) {
            thermalTyped.push_back(draft.atomId(n));
        }
        draft.kind(n) = m.kind(*e) != 0 || lines[k] == shown ? m.kind(*e) : defaultKind;
    }
    return thermalTyped;
}

// The cell fields into draft; empty, or why they cannot form a cell.
std::optional<std::string> parseCell(const Model& m, Model& draft, ParamFields& out)
{
    static constexpr std::string_view labels[6] = {"Unit cell a", "Unit cell b", "Unit cell c",
                                                   "Unit cell \u03B1", "Unit cell \u03B2",
                                                   "Unit cell \u03B3"};
    for (int k = 0; k < 6; ++k) {
        std::string_view typed = trimmed(out.cell[static_cast<std::size_t>(k)]);
        // An angle left as the display wrote it keeps its value beyond the four decimals shown.
        if (k >= 3 && typed == formatNumber(m.a(cellIndex[k]), anglePattern)) {
            continue;
        }
        // A value copied with its standard uncertainty, "5.4309(3)", is the value.
        if (readsAsValue(typed) && typed.ends_with(')')) {
            typed = typed.substr(0, typed.find('('));
        }
        // An empty field is 0, which unitcell makes the default edge or angle.
        FieldRule rule{labels[k], k < 3 ? "an edge in \u00C5ngstr\u00F6ms" : "an angle in degrees"};
        rule.whenEmpty = 0;
        FieldRead read = readField(rule, typed, "");
        // An edge of 0 or less becomes 10 Å; above 0 it must be one the program can draw.
        if (!read.refusal && k < 3 && read.value > 0 &&
            !edgeInRange(static_cast<Single>(read.value))) {
            rule.lowest = minimumEdge;
            rule.highest = maximumEdge;
            read = readField(rule, typed, "");
        }
        if (read.refusal) {
            return read.refusal;
        }
        draft.a(cellIndex[k]) = static_cast<Single>(read.value);
    }
    if (unitcell(draft) != CellStatus::ok) {
        return "The angles " + generalForm(draft.a(7)) + ", " + generalForm(draft.a(8)) + ", " +
               generalForm(draft.a(9)) + " cannot form a cell.";
    }
    keepOrientationOfSameCell(m, draft);
    for (int k = 0; k < 6; ++k) {
        out.cell[static_cast<std::size_t>(k)] = generalForm(draft.a(cellIndex[k]));
    }
    return std::nullopt;
}

// The equivalent positions and the centering into draft; empty, or why not.
std::optional<std::string> parseOperators(const Model& m, Model& draft, ParamFields& out,
                                          const ParamShown& was)
{
    draft.nsym = 0;
    const std::string positions = withLineFeeds(out.positions);
    const TypedLines operatorLines = typedLines(positions);
    for (std::size_t k = 0; k < operatorLines.lines.size(); ++k) {
        const std::string& line = operatorLines.lines[k];
        const SymmetryStatus status = symmetry(draft, line);
        const std::string where = "Line " + std::to_string(operatorLines.numbers[k]) +
                                  " of the equivalent positions, " + quoted(line);
        if (status == SymmetryStatus::full) {
            return where + ", would be operator " + std::to_string(maxOperators + 1) +
                   "; the program holds " + std::to_string(maxOperators) + ".";
        }
        if (status != SymmetryStatus::ok) {
            return where + ", " + operatorFault(readOperator(line)) + ".";
        }
    }
    const Centering centering = centeringVector(out.centering);
    if (centering.refusal) {
        return centering.refusal;
    }
    if (const auto& c = centering.vector) {
        // A translation beyond what a Single holds would be stored as infinity.
        std::array<Single, 3> shift{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!(std::fabs((*c)[i]) <= std::numeric_limits<Single>::max())) {
                return "The centering " + quoted(removespace(out.centering)) +
                       " holds a number too large for a translation.";
            }
            shift[i] = static_cast<Single>((*c)[i]);
        }
        const auto added = addCentredCopies(draft, shift);
        if (!added) {
            return "The centering " + quoted(removespace(out.centering)) + " gives more than the " +
                   std::to_string(maxOperators) + " operators the program holds.";
        }
        if (!added->empty()) {
            // Right after the last line, so the copies follow the operators they come from.
            out.positions = positions;
            out.positions.insert(operatorLines.end, *added);
        }
    }
    keepOperatorIdentities(m, draft, operatorLines.lines, was);
    return std::nullopt;
}

struct ParsedAtoms {
    std::optional<std::string> refusal;
    std::vector<std::string> lines;     // the line that gave each atom
    std::vector<Integer> thermalTyped;  // identities of atoms whose lines gave new values
};

// The atom lines into draft, each atom taking over what m holds for it (keepAtomIdentities).
ParsedAtoms parseAtoms(const Model& m, Model& draft, ParamFields& out, const ParamShown& was,
                       AtomLineSource source)
{
    ParsedAtoms parsed;
    draft.natom = 0;
    out.atomRows.clear();
    std::vector<LineThermal> thermal;
    const TypedLines lines = typedLines(withLineFeeds(out.atoms));
    const auto pairs = pairLines(was.atomLines, lines.lines, atomRecordLineFields);
    for (std::size_t k = 0; k < lines.lines.size(); ++k) {
        const std::string& line = lines.lines[k];
        const std::string where =
            "Line " + std::to_string(lines.numbers[k]) + " of the coordinates, " + quoted(line);
        const PositionalResult atom = positional(draft, line, source);
        if (atom.status == PositionalStatus::full) {
            parsed.refusal = where + ", would be atom " + std::to_string(maxAtoms + 1) +
                             "; the program holds " + std::to_string(maxAtoms) + ".";
            return parsed;
        }
        // A line that gives no atom would delete the atom it stood for without a word.
        if (atom.status != PositionalStatus::ok) {
            parsed.refusal = where + ", " + atomRecordFault(atom) + ".";
            return parsed;
        }
        parsed.lines.push_back(line);
        thermal.push_back({atom.thermalGiven, atom.equivalentValue});
    }
    parsed.thermalTyped = keepAtomIdentities(m, draft, parsed.lines, pairs, thermal, was);
    for (Integer i = 1; i <= draft.natom; ++i) {
        out.atomRows.push_back(atomRow(draft, i));
    }
    return parsed;
}

// The imported rows still waiting for the thermal window go with their atoms: rows of atoms
// that are gone, or whose thermal parameters were typed since, would bring back older values.
void keepHeldRows(Model& draft, const std::vector<Integer>& thermalTyped)
{
    if (draft.thermal.empty()) {
        return;
    }
    std::vector<HeldRow> rows = heldRows(draft);
    std::erase_if(rows, [&](const HeldRow& row) {
        return !rowOf(draft.atomId, std::min(draft.natom, maxAtoms), row.atomId) ||
               std::find(thermalTyped.begin(), thermalTyped.end(), row.atomId) !=
                   thermalTyped.end();
    });
    setHeldRows(draft, rows);
}

ParamOutcome parse(Model& m, ParamFields& f, ParamShown* shown, AtomLineSource source)
{
    Model draft = m;
    ParamFields out = f;
    // Without what was shown everything counts as typed, and lines stand for the atoms and
    // operators whose display they match.
    const ParamFields* was = shown != nullptr ? &shown->fields : nullptr;
    const auto typed = [&](auto ParamFields::*field) { return was == nullptr || f.*field != was->*field; };
    const ParamShown lines = shownOrDisplayed(m, shown);

    if (typed(&ParamFields::title)) {
        draft.header = std::string(trimmed(f.title));
    }
    if (typed(&ParamFields::spaceGroup)) {
        draft.sgroup = std::string(trimmed(f.spaceGroup));
    }
    if (typed(&ParamFields::cell) || !cellComplete(m)) {
        if (const auto why = parseCell(m, draft, out)) {
            return refused(*why);
        }
    }
    const bool operatorsParsed =
        typed(&ParamFields::positions) || typed(&ParamFields::centering) || m.nsym < 1;
    if (operatorsParsed) {
        if (const auto why = parseOperators(m, draft, out, lines)) {
            return refused(*why);
        }
    }
    out.matrices.clear();
    for (Integer n = 1; n <= draft.nsym; ++n) {
        out.matrices.push_back(matrixRow(draft, n));
    }

    const bool atomsParsed = typed(&ParamFields::atoms) || m.natom < 1;
    ParsedAtoms parsed;
    if (atomsParsed) {
        parsed = parseAtoms(m, draft, out, lines, source);
        if (parsed.refusal) {
            return refused(*parsed.refusal);
        }
        keepHeldRows(draft, parsed.thermalTyped);
    } else {
        out.atomRows.clear();
        for (Integer i = 1; i <= std::min(draft.natom, maxAtoms); ++i) {
            out.atomRows.push_back(atomRow(draft, i));
        }
    }

    ParamOutcome outcome;
    if (atomsParsed || operatorsParsed) {
        outcome.notice = followAtoms(draft, m);
    }
    therm(draft);
    m = std::move(draft);
    f = std::move(out);
    if (shown != nullptr) {
        shown->fields = f;
        shown->structureId = m.structureId;
        if (atomsParsed) {
            shown->atomLines = std::move(parsed.lines);
            shown->atomIds.clear();
            for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
                shown->atomIds.push_back(m.atomId(i));
            }
        }
        if (operatorsParsed) {
            shown->operatorLines = typedLines(withLineFeeds(f.positions)).lines;
            shown->operatorLines.resize(static_cast<std::size_t>(std::min(m.nsym, maxOperators)));
            shown->operatorIds.clear();
            for (Integer n = 1; n <= std::min(m.nsym, maxOperators); ++n) {
                shown->operatorIds.push_back(m.symId(n));
            }
        }
    }
    return outcome;
}

}  // namespace

const std::vector<std::string>& matrixExplanation()
{
    static const std::vector<std::string> rows = {
        "Equivalent position transformations in matrix form,",
        "  T1       R11  R12  R13     x       Transformed x",
        "( T2 ) + ( R21  R22  R23 ) ( y ) = ( Transformed y )",
        "  T3       R31  R32  R33     z       Transformed z",
        "will be listed in the order",
        "  T1  R11 R12 R13    T2  R21 R22 R23    T3  R31 R32 R33",
    };
    return rows;
}

std::string matrixRow(const Model& m, Integer n)
{
    std::string row = aright(std::to_string(n), 2) + ") ";
    for (Integer r = 1; r <= 3; ++r) {
        row += operatorGroup(m, r, n) + "   ";
    }
    return row;
}

std::string atomLine(const Model& m, Integer i)
{
    std::string line(trimmed(m.chem(i)));
    for (int k = 1; k <= 3; ++k) {
        line += ", " + formatNumber(m.pp(k, i), coordinatePattern);
    }
    if (isotropic(m, i)) {
        line += ", " + formatNumber(m.tp(1, i), isotropicPattern);
    }
    if (!m.other(i).empty()) {
        line += ", " + m.other(i);
    }
    return line;
}

std::string atomLines(const Model& m)
{
    std::string text;
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        text += atomLine(m, i) + m.CR;
    }
    return text;
}

ParamShown shownStructure(const Model& m, const ParamFields& f)
{
    ParamShown shown = shownOrDisplayed(m, nullptr);
    shown.fields = f;
    return shown;
}

bool sameEntries(const ParamFields& f, const ParamFields& shown)
{
    return f.title == shown.title && f.spaceGroup == shown.spaceGroup && f.cell == shown.cell &&
           f.positions == shown.positions && f.centering == shown.centering &&
           f.atoms == shown.atoms;
}

ParamOutcome interpretParameters(Model& m, ParamFields& f, ParamShown* shown,
                                 AtomLineSource source)
{
    if (m.translate != 0) {
        display(m, f, shown);
        m.translate = 0;
        therm(m);
        return {};
    }
    m.translate = 0;
    return parse(m, f, shown, source);
}

MovedLines moveHydrogenToEnd(std::string_view atoms)
{
    TypedLines read = typedLines(withLineFeeds(atoms));
    if (read.lines.size() > static_cast<std::size_t>(maxAtoms)) {
        return {false, {},
                "The coordinates hold " + std::to_string(read.lines.size()) +
                    " lines that are not blank, more than the " + std::to_string(maxAtoms) +
                    " atoms the program holds. Nothing was moved."};
    }
    std::stable_partition(read.lines.begin(), read.lines.end(), [](const std::string& line) {
        return line.front() != 'H' && line.front() != 'h';
    });
    std::string text;
    for (const auto& line : read.lines) {
        text += line + "\n";
    }
    return {true, text, {}};
}
