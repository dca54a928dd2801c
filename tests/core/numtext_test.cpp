/*
 * Checks the number text routines. formatNumber writes a value by a listing or file pattern, and
 * generalForm writes a Single as plain decimals. The readers take numbers from text and never
 * yield infinity or NaN. scanNumber also flags a magnitude beyond a double, and the others decide
 * whether a whole field is a number, a fraction or a value with an uncertainty.
 * decimalCommaRefusal builds a message naming the first field written with a decimal comma.
 */
#include "core/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

TEST(FormatNumber, WritesThePatternsOfListingsAndFiles)
{
    struct Case {
        double v;
        const char* pattern;
        const char* want;
    };
    // The three sections split by ';' serve positive, negative and zero values. The escaped blank
    // writes a literal space, so positives and zero line up with the '-' of negatives.
    const char* f5 = "\\ 0.00000;-0.00000;\\ 0.00000";
    // '0' is a digit that is always written and '#' one written only when significant. So 0.5
    // under '#.0' gives '.5', 0 under '#' gives an empty string, and a NaN comes out as zero.
    const Case cases[] = {
        {0, ".0000", ".0000"},
        {0.5, ".0000", ".5000"},
        {-0.25, ".0000", "-.2500"},  // automatic sign before the digits
        {1, "\\ 0;-0;\\ 0", " 1"},
        {-1, "\\ 0;-0;\\ 0", "-1"},
        {0, "\\ 0;-0;\\ 0", " 0"},
        {0.1, f5, " 0.10000"},
        {-0.125, f5, "-0.12500"},
        {12.5, f5, " 12.50000"},
        {0, f5, " 0.00000"},
        {0.1, "\\ 0.00000000;-0.00000000;\\ 0.00000000", " 0.10000000"},
        {0.05f, "\\ 0.0000;-0.0000;\\ 0.0000", " 0.0500"},
        {9, "0", "9"},
        {12, "###", "12"},
        {1000, "##", "1000"},  // the integer part is never cut
        {0, "#", ""},          // "#" prints no insignificant digit
        {155501, "00000000", "00155501"},
        {155501, "########", "155501"},
        {1.7f, "##.0000", "1.7000"},
        {0.9f, "##.0000", ".9000"},
        {0.04f, "##.0000", ".0400"},
        {1.5382f, "#.000", "1.538"},
        {0.85f, "#.000", ".850"},
        {4, "#.0", "4.0"},
        {0.5, "#.0", ".5"},
        {1, "#.#", "1."},
        {1.5, "#.#", "1.5"},
        {0.5, "#.#", ".5"},
        {0.9f, "##.0", ".9"},
        {2, "##.0", "2.0"},
        {0.04f, "#.00", ".04"},
        {0.5, " -0.00000", " 0.50000"},  // "-" marks where a negative sign goes
        {-0.25, " -0.00000", " -0.25000"},
        {0, "  -0.00000", "  0.00000"},
        {90, "###.0000", "90.0000"},
        {0, "###.0000", ".0000"},
        {-0.25, ".000", "-.250"},
        {0.3333f, ".000", ".333"},
        {std::numeric_limits<double>::quiet_NaN(), f5, " 0.00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.v));
        EXPECT_EQ(formatNumber(c.v, c.pattern), c.want);
    }
}

// generalForm never writes an exponent, drops the sign of -0, and gives "0" for infinity.
TEST(GeneralForm, WritesShortestPlainDecimals)
{
    struct Case {
        float v;
        const char* want;
    };
    const Case cases[] = {
        {90, "90"},  {105.3f, "105.3"}, {0, "0"},  {-0.0f, "0"}, {-2.5f, "-2.5"},
        {10.123f, "10.123"},  {1e-6f, "0.000001"},  // never an exponent
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(generalForm(c.v), c.want);
    }
}

// readNumber skips leading blanks and tabs and reads only as far as the text forms a number; an
// exponent is taken only when digits follow it. No number at all, or a value beyond a double,
// gives 0.
TEST(ReadNumber, ReadsLeadingNumberLeniently)
{
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"  12.5", 12.5},
        {"\t-3", -3},
        {"+4", 4},
        {".25", 0.25},
        {"-.250+x", -0.25},
        {"1.", 1},
        {"0.36209(15)", 0.36209},  // a CIF uncertainty ends the number
        {"1e3", 1000},
        {"2E-2x", 0.02},
        {"3e", 3},    // an exponent needs digits
        {"5/6", 5},   // reading stops at the slash
        {"1,5", 1},   // the point is the only decimal separator
        {"-", 0},
        {"1e400", 0},  // beyond a double: never infinity
        {"nan", 0},
        {"inf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.want);
    }
}

