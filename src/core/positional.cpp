#include "core/positional.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "core/therm.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isFieldBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Where the trimmed text before the first comma of a line holds a blank or tab: that blank or
// tab, and the start of what follows it. None for a line without a comma.
std::optional<Span> blankInNameField(std::string_view line)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view field = trimmed(line.substr(0, comma));
    const std::size_t start = static_cast<std::size_t>(field.data() - line.data());
    const std::size_t blank = field.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t next = start + blank;
    while (isFieldBlank(line[next])) {
        ++next;  // the field is trimmed: something other than a blank or tab follows
    }
    return Span{start + blank, next};
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Whether a field reads as a coordinate, or begins as one, as a mistyped '0.3x' does.
bool beginsAsCoordinate(std::string_view field)
{
    std::string_view text = trimmed(field);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
    }
    return !text.empty() && isDigit(text.front());
}

// Whether a line read with all the text before its first comma as the name gives x, y and z:
// three fields after it that read as coordinates or begin as ones.
bool nameFieldGivesXyz(std::string_view line)
{
    std::size_t given = 0;
    std::size_t at = line.find(',');
    while (at != std::string_view::npos && given < 3) {
        const std::size_t next = line.find(',', at + 1);
        if (!beginsAsCoordinate(
                line.substr(at + 1, next == std::string_view::npos ? next : next - at - 1))) {
            return false;
        }
        ++given;
        at = next;
    }
    return given == 3;
}

// Whether a coordinate is written as one, with a point, an exponent or as a fraction: a bare
// whole number may as well be the end of a name ('O 1').
bool writtenAsCoordinate(std::string_view field)
{
    std::string_view text = trimmed(field);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    return !std::ranges::all_of(text, isDigit);
}

// Comma fields keep their blanks; blank-separated fields are the runs between blanks and tabs.
// With nameEndsAtBlank the first field ends at its first blank or tab also in a line with
// commas, and what follows it up to the first comma is the second.
std::vector<Span> splitFields(std::string_view line, bool nameEndsAtBlank)
{
    std::vector<Span> fields;
    if (line.find(',') != std::string_view::npos) {
        std::size_t begin = 0;
        for (std::size_t at = line.find(','); at != std::string_view::npos;
             at = line.find(',', at + 1)) {
            fields.push_back({begin, at});
            begin = at + 1;
        }
        fields.push_back({begin, line.size()});
        if (const auto blank = nameEndsAtBlank ? blankInNameField(line) : std::nullopt) {
            fields.insert(fields.begin() + 1, {blank->end, fields.front().end});
            fields.front().end = blank->begin;
        }
        return fields;
    }
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isFieldBlank(line[at])) {
            ++at;
        }
        if (at == line.size()) {
            break;
        }
        const std::size_t begin = at;
        while (at < line.size() && !isFieldBlank(line[at])) {
            ++at;
        }
        fields.push_back({begin, at});
    }
    return fields;
}

// A field that reads as a number, but as one beyond a Single, which would be stored as 0.
bool numberBeyondSingle(std::string_view field)
{
    return readsAsValue(field) && !atomCoordinate(field);
}

// The tp(1) a record's isotropic value gives: an own line's as it is; a CIF row's as the U it
// is, or equals where it is a B, stored so that therm reads it as U whatever its size.
Single isotropicValue(std::string_view field, bool ownLine, bool b)
{
    const Single value = readSingle(field);
    return ownLine ? value : isotropicEntry(b ? meanSquareOfB(value) : value);
}

// A CIF type symbol is an element symbol, perhaps with a charge or a suffix ('O', 'O2-', 'Ow',
// 'C.ar', 'Fe2.5+'): it is never empty, never begins with a digit, a sign or a point, and holds
// no point before a digit unless it ends in a charge's sign. A second field that does is an own
// line's x mistyped ('0.25a', 'O.25'); taken for a type symbol it would move every coordinate
// one field on.
bool couldBeTypeSymbol(std::string_view field)
{
    const std::string_view text = trimmed(field);
    if (text.empty() || isDigit(text.front()) || text.front() == '+' || text.front() == '-' ||
        text.front() == '.') {
        return false;
    }
    if (text.back() == '+' || text.back() == '-') {
        return true;  // a charge, also a fractional one of mixed valence
    }
    for (std::size_t at = text.find('.'); at != std::string_view::npos;
         at = text.find('.', at + 1)) {
        if (at + 1 < text.size() && isDigit(text[at + 1])) {
            return false;
        }
    }
    return true;
}

bool sameIgnoringCase(char a, char b)
{
    const auto lower = [](char ch) {
        return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    };
    return lower(a) == lower(b);
}

bool containsIgnoringCase(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(), sameIgnoringCase) !=
           text.end();
}

bool isOneOfIgnoringCase(std::string_view field, std::initializer_list<std::string_view> words)
{
    const std::string_view text = trimmed(field);
    return std::ranges::any_of(words, [&](std::string_view word) {
        return std::ranges::equal(text, word, sameIgnoringCase);
    });
}

