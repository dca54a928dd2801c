/*
 * Checks readField, which reads a text under a FieldRule and returns a FieldRead holding the
 * value, whole() and, for a refused text, a message. The rule gives a label, what to type, a kind,
 * optional bounds, a flag that opens the lower bound and an optional meaning for empty text. The
 * caller's last argument ends every refusal message.
 */
#include "core/typedfield.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// With no bounds given, this field still refuses texts that are not whole numbers, and it refuses
// '1e16' as out of range.
constexpr FieldRule atomField{"From atom", "an atom number", FieldKind::whole};
// Left at the rule's default kind, which the cases below show accepts fractions and decimals.
constexpr FieldRule distanceField{"Maximum distance", "a distance in \u00C5ngstroms"};

}  // namespace

TEST(ReadField, RefusesEveryTextThatIsNotWhollyANumberOfTheFieldsKind)
{
    struct Case {
        const char* text;
        std::optional<double> whole;    // in an atom field; empty when refused
        std::optional<double> decimal;  // in a distance field
    };
    const Case cases[] = {
        {"12", 12, 12},
        {" 7\t", 7, 7},
        {"-3", -3, -3},
        {"1e2", 100, 100},
        {"2.0", 2, 2},
        {"2.5", {}, 2.5},
        {"1/4", {}, 0.25},  // a fraction is no atom number
        {"abc", {}, {}},
        {"3abc", {}, {}},  // read up to the letters it would be 3
        {"0.04x", {}, {}},
        {"nan", {}, {}},
        {"inf", {}, {}},
        {"-inf", {}, {}},
        {"0x10", {}, {}},  // read up to the x it would be 0
        {"1,5", {}, {}},   // read up to the comma it would be 1
        {"1e39", {}, {}},  // beyond a Single
        {"1e400", {}, {}},  // beyond a double, which would read as 0
        {"1e400/2", {}, {}},
        {"1/0", {}, {}},
        {"1 2", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text goes through both rules, so each row shows where whole and decimal reading
        // part: '2.0' and '1e2' count as whole numbers, while '2.5' and '1/4' count only as
        // decimals.
        const FieldRead atom = readField(atomField, c.text, "Nothing was changed.");
        EXPECT_EQ(atom.refusal.has_value(), !c.whole);
        if (c.whole) {
            EXPECT_EQ(atom.whole(), static_cast<Integer>(*c.whole));
        }
        const FieldRead distance = readField(distanceField, c.text, "Nothing was changed.");
        EXPECT_EQ(distance.refusal.has_value(), !c.decimal);
        if (c.decimal) {
            // Exact equality works for these values, 2.5 and 0.25 among them, because each one is
            // exact in binary.
            EXPECT_EQ(distance.value, *c.decimal);
        }
    }
}

TEST(ReadField, NamesTheFieldTheTextAndWhatToType)
{
    constexpr FieldRule stereo{"Stereo rotation", "a number of degrees", FieldKind::decimal,
                               -180, 180};
    // The trailing true opens the lower bound: the message says 'above 0', and 0 itself is
    // refused.
    constexpr FieldRule factor{"Ellipsoid scale factor", "a scale factor", FieldKind::decimal,
                               0, 100, true};
    constexpr FieldRule distance{"Maximum distance", "a distance in \u00C5ngstroms",
                                 FieldKind::decimal, 0, {}, true};
    struct Case {
        FieldRule rule;
        const char* text;
        const char* message;
    };
    // Each message begins with the label, capitalised. It quotes the trimmed text, says what is
    // wrong and what to type, and ends with the caller's words. The wording differs for a fraction
    // in a whole field, letters, a decimal comma, a value beyond a Single and a value outside the
    // rule's bounds.
    const Case cases[] = {
        {atomField, " 2.5 ", "From atom: '2.5' is not a whole number; type an atom number. Done."},
        {atomField, "3abc", "From atom: '3abc' is not a number; type an atom number. Done."},
        {atomField, "1e16", "From atom: '1e16' is out of range; type an atom number. Done."},
        {atomField, "", "From atom is empty; type an atom number. Done."},
        // The label begins the sentence.
        {{"to atom", "an atom number", FieldKind::whole}, "x",
         "To atom: 'x' is not a number; type an atom number. Done."},
        {atomField, "1,5", "From atom: '1,5' has a decimal comma; please write the number with "
                           "a decimal point. Done."},
        {distanceField, "1e39", "Maximum distance: '1e39' is beyond the range of numbers the "
                                "program holds; type a distance in \u00C5ngstroms. Done."},
        {stereo, "99999999999", "Stereo rotation: '99999999999' is out of range; type a number "
                                "of degrees from -180 to 180. Done."},
        {factor, "0", "Ellipsoid scale factor: '0' is out of range; type a scale factor above 0 "
                      "and at most 100. Done."},
        {distance, "-1", "Maximum distance: '-1' is out of range; type a distance in "
                         "\u00C5ngstroms above 0. Done."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readField(c.rule, c.text, "Done.").refusal, c.message);
    }
}

TEST(ReadField, KeepsTheMeaningARuleGivesAnEmptyFieldAndItsBounds)
{
    FieldRule lines{"Number of lines", "a number of lines"};
    // Without whenEmpty, a blank text is refused as empty, as the atom field shows. With whenEmpty
    // set, a blank text reads as the given value.
    lines.whenEmpty = 0;
    const FieldRead empty = readField(lines, "  ", "");
    EXPECT_FALSE(empty.refusal);
    EXPECT_EQ(empty.value, 0);

    constexpr FieldRule stereo{"Stereo rotation", "a number of degrees", FieldKind::decimal,
                               -180, 180};
    for (const char* text : {"-180", "180", "0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readField(stereo, text, "").refusal);
    }
    constexpr FieldRule factor{"Ellipsoid scale factor", "a scale factor", FieldKind::decimal,
                               0, 100, true};
    EXPECT_FALSE(readField(factor, "100", "").refusal);
    // 100.5 lies past the closed upper bound. In the next check, 1e-50 fails the open lower bound
    // because as a Single it becomes 0.
    EXPECT_TRUE(readField(factor, "100.5", "").refusal);
    // Bounds hold for the value as the field keeps it: a Single.
    EXPECT_TRUE(readField(factor, "1e-50", "").refusal);
    constexpr FieldRule fraction{"Fraction", "a fraction", FieldKind::decimal, 0, 0.1};
    EXPECT_FALSE(readField(fraction, "0.1", "").refusal);
    // Both spellings of a tenth pass the upper bound 0.1, because they are compared as the same
    // Single.
    EXPECT_FALSE(readField(fraction, "1/10", "").refusal);
}
