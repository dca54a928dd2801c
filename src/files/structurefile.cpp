#include "files/structurefile.h"

#include "core/cell.h"
#include "core/codes.h"
#include "core/numtext.h"
#include "core/positional.h"
#include "core/symmetry.h"
#include "core/textutil.h"
#include "core/therm.h"
#include "core/vectors.h"
#include "files/bondrecord.h"
#include "files/inventory.h"
#include "files/textencoding.h"
#include "files/textlines.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

namespace {

constexpr std::string_view f5 = "\\ 0.00000;-0.00000;\\ 0.00000";
constexpr std::string_view f8 = "\\ 0.00000000;-0.00000000;\\ 0.00000000";
constexpr std::string_view defaultOrder = "11 22 33 12 13 23 ";
constexpr std::string_view swappedOrder = "11 22 33 23 13 12 ";
constexpr std::string_view originHeader = "Origin and rotation matrix";
// The thermal type that reads the first value as an isotropic U or B and no other.
constexpr Integer isotropicType = 6;
constexpr std::string_view nothingLoaded = " Nothing was loaded.";

// The largest picture size multiplier the scale window offers; a larger one read from a file
// would make exported pictures of unbounded size.
constexpr Single maxPictureMultiplier = 5;

// The line thicknesses the scale window offers, 1/2 to 3 pixels; a far thicker line read from a
// file would make every drawing and export crawl.
constexpr Single thinnestLine = 0.5f;
constexpr Single thickestLine = 3;

// Kind codes are decoded by their digits in whole numbers; a negative code or one of four
// digits or more has no colour or atom type, and counts as not set.
Single decodableKind(Single code)
{
    return code >= 0 && code < 1000 ? code : 0.0f;
}

// A bond colour value is a colour number plus 10 when solid, as the drawing takes its integer
// part; a negative one or one of three digits has no colour number, and draws in colour 1.
Single decodableBondColour(Single value)
{
    return value >= 0 && value < 100 ? std::trunc(value) : 1.0f;
}

// The patterns of the scale line.
constexpr std::string_view factorPattern = "#.000";
constexpr std::string_view multiplierPattern = "#.0";

// Whether the writer writes v with pattern as a number above 0: one it writes as 0 reads back
// as 0, which the reader replaces by a start value.
bool writtenAboveZero(Single v, std::string_view pattern)
{
    return v > 0 && readNumber(formatNumber(v, pattern)) > 0;
}

void writeLine(std::string& out, std::string_view line)
{
    out += line;
    out += '\n';
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        line += (i ? ", " : "") + parts[i];
    }
    return line;
}

// Characters of UTF-8 text: every byte that does not continue a character.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char ch : text) {
        count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }
    return count;
}

// Names of up to six characters stand right-justified in six; a longer name is written whole
// after one blank, so that no atom line can begin like the "Thermal" header that ends them.
std::string atomNameField(const std::string& name)
{
    const std::string text = oneLine(name);
    return characterCount(text) > 6 ? " " + text : aright(text, 6);
}

std::string atomLine(const Model& m, Integer i)
{
    std::string line = atomNameField(m.chem(i));
    for (int k = 1; k <= 3; ++k) {
        line += ", " + formatNumber(m.pp(k, i), f5);
    }
    if (!m.other(i).empty()) {
        line += ", " + oneLine(m.other(i));
    }
    return line;
}

std::string thermalLine(const Model& m, Integer i)
{
    std::string line;
    for (int k = 1; k <= 6; ++k) {
        line += formatNumber(m.tp(k, i), f5) + ", ";
    }
    return line + formatNumber(m.tp(7, i), "0");
}

std::string bondLine(const Model& m, Integer i)
{
    std::vector<std::string> fields;
    for (int k = 1; k <= 4; ++k) {
        fields.push_back(formatNumber(m.c(i, k), "###"));
    }
    for (int k = 5; k <= 7; ++k) {
        fields.push_back(formatNumber(m.c(i, k), "##.0000"));
    }
    fields.push_back(formatNumber(m.c(i, 8), "#"));
    fields.push_back(formatNumber(m.c(i, 9), "#"));
    return joined(fields);
}

}  // namespace

std::string structureText(const Model& m)
{
    std::string out;
    writeLine(out, oneLine(m.header));
    writeLine(out, "Cell parameters");
    std::vector<std::string> cell;
    for (int i : {1, 2, 3, 7, 8, 9}) {
        cell.push_back(generalForm(m.a(i)));
    }
    writeLine(out, joined(cell));
    writeLine(out, "Symmetry matrices for space group " + oneLine(m.sgroup));
    for (Integer n = 1; n <= m.nsym; ++n) {
        writeLine(out, operatorGroup(m, 1, n) + " ," + operatorGroup(m, 2, n) + " ," +
                           operatorGroup(m, 3, n) + " ");
    }
    writeLine(out, "Atom coordinates (x,y,z,name)");
    if (m.natom >= 1) {
        for (Integer i = 1; i <= m.natom; ++i) {
            writeLine(out, atomLine(m, i));
        }
        // The order in force: the ellipsoids take every order but the swapped one as the usual.
        const std::string_view order = m.aniso == swappedOrder ? swappedOrder : defaultOrder;
        writeLine(out, "Thermal parameters (" + std::string(order) + ") and type");
        for (Integer i = 1; i <= m.natom; ++i) {
            writeLine(out, thermalLine(m, i));
        }
    } else {
        writeLine(out, " ");  // stands for the atom and thermal sections of an empty structure
    }
    writeLine(out, originHeader);
    writeLine(out, joined({formatNumber(m.orgn(1), f5), formatNumber(m.orgn(2), f5),
                           formatNumber(m.orgn(3), f5)}));
    for (int i = 1; i <= 3; ++i) {
        writeLine(out, joined({formatNumber(m.refv(i, 1), f8), formatNumber(m.refv(i, 2), f8),
                               formatNumber(m.refv(i, 3), f8)}));
    }
    writeLine(out, formatNumber(static_cast<double>(m.latom), "###") + " atoms selected");
    if (m.latom >= 1) {
        std::vector<std::string> codes;
        for (Integer j = 1; j <= m.latom; ++j) {
            codes.push_back(formatNumber(static_cast<double>(m.atomsid(j)), "00000000"));
        }
        writeLine(out, joined(codes));
    }
    writeLine(out, "Atom color and kind");
    std::vector<std::string> kinds;
    for (Integer i = m.natom >= 1 ? 1 : 0; i <= m.natom; ++i) {
        kinds.push_back(generalForm(m.kind(i)));
    }
    writeLine(out, joined(kinds));
    writeLine(out, formatNumber(static_cast<double>(m.nc), "##") + " bond types");
    for (Integer i = 1; i <= m.nc; ++i) {
        writeLine(out, bondLine(m, i));
    }
    writeLine(out, "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)");
    writeLine(out, joined({formatNumber(m.scal2, factorPattern),
                           formatNumber(m.scal0, factorPattern),
                           formatNumber(m.scal4, factorPattern),
                           formatNumber(m.pf, multiplierPattern),
                           formatNumber(m.scal3, "#.#"), generalForm(m.stereorotation)}));
    return out;
}

