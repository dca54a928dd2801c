#pragma once
// Lines of the parameter and thermal windows' text areas: every line that is not blank.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// text with every CR LF and lone CR turned into LF.
[[nodiscard]] std::string withLineFeeds(std::string_view text);

struct TypedLines {
    // Every character that breaks a line within one made a blank (see oneLine), trimmed, runs
    // of blanks cut to one.
    std::vector<std::string> lines;
    std::vector<std::size_t> numbers;   // the line number of each in the text, from 1
    std::size_t end = 0;                // offset in the text just after the last line read
};

// The lines of an LF text that are not blank. A blank line ends nothing: a line typed after one
// is read like any other, so that nothing typed is lost without a word.
[[nodiscard]] TypedLines typedLines(std::string_view text);

// The fields of a trimmed line. A separator is a comma with any blanks and tabs around it, or a
// run of blanks and tabs, so "C1, 0.01, 0.02", "C1,0.01,0.02", "C1\t0.01\t0.02" and
// "C1  0.01 0.02" split alike; two commas in a row enclose an empty field.
[[nodiscard]] std::vector<std::string_view> lineFields(std::string_view line);