TEST(ReadNumber, SingleReadingRefusesValuesBeyondTheSingleRange)
{
    // 1e39 exceeds the largest Single, about 3.4e38, so readSingle gives 0 rather than infinity;
    // -3.5e38 still fits.
    EXPECT_EQ(readSingle("1e39"), 0.0f);
    EXPECT_EQ(readSingle("0.85"), 0.85f);
    EXPECT_TRUE(std::isfinite(readSingle("-3.5e38")));
}

// beyondDouble is set only for an overflow; an underflow such as 1e-400 is not flagged, and value
// stays finite either way. One followed by 400 zeros and e-50 is still about 1e350, hence beyond.
TEST(ReadNumber, TellsANumberBeyondADoubleFromOneTooSmallForIt)
{
    struct Case {
        std::string text;
        bool beyond;
    };
    const Case cases[] = {
        {"1e400", true},
        {"-1e400 ", true},
        {"2e308", true},
        {".5e309", true},                          // 5e308
        {"1" + std::string(400, '0'), true},       // no exponent
        {"1" + std::string(400, '0') + "e-50", true},
        {"1e308", false},
        {"1e-400", false},                         // reads as 0, which is near enough
        {"0." + std::string(400, '0') + "1", false},
        {"1" + std::string(400, '0') + "e-800", false},
        {"0e99999", false},
        {"1e99999999999999999999", true},          // an exponent beyond any integer
        {"abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        const NumberScan scan = scanNumber(c.text);
        EXPECT_EQ(scan.beyondDouble, c.beyond);
        EXPECT_TRUE(std::isfinite(scan.value));
    }
}

TEST(ReadNumber, TellsWhetherTextIsWhollyANumber)
{
    // Blanks around the number are allowed; any other trailing text, or an empty string, is not.
    EXPECT_TRUE(readsWhollyAsNumber(" 0.025 "));
    EXPECT_TRUE(readsWhollyAsNumber("0"));
    EXPECT_FALSE(readsWhollyAsNumber(" riding"));
    EXPECT_FALSE(readsWhollyAsNumber("0.5 atom"));
    EXPECT_FALSE(readsWhollyAsNumber(""));
}

TEST(ReadNumber, TellsValuesWithAStandardUncertaintyFromOtherText)
{
    struct Case {
        const char* text;
        bool want;
    };
    // Digits in parentheses right after the number are its uncertainty. A plain number also
    // counts, but text without a leading number does not.
    const Case cases[] = {
        {"0.26410(14)", true},
        {" -0.0021(6) ", true},
        {"0.025", true},
        {"0.2641()", false},  // no digits in the parentheses
        {"0.2641(1a)", false},
        {"(14)", false},
        {"nan", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readsAsValue(c.text), c.want);
    }
}

TEST(ReadNumber, ReadsANumberOrAFractionAndNothingElse)
{
    struct Case {
        const char* text;
        std::optional<double> want;
    };
    // The text must be one number, or two joined by a single '/', with blanks allowed around it. A
    // zero divisor, a quotient beyond a double or anything else gives no value.
    const Case cases[] = {
        {"0.25", 0.25},
        {" 1/2 ", 0.5},
        {"-1 / 3", -1.0 / 3},
        {"2/-4", -0.5},
        {"1/0", std::nullopt},  // must never reach a division
        {"1/", std::nullopt},
        {"/2", std::nullopt},
        {"1/2/3", std::nullopt},
        {"1e300/1e-300", std::nullopt},  // beyond a double
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberOrFraction(c.text), c.want);
    }
}

TEST(DecimalCommaRefusal, RefusesANumberWithADecimalCommaNamingItsField)
{
    struct Case {
        const char* text;
        bool refused;
    };
    // A decimal comma is a comma with a number before it and digits right after it; a blank after
    // the comma marks a list.
    const Case cases[] = {
        {"1,5", true},
        {" -0,25 ", true},
        {"1.000,5", true},  // a thousands point does not make the comma a separator
        {"1.5", false},
        {"1", false},
        {"", false},
        {"1,", false},    // no digits after the comma
        {"1, 5", false},  // values in a list, not a decimal comma
        {",5", false},    // no number before the comma
        {"abc,5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimalCommaRefusal({{"Maximum distance", c.text}}).has_value(), c.refused);
    }
    // The field's text is quoted without its surrounding blanks, and the default closing sentence
    // is "Nothing was changed."
    EXPECT_EQ(decimalCommaRefusal({{"Maximum distance", " 1,5 "}}),
              "Maximum distance: '1,5' has a decimal comma; please write the number with a "
              "decimal point. Nothing was changed.");
    // The first field that has one is named, with the caller's outcome.
    EXPECT_EQ(decimalCommaRefusal({{"a", "10"}, {"b", "2,5"}, {"c", "3,5"}},
                                  "The cell was not changed."),
              "b: '2,5' has a decimal comma; please write the number with a decimal point. The "
              "cell was not changed.");
}