namespace {

// Header lines are known by their start, case aside; messages name them whole.
constexpr std::string_view spaceGroupHeader = "Symmetry matrices for space group";
constexpr std::string_view thermalHeader = "Thermal parameters (...) and type";
constexpr std::string_view kindHeaderStart = "Atom color";
constexpr std::string_view kindHeader = "Atom color and kind";
constexpr std::string_view scaleHeaderStart = "Scale factors";
constexpr std::string_view scaleHeader =
    "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)";

// An operator line holds three groups joined by two commas, each of digits, points, signs,
// slashes, x, y and z, in the file's form ('.5000 -1x  0y  0z ') or as typed ('1/2-x'). The
// operator parser, which refuses words such as "nan", also takes exponents ("1e-1") and parts
// split at blanks or tabs; no line this program wrote has either, so such a line is damage.
bool isOperatorLine(std::string_view line)
{
    return line.find_first_not_of("0123456789.+-/xyzXYZ ,\t") == std::string_view::npos &&
           std::count(line.begin(), line.end(), ',') == 2;
}

// The name, x, y and z that the writer puts at the front of every atom line, the coordinates
// given; a record without them (a CIF row, a word where a number belongs) is no line of this
// file, and the parser would take its fields for others.
bool isAtomLine(std::string_view line)
{
    const auto fields = atomRecordFields(line);
    return fields.size() >= 4 && !trimmed(fields[1]).empty() && !trimmed(fields[2]).empty() &&
           !trimmed(fields[3]).empty() && atomCoordinate(fields[1]) && atomCoordinate(fields[2]) &&
           atomCoordinate(fields[3]);
}

// Whole numbers in rising order, runs of three or more as ranges: "2, 5 and 7 to 9".
std::string numbersListed(const std::vector<Integer>& numbers)
{
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < numbers.size();) {
        std::size_t end = at;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) {
            ++end;
        }
        if (end >= at + 2) {
            parts.push_back(std::to_string(numbers[at]) + " to " + std::to_string(numbers[end]));
        } else {
            for (std::size_t k = at; k <= end; ++k) {
                parts.push_back(std::to_string(numbers[k]));
            }
        }
        at = end + 1;
    }
    return listed(parts);
}

