#pragma once
// Line edits on a file's text, for building variants of a fixture file.
#include <string>
#include <vector>

[[nodiscard]] std::vector<std::string> linesOf(const std::string& text);
[[nodiscard]] std::string textOf(const std::vector<std::string>& lines);

// Line number n (counted from 1, as messages count) replaced by the given lines.
[[nodiscard]] std::string replaceLine(const std::string& text, int n,
                                      const std::vector<std::string>& by);
// The first count lines only.
[[nodiscard]] std::string firstLines(const std::string& text, int count);
