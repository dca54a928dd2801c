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

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// 0, 1, 2 for x, y, z in either case; none for any other character.
std::optional<std::size_t> letterIndex(char ch)
{
    if (ch >= 'x' && ch <= 'z') {
        return static_cast<std::size_t>(ch - 'x');
    }
    if (ch >= 'X' && ch <= 'Z') {
        return static_cast<std::size_t>(ch - 'X');
    }
    return std::nullopt;
}

bool withinSingle(double value)
{
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<Single>::max());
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

struct PartReading {
    std::array<Single, 3> coefficient{};  // of x, y, z
    double translation = 0;
    PartFault fault = PartFault::none;
    char letter = 0;  // factor, twice: 'x', 'y' or 'z'
    bool fileForm = false;  // a written factor stood unsigned after a blank: ' 0y'
};

// Reads one part term by term. Blanks separate terms and may stand anywhere between a sign, a
// number, '/' and a letter; a number written directly before a letter is its factor.
class PartReader {
public:
    explicit PartReader(std::string_view part)
        : part_(part)
    {
    }

    PartReading read()
    {
        PartReading r;
        bool named[3] = {false, false, false};
        bool first = true;
        skipBlanks();
        if (at_ == part_.size()) {
            return fault(PartFault::empty);
        }
        while (skipBlanks(), at_ < part_.size()) {
            const bool blankBefore = at_ > 0 && isBlank(part_[at_ - 1]);
            int sign = 0;
            if (part_[at_] == '+' || part_[at_] == '-') {
                sign = part_[at_] == '-' ? -1 : 1;
                ++at_;
                skipBlanks();
            }
            // Unsigned, only the file form's factor after a blank may follow another term.
            const bool unsignedLater = !first && sign == 0;
            if (at_ == part_.size() || (unsignedLater && !blankBefore)) {
                return fault(PartFault::unreadable);
            }
            first = false;
            std::optional<double> factor;
            if (!letterIndex(part_[at_])) {
                PartFault why = PartFault::none;
                const std::optional<double> value = number(why);
                if (!value) {
                    return fault(why);
                }
                if (at_ == part_.size() || !letterIndex(part_[at_])) {
                    if (unsignedLater) {
                        return fault(PartFault::unreadable);
                    }
                    r.translation += sign < 0 ? -*value : *value;
                    if (!withinSingle(r.translation)) {
                        return fault(PartFault::beyond);
                    }
                    continue;
                }
                factor = *value;
            } else if (unsignedLater) {
                return fault(PartFault::unreadable);
            }
            r.fileForm = r.fileForm || unsignedLater;
            const std::size_t j = *letterIndex(part_[at_++]);
            const auto letter = static_cast<char>('x' + j);
            if (factor && *factor != 0 && *factor != 1) {
                return fault(PartFault::factor, letter);
            }
            if (named[j]) {
                return fault(PartFault::twice, letter);
            }
            named[j] = true;
            if (factor.value_or(1) != 0) {
                r.coefficient[j] = sign < 0 ? -1.0f : 1.0f;
            }
        }
        if (std::all_of(r.coefficient.begin(), r.coefficient.end(),
                        [](Single c) { return c == 0; })) {
            r.fault = PartFault::noLetter;  // with the translation, for a structure file
        }
        return r;
    }

private:
    void skipBlanks()
    {
        while (at_ < part_.size() && isBlank(part_[at_])) {
            ++at_;
        }
    }

    static PartReading fault(PartFault why, char letter = 0)
    {
        PartReading r;
        r.fault = why;
        r.letter = letter;
        return r;
    }

