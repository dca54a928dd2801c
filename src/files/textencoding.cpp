#include "files/textencoding.h"

#include "core/textutil.h"
#include "files/textlines.h"

#include <algorithm>
#include <bitset>
#include <cstdint>

namespace {

// Windows-1252 at 0x80 to 0x9F; the rest of its upper half is ISO 8859-1, the code point of the
// same number. The undefined five are kept as those code points too.
constexpr char16_t upperControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

bool continues(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

// The length of the character that bytes begin with: 1 for ASCII, 2 to 4 for one that reads as
// UTF-8, 0 where they begin with none.
std::size_t utf8Length(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    // The ranges of the second byte that keep a character in its shortest form, off the
    // surrogates and within U+10FFFF (Unicode, table 3-7).
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || !continues(at(1), low, high)) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (!continues(at(k))) {
            return 0;
        }
    }
    return length;
}

void appendWindows1252(std::string& text, unsigned char byte)
{
    const std::uint32_t code = byte < 0xA0 ? upperControls[byte - 0x80] : byte;
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
}

std::string byteName(unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// The character a foreign byte became, as a message shows it: quoted, or by its code point
// where it is a control character that would show as nothing.
std::string characterName(std::string_view text)
{
    const std::string_view character = text.substr(0, utf8Length(text));
    const auto control = controlOrLineBreak(character);
    return control ? codePointName(*control) : quoted(character);
}

// Counts the line ends of a text as a reader does; a carriage return before a line feed ends
// no line of its own.
class LineCounter {
public:
    explicit LineCounter(LineEnds ends) : ends_(ends) {}

    // The number of the line at offset at of text, counted from 1; offsets only rise from one
    // call to the next, and at never holds a line feed, so that no CR LF is split in two.
    std::size_t lineAt(std::string_view text, std::size_t at)
    {
        const std::string_view part = text.substr(counted_, at - counted_);
        line_ += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
        if (ends_ == LineEnds::anyBreak) {
            for (std::size_t k = part.find('\r'); k != std::string_view::npos;
                 k = part.find('\r', k + 1)) {
                if (text[counted_ + k + 1] != '\n') {
                    ++line_;
                }
            }
        }
        counted_ = at;
        return line_;
    }

private:
    LineEnds ends_;
    std::size_t line_ = 1;
    std::size_t counted_ = 0;
};

bool isLineBreak(char ch, LineEnds ends)
{
    return ch == '\n' || (ends == LineEnds::anyBreak && ch == '\r');
}

}  // namespace

bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8Length(bytes.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

DecodedText decodeText(std::string_view bytes, LineEnds ends)
{
    DecodedText decoded;
    decoded.ends = ends;
    decoded.text.reserve(bytes.size() + bytes.size() / 8);
    LineCounter lines(ends);
    std::size_t lastLine = 0;  // the line of the last foreign byte, 0 before the first
    std::bitset<128> kept;     // the foreign bytes kept of that line, from 0x80
    bool utf8 = false;         // a character of more than one byte read as UTF-8
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8Length(bytes.substr(i));
        if (length == 1) {
            decoded.text += bytes[i];
            ++i;
            continue;
        }
        if (length > 0) {
            decoded.text += bytes.substr(i, length);
            utf8 = true;
            i += length;
            continue;
        }
        // Lines are counted in the bytes: a line break is ASCII, so it stands alike in both.
        const std::size_t line = lines.lineAt(bytes, i);
        if (line != lastLine) {
            ++decoded.foreignLineCount;
            lastLine = line;
            kept.reset();
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (decoded.foreignLineCount <= namedInNotice && !kept.test(byte - 0x80U)) {
            kept.set(byte - 0x80U);
            decoded.foreign.push_back({line, decoded.text.size(), byte});
        }
        appendWindows1252(decoded.text, byte);
        ++i;
    }
    if (!utf8) {
        // Windows-1252 throughout: the file's own encoding.
        decoded.foreign.clear();
        decoded.foreignLineCount = 0;
    }
    return decoded;
}

std::vector<ForeignLine> foreignLines(const DecodedText& decoded, std::string_view taken)
{
    const std::string_view text = decoded.text;
    const auto isBreak = [&decoded](char ch) { return isLineBreak(ch, decoded.ends); };
    std::vector<ForeignLine> lines;
    for (std::size_t k = 0; k < decoded.foreign.size();) {
        const std::size_t line = decoded.foreign[k].line;
        std::size_t start = decoded.foreign[k].at;
        while (start > 0 && !isBreak(text[start - 1])) {
            --start;
        }
        std::size_t end = decoded.foreign[k].at;
        while (end < text.size() && !isBreak(text[end])) {
            ++end;
        }
        std::vector<std::string> bytes;
        std::vector<std::string> read;
        for (; k < decoded.foreign.size() && decoded.foreign[k].line == line; ++k) {
            bytes.push_back(byteName(decoded.foreign[k].byte));
            read.push_back(characterName(text.substr(decoded.foreign[k].at)));
        }
        std::string_view shown = text.substr(start, end - start);
        if (start == 0 && shown.starts_with("\xEF\xBB\xBF")) {
            shown.remove_prefix(3);  // the byte order mark, which no reader shows
        }
        const bool one = bytes.size() == 1;
        lines.push_back({line, std::string(one ? "the byte " : "the bytes ") + listed(bytes) +
                                   (one ? " is" : " are") +
                                   " not UTF-8, as the rest of the file is; " +
                                   (one ? "it was" : "they were") + " read as Windows-1252, " +
                                   listed(read) + ", so the line was " + std::string(taken) +
                                   " as " + quoted(trimmed(oneLine(shown))) + "."});
    }
    return lines;
}

std::string moreForeignLines(const DecodedText& decoded, std::string_view file,
                             std::string_view taken)
{
    if (decoded.foreignLineCount <= namedInNotice) {
        return {};
    }
    return moreSuchSentence(file, decoded.foreignLineCount - namedInNotice, "line", "lines",
                            std::string(taken) +
                                " with each byte that is not UTF-8 read as Windows-1252.");
}
