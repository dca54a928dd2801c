#pragma once
// The encoding of text read from files: the model holds UTF-8, and a file that is not UTF-8 is
// read as Windows-1252, the encoding older files and other writers hold names and titles in.
#include <string>
#include <string_view>

// True when bytes are UTF-8 as Unicode defines it: no stray continuation byte, no character
// cut short, written in more bytes than it needs, of a surrogate or beyond U+10FFFF.
[[nodiscard]] bool isUtf8(std::string_view bytes);

// The bytes read as Windows-1252, in UTF-8: 0xFC is "ü", 0x80 "€". The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are the control characters of
// the same number, as ISO 8859-1 reads them, so that no byte is lost.
[[nodiscard]] std::string utf8FromWindows1252(std::string_view bytes);

// The text of a file in UTF-8: its bytes as they are when they are UTF-8, else all of them read
// as Windows-1252. One file holds one encoding, so the whole file decides.
void readAsUtf8(std::string& bytes);
