/*
 * Splits text into lines, edits the list and joins it back, so each edited text ends every line,
 * the last included, with a line feed.
 */
#include "textedit.h"

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line feed starts no further line: "a\nb\n" gives two lines, "a\n\nb" three.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string textOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::string replaceLine(const std::string& text, int n, const std::vector<std::string>& by)
{
    auto lines = linesOf(text);
    const auto at = lines.begin() + (n - 1);
    // The new lines go where the erased one stood; n must lie from 1 to the line count.
    lines.insert(lines.erase(at), by.begin(), by.end());
    return textOf(lines);
}

std::string firstLines(const std::string& text, int count)
{
    auto lines = linesOf(text);
    // A count above the line count adds empty lines.
    lines.resize(static_cast<std::size_t>(count));
    return textOf(lines);
}