std::string counted(Integer count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Reads the sections in the file's order into a draft model; the first failure ends reading.
// Headers are checked where they stand and counts against the lines that follow, so that a line
// more or less is refused rather than shifting every value after it; blank lines carry nothing
// (the placeholder of an empty structure is one) and are passed over after the title.
class StructureReader {
public:
    StructureReader(Model& m, const DecodedText& decoded, std::string_view name)
        : m_(m),
          decoded_(decoded),
          lines_(decoded.text),
          name_(name)
    {
    }

    ReadResult run()
    {
        newStructure(m_);
        for (const auto& line : foreignLines(decoded_, "loaded")) {
            noteUnwritten(place(static_cast<Integer>(line.line)) + ": " + line.said);
        }
        std::string more =
            moreForeignLines(decoded_, name_.empty() ? "The file" : quoted(name_), "loaded");
        if (!more.empty()) {
            noteUnwritten(std::move(more));
        }
        if (readTitleAndMarker() && readCell() && readOperators() && readAtoms() &&
            readThermal() && readOrientation() && readSelection() && readKinds() &&
            readBonds() && readScales()) {
            // Nothing read after the reference vectors feeds the ellipsoids, so they are
            // computed once the whole file has read.
            therm(m_);
            noteUnwritten();
        }
        return std::move(result_);
    }

private:
    bool fail(ReadStatus status, std::string message)
    {
        result_.status = status;
        result_.message = std::move(message) + std::string(nothingLoaded);
        return false;
    }

    bool failAtLine(ReadStatus status, const std::string& what)
    {
        return fail(status, place(lines_.number()) + ": " + what + ".");
    }

    // "Line 12", or "'x.dvk', line 12" where the file's name is known: of several documents
    // handed at once, the message must say which one it is about.
    std::string place(Integer line) const
    {
        return (name_.empty() ? "Line " : quoted(name_) + ", line ") + std::to_string(line);
    }

    // "Lines 19 and 21", or "'x.dvk', lines 19 and 21".
    std::string places(const std::vector<Integer>& lines) const
    {
        if (lines.size() == 1) {
            return place(lines.front());
        }
        std::vector<std::string> numbers;
        for (const Integer line : lines) {
            numbers.push_back(std::to_string(line));
        }
        return (name_.empty() ? "Lines " : quoted(name_) + ", lines ") + listed(numbers);
    }

    // A sentence on a value the writer never writes, and what was put in its place. All of a
    // file go to the user in one notice, a line each, where the first of them arose among the
    // others.
    void noteUnwritten(std::string sentence)
    {
        if (unwritten_.empty()) {
            unwrittenAt_ = result_.notices.size();
        }
        unwritten_.push_back(std::move(sentence));
    }

    void noteUnwritten()
    {
        if (unwritten_.empty()) {
            return;
        }
        std::string notice;
        for (const auto& sentence : unwritten_) {
            notice += (notice.empty() ? "" : "\n") + sentence;
        }
        result_.notices.insert(result_.notices.begin() + static_cast<std::ptrdiff_t>(unwrittenAt_),
                               std::move(notice));
    }

    // "The file", or "The file 'x.dvk'".
    std::string theFile() const
    {
        return name_.empty() ? "The file" : "The file " + quoted(name_);
    }

    // The next line that is not blank, which the file must hold; what names the section that
    // would follow.
    std::optional<std::string_view> require(std::string_view what)
    {
        while (auto line = lines_.next()) {
            if (!trimmed(*line).empty()) {
                return line;
            }
        }
        fail(ReadStatus::endsEarly, theFile() + " ends after line " +
                                        std::to_string(lines_.number()) + ", before its " +
                                        std::string(what) + ".");
        return std::nullopt;
    }

    // A line that is not the header its place calls for; after says what came before it.
    bool misplaced(std::string_view line, std::string_view header, const std::string& after = {})
    {
        return failAtLine(ReadStatus::badLine, quoted(trimmed(line)) +
                                                   " stands where the line '" +
                                                   std::string(header) + "' belongs" + after);
    }

    // The numbers of the first values.size() fields, in order, into values (fewer when the
    // line has fewer fields); what names them for the message.
    template <typename Fields>
    bool readNumbers(const Fields& fields, std::span<Single> values, std::string_view what)
    {
        for (std::size_t f = 0; f < fields.size() && f < values.size(); ++f) {
            const auto value = fieldNumber(fields[f]);
            if (!value) {
                return failAtLine(ReadStatus::badLine,
                                  quoted(trimmed(fields[f])) + " in " + std::string(what) +
                                      (readsWhollyAsNumber(fields[f]) ? " is too large a number"
                                                                       : " is not a number"));
            }
            values[f] = *value;
        }
        return true;
    }

    bool readTitleAndMarker()
    {
        const auto title = lines_.next();
        auto marker = lines_.next();
        while (marker && trimmed(*marker).empty()) {
            marker = lines_.next();
        }
        if (!title || !marker || !equalsNoCase(*marker, "Cell parameters")) {
            // Where reading stopped, so that the user can tell a damaged file from another kind.
            std::string where;
            if (!title) {
                where = "it is empty";
            } else if (!marker) {
                where = "it ends after line " + std::to_string(lines_.number()) +
                        ", before the line 'Cell parameters'";
            } else {
                where = "line " + std::to_string(lines_.number()) + ", " + quoted(*marker) +
                        ", stands where the line 'Cell parameters' belongs";
            }
            result_.status = ReadStatus::notStructureFile;
            result_.message = theFile() + " does not appear to be a suitable format: " + where +
                              "." + std::string(nothingLoaded) +
                              "\nTry using the Parameters command instead.";
            return false;
        }
        // A line break other than a line feed would split the title in a window.
        m_.header = std::string(trimmed(oneLine(*title)));
        return true;
    }

    bool readCell()
    {
        const auto line = require("cell parameters");
        if (!line) {
            return false;
        }
        Single cell[6] = {};
        if (!readNumbers(fixedFields(*line, 6), cell, "the cell")) {
            return false;
        }
        const int entries[] = {1, 2, 3, 7, 8, 9};
        for (int f = 0; f < 6; ++f) {
            m_.a(entries[f]) = cell[f];
        }
        noteDefaultCellValues(*line, cell);
        for (int f = 0; f < 3; ++f) {
            if (cell[f] > 0 && !edgeInRange(cell[f])) {
                return failAtLine(ReadStatus::invalidCell,
                                  "the cell " + quoted(*line) + " has an edge outside " +
                                      generalForm(minimumEdge) + " to " +
                                      generalForm(maximumEdge) + " \u00C5ngstr\u00F6ms");
            }
        }
        if (unitcell(m_) != CellStatus::ok) {
            return failAtLine(ReadStatus::invalidCell,
                              "the angles of the cell " + quoted(*line) + " cannot form a cell");
        }
        const auto group = require("space group");
        if (!group) {
            return false;
        }
        if (!startsWithNoCase(*group, spaceGroupHeader)) {
            return misplaced(*group, std::string(spaceGroupHeader) + " ...");
        }
        m_.sgroup = std::string(trimmed(oneLine(group->substr(spaceGroupHeader.size()))));
        return true;
    }

    // The writer writes no edge of 0 or less and no angle of 0, which the cell takes as 10 Å
    // and 90°: in a file they mean damage, and the user learns what stands in their place.
    void noteDefaultCellValues(std::string_view line, const Single (&cell)[6])
    {
        static constexpr std::string_view names[6] = {"a", "b", "c", "\u03B1", "\u03B2",
                                                      "\u03B3"};
        const auto fields = fixedFields(line, 6);
        std::vector<std::string> given;
        std::vector<std::string> edges;
        std::vector<std::string> angles;
        for (std::size_t f = 0; f < 6; ++f) {
            const bool edge = f < 3;
            if (edge ? cell[f] > 0 : cell[f] != 0) {
                continue;
            }
            const std::string name(names[f]);
            given.push_back(trimmed(fields[f]).empty()
                                ? "no " + name
                                : name + " as " + quoted(trimmed(fields[f])));
            (edge ? edges : angles).push_back(name);
        }
        if (given.empty()) {
            return;
        }
        std::string replaced;
        if (!edges.empty()) {
            replaced = listed(edges) + (edges.size() == 1 ? " was" : " were") +
                       " loaded as 10 \u00C5";
        }
        if (!angles.empty()) {
            replaced += edges.empty() ? listed(angles) + (angles.size() == 1 ? " was" : " were") +
                                            " loaded as 90\u00B0"
                                      : " and " + listed(angles) + " as 90\u00B0";
        }
        noteUnwritten(place(lines_.number()) + ": the cell " + quoted(trimmed(line)) + " gives " +
                      listed(given) + "; " + replaced + ".");
    }

    bool readOperators()
    {
        while (true) {
            const auto line = require("atom coordinates");
            if (!line) {
                return false;
            }
            if (startsWithNoCase(*line, "Atom")) {
                noteFlatOperators();
                return true;
            }
            if (!isOperatorLine(*line)) {
                return failAtLine(ReadStatus::badLine,
                                  quoted(trimmed(*line)) + " is not a symmetry operator");
            }
            const auto status = symmetry(m_, *line, OperatorSource::structureFile);
            if (status == SymmetryStatus::full) {
                return failAtLine(ReadStatus::overCapacity,
                                  "the file holds more than " + std::to_string(maxOperators) +
                                      " symmetry operators");
            }
            if (status != SymmetryStatus::ok) {
                return failAtLine(ReadStatus::badLine,
                                  quoted(trimmed(*line)) + " is not a symmetry operator");
            }
            noteFlatOperator(*line);
        }
    }

    // Operator nsym as read from line, when it is no symmetry operation: a part of it names
    // none of x, y and z (that row of zero coefficients puts every atom on one plane, two rows on
    // a line), or its coefficients flatten or stretch the structure ('y,y,z', 'x+y,y+z,x+z').
    void noteFlatOperator(std::string_view line)
    {
        const Integer n = m_.nsym;
        const OperatorShape shape = operatorShape(m_, n);
        if (isSymmetryOperation(shape)) {
            return;
        }
        std::vector<std::string> parts;
        static constexpr std::string_view ordinals[3] = {"first", "second", "third"};
        for (int i = 1; i <= 3; ++i) {
            if (m_.fs(1, i, n) == 0 && m_.fs(2, i, n) == 0 && m_.fs(3, i, n) == 0) {
                parts.emplace_back(ordinals[i - 1]);
            }
        }
        const std::string why =
            parts.empty() ? notSymmetryFault(shape)
                          : "names none of x, y and z in its " + listed(parts) +
                                (parts.size() == 1 ? " part" : " parts") +
                                ", so it maps every atom onto " +
                                std::string(flattenedOnto(shape));
        flatOperators_.push_back(place(lines_.number()) + ": symmetry operator " +
                                 std::to_string(n) + ", " + quoted(trimmed(line)) + ", " + why +
                                 ".");
    }

    // One notice for all such operators, after the last.
    void noteFlatOperators()
    {
        if (flatOperators_.empty()) {
            return;
        }
        std::string notice;
        for (const auto& sentence : flatOperators_) {
            notice += sentence + " ";
        }
        notice += flatOperators_.size() == 1
                      ? "It was loaded as written; mend it in Parameters."
                      : "They were loaded as written; mend them in Parameters.";
        result_.notices.push_back(notice);
    }

    bool readAtoms()
    {
        while (true) {
            const auto line = require("thermal parameters");
            if (!line) {
                return false;
            }
            if (startsWithNoCase(*line, "Thermal")) {
                hasThermalSection_ = true;
                return readOrder(*line);
            }
            if (equalsNoCase(trimmed(*line), originHeader)) {
                // Only an empty structure has no thermal section.
                return m_.natom == 0 || misplaced(*line, thermalHeader);
            }
            // A name or comment holding a line break other than a line feed would show as two
            // lines where the windows show an atom a line, and be read back as two atoms.
            const std::string atom = oneLine(*line);
            if (!isAtomLine(atom)) {
                return failAtLine(ReadStatus::badLine,
                                  "the atom line " + quoted(trimmed(*line)) +
                                      " does not give a name, x, y and z");
            }
            if (m_.natom < maxAtoms) {
                // An atom line carries no thermal parameters; the thermal line gives them.
                for (int k = 1; k <= 7; ++k) {
                    m_.tp(k, m_.natom + 1) = 0;
                }
            }
            if (positional(m_, atom, AtomLineSource::structureFile).status ==
                PositionalStatus::full) {
                return failAtLine(ReadStatus::overCapacity,
                                  "the file holds more than " + std::to_string(maxAtoms) +
                                      " atoms");
            }
            noteBlankInName(m_.natom);
        }
    }

    // An atom name holds no blank, tab or control character: typed lines end the name at a
    // blank or tab and refuse a control character, and the thermal window names a line's atom
    // by its first word. The writer never writes one, so a name before the first comma that
    // holds one (a hand-made file, a line break within the name) is loaded with an underscore
    // in the place of each, and the user is told.
    void noteBlankInName(Integer i)
    {
        std::string& name = m_.chem(i);
        bool blank = false;
        bool control = false;
        std::string loaded;
        for (std::string_view rest = name; !rest.empty();) {
            const bool isBlank = rest.front() == ' ' || rest.front() == '\t';
            const std::size_t controlLength = isBlank ? 0 : controlOrLineBreakAt(rest);
            blank = blank || isBlank;
            control = control || controlLength > 0;
            loaded += isBlank || controlLength > 0 ? '_' : rest.front();
            rest.remove_prefix(std::max<std::size_t>(controlLength, 1));
        }
        if (!blank && !control) {
            return;
        }
        const std::string written = name;
        name = loaded;
        noteUnwritten(place(lines_.number()) + ": the atom name " + quoted(written) + " holds " +
                      (blank && control ? "a blank or tab and a control character"
                       : blank          ? "a blank or tab"
                                        : "a control character") +
                      ", which no atom name holds; it was loaded as " + quoted(name) + ".");
    }

    bool readOrder(std::string_view line)
    {
        const auto open = line.find('(');
        const auto close = line.find(')');
        std::string_view order;
        if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
            order = line.substr(open + 1, close - open - 1);
        }
        if (equalsNoCase(order, defaultOrder) || equalsNoCase(order, "11, 22, 33, 12, 13, 23")) {
            m_.aniso = std::string(defaultOrder);
        } else if (equalsNoCase(order, swappedOrder) ||
                   equalsNoCase(order, "11, 22, 33, 23, 13, 12")) {
            m_.aniso = std::string(swappedOrder);
        } else {
            m_.aniso = std::string(defaultOrder);
            result_.notices.push_back(
                "Anisotropic values assumed to be in 11 22 33 12 13 23 order.");
        }
        return true;
    }

    // One thermal line for each atom, in the atoms' order: lines do not name their atoms, so
    // one too few or too many would hand every later atom another's parameters.
    bool readThermal()
    {
        if (!hasThermalSection_) {
            return true;  // the atom lines of an empty structure ended at the origin header
        }
        for (Integer i = 1; i <= m_.natom; ++i) {
            const auto line = require("thermal parameters");
            if (!line) {
                return false;
            }
            if (startsWithNoCase(*line, "Orig")) {
                return failAtLine(ReadStatus::badLine,
                                  "the thermal lines end after " + std::to_string(i - 1) +
                                      " of the " + counted(m_.natom, "atom", "atoms"));
            }
            Single tp[7] = {};
            const auto fields = fixedFields(*line, 7);
            if (!readNumbers(fields, tp, "the thermal parameters of atom " + std::to_string(i))) {
                return false;
            }
            // Values are kept as written, so that Save writes them back the same; a first one
            // of 0 or less draws as the default sphere. A value the writer writes as 0 is read
            // as 0 too: a first one makes the atom the default sphere, and a second one of types
            // 0 to 5 makes it isotropic.
            for (int k = 1; k <= 6; ++k) {
                m_.tp(k, i) = readNumber(formatNumber(tp[k - 1], f5)) == 0 ? 0 : tp[k - 1];
            }
            const bool typeBlank = trimmed(fields[6]).empty();
            if (typeBlank) {
                // Of values beyond the first the type alone tells whether they are U or b, far
                // apart in size; an isotropic atom has none.
                for (int k = 2; k <= 6; ++k) {
                    if (m_.tp(k, i) != 0) {
                        return failAtLine(ReadStatus::badLine,
                                          "the thermal parameters of " + atomNamed(i) +
                                              ", give anisotropic values but no type code to "
                                              "say how they are read");
                    }
                }
                m_.tp(7, i) = static_cast<Single>(isotropicType);
            } else {
                // Written as a whole number: the integer part, which the ellipsoids take.
                m_.tp(7, i) = std::trunc(tp[6]);
            }
            noteBlankThermal(i, fields, typeBlank);
            // An isotropic U the writer writes as 0.20000 would read back as a B: it is read as
            // the B it equals.
            if (savedReading(m_.tp(1, i), m_.tp(2, i), m_.tp(7, i)) == SavedReading::asB) {
                m_.tp(1, i) = isotropicEntry(m_.tp(1, i));
            }
        }
        const auto line = require("origin and rotation matrix");
        if (!line) {
            return false;
        }
        if (!startsWithNoCase(*line, "Orig")) {
            return misplaced(*line, originHeader,
                             ", after the thermal lines of all " +
                                 counted(m_.natom, "atom", "atoms"));
        }
        return true;
    }

    // "atom 2, 'O1'".
    std::string atomNamed(Integer i) const
    {
        return "atom " + std::to_string(i) + ", " + quoted(m_.chem(i));
    }

    // Blank values of atom i's thermal line, read as 0, and a blank type code, read as the
    // isotropic type; the values are named as the type code and the coefficient order read them.
    void noteBlankThermal(Integer i, const std::vector<std::string_view>& fields, bool typeBlank)
    {
        const bool swapped = m_.aniso == swappedOrder;
        static constexpr std::string_view plain[6] = {"11", "22", "33", "12", "13", "23"};
        static constexpr std::string_view turned[6] = {"11", "22", "33", "23", "13", "12"};
        const std::string letter = !typeBlank && m_.tp(7, i) >= 0 && m_.tp(7, i) <= 3 ? "b" : "U";
        std::vector<std::string> values;
        for (std::size_t k = 0; k < 6; ++k) {
            if (trimmed(fields[k]).empty()) {
                values.push_back(letter + std::string(swapped ? turned[k] : plain[k]));
            }
        }
        if (values.empty() && !typeBlank) {
            return;
        }
        std::vector<std::string> given;
        for (const auto& value : values) {
            given.push_back("no " + value);
        }
        std::string put;
        if (!values.empty()) {
            put = listed(values) + (values.size() == 1 ? " was" : " were") + " loaded as 0";
        }
        if (typeBlank) {
            given.emplace_back("no type code");
            put += (put.empty() ? "the type code was loaded as " : " and the type code as ") +
                   std::to_string(isotropicType) + ", isotropic, as their other values are 0";
        }
        if (trimmed(fields[0]).empty()) {
            put += ", so the atom is drawn as a sphere of 0.2 \u00C5";
        }
        noteUnwritten(place(lines_.number()) + ": the thermal parameters of " + atomNamed(i) +
                      ", give " + listed(given) + "; " + put + ".");
    }

    bool readOrientation()
    {
        const auto line = require("drawing origin");
        if (!line) {
            return false;
        }
        const auto first = cpos(*line, fileSeparators, 0);
        const bool threeFields = first >= 0 && cpos(*line, fileSeparators, first + 1) >= 0;
        if (threeFields) {
            const auto fields = fixedFields(*line, 3);
            Single origin[3] = {};
            if (!readNumbers(fields, origin, "the drawing origin")) {
                return false;
            }
            static constexpr std::string_view axes[3] = {"x", "y", "z"};
            std::vector<std::string> blank;
            for (std::size_t k = 0; k < 3; ++k) {
                if (trimmed(fields[k]).empty()) {
                    blank.push_back("no " + std::string(axes[k]));
                }
            }
            if (blank.empty()) {
                for (int k = 1; k <= 3; ++k) {
                    m_.orgn(k) = origin[k - 1];
                }
            } else {
                // One axis of the point would not be its own: the whole origin goes where an
                // unreadable line puts it.
                noteUnwritten(place(lines_.number()) + ": the drawing origin " +
                              quoted(trimmed(*line)) + " gives " + listed(blank) +
                              "; the origin was put at " + originAtAtomOne() + ".");
            }
        } else {
            // The writer always writes three fields, so the user learns where the origin now
            // stands.
            noteUnwritten(place(lines_.number()) + ": " + quoted(trimmed(*line)) +
                          " does not give the drawing origin as three values separated by "
                          "commas; the origin was put at " + originAtAtomOne() + ".");
        }
        return readRotation();
    }

    // Puts the origin at atom 1 under operator 1, or at the cell origin for a structure without
    // it, and says where: "atom 1, 'Ca1', (0.9676, 0.1243, 0.0546)".
    std::string originAtAtomOne()
    {
        constexpr Integer firstAtom = 155501;
        Vec3 xyz;
        std::string where = "the cell origin";
        if (checkCode(m_, firstAtom) == CodeStatus::ok) {
            atomcoord(m_, firstAtom, xyz);
            where = "atom 1, " + quoted(m_.chem(1)) + ",";
        }
        for (int k = 1; k <= 3; ++k) {
            m_.orgn(k) = xyz(k);
        }
        return where + " (" + generalForm(xyz(1)) + ", " + generalForm(xyz(2)) + ", " +
               generalForm(xyz(3)) + ")";
    }

    // The three rows of the reference vectors. A blank value would shear the view: the rows
    // then give way to the cell's own frame, which reading the cell put in their place.
    bool readRotation()
    {
        static constexpr std::string_view ordinals[3] = {"first", "second", "third"};
        Single rows[3][3] = {};
        std::vector<std::string> gaps;
        std::vector<Integer> gapLines;
        for (int i = 1; i <= 3; ++i) {
            const auto row = require("rotation matrix");
            if (!row) {
                return false;
            }
            const auto fields = fixedFields(*row, 3);
            if (!readNumbers(fields, rows[i - 1],
                             "row " + std::to_string(i) + " of the rotation matrix")) {
                return false;
            }
            std::vector<std::string> blank;
            for (std::size_t k = 0; k < 3; ++k) {
                if (trimmed(fields[k]).empty()) {
                    blank.emplace_back(ordinals[k]);
                }
            }
            if (!blank.empty()) {
                const std::string values = blank.size() == 1 ? " value" : " values";
                gaps.push_back((blank.size() == 3 ? "no value" : "no " + listed(blank) + values) +
                               " in row " + std::to_string(i));
                gapLines.push_back(lines_.number());
            }
        }
        if (!gaps.empty()) {
            noteUnwritten(places(gapLines) + ": the rotation matrix gives " + listed(gaps) +
                          "; the view was put in the cell's starting orientation, a across the "
                          "screen and b in its plane.");
            return true;
        }
        for (int i = 1; i <= 3; ++i) {
            for (int k = 1; k <= 3; ++k) {
                m_.refv(i, k) = rows[i - 1][k - 1];
            }
        }
        return true;
    }

    bool readSelection()
    {
        const auto countLine = require("selected atoms");
        if (!countLine) {
            return false;
        }
        const auto count = countBefore(*countLine, "atoms selected", maxSelected);
        if (!count) {
            return failAtLine(ReadStatus::badCount, quoted(*countLine) +
                                                        " gives no number of selected atoms "
                                                        "from 0 to " +
                                                        std::to_string(maxSelected));
        }
        if (*count == 0) {
            return true;
        }
        const Integer countLineNumber = lines_.number();
        const auto line = require("selected atom codes");
        if (!line) {
            return false;
        }
        if (startsWithNoCase(trimmed(*line), kindHeaderStart)) {
            return fail(ReadStatus::badCount,
                        place(countLineNumber) + " counts " +
                            counted(*count, "selected atom", "selected atoms") +
                            ", but no line of atom codes follows it.");
        }
        auto fields = listFields(*line);
        while (!fields.empty() && trimmed(fields.back()).empty()) {
            fields.pop_back();
        }
        for (const auto& field : fields) {
            if (!trimmed(field).empty() && !readsWhollyAsNumber(field)) {
                return failAtLine(ReadStatus::badLine,
                                  quoted(trimmed(field)) + " is not an atom code");
            }
        }
        if (static_cast<Integer>(fields.size()) != *count) {
            return failAtLine(ReadStatus::badCount,
                              "the line holds " + std::to_string(fields.size()) +
                                  " atom codes where line " + std::to_string(countLineNumber) +
                                  " counts " + std::to_string(*count));
        }
        Integer dropped = 0;
        std::vector<Integer> blank;  // places in the line, from 1
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const auto& field = fields[f];
            if (trimmed(field).empty()) {
                blank.push_back(static_cast<Integer>(f) + 1);
                continue;
            }
            const auto code = codeValue(field);
            if (!code || checkCode(m_, *code) != CodeStatus::ok) {
                ++dropped;
                continue;
            }
            const Integer j = ++m_.latom;
            m_.atomsid(j) = *code;
            Vec3 xyz;
            atomcoord(m_, *code, xyz);
            for (int k = 1; k <= 3; ++k) {
                m_.atoms(k, j) = xyz(k);
            }
        }
        if (!blank.empty()) {
            noteUnwritten(place(lines_.number()) + " gives no atom code at " +
                          (blank.size() == 1 ? "place " : "places ") + numbersListed(blank) +
                          " of " + std::to_string(*count) + "; " +
                          (blank.size() == 1 ? "it was" : "they were") + " left out.");
        }
        if (dropped == 1) {
            result_.notices.push_back("1 selected atom was left out: its code names no atom or "
                                      "symmetry operator of this structure.");
        } else if (dropped > 1) {
            result_.notices.push_back(std::to_string(dropped) +
                                      " selected atoms were left out: their codes name no atom "
                                      "or symmetry operator of this structure.");
        }
        return true;
    }

    bool readKinds()
    {
        const auto header = require("atom colors and kinds");
        if (!header) {
            return false;
        }
        if (!startsWithNoCase(trimmed(*header), kindHeaderStart)) {
            return misplaced(*header, kindHeader);
        }
        const auto line = require("atom colors and kinds");
        if (!line) {
            return false;
        }
        const auto fields = listFields(*line);
        if (!blankFrom(fields, maxAtoms)) {
            return failAtLine(ReadStatus::overCapacity,
                              "the line holds more than " + std::to_string(maxAtoms) +
                                  " atom kinds");
        }
        const auto stored = std::min<std::size_t>(fields.size(), maxAtoms);
        std::vector<Single> kinds(stored);
        if (!readNumbers(fields, kinds, "the atom kinds")) {
            return false;
        }
        for (std::size_t f = 0; f < stored; ++f) {
            m_.kind(static_cast<Integer>(f) + 1) = decodableKind(kinds[f]);
        }
        fillMissingKinds(fields);
        for (Integer i = 1; i <= m_.natom; ++i) {
            if (m_.kind(i) == 0) {
                m_.kind(i) = 14;
            }
        }
        return true;
    }

    // The writer writes a kind for every atom: a blank one reads as 0, which becomes 14, and
    // atoms past the end of the line take the 12 of a new atom line rather than whatever an
    // earlier structure left at their place.
    void fillMissingKinds(const std::vector<std::string>& fields)
    {
        std::vector<Integer> blank;
        std::vector<Integer> beyond;
        for (Integer i = 1; i <= m_.natom; ++i) {
            const auto f = static_cast<std::size_t>(i - 1);
            if (f >= fields.size()) {
                m_.kind(i) = 12;
                beyond.push_back(i);
            } else if (trimmed(fields[f]).empty()) {
                blank.push_back(i);
            }
        }
        const auto atoms = [](const std::vector<Integer>& numbers) {
            return (numbers.size() == 1 ? "atom " : "atoms ") + numbersListed(numbers) +
                   (numbers.size() == 1 ? ", which was" : ", which were");
        };
        std::string said;
        if (!blank.empty()) {
            said = " gives no kind for " + atoms(blank) + " loaded as 14";
        }
        if (!beyond.empty()) {
            said += std::string(said.empty() ? "" : ",") + (said.empty() ? "" : " and") +
                    " ends before the " + (beyond.size() == 1 ? "kind" : "kinds") + " of " +
                    atoms(beyond) + " loaded as 12";
        }
        if (!said.empty()) {
            noteUnwritten(place(lines_.number()) + said + ".");
        }
    }

    bool readBonds()
    {
        const auto countLine = require("bond instructions");
        if (!countLine) {
            return false;
        }
        const auto count = countBefore(*countLine, "bond types", maxBondInstructions);
        if (!count) {
            return failAtLine(ReadStatus::badCount,
                              quoted(*countLine) + " gives no number of bond instructions from "
                                                   "0 to " +
                                  std::to_string(maxBondInstructions));
        }
        const Integer countLineNumber = lines_.number();
        for (Integer i = 1; i <= *count; ++i) {
            const auto line = require("bond instructions");
            if (!line) {
                return false;
            }
            if (startsWithNoCase(trimmed(*line), scaleHeaderStart)) {
                return fail(ReadStatus::badCount,
                            place(countLineNumber) + " counts " +
                                counted(*count, "bond instruction", "bond instructions") +
                                ", but only " + std::to_string(i - 1) + " follow it.");
            }
            const auto fields = listFields(*line);
            if (!blankFrom(fields, 9)) {
                return failAtLine(ReadStatus::overCapacity,
                                  "the bond instruction holds more than nine values");
            }
            Single values[9] = {};
            if (!readNumbers(fields, values, "bond instruction " + std::to_string(i))) {
                return false;
            }
            noteMissingBondValues(i, fields);
            for (int k = 1; k <= 9; ++k) {
                m_.c(i, k) = values[k - 1];
            }
            // Atom numbers and colours are written as whole numbers: a fraction would be saved as
            // another value, or as a lone "-" that no longer reads (-0.4). Each range, first to
            // last atom, holds the whole numbers that hold the same atoms.
            for (int k : {1, 3}) {
                m_.c(i, k) = std::ceil(m_.c(i, k));
                m_.c(i, k + 1) = std::floor(m_.c(i, k + 1));
            }
            m_.c(i, 8) = storedLineCount(m_.c(i, 8));
            m_.c(i, 9) = decodableBondColour(m_.c(i, 9));
            m_.nc = i;
        }
        const auto header = require("scale factors");
        if (!header) {
            return false;
        }
        if (!startsWithNoCase(trimmed(*header), scaleHeaderStart)) {
            return misplaced(*header, scaleHeader,
                             ", after the " +
                                 counted(*count, "bond instruction", "bond instructions") +
                                 " that line " + std::to_string(countLineNumber) + " counts");
        }
        return true;
    }

    // The writer writes all nine values of a bond instruction, and its distances and radius
    // never blank ("##.0000" writes 0 as ".0000"); the rest it writes blank where they are 0.
    void noteMissingBondValues(Integer i, const std::vector<std::string>& fields)
    {
        static constexpr std::string_view names[9] = {
            "first origin atom", "last origin atom", "first target atom", "last target atom",
            "maximum distance",  "minimum distance", "bond radius",       "number of lines",
            "colour"};
        std::vector<std::string> missing;
        for (std::size_t k = 0; k < 9; ++k) {
            const bool neverBlank = k >= 4 && k <= 6;
            if (k >= fields.size() || (neverBlank && trimmed(fields[k]).empty())) {
                missing.emplace_back(names[k]);
            }
        }
        if (missing.empty()) {
            return;
        }
        noteUnwritten(place(lines_.number()) + ": bond instruction " + std::to_string(i) +
                      " gives no " + listed(missing) + "; " +
                      (missing.size() == 1 ? "it was" : "they were") + " loaded as 0.");
    }

    bool readScales()
    {
        const auto line = require("scale factors");
        if (!line) {
            return false;
        }
        const auto fields = listFields(*line);
        Single v[6] = {};
        if (!readNumbers(fields, v, "the scale factors")) {
            return false;
        }
        noteMissingScales(fields);
        // Settings that cannot be drawn with take their start values, and so do those that
        // would be saved as 0, so that what Save writes reads back the same.
        m_.scal2 = writtenAboveZero(v[0], factorPattern) ? v[0] : 1.5382f;
        m_.scal0 = writtenAboveZero(v[1], factorPattern) ? v[1] : 0.85f;
        m_.scal4 = writtenAboveZero(v[2], factorPattern) ? v[2] : 1.0f;
        m_.pf = writtenAboveZero(v[3], multiplierPattern) ? std::min(v[3], maxPictureMultiplier)
                                                          : 4.0f;
        m_.scal3 = v[4] > 0 ? std::clamp(v[4], thinnestLine, thickestLine) : 1.0f;
        m_.stereorotation = v[5] != 0 ? v[5] : 1.0f;
        return true;
    }

    // A file cut inside its last line would otherwise read as if it held start values.
    void noteMissingScales(const std::vector<std::string>& fields)
    {
        static constexpr std::string_view names[6] = {
            "ellipsoid scale factor", "overall scale factor", "hydrogen scale factor",
            "picture size multiplier", "line thickness", "stereo rotation"};
        std::vector<std::string> missing;
        for (std::size_t f = 0; f < 6; ++f) {
            if (f >= fields.size() || trimmed(fields[f]).empty()) {
                missing.emplace_back(names[f]);
            }
        }
        if (missing.empty()) {
            return;
        }
        const bool one = missing.size() == 1;
        noteUnwritten(place(lines_.number()) + " lacks the " + listed(missing) + "; " +
                      (one ? "it takes its" : "they take their") + " start value" +
                      (one ? "." : "s."));
    }

    Model& m_;
    const DecodedText& decoded_;
    TextLines lines_;
    std::string_view name_;
    ReadResult result_;
    bool hasThermalSection_ = false;
    std::vector<std::string> unwritten_;  // see noteUnwritten
    std::size_t unwrittenAt_ = 0;
    std::vector<std::string> flatOperators_;  // a sentence for each, naming its line
};

}  // namespace

ReadResult readStructure(Model& m, std::string_view text, std::string_view name)
{
    // The model holds UTF-8, so that every window shows the names as they read and gives them
    // back unchanged.
    const DecodedText decoded = decodeText(text, LineEnds::lineFeed);
    // The model is large: the draft lives on the heap, kept between readings so that each one
    // copies into memory already mapped rather than mapping fresh pages.
    thread_local std::unique_ptr<Model> draft;
    if (!draft) {
        draft = std::make_unique<Model>(m);
    } else {
        *draft = m;
    }
    auto result = StructureReader(*draft, decoded, name).run();
    if (result.status == ReadStatus::ok) {
        m = std::move(*draft);
    }
    // Only the memory is kept: the texts of this reading, and those the move handed over from
    // m, are freed now rather than held until some later reading replaces them.
    std::destroy_at(draft.get());
    std::construct_at(draft.get());
    return result;
}

std::string offeredSaveName(std::string_view filename)
{
    std::string name = filename.empty() ? std::string("MyRadove") : std::string(filename);
    for (std::string_view suffix : {".cif", ".txt"}) {
        const auto at = findNoCase(name, suffix);
        if (at != std::string::npos) {
            name.replace(at, suffix.size(), ".dvk");
        }
    }
    return name;
}
