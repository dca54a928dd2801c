/*
 * Table-driven checks of the text helpers: cpos, which returns where a string holds the first
 * character of a set, trying the set's characters in order; removespace; quoted, which wraps a
 * text in quotes and shortens it on whole characters; aright, which right-aligns by characters;
 * and choice, which asks through the dialog seam. Each case runs under SCOPED_TRACE, so a failed
 * expectation names its input.
 */
#include "core/textutil.h"

#include "scripteddialogs.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(Cpos, FindsTheFirstCharacterOfTheSetThatOccurs)
{
    struct Case {
        const char* s;
        const char* set;
        Integer start;
        Integer want;
    };
    // The cases keep raw pointers from c_str(), so this string must outlive the table.
    const std::string separators(fieldSeparators);
    const Case cases[] = {
        {"a b,c", separators.c_str(), 0, 3},  // the comma wins over the earlier blank
        {"a b,c", separators.c_str(), 4, -1},
        {"a b\tc", separators.c_str(), 0, 3},  // then the tab
        {"a b c", separators.c_str(), 2, 3},
        {"ABC", "c", 0, 2},                    // case is ignored
        {"abc", "C", 0, 2},
        {"x-0.25", ".0123456789", 0, 3},       // a point before any digit
        {"abc", "", 0, -1},
        {"", "a", 0, -1},
        {"abc", "a", 3, -1},
        {"abc", "a", 9, -1},
        {"abc", "a", -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.s << "' '" << c.set << "' " << c.start);
        // Positions are zero-based. A start below 0 reads from 0, a start at or past the end gives
        // -1, and an empty set or an empty string finds nothing.
        EXPECT_EQ(cpos(c.s, c.set, c.start), c.want);
    }
}

TEST(Removespace, TrimsAndCollapsesBlankRuns)
{
    struct Case {
        const char* s;
        const char* want;
    };
    const Case cases[] = {
        {"  C1   0.1  0.2 ", "C1 0.1 0.2"},
        {"\t x, y ,  z \t", "x, y , z"},
        {"a\t\tb", "a\t\tb"},  // tabs inside stay
        {"", ""},
        {"    ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        // Blank runs inside collapse to one blank, while tabs inside stay; at the ends, tabs are
        // trimmed together with the blanks.
        EXPECT_EQ(removespace(c.s), c.want);
    }
}

TEST(Quoted, ShortensALongTextBetweenCharacters)
{
    // Sixty characters is the longest text kept whole. One more character cuts the text to sixty,
    // with three dots inside the quotes.
    const std::string sixty(60, 'a');
    struct Case {
        std::string s;
        std::string want;
    };
    const Case cases[] = {
        {"C1, 0.1", "'C1, 0.1'"},
        {sixty, "'" + sixty + "'"},
        {sixty + "b", "'" + sixty + "...'"},
        // An Å whose two bytes straddle the cut goes whole; half of it is no character.
        {std::string(59, 'a') + "\u00C5ngstr\u00F6m", "'" + std::string(59, 'a') + "...'"},
        {sixty + "\u00C5", "'" + sixty + "...'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(::quoted(c.s), c.want);  // not std::quoted, which the string would find
    }
}

TEST(Aright, KeepsTheLastCharactersOfSixBlanksAndTheText)
{
    struct Case {
        const char* s;
        float n;
        const char* want;
    };
    const Case cases[] = {
        {"12", 8, "      12"},
        {"1", 8, "      1"},  // a short text gets six blanks, not n
        {"1234567", 3, "567"},
        {"C1", 6, "    C1"},
        {"C1", 6.9f, "    C1"},  // n is truncated
        {"C12ABCDE", 6, "2ABCDE"},
        {"\u00C5", 3, "  \u00C5"},  // characters, not bytes
        {"N\u00C5\u00C5", 2, "\u00C5\u00C5"},
        {"C1", 0, ""},
        {"C1", -3, ""},
        {"C1", std::numeric_limits<float>::quiet_NaN(), ""},
        {"C1", 1e30f, "      C1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.s << "' " << c.n);
        // The result is the last trunc(n) characters of six blanks followed by s. For '1' and 8
        // the padded text has only 7 characters, so all 7 come back. A zero, negative or NaN width
        // gives an empty string.
        EXPECT_EQ(aright(c.s, c.n), c.want);
    }
}

TEST(Choice, AsksThroughTheDialogSeamAndReturnsTheButton)
{
    for (const int button : {1, 2, 3, 0}) {
        SCOPED_TRACE(button);
        // The script answers the next choice with this button and records the arguments it was
        // given, which the lines below compare position by position.
        ScriptedDialogs script;
        script.answerChoice(button);
        EXPECT_EQ(choice("Reset all Choose, Orient, and Bond commands?",
                         "Quickstart selects default settings for these commands.", "Cancel", "",
                         "OK"),
                  button);
        EXPECT_EQ(script.lastChoice.message, "Reset all Choose, Orient, and Bond commands?");
        EXPECT_EQ(script.lastChoice.explanation,
                  "Quickstart selects default settings for these commands.");
        EXPECT_EQ(script.lastChoice.action, "Cancel");
        EXPECT_EQ(script.lastChoice.alternate, "");
        EXPECT_EQ(script.lastChoice.cancel, "OK");
    }
}