// The adp types whose value is a B = 8π²U, as a B_iso_or_equiv column gives it.
bool bAdpType(std::string_view type)
{
    return isOneOfIgnoringCase(type, {"Biso", "Bani", "Bovl"});
}

// A CIF value given as unknown ('?') or inapplicable ('.'), or not at all: no value.
bool noCifValue(std::string_view field)
{
    const std::string_view text = trimmed(field);
    return text.empty() || text == "?" || text == ".";
}

// Whether a field is a CIF adp type, in any case.
bool adpType(std::string_view field)
{
    return isOneOfIgnoringCase(field, {"Uani", "Uiso", "Uovl", "Umpe", "Bani", "Biso", "Bovl"});
}

}  // namespace

bool anisotropicAdpType(std::string_view type)
{
    return isOneOfIgnoringCase(type, {"Uani", "Bani", "Umpe"});
}

std::optional<Single> atomCoordinate(std::string_view field)
{
    const std::string_view text = trimmed(field);
    if (text.empty()) {
        return 0.0f;
    }
    std::optional<double> value;
    if (readsAsValue(text)) {
        const NumberScan scan = scanNumber(text);
        value = scan.beyondDouble ? std::nullopt : std::optional<double>(scan.value);
    } else {
        value = numberOrFraction(text);
    }
    if (!value || !(std::fabs(*value) <= std::numeric_limits<Single>::max())) {
        return std::nullopt;
    }
    return static_cast<Single>(*value);
}

