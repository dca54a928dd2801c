/*
 * Turns a text area's text into lines and fields: withLineFeeds makes every line end LF,
 * typedLines reads the LF text's non-blank lines with their numbers, and lineFields splits one
 * trimmed line into its fields.
 */
#include "params/fieldlines.h"

#include "core/textutil.h"
#include "files/textlines.h"

std::string withLineFeeds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            out += '\n';
            // A CR followed by LF gives one line feed, so "a\r\nb" becomes "a\nb" while "a\r\rb"
            // keeps two breaks.
            if (at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
        } else {
            out += text[at];
        }
    }
    return out;
}

TypedLines typedLines(std::string_view text)
{
    TypedLines read;
    std::size_t start = 0;
    // The loop ends only at the break below; text ending in LF reads one empty last line, skipped
    // as blank.
    for (std::size_t number = 1; start <= text.size(); ++number) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t stop = feed == std::string_view::npos ? text.size() : feed;
        // A structure file writes a line break within a line as a blank, and reads it so: read
        // so here, a name ends at it, as at a blank, and what is saved reads back as typed.
        std::string line = removespace(oneLine(text.substr(start, stop - start)));
        if (!line.empty()) {
            read.lines.push_back(std::move(line));
            read.numbers.push_back(number);
            // The offset of the last kept line's feed, or the text's end.
            read.end = stop;
        }
        if (feed == std::string_view::npos) {
            break;
        }
        start = feed + 1;
    }
    return read;
}

namespace {

bool isSeparator(char ch)
{
    return ch == ',' || ch == ' ' || ch == '\t';
}

bool isBlankOrTab(char ch)
{
    return ch == ' ' || ch == '\t';
}

}  // namespace

std::vector<std::string_view> lineFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = at;
        while (at < line.size() && !isSeparator(line[at])) {
            ++at;
        }
        // A field may be empty: "a,,b" gives "a", "", "b", and "a," ends with an empty field.
        fields.push_back(line.substr(start, at - start));
        if (at >= line.size()) {
            return fields;
        }
        while (at < line.size() && isBlankOrTab(line[at])) {
            ++at;
        }
        // Only one comma is taken per separator, so a second one begins an empty field.
        if (at < line.size() && line[at] == ',') {
            ++at;
            while (at < line.size() && isBlankOrTab(line[at])) {
                ++at;
            }
        }
    }
}
