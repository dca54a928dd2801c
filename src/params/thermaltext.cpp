#include "params/thermaltext.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "core/typedfield.h"
#include "core/therm.h"
#include "files/textlines.h"
#include "params/fieldlines.h"
#include "params/linepairing.h"
#include "params/readingfaults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr const char* fiveDecimals = "\\ 0.00000;-0.00000;\\ 0.00000";

// A name right-justified to 6 characters; a longer one whole, so that it reads back.
std::string nameColumn(const std::string& name)
{
    std::string column = aright(name, 6);
    return trimmed(column) == trimmed(name) ? column : name;
}

std::string thermalLine(const Model& m, Integer i)
{
    std::string line = nameColumn(m.chem(i));
    for (int k = 1; k <= 6; ++k) {
        line += ", " + formatNumber(m.tp(k, i), fiveDecimals);
    }
    return line + ", " + formatNumber(m.tp(7, i), "0");
}

// A type code: a whole number from 0 to 9.
std::optional<Single> wholeType(double code)
{
    if (!(code >= 0 && code <= 9) || code != std::trunc(code)) {
        return std::nullopt;
    }
    return static_cast<Single>(code);
}

// A type field holds a number; text that is none, or a number beyond a double, would read as
// type 0.
std::optional<Single> typeCode(std::string_view field)
{
    return readsWhollyAsNumber(field) && !scanNumber(field).beyondDouble
               ? wholeType(readNumber(field))
               : std::nullopt;
}

// The default type field: a whole number from 0 to 9; empty, it is type 0.
std::optional<Single> defaultTypeCode(std::string_view field)
{
    FieldRule rule{"Default type", "a whole number from 0 to 9", FieldKind::whole, 0, 9};
    rule.whenEmpty = 0;
    const FieldRead read = readField(rule, field, "");
    return read.refusal ? std::nullopt : std::optional<Single>(static_cast<Single>(read.value));
}

// Why value k (1 to 6) of a line cannot be stored: empty, not a number, or beyond a Single.
std::optional<std::string> valueProblem(std::string_view field, int k)
{
    const std::string which = "value " + std::to_string(k);
    if (field.empty()) {
        return "leaves " + which + " empty; every value must be a number.";
    }
    if (!readsAsValue(field)) {
        return "has " + quoted(field) + " for " + which + ", which is not a number.";
    }
    const NumberScan scan = scanNumber(field);
    if (scan.beyondDouble || !(std::fabs(scan.value) <= std::numeric_limits<Single>::max())) {
        return "has " + quoted(field) + " for " + which +
               ", beyond the largest number the program holds.";
    }
    return std::nullopt;
}

// The values of a line after its name, as Interpret reads them: a trailing separator ends the
// line and gives no further value.
std::vector<std::string_view> valueFields(std::string_view valuesText)
{
    std::vector<std::string_view> fields = lineFields(valuesText);
    if (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}

// Whether a line whose text before the first comma holds a blank or tab reads as a whole both
// with that text as the name and with the name ending at the blank: the first reading gives six
// values, so the second gives seven, six values and the type code, that are numbers. Read the
// second way, 'Fe 1, 0.01, 0.02, 0.03, 0, 0, 0' would set Fe's U11 to 1, where the user may
// have meant an atom Fe 1 of the first six values.
bool readsTwoWays(std::string_view line)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos ||
        trimmed(line.substr(0, comma)).find_first_of(" \t") == std::string_view::npos) {
        return false;
    }
    const std::vector<std::string_view> asOneName = valueFields(trimmed(line.substr(comma + 1)));
    if (asOneName.size() != 6 || std::ranges::any_of(asOneName, [](std::string_view field) {
            return trimmed(field).empty();
        })) {
        return false;
    }
    const std::vector<std::string_view> fields = valueFields(line);
    if (fields.size() != 8) {
        return false;
    }
    for (int k = 1; k <= 6; ++k) {
        if (valueProblem(fields[static_cast<std::size_t>(k)], k)) {
            return false;
        }
    }
    return typeCode(fields[7]).has_value();
}

// The row of the atom of identity id; none when the structure no longer has it. 0 is no
// identity.
std::optional<Integer> atomWithId(const Model& m, Integer id)
{
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms) && id != 0; ++i) {
        if (m.atomId(i) == id) {
            return i;
        }
    }
    return std::nullopt;
}

