/*
 * Text helpers for notices and listings: finding separators, trimming and collapsing blanks,
 * spotting control characters and line separators in UTF-8, naming code points, quoting and
 * listing words, right-justifying columns, and forwarding the three-button question to dialogs().
 * Work is done on bytes, and a UTF-8 character is kept whole by treating bytes of the form
 * 10xxxxxx as belonging to the character before them.
 */
#include "core/textutil.h"

#include "core/dialogs.h"

#include <cmath>
#include <cstddef>

namespace {

char foldCase(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool isContinuationByte(char ch)
{
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// Length in bytes of the UTF-8 character that starts at text[at].
std::size_t characterLength(std::string_view text, std::size_t at)
{
    // The lead byte plus every continuation byte after it: the two bytes C3 A9 give 2.
    std::size_t end = at + 1;
    while (end < text.size() && isContinuationByte(text[end])) {
        ++end;
    }
    return end - at;
}

bool isWhiteSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

}  // namespace

Integer cpos(std::string_view s, std::string_view set, Integer start)
{
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from >= s.size()) {
        return -1;
    }
    // The set is tried one character at a time, so a multi-byte character is matched whole.
    for (std::size_t k = 0; k < set.size();) {
        const std::size_t length = characterLength(set, k);
        const std::string_view wanted = set.substr(k, length);
        k += length;
        // Each character of set is sought through all of s before the next is tried, so set order
        // wins over position: with set ",\t " and s "a b,c" the result is 3, the comma, not 1.
        for (std::size_t at = from; at + wanted.size() <= s.size(); ++at) {
            std::size_t i = 0;
            // Only ASCII letters fold; the bytes of a multi-byte character must match exactly.
            while (i < wanted.size() && foldCase(s[at + i]) == foldCase(wanted[i])) {
                ++i;
            }
            if (i == wanted.size()) {
                return static_cast<Integer>(at);
            }
        }
    }
    return -1;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isWhiteSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isWhiteSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::size_t controlOrLineBreakAt(std::string_view s)
{
    if (s.empty()) {
        return 0;
    }
    const auto byte = static_cast<unsigned char>(s[0]);
    if (byte < 0x20 || byte == 0x7F) {
        return 1;
    }
    // A lone 0xC2 as the last byte skips this branch and falls through to the three-byte test,
    // which gives 0.
    if (byte == 0xC2 && s.size() > 1) {
        const auto second = static_cast<unsigned char>(s[1]);
        return second >= 0x80 && second <= 0x9F ? 2 : 0;  // U+0080 to U+009F
    }
    return s.starts_with("\xE2\x80\xA8") || s.starts_with("\xE2\x80\xA9") ? 3 : 0;
}

std::optional<char32_t> controlOrLineBreak(std::string_view s)
{
    for (std::size_t at = 0; at < s.size(); ++at) {
        // Every byte offset is tried; a continuation byte never starts a match, as it is neither
        // below 0x20 nor 0xC2 or 0xE2.
        switch (controlOrLineBreakAt(s.substr(at))) {
        case 1:
            return static_cast<unsigned char>(s[at]);
        case 2:
            return static_cast<unsigned char>(s[at + 1]);
        case 3:
            return s[at + 2] == '\xA8' ? 0x2028 : 0x2029;
        default:
            break;
        }
    }
    return std::nullopt;
}

std::string codePointName(char32_t c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string name = "U+";
    // Four hex digits, or six above U+FFFF: 0xB gives "U+000B", 0x1F600 gives "U+01F600".
    const int width = c > 0xFFFF ? 6 : 4;
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) {
        name += digits[(c >> shift) & 0xF];
    }
    return name;
}

std::string quoted(std::string_view s)
{
    constexpr std::size_t longest = 60;
    if (s.size() > longest) {
        std::size_t cut = longest;
        // Stepping back while s[cut] continues a character leaves the kept prefix ending just
        // before a character's first byte.
        while (cut > 0 && isContinuationByte(s[cut])) {
            --cut;  // half a character would show as a broken one
        }
        return "'" + std::string(s.substr(0, cut)) + "...'";
    }
    return "'" + std::string(s) + "'";
}

std::string listed(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        // The first word gets no separator, the last " and ", the rest ", ": {a, b, c} builds "a",
        // ", b", " and c".
        text += (k == 0 ? "" : k + 1 == words.size() ? " and " : ", ") + words[k];
    }
    return text;
}

std::string moreSuchSentence(std::string_view who, std::size_t more, std::string_view one,
                             std::string_view many, std::string_view rest)
{
    return std::string(who) + " gives " + std::to_string(more) + " more such " +
           std::string(more == 1 ? one : many) + (more == 1 ? "; it was " : "; they were ") +
           std::string(rest);
}

std::string removespace(std::string_view s)
{
    std::string result;
    for (const char ch : trimmed(s)) {
        // Only blanks collapse; trimming first means result never starts with one.
        if (ch == ' ' && !result.empty() && result.back() == ' ') {
            continue;
        }
        result.push_back(ch);
    }
    return result;
}

std::string aright(std::string_view s, Single n)
{
    // The six blanks let a column be up to six characters wider than s.
    const std::string padded = "      " + std::string(s);
    // NaN and widths below 1 keep nothing; the comparison also keeps the truncation in range.
    if (!(n >= 1)) {
        return {};
    }
    if (static_cast<double>(n) >= static_cast<double>(padded.size())) {
        return padded;
    }
    auto wanted = static_cast<std::size_t>(std::trunc(n));
    std::size_t at = padded.size();
    // Counts only lead bytes, so n counts characters: s "12", n 4.7 gives "  12", two blanks kept.
    while (at > 0 && wanted > 0) {
        --at;
        if (!isContinuationByte(padded[at])) {
            --wanted;
        }
    }
    return padded.substr(at);
}

int choice(const std::string& message, const std::string& explanation, const std::string& action,
           const std::string& alternate, const std::string& cancel)
{
    return dialogs().choice(message, explanation, action, alternate, cancel);
}