    // Digits with a point and an exponent where they have them; unsigned. None when no digit
    // stands here.
    std::optional<std::string_view> decimal()
    {
        const std::size_t start = at_;
        std::size_t digits = 0;
        while (at_ < part_.size() && isDigit(part_[at_])) {
            ++at_;
            ++digits;
        }
        if (at_ < part_.size() && part_[at_] == '.') {
            ++at_;
            while (at_ < part_.size() && isDigit(part_[at_])) {
                ++at_;
                ++digits;
            }
        }
        if (digits == 0) {
            at_ = start;
            return std::nullopt;
        }
        if (at_ < part_.size() && (part_[at_] == 'e' || part_[at_] == 'E')) {
            std::size_t e = at_ + 1;
            if (e < part_.size() && (part_[e] == '+' || part_[e] == '-')) {
                ++e;
            }
            if (e < part_.size() && isDigit(part_[e])) {
                at_ = e;
                while (at_ < part_.size() && isDigit(part_[at_])) {
                    ++at_;
                }
            }
        }
        return part_.substr(start, at_ - start);
    }

    // A number or a fraction n/d of two numbers; none, and why, for anything else, a zero
    // denominator or a value beyond a Single.
    std::optional<double> number(PartFault& why)
    {
        const auto value = [&](std::string_view text) -> std::optional<double> {
            const NumberScan scan = scanNumber(text);
            if (scan.beyondDouble || !withinSingle(scan.value)) {
                why = PartFault::beyond;
                return std::nullopt;
            }
            return scan.value;
        };
        const auto numerator = decimal();
        if (!numerator) {
            why = PartFault::unreadable;
            return std::nullopt;
        }
        std::optional<double> result = value(*numerator);
        if (!result) {
            return std::nullopt;
        }
        std::size_t slash = at_;
        while (slash < part_.size() && isBlank(part_[slash])) {
            ++slash;
        }
        if (slash == part_.size() || part_[slash] != '/') {
            return result;
        }
        at_ = slash + 1;
        skipBlanks();
        const auto denominatorText = decimal();
        if (!denominatorText) {
            why = PartFault::unreadable;
            return std::nullopt;
        }
        const std::optional<double> denominator = value(*denominatorText);
        if (!denominator) {
            return std::nullopt;
        }
        if (*denominator == 0) {
            why = PartFault::zeroDenominator;
            return std::nullopt;
        }
        if (!withinSingle(*result / *denominator)) {
            why = PartFault::beyond;
            return std::nullopt;
        }
        return *result / *denominator;
    }

    std::string_view part_;
    std::size_t at_ = 0;
};

}  // namespace

OperatorReading readOperator(std::string_view s, OperatorSource source)
{
    OperatorReading reading;
    // Blanks after the first separator belong to it: 'x, y' has two parts, not an empty one.
    const Integer f = cpos(s, fieldSeparators, 0);
    Integer after = f + 1;
    while (f >= 0 && static_cast<std::size_t>(after) < s.size() &&
           isBlank(s[static_cast<std::size_t>(after)])) {
        ++after;
    }
    const Integer g = f < 0 ? -1 : cpos(s, fieldSeparators, after);
    if (g < 0) {
        reading.status = f < 0 ? SymmetryStatus::noOperator : SymmetryStatus::incomplete;
        return reading;
    }
    const auto first = static_cast<std::size_t>(f);
    const auto second = static_cast<std::size_t>(g);
    const std::string_view parts[3] = {s.substr(0, first),
                                       s.substr(first + 1, second - first - 1),
                                       s.substr(second + 1)};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view part = trimmed(parts[i]);
        PartReading r = PartReader(part).read();
        if (r.fileForm && source == OperatorSource::typed) {
            // Typed, the file form must not read otherwise than its text without blanks does:
            // '1. 0y+z' would be z+1 here and y+z there.
            std::string packed(part);
            std::erase_if(packed, isBlank);
            const PartReading tight = PartReader(packed).read();
            if (tight.fault == PartFault::none &&
                (tight.coefficient != r.coefficient || tight.translation != r.translation)) {
                r = PartReading{};
                r.fault = PartFault::blanks;
            }
        }
        // A structure file may hold such a part (a misread '1/2 + z' saved as 1/2, or another
        // writer's): it is kept as written, for the user to see and mend, rather than leave the
        // whole file out of reach.
        const bool kept = r.fault == PartFault::noLetter && source == OperatorSource::structureFile;
        if (r.fault != PartFault::none && !kept) {
            return {SymmetryStatus::unreadable, {}, {}, r.fault, static_cast<int>(i) + 1,
                    std::string(part), r.letter, {}};
        }
        double t = r.translation;
        if (source == OperatorSource::structureFile) {
            t = fileTranslation(t);
        }
        reading.rows[i] = r.coefficient;
        reading.translation[i] = t == 0 ? 0.0f : static_cast<Single>(t);  // never a negative zero
    }
    reading.shape = operatorShape(reading.rows);
    // Typed as 'y, y, z' for 'x, y, z', it would put an image of every atom where none is.
    if (source == OperatorSource::typed && !isSymmetryOperation(reading.shape)) {
        OperatorReading refused;
        refused.status = SymmetryStatus::notSymmetry;
        refused.shape = reading.shape;
        return refused;
    }
    return reading;
}

