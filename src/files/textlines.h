#pragma once
// Lines and fields of the structure text file: line ends, separators, case-blind comparisons.
#include "core/model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file's own fields end at the first comma, or where a line has none, at the first tab.
inline constexpr std::string_view fileSeparators = ",\t";

// Lines of a text, ended by LF or CR LF; a UTF-8 byte order mark before the first is dropped.
class TextLines {
public:
    explicit TextLines(std::string_view text);
    // The next line without its line end; empty once the text is used up.
    [[nodiscard]] std::optional<std::string_view> next();
    // Number of the line next() returned last, counted from 1; 0 before the first.
    [[nodiscard]] Integer number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    Integer number_ = 0;
};

// Every character that breaks a line as one blank: line feed, carriage return, vertical tab,
// form feed, U+0085, U+2028 and U+2029 in UTF-8. Free text so stays on its line, in the file
// and in the windows that show an atom a line.
[[nodiscard]] std::string oneLine(std::string_view s);
// Comparisons that ignore the case of ASCII letters.
[[nodiscard]] bool equalsNoCase(std::string_view a, std::string_view b);
[[nodiscard]] bool startsWithNoCase(std::string_view s, std::string_view prefix);
[[nodiscard]] std::size_t findNoCase(std::string_view s, std::string_view part);

// A line of count fields: each separator is sought after the previous one and the last field
// runs to the end of the line. Where a separator is missing, the field before it takes the rest
// of the line and the fields after it are empty.
[[nodiscard]] std::vector<std::string_view> fixedFields(std::string_view line, int count);
// A list line: every text that a separator ends, the line being read as if a comma followed it.
[[nodiscard]] std::vector<std::string> listFields(std::string_view line);
// True when fields from index first on (counted from 0) hold only blanks, or there are none.
[[nodiscard]] bool blankFrom(const std::vector<std::string>& fields, std::size_t first);

// A field where the file holds a number: 0 when it is blank or a lone point, as the writer's
// "#" and "#.#" patterns write 0; the number when the field is one number and nothing else,
// within a Single's range. Empty for any other text ("nan", "inf", a word, "1e39"), which the
// writer never gives.
[[nodiscard]] std::optional<Single> fieldNumber(std::string_view field);

// The count of a count line such as "12 atoms selected": the number at its start, truncated,
// when the rest of the line is words (either case, blanks around them aside) and the count
// lies within 0 to upper. A line without a number counts 0, as the writer writes it.
[[nodiscard]] std::optional<Integer> countBefore(std::string_view line, std::string_view words,
                                                 Integer upper);
// A field read as a whole number (truncated); empty when it lies beyond any designator code.
[[nodiscard]] std::optional<Integer> codeValue(std::string_view field);
