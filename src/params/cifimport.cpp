#include "params/cifimport.h"

#include "core/numtext.h"
#include "core/positional.h"
#include "core/symmetry.h"
#include "core/textutil.h"
#include "core/therm.h"
#include "files/filewrite.h"
#include "files/textencoding.h"
#include "files/textlines.h"
#include "params/fieldlines.h"
#include "params/readingfaults.h"
#include "params/thermaltext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// Crystal-structure CIFs stay far below this; reading a larger file whole would only cost memory.
constexpr std::uint64_t largestFile = 32 * 1024 * 1024;

// The start of an "#===END" comment marks the end of one structure in files that hold several.
constexpr std::string_view structureEnd = "#===END";

// fault: a control character inside a token; its text is that character.
enum class TokenKind { value, tag, loop, block, structureEnd, fault, end };

struct Token {
    TokenKind kind = TokenKind::end;
    std::string_view text;  // a value without its quotes or text-field semicolons
    bool quoted = false;
    std::size_t at = 0;     // offset of the token in the text
};

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Characters that no CIF holds: a NUL byte, say, from a damaged or binary file.
bool isControl(char ch)
{
    const auto code = static_cast<unsigned char>(ch);
    return (code < 0x20 && !isBlank(ch)) || code == 0x7f;
}

// Lines of characters in an LF text, counted from 1. Offsets asked for in rising order, as the
// tokens come, cost only the text between them.
class LineCounter {
public:
    explicit LineCounter(std::string_view text)
        : text_(text)
    {
    }

