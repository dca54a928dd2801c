#pragma once
// Numbers typed into the fields of the windows: a field takes its whole text as one number of
// its kind within its range, or refuses it with a sentence that names the field.
#include "core/model.h"

#include <optional>
#include <string>
#include <string_view>

enum class FieldKind {
    whole,    // atom numbers and atom designator codes
    decimal,  // a decimal number or a fraction n/d, held as a Single
};

// What a field takes. The bounds, where given, are included unless aboveLowest; without them
// a decimal field holds what a Single holds and a whole field what a designator code could be.
struct FieldRule {
    std::string_view label;  // the field's name as the user sees it: "Maximum distance"
    std::string_view takes;  // what to type, for the message: "a distance in Ångströms"
    FieldKind kind = FieldKind::decimal;
    std::optional<double> lowest{};
    std::optional<double> highest{};
    bool aboveLowest = false;
    std::optional<double> whenEmpty{};  // what an empty field means; none: it is refused
    // A structure file writes the setting with few decimals: a value above 0 and up to this one
    // it would save as 0, which reads back as the setting's start value, and is refused. The
    // rule's lowest is then 0, taken or not.
    std::optional<double> savedAsZeroUpTo{};
};

struct FieldRead {
    double value = 0;                    // whole for a whole field
    std::optional<std::string> refusal;  // why the text was refused, ending with the outcome

    [[nodiscard]] Integer whole() const { return static_cast<Integer>(value); }
};

// A field that takes an atom designator code or a plain atom number, labelled label.
[[nodiscard]] FieldRule codeRule(std::string_view label);

// The field's text, blanks and tabs around it ignored: its value, or a refusal for text that is
// empty (where the rule gives that no meaning), holds a decimal comma, is not one number of the
// field's kind ("3abc", "nan", "0x10", "2.5" in a whole field), lies outside the range or would
// be saved as 0 (savedAsZeroUpTo). The
// refusal names the field, quotes the text, says what to type and ends with outcome, what
// became of the data (an empty one leaves that to the caller).
[[nodiscard]] FieldRead readField(const FieldRule& rule, std::string_view text,
                                  std::string_view outcome);
