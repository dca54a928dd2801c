#include "core/typedfield.h"

#include "core/numtext.h"
#include "core/textutil.h"

#include <cmath>
#include <limits>

namespace {

// Designator codes have at most nine digits; beyond this a whole number names nothing, and
// every whole number up to it is exact in a double.
constexpr double largestWhole = 1e15;
constexpr double largestDecimal = std::numeric_limits<Single>::max();

// "a number of degrees from -180 to 180": what to type, with the range where the rule has one.
std::string whatToType(const FieldRule& rule)
{
    std::string text(rule.takes);
    const auto bound = [](double v) { return generalForm(static_cast<Single>(v)); };
    if (rule.savedAsZeroUpTo) {
        // "0 or a scale factor above 0.0005 and at most 100" where 0 itself is taken.
        if (rule.lowest && !rule.aboveLowest) {
            text = "0 or " + text;
        }
        text += " above " + bound(*rule.savedAsZeroUpTo);
        return rule.highest ? text + " and at most " + bound(*rule.highest) : text;
    }
    if (rule.lowest && rule.highest) {
        text += (rule.aboveLowest ? " above " + bound(*rule.lowest) + " and at most "
                                  : " from " + bound(*rule.lowest) + " to ")
                + bound(*rule.highest);
    } else if (rule.lowest) {
        text += (rule.aboveLowest ? " above " : " of at least ") + bound(*rule.lowest);
    } else if (rule.highest) {
        text += " of at most " + bound(*rule.highest);
    }
    return text;
}

bool beyondDouble(std::string_view text)
{
    return scanNumber(text).beyondDouble;
}

}  // namespace

FieldRule codeRule(std::string_view label)
{
    return {label, "an atom number or an atom designator code", FieldKind::whole};
}

FieldRead readField(const FieldRule& rule, std::string_view text, std::string_view outcome)
{
    const std::string_view shown = trimmed(text);
    // The label begins the sentence: "to atom" becomes "To atom".
    std::string label(rule.label);
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') {
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    }
    const std::string tail = "; type " + whatToType(rule) + "." +
                             (outcome.empty() ? "" : " " + std::string(outcome));
    const auto refuse = [&](std::string_view why) {
        return FieldRead{0, label + ": " + quoted(shown) + " " + std::string(why) + tail};
    };
    if (shown.empty()) {
        if (rule.whenEmpty) {
            return {*rule.whenEmpty, std::nullopt};
        }
        return {0, label + " is empty" + tail};
    }
    if (auto comma = decimalCommaRefusal({{label, shown}}, outcome)) {
        return {0, std::move(comma)};
    }

    // A number too large for a double reads as 0, so it is caught before its value is used.
    std::optional<double> value;
    bool beyond = false;
    if (readsWhollyAsNumber(shown)) {
        value = readNumber(shown);
        beyond = beyondDouble(shown);
    } else if (rule.kind == FieldKind::decimal) {
        value = numberOrFraction(shown);
        const std::size_t slash = shown.find('/');
        beyond = value && slash != std::string_view::npos &&
                 (beyondDouble(shown.substr(0, slash)) || beyondDouble(shown.substr(slash + 1)));
    }
    if (!value) {
        return refuse("is not a number");
    }
    const bool whole = rule.kind == FieldKind::whole;
    if (beyond || !(std::fabs(*value) <= (whole ? largestWhole : largestDecimal))) {
        return refuse(whole ? "is out of range"
                            : "is beyond the range of numbers the program holds");
    }
    if (whole && *value != std::trunc(*value)) {
        return refuse("is not a whole number");
    }
    // A decimal field is compared as it will be held, so that "1e-50" is no factor above 0.
    const auto held = [&](double v) { return whole ? v : double{static_cast<Single>(v)}; };
    *value = held(*value);
    const bool belowLowest = rule.lowest && (rule.aboveLowest ? !(*value > held(*rule.lowest))
                                                              : *value < held(*rule.lowest));
    if (belowLowest || (rule.highest && *value > held(*rule.highest))) {
        return refuse("is out of range");
    }
    // The file rounds the held value itself: compared with the decimal bound, not a Single.
    if (rule.savedAsZeroUpTo && *value > 0 && !(*value > *rule.savedAsZeroUpTo)) {
        return refuse("would be saved as 0 in a structure file");
    }
    return {*value, std::nullopt};
}
