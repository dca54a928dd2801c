#include "core/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The pieces of a section: a "\" and the character after it are one literal piece.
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

bool isPlaceholder(char ch)
{
    return ch == '#' || ch == '0' || ch == '.';
}

// A section worked out once: the text around the number, where the signs go, and the digits
// the placeholders ask for.
struct Section {
    enum class Kind { text, sign, number };
    struct Item {
        Kind kind;
        std::string text;
    };
    std::vector<Item> items;
    int minInt = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool point = false;
    bool hasSignMark = false;  // a "-" places the sign; otherwise it precedes the digits
};

Section compileSection(std::string_view section)
{
    constexpr std::size_t none = std::string_view::npos;
    std::size_t first = none;
    std::size_t last = 0;
    Section out;
    forEachPiece(section, [&](std::size_t i, char ch, bool literal) {
        if (!literal && isPlaceholder(ch)) {
            first = std::min(first, i);
            last = i;
        }
        out.hasSignMark = out.hasSignMark || (!literal && ch == '-');
    });
    forEachPiece(section, [&](std::size_t i, char ch, bool literal) {
        if (i == first) {
            out.items.push_back({Section::Kind::number, {}});
        }
        if (first != none && i >= first && i <= last) {
            // The number takes the placeholders' place.
            if (literal) {
                return;
            }
            if (ch == '.') {
                out.point = true;
            } else if (ch == '0' || ch == '#') {
                if (out.point) {
                    ++out.decimals;
                    if (ch == '0') {
                        out.minDecimals = out.decimals;
                    }
                } else if (ch == '0') {
                    ++out.minInt;
                }
            }
            return;
        }
        if (!literal && ch == '-') {
            out.items.push_back({Section::Kind::sign, {}});
        } else if (!out.items.empty() && out.items.back().kind == Section::Kind::text) {
            out.items.back().text += ch;
        } else {
            out.items.push_back({Section::Kind::text, std::string(1, ch)});
        }
    });
    return out;
}

// The first three sections of a pattern; further ones are never used.
struct Pattern {
    std::string text;
    Section sections[3];
    int count = 0;
};

Pattern compilePattern(std::string_view pattern)
{
    Pattern out;
    out.text = pattern;
    const auto add = [&out](std::string_view part) {
        if (out.count < 3) {
            out.sections[out.count++] = compileSection(part);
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
    return out;
}

// The program formats with a handful of patterns, thousands of numbers per listing or file:
// each pattern is worked out once per thread. Beyond the cache's size a pattern is worked out
// at every use, which gives the same text.
const Pattern& compiledPattern(std::string_view pattern, Pattern& spare)
{
    constexpr std::size_t cacheSize = 64;
    thread_local std::vector<Pattern> cache;
    for (const Pattern& p : cache) {
        if (p.text == pattern) {
            return p;
        }
    }
    if (cache.size() < cacheSize) {
        return cache.emplace_back(compilePattern(pattern));
    }
    spare = compilePattern(pattern);
    return spare;
}

// A section applied to a non-negative magnitude; sign is what a "-" placeholder or the
// automatic sign prints ("" or "-").
std::string applySection(const Section& section, double magnitude, std::string_view sign)
{
    std::string out;
    for (const Section::Item& item : section.items) {
        switch (item.kind) {
        case Section::Kind::text:
            out += item.text;
            break;
        case Section::Kind::sign:
            out += sign;
            break;
        case Section::Kind::number: {
            // Fixed notation rounded from the exact binary value, as printf's "%.*f" in the C
            // locale, but never with the decimal comma that the process locale may ask for.
            // The largest double has 309 integer digits.
            char buffer[400];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                               std::chars_format::fixed, section.decimals);
            const std::string_view digits(buffer,
                                          written.ec == std::errc{} ? written.ptr : buffer);
            const auto dot = digits.find('.');
            std::string_view integer = digits.substr(0, dot);
            std::string_view fraction =
                dot == std::string_view::npos ? std::string_view() : digits.substr(dot + 1);
            if (integer == "0") {
                integer = {};
            }
            while (static_cast<int>(fraction.size()) > section.minDecimals &&
                   fraction.back() == '0') {
                fraction.remove_suffix(1);
            }
            if (!section.hasSignMark) {
                out += sign;
            }
            if (static_cast<int>(integer.size()) < section.minInt) {
                out.append(static_cast<std::size_t>(section.minInt) - integer.size(), '0');
            }
            out += integer;
            if (section.point) {
                out += '.';
                out += fraction;
            }
            break;
        }
        }
    }
    return out;
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// For a number the conversion finds out of range: whether it is too large rather than too small.
// body is digits with an optional point and exponent. The power of ten of its first significant
// digit decides; out of range, it lies near +308 or -308, never near 0.
bool tooLarge(std::string_view body)
{
    long long power = 0;  // of the first significant digit, before the exponent
    bool significant = false;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < body.size() && (isDigit(body[i]) || body[i] == '.'); ++i) {
        if (body[i] == '.') {
            afterPoint = true;
        } else if (significant) {
            power += afterPoint ? 0 : 1;
        } else if (body[i] != '0') {
            significant = true;
            power = afterPoint ? power - 1 : 0;
        } else if (afterPoint) {
            --power;
        }
    }
    if (!significant) {
        return false;  // zero in any notation is never out of range
    }
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < body.size()) {  // 'e' or 'E'
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            negativeExponent = body[i] == '-';
            ++i;
        }
        for (; i < body.size() && isDigit(body[i]); ++i) {
            exponent = std::min(exponent * 10 + (body[i] - '0'), 1'000'000'000LL);
        }
    }
    return power + (negativeExponent ? -exponent : exponent) > 0;
}

}  // namespace