OperatorShape operatorShape(const OperatorRows& r)
{
    const auto minor = [&r](std::size_t i1, std::size_t i2, std::size_t j1, std::size_t j2) {
        return static_cast<double>(r[i1][j1]) * r[i2][j2] -
               static_cast<double>(r[i1][j2]) * r[i2][j1];
    };
    const double determinant =
        r[0][0] * minor(1, 2, 1, 2) - r[0][1] * minor(1, 2, 0, 2) + r[0][2] * minor(1, 2, 0, 1);
    OperatorShape shape{static_cast<int>(std::lround(determinant)), 3};
    if (determinant != 0) {
        return shape;
    }
    shape.rank = 0;
    for (std::size_t i1 = 0; i1 < 3; ++i1) {
        for (std::size_t j1 = 0; j1 < 3; ++j1) {
            if (r[i1][j1] != 0) {
                shape.rank = std::max(shape.rank, 1);
            }
            for (std::size_t i2 = i1 + 1; i2 < 3; ++i2) {
                for (std::size_t j2 = j1 + 1; j2 < 3; ++j2) {
                    if (minor(i1, i2, j1, j2) != 0) {
                        shape.rank = 2;
                    }
                }
            }
        }
    }
    return shape;
}

OperatorShape operatorShape(const Model& m, Integer n)
{
    OperatorRows rows{};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = m.fs(j, i, n);
        }
    }
    return operatorShape(rows);
}

bool isSymmetryOperation(const OperatorShape& shape)
{
    return shape.determinant == 1 || shape.determinant == -1;
}

std::string_view flattenedOnto(const OperatorShape& shape)
{
    static constexpr std::string_view onto[3] = {"one point", "a line", "a plane"};
    return onto[std::clamp(shape.rank, 0, 2)];
}

std::string notSymmetryFault(const OperatorShape& shape)
{
    const std::string why =
        shape.determinant == 0
            ? "it maps every atom onto " + std::string(flattenedOnto(shape))
            : "the determinant of its x, y and z coefficients is " +
                  std::to_string(shape.determinant) + ", not 1 or -1";
    return "is not a symmetry operation: " + why;
}

SymmetryStatus symmetry(Model& m, std::string_view s, OperatorSource source)
{
    if (m.nsym < 0 || m.nsym >= maxOperators) {
        return SymmetryStatus::full;
    }
    const OperatorReading r = readOperator(s, source);
    const Integer n = m.nsym + 1;
    m.nsym = n;
    m.symId(n) = freshIdentity();
    for (int i = 1; i <= 3; ++i) {
        const auto row = static_cast<std::size_t>(i - 1);
        m.ts(i, n) = r.translation[row];
        for (int j = 1; j <= 3; ++j) {
            m.fs(j, i, n) = r.rows[row][static_cast<std::size_t>(j - 1)];
        }
    }
    return r.status;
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
