#include "params/paraminterpret.h"

#include "core/cell.h"
#include "core/numtext.h"
#include "core/positional.h"
#include "core/symmetry.h"
#include "core/textutil.h"
#include "core/therm.h"
#include "files/inventory.h"
#include "files/textlines.h"
#include "params/atomfollow.h"
#include "params/fieldlines.h"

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

// The isotropic value and type an atom line gives its atom; empty for a line that gives none.
std::optional<std::array<Single, 2>> givenThermal(std::string_view line)
{
    thread_local const auto scratch = std::make_unique<Model>();
    scratch->natom = 0;
    const PositionalResult atom = positional(*scratch, line);
    if (atom.status != PositionalStatus::ok || !atom.thermalGiven) {
        return std::nullopt;
    }
    return std::array<Single, 2>{scratch->tp(1, 1), scratch->tp(7, 1)};
}

ParamOutcome refused(const std::string& why)
{
    return {false, why + " Nothing was changed.", {}};
}

// One number of the centering field, a decimal or a fraction n/d as in equivalent positions;
// other text is read leniently.
double centeringNumber(std::string_view field)
{
    return numberOrFraction(field).value_or(readNumber(field));
}

// The vector of the centering field: three numbers split at the first two separators.
std::optional<std::array<double, 3>> centeringVector(std::string_view field)
{
    const std::string s = removespace(field);
    const Integer p1 = cpos(s, fieldSeparators, 0);
    const Integer p2 = p1 < 0 ? -1 : cpos(s, fieldSeparators, p1 + 1);
    if (p1 < 0 || p2 < 0) {
        return std::nullopt;
    }
    const auto first = static_cast<std::size_t>(p1);
    const auto second = static_cast<std::size_t>(p2);
    const std::string_view text = s;
    return std::array<double, 3>{centeringNumber(text.substr(0, first)),
                                 centeringNumber(text.substr(first + 1, second - first - 1)),
                                 centeringNumber(text.substr(second + 1))};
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
        // The exact translation, not the three decimals of its text.
        for (int i = 1; i <= 3; ++i) {
            draft.ts(i, draft.nsym) = scratch->ts(i, 1);
        }
        added += "\n" + w;
    }
    return added;
}

// An operator line that is the text of an operator the structure had stands for that operator
// exactly: the text holds translations such as 1/3 to three decimals only.
void keepUnchangedOperator(const Model& before, Model& draft, std::string_view line)
{
    const Integer n = draft.nsym;
    for (Integer o = 1; o <= std::min(before.nsym, maxOperators); ++o) {
        if (matsym(before, o) == line) {
            for (int i = 1; i <= 3; ++i) {
                draft.ts(i, n) = before.ts(i, o);
                for (int j = 1; j <= 3; ++j) {
                    draft.fs(j, i, n) = before.fs(j, i, o);
                }
            }
            return;
        }
    }
}

// The atoms of the structure before a parse, whose thermal parameters and kind codes pass to
// the parsed atoms of their names, whatever their places: lines may have been moved, deleted or
// inserted. Each earlier atom passes to one parsed atom, the first of its name not yet served.
class EarlierAtoms {
public:
    // shownLines: the line the window showed for each earlier atom; without them, the line the
    // display would write for it.
    EarlierAtoms(const Model& before, const std::vector<std::string>* shownLines)
        : before_(before),
          shownLines_(shownLines),
          taken_(static_cast<std::size_t>(std::clamp<Integer>(before.natom, 0, maxAtoms)) + 1,
                 false),
          newNumber_(taken_.size(), 0)
    {
    }

    // For the atom just parsed from line, the last of draft.
    void carryOver(Model& draft, std::string_view line, bool thermalGiven)
    {
        const Integer n = draft.natom;
        const std::optional<Integer> e = take(draft.chem(n));
        if (!e) {
            if (!thermalGiven) {
                for (int k = 1; k <= 7; ++k) {
                    draft.tp(k, n) = 0;  // the default sphere
                }
            }
            draft.kind(n) = defaultKind;
            return;
        }
        newNumber_[static_cast<std::size_t>(*e)] = n;
        const std::string shown = shownLine(*e);
        if (line == shown) {
            copyAtom(*e, draft, n);  // the line as shown: the atom as the model holds it now
            return;
        }
        // An isotropic value left as it was shown is no edit of the thermal parameters, which
        // another window may have changed since.
        if (!thermalGiven || givenThermal(line) == givenThermal(shown)) {
            for (int k = 1; k <= 7; ++k) {
                draft.tp(k, n) = before_.tp(k, *e);
            }
        }
        draft.kind(n) = before_.kind(*e) != 0 ? before_.kind(*e) : defaultKind;
    }

