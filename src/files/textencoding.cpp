#include "files/textencoding.h"

#include "core/textutil.h"
#include "files/textlines.h"

#include <algorithm>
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

DecodedText decodeText(std::string_view bytes)
{
    DecodedText decoded;
    decoded.text.reserve(bytes.size() + bytes.size() / 8);
    bool utf8 = false;  // a character of more than one byte read as UTF-8
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8Length(bytes.substr(i));
        if (length > 0) {
            decoded.text += bytes.substr(i, length);
            utf8 = utf8 || length > 1;
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        decoded.foreign.push_back({decoded.text.size(), byte});
        appendWindows1252(decoded.text, byte);
        ++i;
    }
    if (!utf8) {
        decoded.foreign.clear();  // Windows-1252 throughout: the file's own encoding
    }
    return decoded;
}

std::vector<ForeignLine> foreignLines(const DecodedText& decoded, LineEnds ends,
                                      std::string_view taken)
{
    const std::string_view text = decoded.text;
    const auto isBreak = [ends](char ch) {
        return ch == '\n' || (ends == LineEnds::anyBreak && ch == '\r');
    };
    std::vector<ForeignLine> lines;
    std::size_t line = 1;
    std::size_t start = 0;    // of the line being counted
    std::size_t scanned = 0;  // line ends before this offset are counted
    for (std::size_t k = 0; k < decoded.foreign.size();) {
        for (; scanned < decoded.foreign[k].at; ++scanned) {
            if (!isBreak(text[scanned])) {
                continue;
            }
            if (text[scanned] == '\r' && scanned + 1 < text.size() && text[scanned + 1] == '\n') {
                ++scanned;
            }
            ++line;
            start = scanned + 1;
        }
        std::size_t end = decoded.foreign[k].at;
        while (end < text.size() && !isBreak(text[end])) {
            ++end;
        }
        std::vector<std::string> bytes;
        std::vector<std::string> read;
        for (; k < decoded.foreign.size() && decoded.foreign[k].at < end; ++k) {
            std::string name = byteName(decoded.foreign[k].byte);
            if (std::find(bytes.begin(), bytes.end(), name) == bytes.end()) {
                bytes.push_back(std::move(name));
                read.push_back(characterName(text.substr(decoded.foreign[k].at)));
            }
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