// "Line 4, 'C2 ...', sets C2, which is", "Lines 4 and 7 set C2 and C5, which are"; each line with
// its number in the text, from 1.
std::string goneLines(const std::vector<std::pair<std::size_t, std::string>>& lines)
{
    const auto joined = [&](auto&& word) {
        std::string text;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            text += (k == 0 ? "" : k + 1 == lines.size() ? " and " : ", ") + word(lines[k]);
        }
        return text;
    };
    const auto number = [](const auto& line) { return std::to_string(line.first); };
    const auto name = [](const auto& line) { return std::string(atomLineName(line.second)); };
    if (lines.size() == 1) {
        return "Line " + number(lines.front()) + ", " + quoted(lines.front().second) + ", sets " +
               name(lines.front()) +
               ", which is no longer in the structure, so it was not applied.";
    }
    return "Lines " + joined(number) + " set " + joined(name) +
           ", which are no longer in the structure, so they were not applied.";
}

}  // namespace

std::vector<HeldRow> heldRows(const Model& m)
{
    std::vector<HeldRow> rows;
    for (std::string& row : typedLines(withLineFeeds(m.thermal)).lines) {
        const std::size_t k = rows.size();
        rows.push_back({std::move(row), k < m.thermalIds.size() ? m.thermalIds[k] : 0});
    }
    return rows;
}

void setHeldRows(Model& m, const std::vector<HeldRow>& rows)
{
    m.thermal.clear();
    m.thermalIds.clear();
    for (const HeldRow& row : rows) {
        m.thermal += row.text + "\n";
        m.thermalIds.push_back(row.atomId);
    }
}

ThermalView thermalView(const Model& m)
{
    ThermalView view;
    // The lines as Interpret reads them, each with the atom whose line it is part of: a name
    // read from a file may hold a line end of its own.
    std::vector<Integer> ids;
    const auto add = [&](const std::string& line, Integer id) {
        view.text += line + m.CR;
        ids.resize(ids.size() + typedLines(withLineFeeds(line)).lines.size(), id);
    };
    if (m.thermal.empty()) {
        for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
            add(thermalLine(m, i), m.atomId(i));
        }
        view.shown.agrees = true;
    } else {
        for (HeldRow& row : heldRows(m)) {
            // A row's label holds no blank; an atom renamed since shows under its new name.
            if (const auto atom = atomWithId(m, row.atomId)) {
                row.text = m.chem(*atom) +
                           row.text.substr(std::min(row.text.find(' '), row.text.size()));
            }
            add(row.text, row.atomId);
        }
    }
    view.shown.lines = typedLines(withLineFeeds(view.text)).lines;
    ids.resize(view.shown.lines.size());
    view.shown.atomIds = std::move(ids);
    return view;
}

std::optional<Integer> atomForName(const Model& m, std::string_view name,
                                   const std::vector<bool>& taken)
{
    const auto nameOf = [&m](Integer i) { return std::string_view(m.chem(i)); };
    return firstNamed(std::min(m.natom, maxAtoms), nameOf, name, taken);
}

std::optional<Integer> firstNamed(Integer count,
                                  const std::function<std::string_view(Integer)>& nameOf,
                                  std::string_view name, const std::vector<bool>& taken)
{
    const auto isTaken = [&](Integer i) {
        return static_cast<std::size_t>(i) < taken.size() && taken[static_cast<std::size_t>(i)];
    };
    for (const bool free : {true, false}) {
        for (const bool exact : {true, false}) {
            for (Integer i = 1; i <= count; ++i) {
                const std::string_view entry = nameOf(i);
                const bool equal = exact ? name == entry : equalsNoCase(name, entry);
                if (equal && (!free || !isTaken(i))) {
                    return i;
                }
            }
        }
    }
    return std::nullopt;
}

std::string thermalText(const Model& m)
{
    std::string text;
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        text += thermalLine(m, i) + m.CR;
    }
    return text;
}

std::vector<std::string> amplitudeRows(const Model& m)
{
    std::vector<std::string> rows;
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        std::string row = aright(m.chem(i), 6);  // a listing column
        for (int k = 1; k <= 3; ++k) {
            row += " " + formatNumber(m.ev(k, i), fiveDecimals);
        }
        rows.push_back(row);
    }
    return rows;
}