    // The number each earlier atom has now (index 0 unused), 0 for one no line took.
    [[nodiscard]] const std::vector<Integer>& newNumbers() const { return newNumber_; }

private:
    [[nodiscard]] std::string shownLine(Integer e) const
    {
        if (shownLines_ == nullptr) {
            return removespace(atomLine(before_, e));
        }
        const auto at = static_cast<std::size_t>(e - 1);
        return at < shownLines_->size() ? (*shownLines_)[at] : std::string();
    }

    std::optional<Integer> take(std::string_view name)
    {
        for (std::size_t i = 1; i < taken_.size(); ++i) {
            const auto atom = static_cast<Integer>(i);
            if (!taken_[i] && equalsNoCase(before_.chem(atom), name)) {
                taken_[i] = true;
                return atom;
            }
        }
        return std::nullopt;
    }

    void copyAtom(Integer e, Model& draft, Integer n) const
    {
        draft.chem(n) = before_.chem(e);
        draft.other(n) = before_.other(e);
        draft.kind(n) = before_.kind(e);
        for (int k = 1; k <= 3; ++k) {
            draft.pp(k, n) = before_.pp(k, e);
        }
        for (int k = 1; k <= 7; ++k) {
            draft.tp(k, n) = before_.tp(k, e);
        }
    }

    const Model& before_;
    const std::vector<std::string>* shownLines_;
    std::vector<bool> taken_;
    std::vector<Integer> newNumber_;
};

