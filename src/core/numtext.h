#pragma once
// Locale-free number text: the format patterns, the general form and the lenient reader.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// v written with a format pattern such as "\ 0.00000;-0.00000;\ 0.00000" or "##.0":
// "0" always prints a digit, "#" only a significant one, "." places the point, "\" prints the
// next character, up to three ";" sections give the positive, negative and zero forms (the
// negative form prints the number without its own sign). In the first section a "-" marks
// where the sign of a negative number goes; without one the sign precedes the digits.
// The integer part is never cut; the last decimal is rounded. A non-finite v prints as 0.
[[nodiscard]] std::string formatNumber(double v, std::string_view pattern);

// Plain decimal text of a Single, point as separator, no trailing zeros or point:
// 90 gives "90", 105.3f gives "105.3". Shortest text that reads back as the same Single.
[[nodiscard]] std::string generalForm(float v);

struct NumberScan {
    double value = 0;           // 0 when nothing reads, or when the number is beyond a double
    std::size_t used = 0;       // characters consumed, leading blanks included; 0 when none read
    bool beyondDouble = false;  // the number is too large for a double (value is 0)
};

// Lenient reading: blanks and tabs are skipped, then an optional sign, digits with an optional
// point and an optional exponent; reading stops at the first character that cannot continue
// the number. Nothing read gives 0.
[[nodiscard]] NumberScan scanNumber(std::string_view text);
[[nodiscard]] double readNumber(std::string_view text);

// readNumber narrowed to a Single; a value beyond the Single range reads as 0, so no infinity
// enters the model.
[[nodiscard]] float readSingle(std::string_view text);

// True when text, without leading and trailing blanks and tabs, is one number and nothing else.
[[nodiscard]] bool readsWhollyAsNumber(std::string_view text);

// True when text is one number, or one number followed by its standard uncertainty as CIF
// writes it: '0.26410(14)'. Blanks and tabs around it are allowed.
[[nodiscard]] bool readsAsValue(std::string_view text);

// Text that is one number or one fraction n/d of two numbers ("0.25", "1/2", "-1 / 3"), blanks
// and tabs around its parts allowed: its value. Empty for any other text, a zero denominator
// and a quotient beyond a double.
[[nodiscard]] std::optional<double> numberOrFraction(std::string_view text);

// A field that holds one number, by the label the user sees beside it, and its text.
struct NumberField {
    std::string_view label;
    std::string_view text;
};

// The refusal of the first field whose text is a number followed by a comma and more digits,
// "1,5": reading stops at the comma and would take 1. The sentence names the field, asks for a
// decimal point and ends with outcome, what became of the data (an empty one leaves that to the
// caller); empty when no field holds such a text. Fields whose values are split at commas are not
// checked this way.
[[nodiscard]] std::optional<std::string> decimalCommaRefusal(
    std::initializer_list<NumberField> fields, std::string_view outcome = "Nothing was changed.");
