/*
 * Builds the user's explanations of why an equivalent position or an atom line could not be read,
 * as phrases that go after the line's name, such as "has …" or "cannot be read: …". operatorFault
 * turns an OperatorReading into text: first by its status, then by the fault of one part.
 * atomRecordFault does the same for a PositionalResult, handing names with blanks, lines with two
 * readings and isotropic values that a saved file would change to the helpers below. Suggested
 * rewrites of a name come from joinedName.
 */
#include "params/readingfaults.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "files/textlines.h"

#include <algorithm>

// Status faults win: noOperator and incomplete give the count of parts found, and notSymmetry
// defers to notSymmetryFault. The remaining statuses fall through to the part fault.
std::string operatorFault(const OperatorReading& r)
{
    switch (r.status) {
    case SymmetryStatus::noOperator:
    case SymmetryStatus::incomplete:
        return std::string("has ") +
               (r.status == SymmetryStatus::noOperator ? "one part" : "two parts") +
               "; an equivalent position has three, such as '-x, y+1/2, -z'";
    case SymmetryStatus::notSymmetry:
        return notSymmetryFault(r.shape);
    case SymmetryStatus::ok:
    case SymmetryStatus::unreadable:
    case SymmetryStatus::full:
        break;
    }
    static constexpr const char* ordinals[3] = {"first", "second", "third"};
    // A part number outside 1 to 3 is named "first", so the index stays inside ordinals.
    const std::string which =
        std::string("its ") + ordinals[(r.part >= 1 && r.part <= 3) ? r.part - 1 : 0] + " part";
    const std::string named = "cannot be read: " + which + ", " + quoted(r.partText) + ", ";
    // The one-letter string used by the factor and twice faults.
    const std::string letter(1, r.letter);
    switch (r.fault) {
    case PartFault::empty:
        return "cannot be read: " + which + " is empty";
    case PartFault::unreadable:
        return named + "is not a sum of signed x, y, z and numbers or fractions";
    case PartFault::factor:
        return named + "gives " + letter + " a factor other than 1 or -1";
    case PartFault::twice:
        return named + "names " + letter + " twice";
    case PartFault::zeroDenominator:
        return named + "has a zero denominator";
    case PartFault::beyond:
        return named + "holds a number beyond the largest the program holds";
    case PartFault::noLetter:
        return named + "names none of x, y and z";
    case PartFault::blanks:
        return named + "reads otherwise without its blanks";
    case PartFault::none:
        break;
    }
    // Reached for PartFault::none, or for a value outside the listed cases.
    return "cannot be read";
}

namespace {

// A name with each run of blanks and tabs made one underscore.
std::string joinedName(std::string_view name)
{
    std::string joined;
    for (const char ch : name) {
        const bool blank = ch == ' ' || ch == '\t';
        if (!blank) {
            joined += ch;
        } else if (joined.empty() || joined.back() != '_') {
            // Each run of blanks gives only one underscore, and a leading blank gives a leading
            // underscore. For example, "C 1\t a" gives "C_1_a".
            joined += '_';
        }
    }
    return joined;
}

}  // namespace

std::string nameWithBlankFault(std::string_view name)
{
    const std::string joined = joinedName(name);
    // Says "tab" when the first blank or tab in the name is a tab, and "blank" otherwise.
    const bool tab = name.find_first_of(" \t") == name.find('\t');
    return std::string("has a ") + (tab ? "tab" : "blank") + " in the name " + quoted(name) +
           ": an atom name holds no blank or tab, and ends at the first one; write it as " +
           quoted(joined);
}

