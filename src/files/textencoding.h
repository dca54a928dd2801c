#pragma once
// The encoding of text read from files: the model holds UTF-8. A file that is not UTF-8 is read
// as Windows-1252, the encoding older files and other writers hold names and titles in; a file
// that is UTF-8 but for a few bytes (a line edited in an editor set to Latin-1) keeps its UTF-8
// and reads only those bytes as Windows-1252, and its readers name the first lines that hold
// them and count the rest.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// True when bytes are UTF-8 as Unicode defines it: no stray continuation byte, no character
// cut short, written in more bytes than it needs, of a surrogate or beyond U+10FFFF.
[[nodiscard]] bool isUtf8(std::string_view bytes);

// How a reader counts the lines of its text: the structure file ends a line at a line feed
// only, a CIF also at a carriage return alone.
enum class LineEnds { lineFeed, anyBreak };

// A byte of a text that holds UTF-8 which is not UTF-8 itself, read as Windows-1252.
struct ForeignByte {
    std::size_t line = 0;  // counted from 1
    std::size_t at = 0;    // offset of the character it became in the text read
    unsigned char byte = 0;
};

struct DecodedText {
    std::string text;  // UTF-8
    LineEnds ends = LineEnds::lineFeed;  // as the lines below are counted
    // The foreign bytes of as many lines as a notice names (namedInNotice), the first that hold
    // any, each byte once a line where it first stands, in rising order; the rest are only
    // counted, as a damaged file may hold millions of them. Empty and 0 where the bytes are
    // UTF-8, or where no character in them of more than one byte reads as UTF-8 and the whole
    // text is Windows-1252, as older files are.
    std::vector<ForeignByte> foreign;
    std::size_t foreignLineCount = 0;  // every line that holds any
};

// The bytes in UTF-8: every character that reads as UTF-8 as it is, every other byte read as
// Windows-1252, 0xFC as "ü", 0x80 as "€". The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as ISO 8859-1
// reads them, so that no byte is lost. Lines are counted as ends says.
//
// The choice is made for each character, not for each line: an editor that shows UTF-8 as
// Windows-1252 writes it back unchanged beside the bytes typed in it, so a line edited there
// may hold both, and its UTF-8 names stay what they were. Text in Windows-1252 that happens to
// read as UTF-8 (a capital with an accent before a sign such as "°" or "’") is taken as UTF-8.
[[nodiscard]] DecodedText decodeText(std::string_view bytes, LineEnds ends);

// For each line of text.foreign, in order, its number (from 1) and a sentence that says what
// became of its foreign bytes, for the reader to put after the line's place: "the byte 0xFC is
// not UTF-8, as the rest of the file is; it was read as Windows-1252, 'ü', so the line was
// loaded as 'Müller'." taken names the last verb ("loaded", "imported").
struct ForeignLine {
    std::size_t line = 0;
    std::string said;
};
[[nodiscard]] std::vector<ForeignLine> foreignLines(const DecodedText& text,
                                                    std::string_view taken);

// The sentence that counts the lines holding foreign bytes past those foreignLines names, file
// naming the file ("'x.cif'", "The file"): "'x.cif' gives 3 more such lines; they were imported
// with each byte that is not UTF-8 read as Windows-1252." Empty where foreignLines names all.
[[nodiscard]] std::string moreForeignLines(const DecodedText& text, std::string_view file,
                                           std::string_view taken);