PositionalResult positional(Model& m, std::string_view line, AtomLineSource source)
{
    // A name from a structure file is all the text before the first comma, as the file has always
    // been read, and so is one the window shows as it was loaded.
    const bool nameEndsAtBlank =
        source == AtomLineSource::typed || source == AtomLineSource::imported;
    const std::vector<Span> fields = splitFields(line, nameEndsAtBlank);
    const std::optional<Span> blankInName =
        nameEndsAtBlank ? blankInNameField(line) : std::nullopt;
    if (cpos(line, fieldSeparators, 0) < 0 || fields.empty()) {
        return {PositionalStatus::noSeparator, " ", false, {}, false};
    }
    if (m.natom < 0 || m.natom >= maxAtoms) {
        return {PositionalStatus::full, {}, false, {}, false};
    }
    const auto field = [&](std::size_t k) -> std::string_view {
        return k < fields.size() ? line.substr(fields[k].begin, fields[k].end - fields[k].begin)
                                 : std::string_view{};
    };
    // A structure file would write such a character as a blank, or break the line at it, and
    // read the name back as another.
    if (nameEndsAtBlank) {
        if (const auto control = controlOrLineBreak(trimmed(field(0)))) {
            PositionalResult r{PositionalStatus::controlInName, {}, false, {}, false};
            r.control = *control;
            return r;
        }
    }
    // Everything from field k to the end of the line, less the blank that follows a comma
    // in written lines, so a comment reads back as it was written.
    const auto rest = [&](std::size_t k) -> std::string {
        std::string_view text = line.substr(fields[k].begin);
        if (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        return std::string(text);
    };

    // What follows a name that ends at a blank before the first comma is x: read as a type
    // symbol, it would be dropped.
    const bool ownLine =
        source != AtomLineSource::imported && (blankInName || !couldBeTypeSymbol(field(1)));
    const std::size_t firstCoordinate = ownLine ? 1 : 2;
    Single xyz[3] = {};
    static constexpr const char* axes[3] = {"x", "y", "z"};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view text = field(firstCoordinate + k);
        // A stored file is read as it always was: a missing coordinate as 0, and a coordinate
        // up to what cannot continue a number.
        if (source == AtomLineSource::structureFile) {
            xyz[k] = atomCoordinate(text).value_or(readSingle(text));
            continue;
        }
        if (trimmed(text).empty()) {
            return {PositionalStatus::missingCoordinate, {}, false, axes[k], !ownLine};
        }
        const std::optional<Single> value = atomCoordinate(text);
        if (!value) {
            PositionalResult r{PositionalStatus::badCoordinate, {}, false,
                               std::string(trimmed(text)), !ownLine};
            // A number too large is a coordinate, whatever stands before it.
            if (k == 0 && blankInName && !readsAsValue(text) && !numberOrFraction(text)) {
                r.nameWithBlank = std::string(trimmed(line.substr(0, line.find(','))));
            }
            return r;
        }
        xyz[k] = *value;
    }

    // The field that gives the isotropic value, where the record has one. An own line's field
    // that is no number is its comment; a CIF row's value is unknown ('?' or '.'), or a number,
    // or misread. An import gives a B column as the U it equals, by its data name; a typed row
    // has only its adp type to say that its value is a B. A typed row without a type symbol
    // whose value is followed by an adp type is a CIF row in the older column order (label, x,
    // y, z, U_iso_or_equiv, adp_type, and the type symbol later or not at all), and its value
    // says what a row with a type symbol says: read as an own line's, the value of an ellipsoid
    // would make the atom a sphere, and a B would be taken for a U.
    const std::size_t isotropicField = ownLine ? 4 : 5;
    const std::string_view isotropic = field(isotropicField);
    const std::size_t adpField = isotropicField + 1;
    const bool olderRow = ownLine && source == AtomLineSource::typed && adpType(field(adpField)) &&
                          (readsAsValue(isotropic) || noCifValue(isotropic));
    const bool cifValue = !ownLine || olderRow;
    const bool bValue = cifValue && source != AtomLineSource::imported && bAdpType(field(adpField));
    if (source != AtomLineSource::structureFile && fields.size() > isotropicField &&
        !(cifValue && noCifValue(isotropic))) {
        const auto refused = [&](SavedReading saved) {
            PositionalResult r{PositionalStatus::badIsotropic, {}, false,
                               std::string(trimmed(isotropic)), !ownLine};
            r.saved = saved;
            return r;
        };
        if (numberBeyondSingle(isotropic) || (cifValue && !readsAsValue(isotropic))) {
            return refused(SavedReading::same);
        }
        if (readsAsValue(isotropic)) {
            const SavedReading saved =
                savedReading(isotropicValue(isotropic, !cifValue, bValue), 0, 6);
            if (saved != SavedReading::same) {
                return refused(saved);
            }
        }
    }

    // Where the text before the first comma as the name gives no x, y and z, the line reads
    // one way, unless what follows the name's blank is a bare whole number.
    if (blankInName) {
        const bool nameReadsWhole = nameFieldGivesXyz(line);
        if (nameReadsWhole || !writtenAsCoordinate(field(1))) {
            PositionalResult r{PositionalStatus::twoReadings, {}, false,
                               std::string(trimmed(line)), !ownLine};
            r.nameReadsWhole = nameReadsWhole;
            return r;
        }
    }

    const Integer n = m.natom + 1;
    m.natom = n;
    m.atomId(n) = freshIdentity();
    m.other(n).clear();
    m.chem(n) = std::string(trimmed(field(0)));
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, n) = xyz[k - 1];
    }
    const auto setIsotropic = [&](Single value) {
        m.tp(1, n) = value;
        for (int k = 2; k <= 6; ++k) {
            m.tp(k, n) = 0;
        }
        m.tp(7, n) = 6;
    };
    bool thermalGiven = false;
    bool equivalentValue = false;
    if (ownLine && !olderRow) {
        // Without an isotropic value the own line keeps the thermal parameters the row held;
        // they come from the thermal section or window.
        if (fields.size() > 4) {
            if (source == AtomLineSource::structureFile || !readsAsValue(field(4))) {
                m.other(n) = rest(4);
            } else {
                setIsotropic(readSingle(field(4)));
                thermalGiven = true;
                if (fields.size() > 5) {
                    m.other(n) = rest(5);
                }
            }
        }
    } else {
        // Without a value the row gives nothing, as an own line without one.
        if (!noCifValue(isotropic)) {
            setIsotropic(isotropicValue(isotropic, false, bValue));
            thermalGiven = true;
            equivalentValue = anisotropicAdpType(field(adpField));
        }
        // The occupancy follows the adp type; in the older order other columns may stand
        // there, such as the calc flag.
        const std::size_t occupancyField = adpField + 1;
        if (fields.size() > occupancyField) {
            const std::string_view occupancy = trimmed(field(occupancyField));
            if ((!olderRow || readsAsValue(occupancy)) && readNumber(occupancy) != 1) {
                m.other(n) = std::string(occupancy) + " atom ";
            }
            const std::size_t flagsFrom = fields[olderRow ? adpField : occupancyField].end;
            if (containsIgnoringCase(line.substr(flagsFrom), "calc")) {
                m.other(n) += "calc";
            }
        }
    }
    if (m.kind(n) == 0) {
        m.kind(n) = 12;  // colour 1, principal ellipses
    }

    // Origin run: atoms 1 to n, operator 1, no translation; target run atoms 1 to n.
    m.ar(1) = designatorCode(1, 5, 5, 5, 1);
    m.ar(2) = designatorCode(n, 5, 5, 5, 1);
    m.ar(3) = 1;
    m.ar(4) = n;
    m.ar5 = 2;
    return {PositionalStatus::ok, atomRow(m, n), thermalGiven, {}, !ownLine, equivalentValue};
}

std::string atomRow(const Model& m, Integer i)
{
    std::string row = aright(std::to_string(i), 3) + ") " + aright(m.chem(i), 6);
    for (int k = 1; k <= 3; ++k) {
        row += ' ';
        row += formatNumber(m.pp(k, i), "\\ 0.00000;-0.00000;\\ 0.00000");
    }
    if (m.tp(7, i) == 6 || m.tp(7, i) == 7) {
        row += ' ';
        row += formatNumber(m.tp(1, i), "\\ 0.0000;-0.0000;\\ 0.0000");
    } else {
        row += "   aniso";
    }
    row += ' ';
    row += m.other(i);
    return row;
}

std::vector<std::string_view> atomRecordFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (const Span& span : splitFields(line, false)) {
        fields.push_back(line.substr(span.begin, span.end - span.begin));
    }
    return fields;
}