ThermalOutcome interpretThermal(Model& m, std::string_view text, bool swapped,
                                std::string_view defaultType, const ThermalShown& shown)
{
    Model draft = m;
    draft.aniso = std::string(swapped ? swappedOrder : plainOrder);
    const std::optional<Single> type = defaultTypeCode(defaultType);
    const std::optional<std::string> typeComma =
        decimalCommaRefusal({{"Default type", defaultType}});
    const TypedLines typed = typedLines(withLineFeeds(text));
    const std::vector<std::string>& lines = typed.lines;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (readsTwoWays(lines[n])) {
            return {false, "Line " + std::to_string(typed.numbers[n]) + ": " + quoted(lines[n]) +
                               " " + twoReadingsFault(lines[n], "value 1") +
                               ". Nothing was changed.", {}, {}};
        }
    }
    const auto pairs = pairLines(shown.lines, lines, thermalLineFields);
    const Integer atoms = std::min(draft.natom, maxAtoms);

    // The atom each line sets: first those the lines were shown for, then by name.
    std::vector<std::optional<Integer>> target(lines.size());
    std::vector<bool> taken(static_cast<std::size_t>(atoms) + 1, false);
    std::vector<std::pair<std::size_t, std::string>> gone;
    // Every line is read: one beyond the natom-th sets the atom it names like any other, the
    // later of two lines for one atom winning, so that no line typed is dropped without a word.
    std::vector<bool> read(lines.size(), true);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!pairs[n]) {
            continue;
        }
        const std::string& was = shown.lines[*pairs[n]];
        if (shown.agrees && lines[n] == was) {
            read[n] = false;  // no edit
            continue;
        }
        const std::size_t k = *pairs[n];
        const Integer id = k < shown.atomIds.size() ? shown.atomIds[k] : 0;
        if (id == 0 || !equalsNoCase(atomLineName(lines[n]), atomLineName(was))) {
            continue;  // shown for no atom in particular, or now names another atom
        }
        target[n] = atomWithId(draft, id);
        if (!target[n]) {
            gone.emplace_back(typed.numbers[n], lines[n]);
            read[n] = false;
            continue;
        }
        taken[static_cast<std::size_t>(*target[n])] = true;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!read[n] || target[n]) {
            continue;
        }
        const std::string name(lineFields(lines[n]).front());
        target[n] = atomForName(draft, name, taken);
        if (!target[n]) {
            return {false,
                    "Atom name " + name + " does not match previous names. Please check values.",
                    {}, {}};
        }
        taken[static_cast<std::size_t>(*target[n])] = true;
    }

    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!read[n]) {
            continue;
        }
        const std::string& line = lines[n];
        const Integer atom = *target[n];
        // A line as the window wrote it keeps the atom's values beyond the five decimals shown.
        if (line == removespace(thermalLine(m, atom))) {
            continue;
        }
        const std::vector<std::string_view> fields = valueFields(line);
        const std::string where = "Line " + std::to_string(typed.numbers[n]) + ": " + quoted(line);
        const std::size_t values = fields.size() - 1;
        if (values < 6 || values > 7) {
            return {false, where + " has " + std::to_string(values) +
                               (values == 1 ? " value" : " values") +
                               "; a line holds the atom's name, six values and an optional type "
                               "code. Nothing was changed.", {}, {}};
        }
        for (int k = 1; k <= 6; ++k) {
            if (const auto problem = valueProblem(fields[static_cast<std::size_t>(k)], k)) {
                return {false, where + " " + *problem + " Nothing was changed.", {}, {}};
            }
        }
        // A seventh value is the type.
        const bool ownType = values == 7;
        if (!ownType && typeComma) {
            return {false, *typeComma, {}, {}};
        }
        const std::optional<Single> code = ownType ? typeCode(fields[7]) : type;
        if (!code) {
            return {false, ownType ? where + " has the type code " + quoted(fields[7]) +
                                         "; type codes are whole numbers from 0 to 9. Nothing "
                                         "was changed."
                                   : where + " takes the default type " +
                                         quoted(trimmed(defaultType)) +
                                         ", which is not a whole number from 0 to 9. Nothing "
                                         "was changed.", {}, {}};
        }
        for (int k = 1; k <= 6; ++k) {
            draft.tp(k, atom) = readSingle(fields[static_cast<std::size_t>(k)]);
        }
        draft.tp(7, atom) = *code;
        // Refused here, where it was typed: saved and loaded, the atom would be drawn otherwise.
        if (const SavedReading r = savedReading(draft.tp(1, atom), draft.tp(2, atom), *code);
            r != SavedReading::same) {
            const std::size_t k = r == SavedReading::isotropic ? 2 : 1;
            return {false, where + " has " + quoted(fields[k]) + " for value " +
                               std::to_string(k) + ", " + savedReadingFault(r) +
                               ". Nothing was changed.", {}, {}};
        }
    }
    therm(draft);
    // The text now holds what was imported: rows of the last import are not offered again over
    // it.
    setHeldRows(draft, {});
    ThermalOutcome outcome{true, {}, gone.empty() ? std::string() : goneLines(gone), {}};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const bool passedOver = pairs[n] && !target[n] && *pairs[n] < shown.atomIds.size();
        outcome.lineAtomIds.push_back(target[n]   ? draft.atomId(*target[n])
                                      : passedOver ? shown.atomIds[*pairs[n]]
                                                   : 0);
    }
    m = std::move(draft);
    return outcome;
}
