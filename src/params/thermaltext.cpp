#include "params/thermaltext.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "core/therm.h"
#include "files/textlines.h"
#include "params/fieldlines.h"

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

bool isSeparator(char ch)
{
    return ch == ',' || ch == ' ' || ch == '\t';
}

bool isBlankOrTab(char ch)
{
    return ch == ' ' || ch == '\t';
}

// The fields of a trimmed line. A separator is a comma with any blanks and tabs around it, or a
// run of blanks and tabs, so "C1, 0.01, 0.02", "C1,0.01,0.02", "C1\t0.01\t0.02" and
// "C1  0.01 0.02" split alike; two commas in a row enclose an empty field.
std::vector<std::string_view> thermalFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = at;
        while (at < line.size() && !isSeparator(line[at])) {
            ++at;
        }
        fields.push_back(line.substr(start, at - start));
        if (at >= line.size()) {
            return fields;
        }
        while (at < line.size() && isBlankOrTab(line[at])) {
            ++at;
        }
        if (at < line.size() && line[at] == ',') {
            ++at;
            while (at < line.size() && isBlankOrTab(line[at])) {
                ++at;
            }
        }
    }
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

// The default type field, read leniently as it always was: text without a number is type 0,
// but a number beyond a double is no type.
std::optional<Single> defaultTypeCode(std::string_view field)
{
    const NumberScan scan = scanNumber(field);
    return scan.beyondDouble ? std::nullopt : wholeType(scan.value);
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

}  // namespace

std::optional<Integer> atomNamed(const Model& m, std::string_view name)
{
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        if (equalsNoCase(name, m.chem(i))) {
            return i;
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
                                std::string_view defaultType,
                                const std::vector<std::string>* shownLines)
{
    Model draft = m;
    draft.aniso = std::string(swapped ? swappedOrder : plainOrder);
    const std::optional<Single> type = defaultTypeCode(defaultType);
    const std::optional<std::string> typeComma =
        decimalCommaRefusal({{"Default type", defaultType}});
    const LeadingLines read = leadingLines(withLineFeeds(text));
    const std::size_t lines =
        std::min(read.lines.size(), static_cast<std::size_t>(std::max<Integer>(draft.natom, 0)));
    for (std::size_t n = 0; n < lines; ++n) {
        const std::string& line = read.lines[n];
        if (shownLines != nullptr &&
            std::find(shownLines->begin(), shownLines->end(), line) != shownLines->end()) {
            continue;
        }
        std::vector<std::string_view> fields = thermalFields(line);
        const std::string name(fields.front());
        const auto atom = atomNamed(draft, name);
        if (!atom) {
            return {false, "Atom name " + name + " does not match previous names. Please check values."};
        }
        // A line as the window wrote it keeps the atom's values beyond the five decimals shown.
        if (line == removespace(thermalLine(m, *atom))) {
            continue;
        }
        const std::string where = "Line " + std::to_string(n + 1) + ": " + quoted(line);
        // A trailing separator ends the line; it gives no further value.
        if (fields.size() > 1 && fields.back().empty()) {
            fields.pop_back();
        }
        const std::size_t values = fields.size() - 1;
        if (values < 6 || values > 7) {
            return {false, where + " has " + std::to_string(values) +
                               (values == 1 ? " value" : " values") +
                               "; a line holds the atom's name, six values and an optional type "
                               "code. Nothing was changed."};
        }
        for (int k = 1; k <= 6; ++k) {
            if (const auto problem = valueProblem(fields[static_cast<std::size_t>(k)], k)) {
                return {false, where + " " + *problem + " Nothing was changed."};
            }
        }
        // A seventh value is the type.
        const bool ownType = values == 7;
        if (!ownType && typeComma) {
            return {false, *typeComma};
        }
        const std::optional<Single> code = ownType ? typeCode(fields[7]) : type;
        if (!code) {
            return {false, ownType ? where + " has the type code " + quoted(fields[7]) +
                                         "; type codes are whole numbers from 0 to 9. Nothing "
                                         "was changed."
                                   : where + " takes the default type " +
                                         quoted(trimmed(defaultType)) +
                                         ", which is not a whole number from 0 to 9. Nothing "
                                         "was changed."};
        }
        for (int k = 1; k <= 6; ++k) {
            draft.tp(k, *atom) = readSingle(fields[static_cast<std::size_t>(k)]);
        }
        draft.tp(7, *atom) = *code;
    }
    therm(draft);
    // The text now holds what was imported: rows of the last import are not offered again over
    // it.
    draft.thermal.clear();
    m = std::move(draft);
    return {};
}
