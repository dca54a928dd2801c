#include "files/textencoding.h"

#include <cstddef>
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

}  // namespace

bool isUtf8(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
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
            return false;
        }
        if (bytes.size() - i < length || !continues(at(i + 1), low, high)) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (!continues(at(i + k))) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            text += ch;
            continue;
        }
        const std::uint32_t code = byte < 0xA0 ? upperControls[byte - 0x80] : byte;
        if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

void readAsUtf8(std::string& bytes)
{
    if (!isUtf8(bytes)) {
        bytes = utf8FromWindows1252(bytes);
    }
}