// The cell fields into draft; empty, or why they cannot form a cell.
std::optional<std::string> parseCell(const Model& m, Model& draft, ParamFields& out)
{
    for (int k = 0; k < 6; ++k) {
        const std::string_view typed = trimmed(out.cell[static_cast<std::size_t>(k)]);
        // An angle left as the display wrote it keeps its value beyond the four decimals shown.
        if (k < 3 || typed != formatNumber(m.a(cellIndex[k]), anglePattern)) {
            draft.a(cellIndex[k]) = readSingle(typed);
        }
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
std::optional<std::string> parseOperators(const Model& m, Model& draft, ParamFields& out)
{
    draft.nsym = 0;
    const std::string positions = withLineFeeds(out.positions);
    const LeadingLines operatorLines = leadingLines(positions);
    for (std::size_t k = 0; k < operatorLines.lines.size(); ++k) {
        const std::string& line = operatorLines.lines[k];
        if (symmetry(draft, line) == SymmetryStatus::full) {
            return "Line " + std::to_string(k + 1) + " of the equivalent positions, " +
                   quoted(line) + ", would be operator " + std::to_string(maxOperators + 1) +
                   "; the program holds " + std::to_string(maxOperators) + ".";
        }
        keepUnchangedOperator(m, draft, line);
    }
    if (const auto c = centeringVector(out.centering)) {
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
            // Right after the lines read, so that the next parse reads the copies too.
            out.positions = positions;
            out.positions.insert(operatorLines.end, *added);
        }
    }
    return std::nullopt;
}

struct ParsedAtoms {
    std::optional<std::string> refusal;
    std::vector<std::string> lines;  // the line that gave each atom
    std::vector<Integer> newNumber;  // of each atom of m, 0 for one that is gone
};

// The atom lines into draft, each atom taking over what m holds for it (see EarlierAtoms).
ParsedAtoms parseAtoms(const Model& m, Model& draft, ParamFields& out,
                       const std::vector<std::string>* shownLines)
{
    ParsedAtoms parsed;
    draft.natom = 0;
    out.atomRows.clear();
    EarlierAtoms earlier(m, shownLines);
    const LeadingLines lines = leadingLines(withLineFeeds(out.atoms));
    for (std::size_t k = 0; k < lines.lines.size(); ++k) {
        const std::string& line = lines.lines[k];
        const PositionalResult atom = positional(draft, line);
        if (atom.status == PositionalStatus::full) {
            parsed.refusal = "Line " + std::to_string(k + 1) + " of the coordinates, " +
                             quoted(line) + ", would be atom " + std::to_string(maxAtoms + 1) +
                             "; the program holds " + std::to_string(maxAtoms) + ".";
            return parsed;
        }
        if (atom.status == PositionalStatus::badCoordinate) {
            parsed.refusal = "Line " + std::to_string(k + 1) + " of the coordinates, " +
                             quoted(line) + ", has the coordinate " + quoted(atom.coordinate) +
                             ", which is neither a number nor a fraction.";
            return parsed;
        }
        if (atom.status != PositionalStatus::ok) {
            out.atomRows.push_back(atom.row);
            continue;
        }
        earlier.carryOver(draft, line, atom.thermalGiven);
        out.atomRows.push_back(atomRow(draft, draft.natom));
        parsed.lines.push_back(line);
    }
    parsed.newNumber = earlier.newNumbers();
    return parsed;
}

ParamOutcome parse(Model& m, ParamFields& f, ParamShown* shown)
{
    Model draft = m;
    ParamFields out = f;
    // Without what was shown everything counts as typed.
    const ParamFields* was = shown != nullptr ? &shown->fields : nullptr;
    const auto typed = [&](auto ParamFields::*field) { return was == nullptr || f.*field != was->*field; };

    if (typed(&ParamFields::title)) {
        draft.header = std::string(trimmed(f.title));
    }
    if (typed(&ParamFields::spaceGroup)) {
        draft.sgroup = std::string(trimmed(f.spaceGroup));
    }
    if (typed(&ParamFields::cell) || !cellComplete(m)) {
        if (auto refusal = decimalCommaRefusal(
                {{"Unit cell a", f.cell[0]}, {"Unit cell b", f.cell[1]},
                 {"Unit cell c", f.cell[2]}, {"Unit cell \u03B1", f.cell[3]},
                 {"Unit cell \u03B2", f.cell[4]}, {"Unit cell \u03B3", f.cell[5]}})) {
            return {false, std::move(*refusal), {}};
        }
        if (const auto why = parseCell(m, draft, out)) {
            return refused(*why);
        }
    }
    const bool operatorsParsed =
        typed(&ParamFields::positions) || typed(&ParamFields::centering) || m.nsym < 1;
    if (operatorsParsed) {
        if (const auto why = parseOperators(m, draft, out)) {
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
        parsed = parseAtoms(m, draft, out, shown != nullptr ? &shown->atomLines : nullptr);
        if (parsed.refusal) {
            return refused(*parsed.refusal);
        }
    } else {
        out.atomRows.clear();
        for (Integer i = 1; i <= std::min(draft.natom, maxAtoms); ++i) {
            out.atomRows.push_back(atomRow(draft, i));
        }
        parsed.newNumber.push_back(0);
        for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
            parsed.newNumber.push_back(i);
        }
    }

    ParamOutcome outcome;
    if (atomsParsed || operatorsParsed) {
        outcome.notice = followAtoms(draft, m, parsed.newNumber);
    }
    therm(draft);
    m = std::move(draft);
    f = std::move(out);
    if (shown != nullptr) {
        shown->fields = f;
        if (atomsParsed) {
            shown->atomLines = std::move(parsed.lines);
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
    ParamShown shown{f, {}};
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        shown.atomLines.push_back(removespace(atomLine(m, i)));
    }
    return shown;
}

bool sameEntries(const ParamFields& f, const ParamFields& shown)
{
    return f.title == shown.title && f.spaceGroup == shown.spaceGroup && f.cell == shown.cell &&
           f.positions == shown.positions && f.centering == shown.centering &&
           f.atoms == shown.atoms;
}

ParamOutcome interpretParameters(Model& m, ParamFields& f, ParamShown* shown)
{
    if (m.translate != 0) {
        display(m, f, shown);
        m.translate = 0;
        therm(m);
        return {};
    }
    m.translate = 0;
    return parse(m, f, shown);
}

MovedLines moveHydrogenToEnd(std::string_view atoms)
{
    LeadingLines read = leadingLines(withLineFeeds(atoms));
    if (read.lines.size() > static_cast<std::size_t>(maxAtoms)) {
        return {false, {},
                "The coordinates hold " + std::to_string(read.lines.size()) +
                    " lines before the first blank one, more than the " +
                    std::to_string(maxAtoms) + " atoms the program holds. Nothing was moved."};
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