// nameField is the trimmed text before the first comma, name its first word, and after the text
// from the next word on. secondField is that word's comma field. For example, "C 1, 0.2, 0.3"
// gives nameField "C 1", name "C", after "1, 0.2, 0.3" and secondField "1".
std::string twoReadingsFault(std::string_view line, std::string_view second,
                             bool nameReadsWhole)
{
    line = trimmed(line);
    const std::size_t comma = std::min(line.find(','), line.size());
    const std::string_view nameField = trimmed(line.substr(0, comma));
    const std::size_t blank = std::min(nameField.find_first_of(" \t"), nameField.size());
    const std::string_view name = nameField.substr(0, blank);
    const std::size_t next = std::min(line.find_first_not_of(" \t", blank), line.size());
    const std::string_view after = line.substr(next);
    const std::string_view secondField = after.substr(0, after.find(','));
    // firstX is the first field after the name field: ", 0.2, 0.3" gives "0.2". It is mentioned
    // only when the line has a comma.
    if (!nameReadsWhole) {
        const std::string_view rest = line.substr(comma);
        const std::string_view firstX =
            rest.empty() ? rest : trimmed(rest.substr(1, rest.find(',', 1) - 1));
        return "reads two ways, as the name " + quoted(nameField) +
               " (but an atom name holds no blank or tab)" +
               (firstX.empty() ? std::string() : " with " + quoted(firstX) + " as x") +
               ", or as the name " + quoted(name) + " with " + quoted(trimmed(secondField)) +
               " as " + std::string(second) + "; write it as " +
               quoted(std::string(name) + ", " + std::string(after)) + ", or name the atom " +
               quoted(joinedName(nameField)) + " and give it x, y and z";
    }
    // Offers both rewrites: the joined name with the rest of the line, such as "C_1, 0.2, 0.3", or
    // the split form "C, 1, 0.2, 0.3".
    return "reads two ways, as the name " + quoted(nameField) +
           " (but an atom name holds no blank or tab) or as the name " + quoted(name) + " with " +
           quoted(trimmed(secondField)) + " as " + std::string(second) + "; write it as " +
           quoted(joinedName(nameField) + std::string(line.substr(comma))) + " or as " +
           quoted(std::string(name) + ", " + std::string(after));
}

// A blank in the name is checked before any status. Every status not tested here ends in the
// coordinate fault at the bottom.
std::string atomRecordFault(const PositionalResult& r)
{
    if (!r.nameWithBlank.empty()) {
        return nameWithBlankFault(r.nameWithBlank);
    }
    if (r.status == PositionalStatus::twoReadings) {
        // r.coordinate is what twoReadingsFault splits as the line, and the second word is offered
        // as x.
        return twoReadingsFault(r.coordinate, "x", r.nameReadsWhole);
    }
    if (r.status == PositionalStatus::controlInName) {
        return "has the character " + codePointName(r.control) +
               " in the name: an atom name holds no control character or line break";
    }
    if (r.status == PositionalStatus::badIsotropic) {
        const std::string value = "has the isotropic value " + quoted(r.coordinate) + ", ";
        // A value that a saved file would read differently is explained by savedReadingFault,
        // before any test of whether it is a number.
        if (r.saved != SavedReading::same) {
            return value + savedReadingFault(r.saved);
        }
        // A value that readsAsValue accepts failed only by its size.
        return value + (readsAsValue(r.coordinate) ? "beyond the largest number the program holds"
                                                   : "which is not a number");
    }
    if (r.status == PositionalStatus::noSeparator) {
        return "has no x, y and z: an atom line holds a name and three coordinates, such as "
               "'C1, 0.1, 0.2, 0.3'";
    }
    if (r.status == PositionalStatus::missingCoordinate) {
        return "has no " + r.coordinate +
               (r.cifRow ? " for a CIF row (label, type symbol, x, y, z)" : "");
    }
    // A coordinate that reads as a number or fraction yet failed is too large. Anything else is
    // not a number at all.
    return "has the coordinate " + quoted(r.coordinate) +
           (readsAsValue(r.coordinate) || numberOrFraction(r.coordinate)
                ? ", beyond the largest number the program holds"
                : ", which is neither a number nor a fraction");
}

// Returns an empty text for SavedReading::same, so callers test for same first.
std::string savedReadingFault(SavedReading r)
{
    switch (r) {
    case SavedReading::sphere:
        return "which a structure file would save as 0, the default sphere; use 0 or a value "
               "above 0.000005";
    case SavedReading::isotropic:
        return "which a structure file would save as 0, making the atom isotropic; use 0 or a "
               "value above 0.000005";
    case SavedReading::asB:
        return "a U that a structure file would save as 0.2, a B; use a U below 0.199995 or a B "
               "above 0.2";
    case SavedReading::same:
        break;
    }
    return {};
}
