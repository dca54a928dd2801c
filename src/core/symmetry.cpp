#include "core/symmetry.h"

#include "core/numtext.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>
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

// A value that a Single holds, else 0: no infinity enters the operator table.
double withinSingle(double value)
{
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()) ? value
                                                                                       : 0.0;
}

// Whether text is digits and nothing else.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

struct FractionTerm {
    std::size_t start = 0;  // first digit of the numerator
    double value = 0;       // n/d, unsigned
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
        return FractionTerm{start, withinSingle(numerator / denominator)};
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

// A term that stands alone between signs and is a constant: a decimal or a fraction n/d of
// whole numbers, unsigned. None for any other term.
std::optional<double> constantTerm(std::string_view term)
{
    const std::string_view text = trimmed(term);
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return readsWhollyAsNumber(text) ? std::optional<double>(withinSingle(readNumber(text)))
                                         : std::nullopt;
    }
    const std::string_view numerator = text.substr(0, slash);
    const std::string_view denominator = text.substr(slash + 1);
    if (!allDigits(numerator) || !allDigits(denominator) || readNumber(denominator) == 0) {
        return std::nullopt;
    }
    return withinSingle(readNumber(numerator) / readNumber(denominator));
}

// The file holds translations to four decimals. One within that rounding of a multiple of 1/24
// (the halves, thirds, quarters, sixths, eighths and twelfths of the space groups) is that
// multiple, so that a third read back is the Single a typed 1/3 gives and symmetry-equivalent
// distances stay equal. The slack beyond the rounding is for the Single that was written.
double fileTranslation(double value)
{
    const double multiple = std::round(value * 24) / 24;
    const double rounding = 0.00005 + 1e-6 * std::max(1.0, std::fabs(value));
    return std::fabs(value - multiple) <= rounding ? multiple : value;
}

// The translation of one part: its first number, plus every further term that is a constant
// alone between signs, so that '-z+1/2+1/3' gives 5/6. The first number is the first fraction
// n/d of whole numbers; without one, the decimal reading starts at the first point of the part,
// else at its first 0, else its first 1, and so on, and ends before the next '+', else '-', else
// letter. That start keeps the file form '.5000  1x ...' and drops the integer part of a
// translation of 1 or more written by matsym ('1.500+x' reads as 0.5); a structure file's
// translation keeps its whole cells, since its writer writes them.
float translation(std::string_view part, OperatorSource source)
{
    double value = 0;
    std::size_t start = 0;
    if (const auto fraction = firstFraction(part)) {
        value = fraction->value;
        start = fraction->start;
    } else {
        const Integer k = cpos(part, ".0123456789", 0);
        if (k < 0) {
            return 0;
        }
        auto from = static_cast<std::size_t>(k);
        if (source == OperatorSource::structureFile) {
            while (from > 0 && isDigit(part[from - 1])) {
                --from;
            }
        }
        const Integer l = cpos(part, "+-xyz", k + 1);
        const std::string_view number =
            l < 0 ? part.substr(from) : part.substr(from, static_cast<std::size_t>(l) - from);
        value = withinSingle(readNumber(number));
        start = from;
    }
    if (negatedAt(part, start)) {
        value = -value;
    }
    // The further terms: each runs from the part's start or a sign to the next sign; the one
    // that holds the first number is passed over.
    for (std::size_t begin = 0; begin <= part.size();) {
        const std::size_t next = part.find_first_of("+-", begin);
        const std::size_t end = next == std::string_view::npos ? part.size() : next;
        const bool negative = begin > 0 && part[begin - 1] == '-';
        const bool holdsFirst = start >= begin && start < end;
        if (const auto term = constantTerm(part.substr(begin, end - begin));
            term && !holdsFirst) {
            value += negative ? -*term : *term;
        }
        begin = end + 1;
    }
    if (source == OperatorSource::structureFile) {
        value = fileTranslation(value);
    }
    value = withinSingle(value);
    return value == 0 ? 0.0f : static_cast<float>(value);  // never a negative zero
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

SymmetryStatus symmetry(Model& m, std::string_view s, OperatorSource source)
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
        m.ts(i, n) = translation(part, source);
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
