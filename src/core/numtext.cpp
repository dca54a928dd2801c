#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <limits>

namespace {

// The sections of a pattern that count: the first three.
struct Sections {
    std::string_view part[3];
    int count = 0;
};

Sections splitSections(std::string_view pattern)
{
    Sections sections;
    const auto add = [&sections](std::string_view part) {
        if (sections.count < 3) {
            sections.part[sections.count++] = part;
        }
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;  // the escaped character is literal, even a ';'
        } else if (pattern[i] == ';') {
            add(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    add(pattern.substr(start));
    return sections;
}

bool isPlaceholder(char ch)
{
    return ch == '#' || ch == '0' || ch == '.';
}

// Calls f(index, character, literal) for each piece of a section: a "\" and the character
// after it are one literal piece. Listings format thousands of numbers, so the section is
// walked in place rather than copied.
template <typename F>
void forEachPiece(std::string_view section, F&& f)
{
    std::size_t index = 0;
    for (std::size_t i = 0; i < section.size(); ++i, ++index) {
        if (section[i] == '\\' && i + 1 < section.size()) {
            ++i;
            f(index, section[i], true);
        } else {
            f(index, section[i], false);
        }
    }
}

// One section applied to a non-negative magnitude; sign is what a "-" placeholder or the
// automatic sign prints ("" or "-").
std::string applySection(std::string_view section, double magnitude, std::string_view sign)
{
    constexpr std::size_t none = std::string_view::npos;
    std::size_t first = none;
    std::size_t last = 0;
    bool hasSignMark = false;
    forEachPiece(section, [&](std::size_t i, char ch, bool literal) {
        if (!literal && isPlaceholder(ch)) {
            first = std::min(first, i);
            last = i;
        }
        hasSignMark = hasSignMark || (!literal && ch == '-');
    });

    int minInt = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool point = false;
    forEachPiece(section, [&](std::size_t i, char ch, bool literal) {
        if (first == none || i < first || i > last || literal) {
            return;
        }
        if (ch == '.') {
            point = true;
        } else if (ch == '0' || ch == '#') {
            if (point) {
                ++decimals;
                if (ch == '0') {
                    minDecimals = decimals;
                }
            } else if (ch == '0') {
                ++minInt;
            }
        }
    });

    std::string out;
    out.reserve(section.size() + 24);
    const auto appendNumber = [&] {
        // Fixed notation rounded from the exact binary value, as printf's "%.*f" in the C
        // locale, but never with the decimal comma that the process locale may ask for. The
        // largest double has 309 integer digits.
        char buffer[400];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                           std::chars_format::fixed, decimals);
        const std::string_view text(buffer, written.ec == std::errc{} ? written.ptr : buffer);
        const auto dot = text.find('.');
        std::string_view integer = text.substr(0, dot);
        std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
        if (integer == "0") {
            integer = {};
        }
        while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
            fraction.remove_suffix(1);
        }
        if (!hasSignMark) {
            out += sign;
        }
        if (static_cast<int>(integer.size()) < minInt) {
            out.append(static_cast<std::size_t>(minInt) - integer.size(), '0');
        }
        out += integer;
        if (point) {
            out += '.';
            out += fraction;
        }
    };
    forEachPiece(section, [&](std::size_t i, char ch, bool literal) {
        if (i == first) {
            appendNumber();
        }
        if (first != none && i >= first && i <= last) {
            return;  // the number took the placeholders' place
        }
        if (!literal && ch == '-') {
            out += sign;
        } else {
            out += ch;
        }
    });
    return out;
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

}  // namespace

std::string formatNumber(double v, std::string_view pattern)
{
    if (!std::isfinite(v)) {
        v = 0;
    }
    const Sections sections = splitSections(pattern);
    if (v < 0 && sections.count >= 2) {
        return applySection(sections.part[1], -v, "-");
    }
    if (v == 0 && sections.count >= 3) {
        return applySection(sections.part[2], 0, "");
    }
    return applySection(sections.part[0], std::fabs(v), v < 0 ? "-" : "");
}

std::string generalForm(float v)
{
    if (!std::isfinite(v) || v == 0) {
        return "0";
    }
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

NumberScan scanNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return {};
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                ++j;
            }
            i = j;
        }
    }
    const std::string_view digitsText = text.substr(mantissa, i - mantissa);
    // A number may begin with its point; the conversion wants a digit first.
    std::string withZero;
    if (digitsText.front() == '.') {
        withZero = "0" + std::string(digitsText);
    }
    const std::string_view body = withZero.empty() ? digitsText : std::string_view(withZero);
    double value = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec != std::errc{} || !std::isfinite(value)) {
        value = 0;  // beyond a double, or an exponent underflow: both read as 0
    }
    return {negative ? -value : value, i};
}

double readNumber(std::string_view text)
{
    return scanNumber(text).value;
}

float readSingle(std::string_view text)
{
    const double value = readNumber(text);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return 0;
    }
    return static_cast<float>(value);
}

bool readsWhollyAsNumber(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    const auto scan = scanNumber(text.substr(0, end));
    return scan.used > 0 && scan.used == end;
}
