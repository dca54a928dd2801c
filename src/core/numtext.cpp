#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<std::string_view> splitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;  // the escaped character is literal, even a ';'
        } else if (pattern[i] == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

bool isPlaceholder(char ch)
{
    return ch == '#' || ch == '0' || ch == '.';
}

// One section applied to a non-negative magnitude; sign is what a "-" placeholder or the
// automatic sign prints ("" or "-").
std::string applySection(std::string_view section, double magnitude, std::string_view sign)
{
    struct Piece {
        char ch;
        bool literal;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section[i] == '\\' && i + 1 < section.size()) {
            pieces.push_back({section[++i], true});
        } else {
            pieces.push_back({section[i], false});
        }
    }
    std::size_t first = pieces.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].literal && isPlaceholder(pieces[i].ch)) {
            first = std::min(first, i);
            last = i;
        }
    }
    bool hasSignMark = false;
    for (const auto& p : pieces) {
        hasSignMark = hasSignMark || (!p.literal && p.ch == '-');
    }

    int minInt = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool point = false;
    for (std::size_t i = first; i <= last && i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        if (p.literal) {
            continue;
        }
        if (p.ch == '.') {
            point = true;
        } else if (p.ch == '0' || p.ch == '#') {
            if (point) {
                ++decimals;
                if (p.ch == '0') {
                    minDecimals = decimals;
                }
            } else if (p.ch == '0') {
                ++minInt;
            }
        }
    }

    std::string number;
    if (first < pieces.size()) {
        // Fixed notation rounded from the exact binary value, as printf's "%.*f" in the C
        // locale, but never with the decimal comma that the process locale may ask for. The
        // largest double has 309 integer digits.
        char buffer[400];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                           std::chars_format::fixed, decimals);
        std::string_view text(buffer, written.ec == std::errc{} ? written.ptr : buffer);
        const auto dot = text.find('.');
        std::string integer(text.substr(0, dot));
        std::string fraction(dot == std::string_view::npos ? "" : text.substr(dot + 1));
        if (integer == "0") {
            integer.clear();
        }
        if (static_cast<int>(integer.size()) < minInt) {
            integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
        }
        while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
            fraction.pop_back();
        }
        number = integer;
        if (point) {
            number += '.';
            number += fraction;
        }
        if (!hasSignMark) {
            number.insert(0, sign);
        }
    }

    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        if (i == first) {
            out += number;
        }
        if (i >= first && i <= last && first < pieces.size()) {
            continue;  // the number took the placeholders' place
        }
        if (!p.literal && p.ch == '-') {
            out += sign;
        } else {
            out += p.ch;
        }
    }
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
    const auto sections = splitSections(pattern);
    if (v < 0 && sections.size() >= 2) {
        return applySection(sections[1], -v, "-");
    }
    if (v == 0 && sections.size() >= 3) {
        return applySection(sections[2], 0, "");
    }
    return applySection(sections[0], std::fabs(v), v < 0 ? "-" : "");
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
    std::string body(text.substr(mantissa, i - mantissa));
    if (!body.empty() && body.front() == '.') {
        body.insert(0, "0");
    }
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