std::string formatNumber(double v, std::string_view pattern)
{
    if (!std::isfinite(v)) {
        v = 0;
    }
    Pattern spare;
    const Pattern& p = compiledPattern(pattern, spare);
    if (v < 0 && p.count >= 2) {
        return applySection(p.sections[1], -v, "-");
    }
    if (v == 0 && p.count >= 3) {
        return applySection(p.sections[2], 0, "");
    }
    return applySection(p.sections[0], std::fabs(v), v < 0 ? "-" : "");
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
        // Beyond a double, or an exponent underflow: both read as 0, but a caller that refuses
        // numbers beyond its range must learn of the first.
        const bool beyond = result.ec == std::errc::result_out_of_range && tooLarge(body);
        return {negative ? -0.0 : 0.0, i, beyond};
    }
    return {negative ? -value : value, i, false};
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

bool readsAsValue(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    const std::string_view value = text.substr(begin, end - begin);
    if (!value.empty() && value.back() == ')') {
        const std::size_t open = value.rfind('(');
        if (open != std::string_view::npos && open + 2 < value.size()) {
            const std::string_view digits = value.substr(open + 1, value.size() - open - 2);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char ch) { return ch >= '0' && ch <= '9'; })) {
                return readsWhollyAsNumber(value.substr(0, open));
            }
        }
    }
    return readsWhollyAsNumber(value);
}

std::optional<double> numberOrFraction(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return readsWhollyAsNumber(text) ? std::optional<double>(readNumber(text)) : std::nullopt;
    }
    const std::string_view numerator = text.substr(0, slash);
    const std::string_view denominator = text.substr(slash + 1);
    if (!readsWhollyAsNumber(numerator) || !readsWhollyAsNumber(denominator)) {
        return std::nullopt;
    }
    const double d = readNumber(denominator);
    const double quotient = d == 0 ? 0 : readNumber(numerator) / d;
    if (d == 0 || !std::isfinite(quotient)) {
        return std::nullopt;
    }
    return quotient;
}

std::optional<std::string> decimalCommaRefusal(std::initializer_list<NumberField> fields,
                                               std::string_view outcome)
{
    for (const NumberField& field : fields) {
        const std::size_t end = scanNumber(field.text).used;
        const std::string_view text = field.text;
        if (end > 0 && end + 1 < text.size() && text[end] == ',' && text[end + 1] >= '0' &&
            text[end + 1] <= '9') {
            std::size_t begin = 0;
            std::size_t last = text.size();
            while (isBlank(text[begin])) {
                ++begin;
            }
            while (isBlank(text[last - 1])) {
                --last;
            }
            return std::string(field.label) + ": '" +
                   std::string(text.substr(begin, last - begin)) +
                   "' has a decimal comma; please write the number with a decimal point." +
                   (outcome.empty() ? "" : " " + std::string(outcome));
        }
    }
    return std::nullopt;
}
