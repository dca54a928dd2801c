#pragma once
// Field separators, blank handling, message phrases, right-justified columns and the three-button
// question.
#include "core/model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Comma, tab, blank: fields split at the first comma, else the first tab, else the first blank.
inline constexpr std::string_view fieldSeparators = ",\t ";

// Position in s, counted in bytes from 0, of the first occurrence at or after start of the
// first character of set that occurs there at all, trying set's characters in their order;
// -1 when none occurs. ASCII letters compare without regard to case. A negative start counts
// as 0.
[[nodiscard]] Integer cpos(std::string_view s, std::string_view set, Integer start);

// s without leading and trailing white space (blanks, tabs, line ends).
[[nodiscard]] std::string_view trimmed(std::string_view s);

// The code point of the first character of UTF-8 text s that is a control character (U+0000 to
// U+001F, U+007F to U+009F) or a line or paragraph separator (U+2028, U+2029); none where s
// holds none.
[[nodiscard]] std::optional<char32_t> controlOrLineBreak(std::string_view s);
// The length in bytes of such a character where s begins with one; 0 where it does not.
[[nodiscard]] std::size_t controlOrLineBreakAt(std::string_view s);

// "U+000B": a code point as a message names it.
[[nodiscard]] std::string codePointName(char32_t c);

// The text in single quotes for a message, shortened when it would not fit on a line.
[[nodiscard]] std::string quoted(std::string_view s);

// Words as a sentence lists them: "a", "a and b", "a, b and c".
[[nodiscard]] std::string listed(const std::vector<std::string>& words);

// Notices name the first this many of a kind (lines, labels) and only count the rest, so that a
// damaged file that holds millions still gives a notice one can read and a window can show.
inline constexpr std::size_t namedInNotice = 10;

// The sentence that counts those past the ones a notice names: "'x.cif' gives 3 more such
// lines; they were imported ...", from who gives them, their count, the word for one and for
// several ("line", "lines") and the rest of the sentence ("imported ...").
[[nodiscard]] std::string moreSuchSentence(std::string_view who, std::size_t more,
                                           std::string_view one, std::string_view many,
                                           std::string_view rest);

// s without leading and trailing white space, every run of blanks cut to one blank; tabs inside
// stay.
[[nodiscard]] std::string removespace(std::string_view s);

// The last n characters (code points, not bytes) of six blanks followed by s, n truncated
// toward zero; all of it when that is shorter. Right-justifies a listing column.
[[nodiscard]] std::string aright(std::string_view s, Single n);

// The question dialog: 1 action, 2 alternate, 3 cancel, 0 closed otherwise. An empty caption
// hides its button.
[[nodiscard]] int choice(const std::string& message, const std::string& explanation,
                         const std::string& action, const std::string& alternate,
                         const std::string& cancel);