    std::size_t lineAt(std::size_t offset)
    {
        offset = std::min(offset, text_.size());
        if (offset < offset_) {
            offset_ = 0;
            line_ = 1;
        }
        line_ += static_cast<std::size_t>(
            std::count(text_.begin() + static_cast<std::ptrdiff_t>(offset_),
                       text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        offset_ = offset;
        return line_;
    }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    std::size_t line_ = 1;
};

// Tokens of CIF text whose line ends are all LF (CIF 1.1 syntax): comments, quoted values that
// end at a matching quote before a blank or the line end, text fields between lines that begin
// with ';', data names, loop_ and data_ words, and plain values. Control characters between
// tokens and in comments are passed over; one inside a token gives a fault token.
class CifTokens {
public:
    explicit CifTokens(std::string_view text)
        : text_(text)
    {
    }

    Token next()
    {
        if (pending_) {
            return *std::exchange(pending_, std::nullopt);
        }
        for (;;) {
            while (at_ < text_.size() && (isBlank(text_[at_]) || isControl(text_[at_]))) {
                ++at_;
            }
            if (at_ >= text_.size()) {
                return {};
            }
            const char first = text_[at_];
            if (first == '#') {
                const std::size_t start = at_;
                const std::string_view comment = restOfLine();
                if (startsWithNoCase(comment, structureEnd)) {
                    return {TokenKind::structureEnd, comment, false, start};
                }
                continue;
            }
            const std::size_t start = at_;
            Token t;
            if (first == ';' && (at_ == 0 || text_[at_ - 1] == '\n')) {
                t = textField();
            } else if (first == '\'' || first == '"') {
                t = quotedValue(first);
            } else {
                while (at_ < text_.size() && !isBlank(text_[at_])) {
                    ++at_;
                }
                const std::optional<Token> w = word(text_.substr(start, at_ - start));
                if (!w) {
                    continue;  // save frames belong to dictionaries, not to structures
                }
                t = *w;
            }
            t.at = start;
            const auto control = std::find_if(t.text.begin(), t.text.end(), isControl);
            if (control != t.text.end()) {
                const auto offset = static_cast<std::size_t>(t.text.data() - text_.data()) +
                                    static_cast<std::size_t>(control - t.text.begin());
                return {TokenKind::fault, text_.substr(offset, 1), false, offset};
            }
            return t;
        }
    }

    // The next call of next() returns t again.
    void putBack(Token t) { pending_ = t; }

private:
    // A plain word; none for the words of save frames.
    static std::optional<Token> word(std::string_view w)
    {
        if (w.front() == '_') {
            return Token{TokenKind::tag, w};
        }
        if (equalsNoCase(w, "loop_")) {
            return Token{TokenKind::loop, w};
        }
        if (startsWithNoCase(w, "data_") || equalsNoCase(w, "global_")) {
            return Token{TokenKind::block, w};
        }
        if (startsWithNoCase(w, "save_") || equalsNoCase(w, "stop_")) {
            return std::nullopt;
        }
        return Token{TokenKind::value, w};
    }

    std::string_view restOfLine()
    {
        const std::size_t feed = text_.find('\n', at_);
        const std::size_t stop = feed == std::string_view::npos ? text_.size() : feed;
        const std::string_view line = text_.substr(at_, stop - at_);
        at_ = stop;
        return line;
    }

    // From the ';' that begins a line to the next line that begins with ';'; an unclosed field
    // runs to the end of the text.
    Token textField()
    {
        const std::size_t start = at_ + 1;
        const std::size_t close = text_.find("\n;", start);
        if (close == std::string_view::npos) {
            at_ = text_.size();
            return {TokenKind::value, text_.substr(start), true};
        }
        at_ = close + 2;
        return {TokenKind::value, text_.substr(start, close - start), true};
    }

    // A quote closes the value only before a blank or the line end, so 'O'Connor' is one value.
    // An unclosed value runs to the end of its line.
    Token quotedValue(char quote)
    {
        const std::size_t start = at_ + 1;
        for (std::size_t k = start; k < text_.size(); ++k) {
            if (text_[k] == '\n') {
                at_ = k;
                return {TokenKind::value, text_.substr(start, k - start), true};
            }
            if (text_[k] == quote && (k + 1 == text_.size() || isBlank(text_[k + 1]))) {
                at_ = k + 1;
                return {TokenKind::value, text_.substr(start, k - start), true};
            }
        }
        at_ = text_.size();
        return {TokenKind::value, text_.substr(start), true};
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::optional<Token> pending_;
};

// A data name in one form: lower case, the dot of newer names as an underscore
// ("_atom_site.fract_x" and "_atom_site_fract_x" alike).
std::string dataName(std::string_view tag)
{
    std::string name;
    for (const char ch : tag) {
        name += ch == '.' ? '_' : (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return name;
}

// '?' (unknown) and '.' (inapplicable) stand for no value unless quoted.
bool isNull(const Token& t)
{
    return !t.quoted && (t.text == "?" || t.text == ".");
}

// A value on one line, trimmed, its runs of blanks cut to one.
std::string oneLineValue(std::string_view value)
{
    return removespace(oneLine(value));
}

// A value as one field of a rebuilt line: no blanks, tabs or commas inside, never empty.
std::string field(std::string_view value)
{
    std::string text = oneLineValue(value);
    std::replace_if(text.begin(), text.end(), [](char ch) {
        return ch == ' ' || ch == '\t' || ch == ',';
    }, '_');
    return text.empty() ? "?" : text;
}

constexpr std::string_view cellNames[6] = {"_cell_length_a",    "_cell_length_b",
                                           "_cell_length_c",    "_cell_angle_alpha",
                                           "_cell_angle_beta",  "_cell_angle_gamma"};

bool isOperatorName(std::string_view name)
{
    return name == "_symmetry_equiv_pos_as_xyz" || name == "_space_group_symop_operation_xyz";
}

bool isSpaceGroupName(std::string_view name)
{
    return name == "_symmetry_space_group_name_h-m" || name == "_space_group_name_h-m_alt";
}

void takeItem(CifStructure& s, std::string_view name, const Token& value, LineCounter& lines)
{
    const bool null = isNull(value);
    if (name == "_chemical_formula_sum") {
        s.title = null ? std::string() : oneLineValue(value.text);
    } else if (isSpaceGroupName(name)) {
        s.spaceGroup = null ? std::string() : oneLineValue(value.text);
    } else if (isOperatorName(name)) {
        s.operators = std::vector<std::string>{};
        s.operatorLines.clear();
        s.operatorCount = 0;
        s.operatorName = name;
        s.operatorNameLine = lines.lineAt(value.at);
        if (!null) {
            s.operators->push_back(oneLineValue(value.text));
            s.operatorLines.push_back(lines.lineAt(value.at));
            s.operatorCount = 1;
        }
    } else {
        for (std::size_t k = 0; k < 6; ++k) {
            if (name == cellNames[k]) {
                // A number with an optional standard uncertainty in parentheses, wholly: read
                // up to what cannot continue a number, '17,0610' would give c = 17. No number
                // above 0, no value.
                const std::string text = oneLineValue(value.text);
                const Single v = null || !readsAsValue(text) ? 0 : readSingle(text);
                s.cell[k] = v > 0 ? std::optional<Single>(v) : std::nullopt;
                s.unusableCell[k] = std::nullopt;
                // '.' leaves the item's default, as a missing item does; any other text without
                // a number above 0 gives no cell.
                const bool inapplicable = null && value.text == ".";
                if (!s.cell[k] && !inapplicable) {
                    s.unusableCell[k] = CifStructure::GivenText{text, lines.lineAt(value.at)};
                }
            }
        }
    }
}

// The label of a thermal row, which holds no blank.
std::string_view rowLabel(std::string_view row)
{
    return row.substr(0, row.find(' '));
}

// A thermal row, label, six coefficients and type, with its cross terms in the other of the two
// orders: the first and the last change places.
std::string crossTermsTurned(const std::string& row)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0; start <= row.size();) {
        const std::size_t blank = std::min(row.find(' ', start), row.size());
        fields.push_back(row.substr(start, blank - start));
        start = blank + 1;
    }
    if (fields.size() < 7) {
        return row;
    }
    std::swap(fields[4], fields[6]);
    std::string turned = fields[0];
    for (std::size_t k = 1; k < fields.size(); ++k) {
        turned += " " + fields[k];
    }
    return turned;
}

// Column of a loop, by data name; -1 when the loop has none of the names.
int column(const std::vector<std::string>& names, std::initializer_list<std::string_view> wanted)
{
    for (const std::string_view w : wanted) {
        const auto it = std::find(names.begin(), names.end(), w);
        if (it != names.end()) {
            return static_cast<int>(it - names.begin());
        }
    }
    return -1;
}

// How one loop's rows become lines of the structure.
class LoopReader {
public:
    explicit LoopReader(std::vector<std::string> names)
        : names_(std::move(names))
    {
        if (const int xyz = column(names_, {"_symmetry_equiv_pos_as_xyz",
                                            "_space_group_symop_operation_xyz"});
            xyz >= 0) {
            kind_ = Kind::operators;
            operatorColumn_ = xyz;
        } else if (findAtomColumns()) {
            kind_ = Kind::atoms;
        } else if (findAnisoColumns()) {
            kind_ = Kind::aniso;
        }
    }

    [[nodiscard]] bool wanted() const { return kind_ != Kind::other; }
    [[nodiscard]] bool atomSites() const { return kind_ == Kind::atoms; }
    [[nodiscard]] std::size_t width() const { return names_.size(); }

    // The loop as the user knows it, by its first data name.
    [[nodiscard]] std::string what() const
    {
        return names_.empty() ? std::string("a loop") : "the loop of " + names_.front();
    }

    // A second loop of operators or atom sites replaces the first; one of thermal rows
    // replaces only the rows of its atoms. loopAt is where the loop begins in the text, on the
    // given line.
    void begin(CifStructure& s, std::size_t loopAt, std::size_t line)
    {
        switch (kind_) {
        case Kind::operators:
            s.operators = std::vector<std::string>{};
            s.operatorLines.clear();
            s.operatorCount = 0;
            s.operatorName = names_[at(operatorColumn_)];
            s.operatorNameLine = line;
            break;
        case Kind::atoms:
            s.atoms = std::vector<std::string>{};
            s.atomLines.clear();
            s.atomLabels.clear();
            s.atomCount = 0;
            s.unknownSites.clear();
            s.renamedLabels.clear();
            if (siteCoefficients_) {
                beginThermalRows(s, loopAt);
            }
            break;
        case Kind::aniso:
            beginThermalRows(s, loopAt);
            break;
        case Kind::other:
            break;
        }
    }

    // row holds width() values; rows after the first few beyond the tables are only counted.
    void take(CifStructure& s, const std::vector<Token>& row, LineCounter& lines)
    {
        const std::size_t line = lines.lineAt(row.front().at);
        switch (kind_) {
        case Kind::operators:
            if (!isNull(row[at(operatorColumn_)])) {
                ++s.operatorCount;
                if (s.operators->size() <= static_cast<std::size_t>(maxOperators)) {
                    s.operators->push_back(oneLineValue(row[at(operatorColumn_)].text));
                    s.operatorLines.push_back(line);
                }
            }
            break;
        case Kind::atoms: {
            const std::size_t number = s.atomCount + s.unknownSites.size() + 1;
            // A site without a place cannot be drawn; read as 0 it would stand at the origin.
            if (isNull(row[at(x_)]) || isNull(row[at(y_)]) || isNull(row[at(z_)])) {
                s.unknownSites.push_back(labelAsWritten(row, label(row, number)));
                break;
            }
            ++s.atomCount;
            if (s.numberFault.empty()) {
                s.numberFault = siteNumberFault(row, label(row, number), lines);
            }
            if (s.atoms->size() <= static_cast<std::size_t>(maxAtoms)) {
                s.atoms->push_back(atomLine(row, number));
                s.atomLines.push_back(line);
                s.atomLabels.push_back(labelAsWritten(row, label(row, number)));
                noteRenamedLabel(s, row, lines);
            }
            if (siteCoefficients_) {
                siteThermalRow(s, row, label(row, number), lines);
            }
            break;
        }
        case Kind::aniso:
            takeThermalRow(s, row, value(row, label_, "?"), lines);
            break;
        case Kind::other:
            break;
        }
    }

private:
    enum class Kind { other, operators, atoms, aniso };

    // The rows of earlier loops stay, in this loop's order of the cross terms.
    void beginThermalRows(CifStructure& s, std::size_t loopAt)
    {
        const std::string order = swapped_ ? "11 22 33 23 13 12 " : "11 22 33 12 13 23 ";
        if (!s.thermalRows) {
            s.thermalRows = std::vector<std::string>{};
        } else if (s.aniso != order) {
            std::transform(s.thermalRows->begin(), s.thermalRows->end(), s.thermalRows->begin(),
                           crossTermsTurned);
        }
        s.aniso = order;
        loopAt_ = loopAt;
        rows_ = 0;
    }

    // label is the name the row's label becomes; the row is for the site of its label as the
    // file writes it, which two sites may share a name with ('O 1' and O_1).
    void takeThermalRow(CifStructure& s, const std::vector<Token>& row, const std::string& label,
                        LineCounter& lines)
    {
        const std::string written = labelAsWritten(row, label);
        const auto earlier = [&] {
            for (std::size_t k = 0; k < s.thermalRows->size(); ++k) {
                if (s.thermalLoops[k] != loopAt_ && s.thermalLabels[k] == written) {
                    return true;
                }
            }
            return false;
        };
        // Read as 0, an unknown coefficient would give a flat or needle-like ellipsoid. Values
        // an earlier loop gave stay.
        if (std::any_of(std::begin(coefficient_), std::end(coefficient_),
                        [&](int k) { return isNull(row[at(k)]); })) {
            if (!earlier()) {
                s.unknownThermal.push_back(label);
            }
            return;
        }
        std::erase(s.unknownThermal, label);
        if (s.numberFault.empty()) {
            s.numberFault = coefficientFault(row, label, lines);
        }
        s.thermalCount = std::max(s.thermalCount, ++rows_);
        if (rows_ <= static_cast<std::size_t>(maxAtoms) + 1) {
            s.thermalRows->push_back(thermalRow(row, label));
            s.thermalLoops.push_back(loopAt_);
            s.thermalLabels.push_back(written);
        }
    }

    // The coefficients of an atom site, in columns of its own loop. A site of an isotropic type
    // has none to give, and every one of them then unknown or inapplicable is no row; a site of
    // an anisotropic type, or one that gives some, is read as a row of an anisotropic loop.
    void siteThermalRow(CifStructure& s, const std::vector<Token>& row, const std::string& label,
                        LineCounter& lines)
    {
        const bool none = std::all_of(std::begin(coefficient_), std::end(coefficient_),
                                      [&](int k) { return isNull(row[at(k)]); });
        if (none && !(adp_ >= 0 && !isNull(row[at(adp_)]) &&
                      anisotropicAdpType(row[at(adp_)].text))) {
            return;
        }
        takeThermalRow(s, row, label, lines);
    }

    // Why a number of an atom site's row that the import takes does not read wholly, naming the
    // site and the value's line; empty when each does. Read up to what cannot continue a number,
    // '0,5' would be 0, and in the atom line its comma would be an underscore.
    std::string siteNumberFault(const std::vector<Token>& row, const std::string& site,
                                LineCounter& lines) const
    {
        const auto fault = [&](int k, const std::string& clause) {
            return "line " + std::to_string(lines.lineAt(row[at(k)].at)) + ": the atom site " +
                   ::quoted(site) + " " + clause;
        };
        // In the words of the atom record parser's refusals.
        const auto recordFault = [&](int k, PositionalStatus status, const std::string& text) {
            PositionalResult r;
            r.status = status;
            r.coordinate = text;
            return fault(k, atomRecordFault(r));
        };
        for (const int k : {x_, y_, z_}) {
            const std::string text = oneLineValue(row[at(k)].text);
            if (text.empty() || !atomCoordinate(text)) {
                return recordFault(k, PositionalStatus::badCoordinate, text);
            }
        }
        if (iso_ >= 0 && !isNull(row[at(iso_)])) {
            const std::string text = oneLineValue(row[at(iso_)].text);
            if (!readsAsValue(text)) {
                return recordFault(iso_, PositionalStatus::badIsotropic, text);
            }
        }
        // Only an occupancy other than 1 is kept, in the comment; '1,0' would be 1.
        if (occupancy_ >= 0 && !isNull(row[at(occupancy_)])) {
            const std::string text = oneLineValue(row[at(occupancy_)].text);
            if (!readsAsValue(text)) {
                return fault(occupancy_, "has the occupancy " + ::quoted(text) +
                                             ", which is not a number");
            }
        }
        return {};
    }

    // Why a coefficient of a thermal row does not read wholly as a number within a Single (as
    // atomCoordinate reads a number), naming it and its line; empty when each does. The import
    // would take '0,012' in, and the thermal window refuse a line of its own.
    std::string coefficientFault(const std::vector<Token>& row, const std::string& label,
                                 LineCounter& lines) const
    {
        static constexpr std::string_view pairs[6] = {"11", "22", "33", "12", "13", "23"};
        for (std::size_t k = 0; k < 6; ++k) {
            const Token& t = row[at(coefficient_[k])];
            const std::string text = oneLineValue(t.text);
            const bool number = readsAsValue(text);
            if (!number || !atomCoordinate(text)) {
                return "line " + std::to_string(lines.lineAt(t.at)) +
                       ": the anisotropic thermal parameter " + std::string(anisoName_) +
                       std::string(pairs[k]) + " of " + ::quoted(label) + " is " +
                       ::quoted(text) +
                       (number ? ", beyond the largest number the program holds"
                               : ", which is not a number");
            }
        }
        return {};
    }

    // A label that holds a blank, tab, comma or line break gives a name with an underscore in
    // the place of each (see field); the notice names it.
    void noteRenamedLabel(CifStructure& s, const std::vector<Token>& row,
                          LineCounter& lines) const
    {
        if (label_ < 0 || isNull(row[at(label_)])) {
            return;
        }
        const Token& t = row[at(label_)];
        const std::string_view given = trimmed(t.text);
        const std::string shown = oneLine(given);
        std::vector<std::string> holds;
        if (given.find_first_of(" \t") != std::string_view::npos) {
            holds.emplace_back("a blank or tab");
        }
        if (shown != given) {
            holds.emplace_back("a line break");
        }
        if (given.find(',') != std::string_view::npos) {
            holds.emplace_back("a comma");
        }
        if (!holds.empty()) {
            s.renamedLabels.push_back(
                {shown, field(t.text), listed(holds), lines.lineAt(t.at)});
        }
    }

    static std::size_t at(int k) { return static_cast<std::size_t>(k); }

    bool findAtomColumns()
    {
        x_ = column(names_, {"_atom_site_fract_x"});
        y_ = column(names_, {"_atom_site_fract_y"});
        z_ = column(names_, {"_atom_site_fract_z"});
        if (x_ < 0 || y_ < 0 || z_ < 0) {
            return false;
        }
        label_ = column(names_, {"_atom_site_label"});
        type_ = column(names_, {"_atom_site_type_symbol"});
        iso_ = column(names_, {"_atom_site_u_iso_or_equiv"});
        if (iso_ < 0) {
            iso_ = column(names_, {"_atom_site_b_iso_or_equiv"});
            isoIsB_ = iso_ >= 0;
        }
        adp_ = column(names_, {"_atom_site_adp_type", "_atom_site_thermal_displace_type"});
        occupancy_ = column(names_, {"_atom_site_occupancy"});
        calc_ = column(names_, {"_atom_site_calc_flag"});
        // A CIF may give the anisotropic coefficients beside the sites instead of in a loop of
        // their own.
        siteCoefficients_ = findCoefficientColumns();
        return true;
    }

    bool findAnisoColumns()
    {
        label_ = column(names_, {"_atom_site_aniso_label"});
        return label_ >= 0 && findCoefficientColumns();
    }

    // Uij, else Bij, else betaij; a loop without all six of one kind gives none. Each kind
    // has the type code whose exponent writes the cross terms twice, as the CIF does.
    bool findCoefficientColumns()
    {
        struct CoefficientKind {
            std::string_view prefix;  // as dataName gives it
            std::string_view name;    // as the dictionary writes it
            std::string_view type;
        };
        static constexpr CoefficientKind kinds[] = {
            {"_atom_site_aniso_u_", "_atom_site_aniso_U_", "8"},
            {"_atom_site_aniso_b_", "_atom_site_aniso_B_", "4"},
            {"_atom_site_aniso_beta_", "_atom_site_aniso_beta_", "0"}};
        static constexpr std::string_view pairs[6] = {"11", "22", "33", "12", "13", "23"};
        for (const auto& [prefix, name, type] : kinds) {
            bool complete = true;
            for (std::size_t k = 0; k < 6; ++k) {
                coefficient_[k] = column(names_, {std::string(prefix) + std::string(pairs[k])});
                complete = complete && coefficient_[k] >= 0;
            }
            if (complete) {
                anisoType_ = type;
                anisoName_ = name;
                // The file's own order of the cross terms where it is the other common one.
                swapped_ = coefficient_[5] < coefficient_[4] && coefficient_[4] < coefficient_[3];
                return true;
            }
        }
        return false;
    }

    std::string value(const std::vector<Token>& row, int k, std::string_view missing) const
    {
        if (k < 0 || isNull(row[at(k)])) {
            return std::string(missing);
        }
        return field(row[at(k)].text);
    }

    // A row without a label takes its type symbol and number.
    std::string label(const std::vector<Token>& row, std::size_t number) const
    {
        const std::string text = value(row, label_, "");
        return text.empty() ? value(row, type_, "X") + std::to_string(number) : text;
    }

    // The label as the file writes it, blanks around it aside, by which anisotropic rows and
    // atom sites find each other; without one, the name it became.
    std::string labelAsWritten(const std::vector<Token>& row, const std::string& name) const
    {
        if (label_ < 0 || isNull(row[at(label_)])) {
            return name;
        }
        const std::string_view written = trimmed(row[at(label_)].text);
        return written.empty() ? name : std::string(written);
    }

    // A number as one field of a rebuilt line. One that reads (see readsAsValue and
    // atomCoordinate) holds blanks only before its standard uncertainty or around the slash of
    // a fraction, '0.012 (3)' or '1 / 2': without them it reads the same, where an underscore in
    // their place would make it none.
    std::string numberField(const std::vector<Token>& row, int k, std::string_view missing) const
    {
        if (k < 0 || isNull(row[at(k)])) {
            return std::string(missing);
        }
        std::string text = oneLineValue(row[at(k)].text);
        if (readsAsValue(text) || atomCoordinate(text)) {
            std::erase_if(text, [](char ch) { return ch == ' ' || ch == '\t'; });
        }
        return field(text);
    }

    // Label, type symbol, x, y, z, Uiso, adp type, occupancy, calc flag: the order the atom record
    // parser reads a pasted CIF row in. A B column is given as the U it equals; a B that is no
    // number, or one beyond a Single, as written, for the parser to refuse.
    std::string atomLine(const std::vector<Token>& row, std::size_t number) const
    {
        std::string iso = numberField(row, iso_, "?");
        if (isoIsB_ && readsAsValue(iso) && atomCoordinate(iso)) {
            iso = generalForm(static_cast<Single>(meanSquareOfB(readNumber(iso))));
        }
        std::string line = label(row, number) + " " + value(row, type_, "?") + " " +
                           numberField(row, x_, "0") + " " + numberField(row, y_, "0") + " " +
                           numberField(row, z_, "0") + " " + iso + " " + value(row, adp_, "?") +
                           " " + numberField(row, occupancy_, "1");
        if (calc_ >= 0) {
            line += " " + value(row, calc_, "?");
        }
        return line;
    }

    std::string thermalRow(const std::vector<Token>& row, const std::string& label) const
    {
        static constexpr std::size_t plain[6] = {0, 1, 2, 3, 4, 5};
        static constexpr std::size_t turned[6] = {0, 1, 2, 5, 4, 3};
        const auto& order = swapped_ ? turned : plain;
        std::string line = label;
        for (const std::size_t k : order) {
            line += " " + numberField(row, coefficient_[k], "0");
        }
        return line + " " + std::string(anisoType_);
    }

    std::vector<std::string> names_;
    Kind kind_ = Kind::other;
    int operatorColumn_ = -1;
    int label_ = -1, type_ = -1, x_ = -1, y_ = -1, z_ = -1;
    int iso_ = -1, adp_ = -1, occupancy_ = -1, calc_ = -1;
    bool isoIsB_ = false;
    bool siteCoefficients_ = false;  // an atom-site loop with the coefficients as columns
    int coefficient_[6] = {-1, -1, -1, -1, -1, -1};  // columns of 11, 22, 33, 12, 13, 23
    std::string_view anisoType_;
    std::string_view anisoName_;  // the coefficients' data names without their index pair
    bool swapped_ = false;
    std::size_t loopAt_ = 0;  // of a loop of thermal rows: where it begins, and its rows so far
    std::size_t rows_ = 0;
};

// Reads loop_'s data names and then its values row by row; the loop ends at the first token
// that is not a value. A loop the structure takes whose last row is cut short sets fault: its
// values would fall into the wrong columns. True for a loop of atom sites.
bool readLoop(CifTokens& tokens, const Token& loop, CifStructure& s, LineCounter& lines,
              std::string& fault)
{
    std::vector<std::string> names;
    Token t = tokens.next();
    while (t.kind == TokenKind::tag) {
        names.push_back(dataName(t.text));
        t = tokens.next();
    }
    LoopReader reader(std::move(names));
    if (reader.wanted()) {
        reader.begin(s, loop.at, lines.lineAt(loop.at));
    }
    std::vector<Token> row;
    while (t.kind == TokenKind::value) {
        if (reader.wanted()) {
            row.push_back(t);
            if (row.size() == reader.width()) {
                reader.take(s, row, lines);
                row.clear();
            }
        }
        t = tokens.next();
    }
    tokens.putBack(t);
    if (!row.empty() && t.kind != TokenKind::fault) {
        fault = "line " + std::to_string(lines.lineAt(row.front().at)) + ": the last row of " +
                reader.what() + " holds " + std::to_string(row.size()) + " of its " +
                std::to_string(reader.width()) + " values";
    }
    return reader.atomSites();
}

std::string controlFault(LineCounter& lines, const Token& t)
{
    return "line " + std::to_string(lines.lineAt(t.at)) + ": a control character (code " +
           std::to_string(static_cast<unsigned char>(t.text.front())) +
           ") stands inside a value";
}

// The program takes operator 1 for the identity: Quick Start draws the atoms under it, and an
// atom code without an operator means it. Where among operators the identity stands, read as
// an operator (so "X, Y, Z" and "+x,+y,+z" alike; "x+1,y,z" is another place); none when the
// list lacks it.
std::optional<std::size_t> identityAt(const std::vector<std::string>& operators)
{
    for (std::size_t k = 0; k < operators.size(); ++k) {
        const OperatorReading r = readOperator(operators[k]);
        bool identity = r.status == SymmetryStatus::ok;
        for (std::size_t i = 0; i < 3 && identity; ++i) {
            identity = r.translation[i] == 0;
            for (std::size_t j = 0; j < 3 && identity; ++j) {
                identity = r.rows[i][j] == (i == j ? 1.0f : 0.0f);
            }
        }
        if (identity) {
            return k;
        }
    }
    return std::nullopt;
}

bool holdsAtoms(const CifStructure& s)
{
    return s.atoms && !s.atoms->empty();
}

std::string joinedLines(const std::vector<std::string>& lines, std::size_t limit)
{
    std::string text;
    for (std::size_t k = 0; k < std::min(lines.size(), limit); ++k) {
        text += lines[k] + "\n";
    }
    return text;
}

// The imported rows that the thermal window can apply: those whose label names an atom of m,
// matched as its text matches a line to an atom. One row naming no atom would make the window
// refuse its whole text, and with it the ellipsoids of every other atom.
struct MatchedRows {
    std::vector<HeldRow> rows;          // the kept rows, one per atom, with the atoms they are for
    std::vector<Integer> atoms;         // the number of each row's atom
    std::vector<std::string> labels;    // labels of the rows left out, each once
    std::vector<std::string> repeated;  // labels of which a loop gives a row more than atoms
};

void addOnce(std::vector<std::string>& labels, std::string_view label)
{
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
        labels.emplace_back(label);
    }
}

// The atoms of m that are sites of s: atom i is the site of atom line i.
Integer importedSites(const Model& m, const CifStructure& s)
{
    return std::min({m.natom, maxAtoms, static_cast<Integer>(s.atomLabels.size())});
}

// Within a loop each row is for the site of its label as the file writes it that no earlier
// row of the loop is for, else for a site of its label: labels may repeat where the file
// repeats them (see firstNamed). Matched by the names they became, 'O 1' and O_1 would be one.
// An atom keeps the last row for it: a later loop's row replaces an earlier loop's, and so does
// a later row of the same loop, which the notice names. The rows of sites left out, whose
// labels are no kept site's exactly, go with them; the notice on the sites says so.
MatchedRows matchedRows(const Model& m, const CifStructure& s)
{
    MatchedRows matched;
    const auto size = static_cast<std::size_t>(maxAtoms) + 1;
    std::vector<std::size_t> rowOf(size, std::string::npos);  // each atom's row in matched.rows
    std::vector<bool> set;                                    // atoms this loop's rows are for
    const Integer sites = importedSites(m, s);
    const auto siteLabel = [&s](Integer i) {
        return std::string_view(s.atomLabels[static_cast<std::size_t>(i - 1)]);
    };
    const auto holds = [](const std::vector<std::string>& labels, const std::string& label) {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    };
    std::size_t loop = std::string::npos;
    for (std::size_t k = 0; k < s.thermalRows->size(); ++k) {
        if (s.thermalLoops[k] != loop) {
            loop = s.thermalLoops[k];
            set.assign(size, false);
        }
        const std::string& row = (*s.thermalRows)[k];
        const std::string& label = s.thermalLabels[k];
        if (holds(s.unknownSites, label) && !holds(s.atomLabels, label)) {
            continue;
        }
        const std::optional<Integer> atom = firstNamed(sites, siteLabel, label, set);
        if (!atom) {
            addOnce(matched.labels, oneLine(label));
            continue;
        }
        const auto a = static_cast<std::size_t>(*atom);
        if (set[a]) {
            addOnce(matched.repeated, oneLine(label));
        }
        set[a] = true;
        const HeldRow held{row, m.atomId(*atom)};
        if (rowOf[a] == std::string::npos) {
            rowOf[a] = matched.rows.size();
            matched.rows.push_back(held);
            matched.atoms.push_back(*atom);
        } else {
            matched.rows[rowOf[a]] = held;
        }
    }
    return matched;
}

// The labels quoted and joined as a sentence lists them, 'O9', 'C10' and 'C11'; past ten, the
// rest are only counted, so that the message stays readable.
std::string labelList(const std::vector<std::string>& labels)
{
    const std::size_t shown = std::min(labels.size(), namedInNotice);
    std::string list;
    for (std::size_t k = 0; k < shown; ++k) {
        if (k > 0) {
            list += k + 1 == shown && shown == labels.size() ? " and " : ", ";
        }
        list += ::quoted(labels[k]);  // not std::quoted, which the string would find
    }
    if (shown < labels.size()) {
        list += " and " + std::to_string(labels.size() - shown) + " more labels";
    }
    return list;
}

// What the import tells about the anisotropic rows it left out.
std::string leftOutNotice(const MatchedRows& rows, const std::string& file)
{
    if (rows.labels.empty()) {
        return {};
    }
    return "The anisotropic thermal parameters for " + labelList(rows.labels) + " in " + file +
           " were left out: no atom site has " +
           (rows.labels.size() == 1 ? "that label." : "those labels.");
}

// What the import tells about the atom site labels that became other names, as Load says it of
// atom names; past ten, the rest are only counted.
std::string renamedNotice(const CifStructure& s, const std::string& file)
{
    std::string notice;
    for (std::size_t k = 0; k < std::min(s.renamedLabels.size(), namedInNotice); ++k) {
        const CifStructure::RenamedLabel& r = s.renamedLabels[k];
        notice += (k == 0 ? "" : " ") + file + ", line " + std::to_string(r.line) +
                  ": the atom site label " + ::quoted(r.given) + " holds " + r.holds +
                  ", which no atom name holds; it was imported as " + ::quoted(r.imported) + ".";
    }
    if (s.renamedLabels.size() > namedInNotice) {
        notice += " " + moreSuchSentence(file, s.renamedLabels.size() - namedInNotice, "label",
                                         "labels",
                                         "imported with an underscore in the place of each "
                                         "such character.");
    }
    return notice;
}

// What the import tells about sites of different labels that became one name, 'O 1' beside
// O_1: the thermal window and the listings show two atoms of that name; past ten names, the
// rest are only counted.
std::string sharedNameNotice(const Model& m, const CifStructure& s, const std::string& file)
{
    const Integer sites = importedSites(m, s);
    const auto labelOf = [&s](Integer i) {
        return oneLine(s.atomLabels[static_cast<std::size_t>(i - 1)]);
    };
    std::vector<bool> seen(static_cast<std::size_t>(sites) + 1, false);
    std::string notice;
    std::size_t shared = 0;
    for (Integer i = 1; i <= sites; ++i) {
        if (seen[static_cast<std::size_t>(i)]) {
            continue;
        }
        std::vector<std::string> labels{labelOf(i)};
        for (Integer j = i + 1; j <= sites; ++j) {
            if (m.chem(j) == m.chem(i)) {
                seen[static_cast<std::size_t>(j)] = true;
                addOnce(labels, labelOf(j));
            }
        }
        if (labels.size() > 1 && ++shared <= namedInNotice) {
            notice += (notice.empty() ? "" : " ") + std::string("The atom site labels ") +
                      labelList(labels) + " in " + file + " were imported as one name, " +
                      ::quoted(m.chem(i)) + ".";
        }
    }
    if (shared > namedInNotice) {
        const std::size_t more = shared - namedInNotice;
        notice += " In " + file + ", " + std::to_string(more) +
                  (more == 1 ? " more name was" : " more names were each") +
                  " given to atom sites of different labels.";
    }
    return notice;
}

// What the import tells about the sites and rows it left out for values given as unknown.
std::string unknownNotice(const CifStructure& s, const std::string& file)
{
    std::string notice;
    const std::size_t sites = s.unknownSites.size();
    if (sites > 0) {
        std::vector<std::string> labels;
        std::transform(s.unknownSites.begin(), s.unknownSites.end(), std::back_inserter(labels),
                       [](const std::string& label) { return oneLine(label); });
        notice = "The atom site" + std::string(sites == 1 ? " " : "s ") + labelList(labels) +
                 " in " + file + (sites == 1 ? " was" : " were") +
                 " left out: the file gives " + (sites == 1 ? "its" : "their") +
                 " coordinates as unknown.";
    }
    if (!s.unknownThermal.empty()) {
        notice += notice.empty() ? "" : " ";
        notice += "The anisotropic thermal parameters for " + labelList(s.unknownThermal) +
                  " in " + file + " were left out: the file gives some of their values as "
                  "unknown.";
    }
    return notice;
}

// "'x.cif' holds anisotropic thermal parameters for 3 atoms, which ..."
std::string keptRows(const MatchedRows& rows, const std::string& file, const char* one,
                     const char* many)
{
    return file + " holds anisotropic thermal parameters for " +
           (rows.rows.size() == 1 ? std::string("1 atom, which ") + one
                                  : std::to_string(rows.rows.size()) + " atoms, which " + many);
}

// What the import tells about labels of which a loop gives more rows than there are atoms.
std::string repeatedNotice(const MatchedRows& rows, const std::string& file)
{
    if (rows.repeated.empty()) {
        return {};
    }
    return file + " gives more than one row of anisotropic thermal parameters for " +
           labelList(rows.repeated) + " in one loop; the last row for each atom was kept.";
}

// Whether the six coefficients of a thermal row, read as the thermal window reads them, form a
// positive definite tensor (Sylvester's criterion). Each type the import gives (8, 4 and 0)
// scales the element (j, k) by a factor c_j·c_k or a constant, both positive, which keeps the
// signs of the leading minors.
bool positiveDefinite(const std::string& row, bool swapped)
{
    std::vector<double> v;
    std::string_view rest = row;
    rest.remove_prefix(std::min(rest.size(), rowLabel(rest).size()));
    while (v.size() < 6 && !rest.empty()) {
        rest.remove_prefix(1);
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        v.push_back(readNumber(rest.substr(0, blank)));
        rest.remove_prefix(blank);
    }
    v.resize(6, 0);
    const double u11 = v[0], u22 = v[1], u33 = v[2];
    const double u12 = swapped ? v[5] : v[3], u13 = v[4], u23 = swapped ? v[3] : v[5];
    const double minor2 = u11 * u22 - u12 * u12;
    const double det = u11 * (u22 * u33 - u23 * u23) - u12 * (u12 * u33 - u23 * u13) +
                       u13 * (u12 * u23 - u22 * u13);
    return u11 > 0 && minor2 > 0 && det > 0;
}

// What the import tells about atoms drawn as spheres because their values are not positive:
// an isotropic value of 0 or less gives the default sphere, anisotropic parameters that are
// not positive definite a sphere once taken in. Atoms with rows are judged by them.
std::string nonPositiveNotice(const Model& m, const MatchedRows& rows, const std::string& file)
{
    std::vector<bool> hasRow(static_cast<std::size_t>(maxAtoms) + 1, false);
    std::vector<std::string> tensors;
    for (std::size_t k = 0; k < rows.rows.size(); ++k) {
        const Integer atom = rows.atoms[k];
        hasRow[static_cast<std::size_t>(atom)] = true;
        if (!positiveDefinite(rows.rows[k].text, m.aniso == swappedOrder)) {
            tensors.push_back(m.chem(atom));
        }
    }
    std::vector<std::string> isotropic;
    for (Integer i = 1; i <= m.natom; ++i) {
        if (!hasRow[static_cast<std::size_t>(i)] && m.tp(7, i) == 6 && !(m.tp(1, i) > 0)) {
            isotropic.push_back(m.chem(i));
        }
    }
    std::string notice;
    if (!isotropic.empty()) {
        const bool one = isotropic.size() == 1;
        notice = std::string(one ? "The atom " : "The atoms ") + labelList(isotropic) + " in " +
                 file + (one ? " has an isotropic thermal value" : " have isotropic thermal "
                                                                   "values") +
                 " of 0 or less, so " + (one ? "it is drawn as a sphere" : "they are drawn as "
                                                                           "spheres") +
                 " of 0.2 \u00C5.";
    }
    if (!tensors.empty()) {
        const bool one = tensors.size() == 1;
        notice += notice.empty() ? "" : " ";
        notice += "The anisotropic thermal parameters for " + labelList(tensors) + " in " + file +
                  " are not positive definite, so " +
                  (one ? "that atom is drawn as a sphere." : "those atoms are drawn as spheres.");
    }
    return notice;
}

// The first operator or atom-site row that cannot be read, named by its line in the file: the
// interpretation would name it by its line in the window's fields, which the user never saw.
std::optional<std::string> unreadableRow(const CifStructure& s)
{
    const auto lineOf = [](const std::vector<std::size_t>& lines, std::size_t k) {
        return k < lines.size() ? "line " + std::to_string(lines[k]) + ": " : std::string();
    };
    if (s.operators) {
        for (std::size_t k = 0; k < s.operators->size(); ++k) {
            const OperatorReading r = readOperator((*s.operators)[k]);
            if (r.status != SymmetryStatus::ok) {
                return lineOf(s.operatorLines, k) + "the equivalent position " +
                       ::quoted((*s.operators)[k]) + " " + operatorFault(r);
            }
        }
    }
    thread_local const auto scratch = std::make_unique<Model>();
    for (std::size_t k = 0; k < s.atoms->size(); ++k) {
        const std::string& row = (*s.atoms)[k];
        scratch->natom = 0;
        const PositionalResult r = positional(*scratch, row, AtomLineSource::imported);
        if (r.status != PositionalStatus::ok && r.status != PositionalStatus::noSeparator &&
            r.status != PositionalStatus::full) {
            return lineOf(s.atomLines, k) + "the atom site " +
                   ::quoted(row.substr(0, row.find(' '))) + " " + atomRecordFault(r);
        }
    }
    return std::nullopt;
}

}  // namespace

CifStructure readCif(std::string_view text, const StructureQuestion& another)
{
    const std::string textLf = withLineFeeds(text);
    CifTokens tokens(textLf);
    LineCounter lines(textLf);
    // A structure ends where a data block or an end marker follows its atom sites; items
    // before the first atom sites (a global block, say) belong to the structure they precede.
    std::vector<CifStructure> structures(1);
    bool atomSites = false;
    bool boundary = false;
    std::string fault;
    for (Token t = tokens.next(); t.kind != TokenKind::end && fault.empty(); t = tokens.next()) {
        if (t.kind == TokenKind::fault) {
            fault = controlFault(lines, t);
            break;
        }
        if (t.kind == TokenKind::structureEnd || t.kind == TokenKind::block) {
            boundary = true;
            continue;
        }
        if (t.kind == TokenKind::value) {
            continue;  // a value without a data name
        }
        if (boundary && atomSites) {
            structures.emplace_back();
            atomSites = false;
        }
        boundary = false;
        CifStructure& s = structures.back();
        if (t.kind == TokenKind::loop) {
            if (readLoop(tokens, t, s, lines, fault)) {
                atomSites = true;
            }
            continue;
        }
        const std::string name = dataName(t.text);
        Token value = tokens.next();
        if (value.kind != TokenKind::value) {
            tokens.putBack(value);
            value = Token{TokenKind::value, "?", false, t.at};
        }
        takeItem(s, name, value, lines);
    }
    if (!fault.empty()) {
        CifStructure refused;
        refused.fault = fault;
        return refused;
    }
    // A further structure is offered only when it has atoms to import; each one taken comes
    // instead of the one before, none of whose items are kept.
    std::size_t chosen = 0;
    for (std::size_t k = 1; k < structures.size() && holdsAtoms(structures[k]); ++k) {
        if (!another || !another(static_cast<int>(k + 1), structures[chosen])) {
            break;
        }
        chosen = k;
    }
    return std::move(structures[chosen]);
}

namespace {

// Why the cell of s cannot be imported: items given with no value above 0, by name, text and
// line, then the edges it lacks; none when it can.
std::optional<std::string> unusableCell(const CifStructure& s)
{
    std::vector<std::string> given;
    std::vector<std::string> missing;
    for (std::size_t k = 0; k < 6; ++k) {
        if (const auto& item = s.unusableCell[k]) {
            given.push_back(std::string(cellNames[k]) + " as " + ::quoted(item->text) +
                            " on line " + std::to_string(item->line));
        } else if (k < 3 && !s.cell[k]) {
            missing.push_back("no " + std::string(cellNames[k]));
        }
    }
    if (given.empty() && missing.empty()) {
        return std::nullopt;
    }
    const bool onlyMissing = given.empty();
    given.insert(given.end(), missing.begin(), missing.end());
    return "gives " + listed(given) +
           (onlyMissing         ? ", which the cell needs."
            : given.size() == 1 ? ", where the cell needs a number above 0."
                                : ", where the cell needs numbers above 0.");
}

// The angles s lacks, which CIF takes as 90°.
std::string defaultAnglesNotice(const CifStructure& s, const std::string& file)
{
    std::vector<std::string> missing;
    for (std::size_t k = 3; k < 6; ++k) {
        if (!s.cell[k]) {
            missing.push_back("no " + std::string(cellNames[k]));
        }
    }
    if (missing.empty()) {
        return {};
    }
    return file + " gives " + listed(missing) + "; " +
           (missing.size() == 1 ? "it was" : "they were") + " taken as 90\u00B0, the CIF default.";
}

}  // namespace

void showCifItems(ParamFields& f, const CifStructure& s)
{
    if (s.title) {
        f.title = *s.title;
    }
    if (s.spaceGroup) {
        f.spaceGroup = *s.spaceGroup;
    }
    for (std::size_t k = 0; k < 6; ++k) {
        if (s.cell[k]) {
            f.cell[k] = generalForm(*s.cell[k]);
        }
    }
    if (s.operators && !s.operators->empty()) {
        f.positions = joinedLines(*s.operators, maxOperators + 1);
    }
    if (s.atoms) {
        f.atoms = joinedLines(*s.atoms, maxAtoms + 1);
    }
}

ParamOutcome importCif(Model& m, ParamFields& f, const CifStructure& s,
                       const std::string& fileName)
{
    const std::string file = "'" + fileName + "'";
    const auto refused = [&](const std::string& why) {
        return ParamOutcome{false, file + " " + why + " Nothing was imported.", {}, {}, {}};
    };
    if (!s.fault.empty()) {
        return {false, file + ", " + s.fault + ". Nothing was imported.", {}, {}, {}};
    }
    if (const auto why = unusableCell(s)) {
        return refused(*why);
    }
    if (!s.atoms || s.atoms->empty()) {
        return refused(s.unknownSites.empty()
                           ? "lists no atom sites with fractional coordinates."
                           : "gives the coordinates of every atom site as unknown.");
    }
    if (s.atomCount > static_cast<std::size_t>(maxAtoms) ||
        s.thermalCount > static_cast<std::size_t>(maxAtoms)) {
        return refused("lists " + std::to_string(std::max(s.atomCount, s.thermalCount)) +
                       " atoms; the program holds " + std::to_string(maxAtoms) + ".");
    }
    if (s.operatorCount > static_cast<std::size_t>(maxOperators)) {
        return refused("lists " + std::to_string(s.operatorCount) +
                       " symmetry operators; the program holds " + std::to_string(maxOperators) +
                       ".");
    }
    if (!s.numberFault.empty()) {
        return {false, file + ", " + s.numberFault + ". Nothing was imported.", {}, {}, {}};
    }
    if (const auto why = unreadableRow(s)) {
        return {false, file + ", " + *why + ". Nothing was imported.", {}, {}, {}};
    }
    const bool operators = s.operators && !s.operators->empty();
    const std::optional<std::size_t> identity =
        operators ? identityAt(*s.operators) : std::nullopt;
    if (operators && !identity) {
        return {false,
                file + ", line " + std::to_string(s.operatorNameLine) +
                    ": the symmetry operators under " + s.operatorName +
                    " do not include the identity x, y, z, which the program takes as the "
                    "first operator. Nothing was imported.",
                {}, {}, {}};
    }

    Model draft = m;
    ParamFields out = f;
    draft.filename = fileName;
    draft.natom = 0;
    draft.nsym = 0;
    draft.latom = 0;
    draft.nc = 0;
    // Nothing of the structure before passes to this one: rows of an earlier import would be
    // applied to these atoms by name, a centering typed for it would centre these operators.
    setHeldRows(draft, {});
    draft.aniso.clear();
    draft.structureId = freshIdentity();
    out.centering.clear();
    showCifItems(out, s);
    out.title = s.title.value_or("");
    out.spaceGroup = s.spaceGroup.value_or("");
    for (std::size_t k = 3; k < 6; ++k) {
        out.cell[k] = generalForm(s.cell[k].value_or(90));
    }
    std::string notice = defaultAnglesNotice(s, file);
    const auto add = [&notice](const std::string& more) {
        notice += (notice.empty() || more.empty() ? "" : " ") + more;
    };
    if (!operators) {
        out.positions = "x, y, z\n";
        add(file + " lists no symmetry operators, so only x, y, z was entered. Type the " +
                 "other equivalent positions of its space group" +
                 (s.spaceGroup && !s.spaceGroup->empty() ? " " + *s.spaceGroup : "") +
                 " into the Parameters window.");
    } else if (*identity > 0) {
        std::vector<std::string> ordered = *s.operators;
        std::rotate(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(*identity),
                    ordered.begin() + static_cast<std::ptrdiff_t>(*identity) + 1);
        out.positions = joinedLines(ordered, maxOperators + 1);
        const std::string line = *identity < s.operatorLines.size()
                                     ? " on line " + std::to_string(s.operatorLines[*identity])
                                     : std::string();
        add(file + " lists the identity, " + ::quoted((*s.operators)[*identity]) + line +
            ", as its symmetry operator " + std::to_string(*identity + 1) +
            "; it was moved to the front, where the program takes it, the others keeping their "
            "order.");
    }
    draft.translate = 0;
    ParamOutcome outcome = interpretParameters(draft, out, nullptr, AtomLineSource::imported);
    if (!outcome.ok) {
        return outcome;
    }
    // The atoms as the window writes them, whose lines, unless edited, keep each atom as it is
    // stored; parsed again, a CIF row would put its isotropic value over the anisotropic
    // parameters the thermal window gives the atom.
    out.atoms = atomLines(draft);
    add(renamedNotice(s, file));
    add(sharedNameNotice(draft, s, file));
    add(unknownNotice(s, file));
    MatchedRows rows;
    if (s.thermalRows) {
        rows = matchedRows(draft, s);
        add(leftOutNotice(rows, file));
        add(repeatedNotice(rows, file));
        if (!rows.rows.empty()) {
            setHeldRows(draft, rows.rows);
            draft.aniso = s.aniso;
        }
    }
    add(nonPositiveNotice(draft, rows, file));
    // Last: the window replaces it once an open thermal window has taken the rows in.
    if (!rows.rows.empty()) {
        outcome.rowsWaiting = keptRows(rows, file, "is drawn as a sphere",
                                       "are drawn as spheres") +
                              " until the button \"Include anisotropic Uij\" takes them in.";
        outcome.rowsTaken = keptRows(rows, file, "the open Thermal Parameters window has "
                                                 "taken in", "the open Thermal Parameters "
                                                 "window has taken in") + ".";
        add(outcome.rowsWaiting);
    }
    m = std::move(draft);
    f = std::move(out);
    outcome.notice = notice;
    return outcome;
}

CifText readCifFile(const std::string& path)
{
    const std::string name = "'" + shownFileName(path) + "'";
    WholeFile file = readRegularFile(
        path, largestFile,
        "is larger than " + std::to_string(largestFile / (1024 * 1024)) +
            " MB, too large for a crystal structure");
    if (file.failure) {
        return {false, {}, name + " " + *file.failure + ". Nothing was imported.", {}};
    }
    // Names and titles in Latin-1 occur, though a CIF is ASCII.
    DecodedText decoded = decodeText(file.bytes, LineEnds::anyBreak);
    std::string notice;
    for (const auto& line : foreignLines(decoded, "imported")) {
        notice += (notice.empty() ? "" : " ") + name + ", line " + std::to_string(line.line) +
                  ": " + line.said;
    }
    const std::string more = moreForeignLines(decoded, name, "imported");
    notice += (notice.empty() || more.empty() ? "" : " ") + more;
    return {true, std::move(decoded.text), {}, std::move(notice)};
}
