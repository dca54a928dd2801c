#include "core/symmetry.h"

#include "core/numtext.h"
#include "core/textutil.h"

#include <cstddef>
#include <limits>
#include <optional>

namespace {

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// True when, going left from position at over digits and blanks, the first other character
// is a minus sign: '-.2500', '1/2-x' written as '-1/2', '- 0.5'.
bool negatedAt(std::string_view part, std::size_t at)
{
    while (at > 0 && (isDigit(part[at - 1]) || part[at - 1] == ' ')) {
        --at;
    }
    return at > 0 && part[at - 1] == '-';
}

float finiteSingle(double value)
{
    return value > static_cast<double>(std::numeric_limits<float>::max()) ? 0.0f
                                                                          : static_cast<float>(value);
}

struct FractionTerm {
    std::size_t start = 0;  // first digit of the numerator
    float value = 0;        // n/d, unsigned
};

// The first term n/d of whole numbers in the part. A zero denominator is no fraction, and
// '0.5/2' or '1/2.5' are not whole-number fractions; both fall back to the decimal reading.
std::optional<FractionTerm> firstFraction(std::string_view part)
{
    for (std::size_t slash = part.find('/'); slash != std::string_view::npos;
         slash = part.find('/', slash + 1)) {
        std::size_t start = slash;
        while (start > 0 && isDigit(part[start - 1])) {
            --start;
        }
        std::size_t end = slash + 1;
        while (end < part.size() && isDigit(part[end])) {
            ++end;
        }
        if (start == slash || end == slash + 1) {
            continue;
        }
        if ((start > 0 && part[start - 1] == '.') || (end < part.size() && part[end] == '.')) {
            continue;
        }
        const double numerator = readNumber(part.substr(start, slash - start));
        const double denominator = readNumber(part.substr(slash + 1, end - slash - 1));
        if (denominator == 0) {
            continue;
        }
        return FractionTerm{start, finiteSingle(numerator / denominator)};
    }
    return std::nullopt;
}

// Coefficient of one letter: only its first occurrence counts, and only a sign or a '1'
// written directly before it.
float coefficient(std::string_view part, std::string_view letter)
{
    const Integer at = cpos(part, letter, 0);
    if (at < 0) {
        return 0;
    }
    if (at == 0) {
        return 1;
    }
    const auto m = static_cast<std::size_t>(at);
    const std::string_view before2 = m >= 2 ? part.substr(m - 2, 2) : std::string_view{};
    float value = 0;
    if (part[m - 1] == '+') {
        value = 1;
    }
    if (before2 == " 1") {
        value = 1;
    }
    if (part[m - 1] == '-') {
        value = -1;
    }
    if (before2 == "-1") {
        value = -1;
    }
    return value;
}

// The translation of one part. The decimal reading starts at the first point of the part, else
// at its first 0, else its first 1, and so on; it ends before the next '+', else '-', else
// letter. That start keeps the file form '.5000  1x ...' and drops the integer part of a
// translation of 1 or more written by matsym ('1.500+x' reads as 0.5).
float translation(std::string_view part)
{
    float value = 0;
    std::size_t start = 0;
    if (const auto fraction = firstFraction(part)) {
        value = fraction->value;
        start = fraction->start;
    } else {
        const Integer k = cpos(part, ".0123456789", 0);
        if (k < 0) {
            return 0;
        }
        const Integer l = cpos(part, "+-xyz", k + 1);
        const auto from = static_cast<std::size_t>(k);
        const std::string_view number =
            l < 0 ? part.substr(from) : part.substr(from, static_cast<std::size_t>(l - k));
        value = readSingle(number);
        start = from;
    }
    if (value == 0) {
        return 0;  // never a negative zero
    }
    return negatedAt(part, start) ? -value : value;
}

void zeroOperator(Model& m, Integer n)
{
    for (int i = 1; i <= 3; ++i) {
        m.ts(i, n) = 0;
        for (int j = 1; j <= 3; ++j) {
            m.fs(j, i, n) = 0;
        }
    }
}

}  // namespace

SymmetryStatus symmetry(Model& m, std::string_view s)
{
    if (m.nsym < 0 || m.nsym >= maxOperators) {
        return SymmetryStatus::full;
    }
    const Integer n = m.nsym + 1;
    m.nsym = n;
    m.symId(n) = freshIdentity();
    const Integer f = cpos(s, fieldSeparators, 0);
    if (f < 0) {
        zeroOperator(m, n);
        return SymmetryStatus::noOperator;
    }
    const Integer g = cpos(s, fieldSeparators, f + 1);
    const auto first = static_cast<std::size_t>(f);
    std::string_view parts[3];
    parts[0] = s.substr(0, first);
    if (g < 0) {
        // With one separator the third part is the whole text and the second is empty.
        parts[1] = {};
        parts[2] = s;
    } else {
        const auto second = static_cast<std::size_t>(g);
        parts[1] = s.substr(first + 1, second - first - 1);
        parts[2] = s.substr(second + 1);
    }
    static constexpr std::string_view letters[3] = {"x", "y", "z"};
    for (int i = 1; i <= 3; ++i) {
        const std::string_view part = trimmed(parts[i - 1]);
        for (int j = 1; j <= 3; ++j) {
            m.fs(j, i, n) = coefficient(part, letters[j - 1]);
        }
        m.ts(i, n) = translation(part);
    }
    return g < 0 ? SymmetryStatus::incomplete : SymmetryStatus::ok;
}

std::string matsym(const Model& m, Integer n)
{
    if (!m.ts.contains(1, n)) {
        return {};
    }
    static constexpr char letters[3] = {'x', 'y', 'z'};
    std::string text;
    for (int i = 1; i <= 3; ++i) {
        if (m.ts(i, n) != 0) {
            text += formatNumber(m.ts(i, n), ".000");
        }
        for (int j = 1; j <= 3; ++j) {
            if (m.fs(j, i, n) < 0) {
                text += '-';
                text += letters[j - 1];
            } else if (m.fs(j, i, n) > 0) {
                text += '+';
                text += letters[j - 1];
            }
        }
        if (i < 3) {
            text += ',';
        }
    }
    return text;
}
