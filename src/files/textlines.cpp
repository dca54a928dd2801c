/*
 * Splits structure-file text into lines and fields and reads numbers from those fields. TextLines
 * walks a view of the text, which must outlive it, and yields each line without its line end. The
 * free functions then split a line into fixed or list fields, compare text regardless of ASCII
 * letter case, and turn a field into a checked number or count.
 */
#include "files/textlines.h"

#include "core/numtext.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Only the ASCII capitals change, so each byte of a UTF-8 sequence passes through unchanged.
char lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

}  // namespace

TextLines::TextLines(std::string_view text)
    : text_(text)
{
    if (text_.starts_with("\xEF\xBB\xBF")) {
        text_.remove_prefix(3);
    }
}

// Empty text gives no line, and a final line feed adds no empty line after it. For example,
// "a\n\nb\n" gives "a", "", "b" and then nothing.
std::optional<std::string_view> TextLines::next()
{
    if (pos_ >= text_.size()) {
        return std::nullopt;
    }
    auto end = text_.find('\n', pos_);
    if (end == std::string_view::npos) {
        end = text_.size();
    }
    auto line = text_.substr(pos_, end - pos_);
    // When the last line has no line feed, pos_ becomes size + 1, which the check above still
    // treats as used up.
    pos_ = end + 1;
    // Only one carriage return before the line feed is removed.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ++number_;
    return line;
}

std::string oneLine(std::string_view s)
{
    // These are the UTF-8 byte sequences of U+0085, U+2028 and U+2029.
    static constexpr std::string_view wideBreaks[] = {"\xC2\x85", "\xE2\x80\xA8",
                                                      "\xE2\x80\xA9"};
    std::string line;
    line.reserve(s.size());
    for (std::size_t at = 0; at < s.size(); ++at) {
        const char ch = s[at];
        if (ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f') {
            line += ' ';
            continue;
        }
        const auto wide = std::find_if(std::begin(wideBreaks), std::end(wideBreaks),
                                       [&](std::string_view b) { return s.substr(at).starts_with(b); });
        if (wide != std::end(wideBreaks)) {
            line += ' ';
            // The loop's own ++at steps past the final byte. For the three bytes of U+2028, at
            // moves ahead by 2 here and by 1 more in the loop.
            at += wide->size() - 1;
            continue;
        }
        line += ch;
    }
    return line;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithNoCase(a, b);
}

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(s[i]) != lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

// An empty part is found at 0, and a part longer than s is never found.
std::size_t findNoCase(std::string_view s, std::string_view part)
{
    for (std::size_t at = 0; at + part.size() <= s.size(); ++at) {
        if (startsWithNoCase(s.substr(at), part)) {
            return at;
        }
    }
    return std::string_view::npos;
}

// For "a,b" with count 3, the fields are "a", "b" and "" once the resize pads the list. Any extra
// text after the last wanted separator stays in the final field.
std::vector<std::string_view> fixedFields(std::string_view line, int count)
{
    std::vector<std::string_view> fields;
    Integer start = 0;
    for (int f = 1; f < count; ++f) {
        const Integer at = cpos(line, fileSeparators, start);
        if (at < 0) {
            break;
        }
        fields.push_back(line.substr(static_cast<std::size_t>(start),
                                     static_cast<std::size_t>(at - start)));
        start = at + 1;
    }
    fields.push_back(line.substr(std::min(static_cast<std::size_t>(start), line.size())));
    fields.resize(static_cast<std::size_t>(count));
    return fields;
}

std::vector<std::string> listFields(std::string_view line)
{
    // The added comma makes the last text a field too, so "" gives one empty field and "a," gives
    // "a" and "".
    const std::string text = std::string(line) + ",";
    std::vector<std::string> fields;
    Integer start = 0;
    while (true) {
        const Integer at = cpos(text, fileSeparators, start);
        if (at < 0) {
            return fields;
        }
        fields.push_back(text.substr(static_cast<std::size_t>(start),
                                     static_cast<std::size_t>(at - start)));
        start = at + 1;
    }
}

// When first is at or past the end, there is nothing to check, so the result is true.
bool blankFrom(const std::vector<std::string>& fields, std::size_t first)
{
    for (std::size_t f = first; f < fields.size(); ++f) {
        if (!trimmed(fields[f]).empty()) {
            return false;
        }
    }
    return true;
}

std::optional<Single> fieldNumber(std::string_view field)
{
    const std::string_view text = trimmed(field);
    if (text.empty() || text == ".") {
        return 0.0f;
    }
    if (!readsWhollyAsNumber(field)) {
        return std::nullopt;
    }
    const NumberScan scan = scanNumber(field);
    // The negated comparison also rejects NaN, which no comparison holds for.
    if (scan.beyondDouble ||
        !(std::fabs(scan.value) <= static_cast<double>(std::numeric_limits<Single>::max()))) {
        return std::nullopt;
    }
    return static_cast<Single>(scan.value);
}

std::optional<Integer> countBefore(std::string_view line, std::string_view words, Integer upper)
{
    const NumberScan scan = scanNumber(line);
    // For "12 atoms selected" with words "atoms selected", the scan uses "12 " and the count is
    // 12.
    if (!equalsNoCase(trimmed(line.substr(scan.used)), words)) {
        return std::nullopt;
    }
    const double value = std::trunc(scan.value);
    if (!(value >= 0 && value <= static_cast<double>(upper))) {
        return std::nullopt;
    }
    return static_cast<Integer>(value);
}

std::optional<Integer> codeValue(std::string_view field)
{
    // Codes have at most nine digits; anything far beyond that names no atom.
    constexpr double largest = 1e15;
    const double value = std::trunc(readNumber(field));
    // A NaN fails both comparisons and gives an empty result.
    if (!(value >= -largest && value <= largest)) {
        return std::nullopt;
    }
    return static_cast<Integer>(value);
}
