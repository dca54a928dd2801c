#pragma once
// Lines of the parameter and thermal windows' text areas, read up to the first blank line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// text with every CR LF and lone CR turned into LF.
[[nodiscard]] std::string withLineFeeds(std::string_view text);

struct LeadingLines {
    std::vector<std::string> lines;  // trimmed, runs of blanks cut to one
    std::size_t end = 0;             // offset in the text just after the last line read
};

// The lines of an LF text before the first one that is blank; the rest is not read.
[[nodiscard]] LeadingLines leadingLines(std::string_view text);

// The fields of a trimmed line. A separator is a comma with any blanks and tabs around it, or a
// run of blanks and tabs, so "C1, 0.01, 0.02", "C1,0.01,0.02", "C1\t0.01\t0.02" and
// "C1  0.01 0.02" split alike; two commas in a row enclose an empty field.
[[nodiscard]] std::vector<std::string_view> lineFields(std::string_view line);
