// The structure file reader on any text: a refused file leaves the model as it was; a file that
// reads gives finite numbers, lists and reports without fault, and saves as a file that reads
// back as the same structure. Lines that are UTF-8 keep their text, and a file that holds UTF-8
// names the first ten lines whose other bytes it reads as Windows-1252 and counts the rest.
#include "core/outputlist.h"
#include "core/textutil.h"
#include "files/inventory.h"
#include "files/listings.h"
#include "files/structurefile.h"
#include "files/textencoding.h"
#include "fuzzsupport.h"

#include <algorithm>

namespace {

// The text read is UTF-8, line for line what the input was where that was UTF-8; the lines
// named as holding other bytes are the first ten of the others, and the lines counted all of
// them, unless the input held no UTF-8 beyond ASCII at all and was read as Windows-1252
// throughout.
void requireUtf8LinesKept(std::string_view input, const DecodedText& decoded)
{
    require(isUtf8(decoded.text), "the text read is not UTF-8");
    const auto in = inputLines(input);
    const auto out = inputLines(decoded.text);
    require(in.size() == out.size(), "reading the bytes changed the number of lines");
    std::vector<std::size_t> named;
    for (const auto& line : foreignLines(decoded, "loaded")) {
        named.push_back(line.line);
    }
    std::vector<std::size_t> notUtf8;
    for (std::size_t k = 0; k < in.size(); ++k) {
        if (isUtf8(in[k])) {
            require(in[k] == out[k], "a line that is UTF-8 was read as another text");
        } else {
            notUtf8.push_back(k + 1);
        }
    }
    if (decoded.foreignLineCount == 0) {
        require(named.empty(), "lines are named as not UTF-8 where none is counted");
        return;
    }
    require(decoded.foreignLineCount == notUtf8.size(),
            "the lines counted as not UTF-8 are not as many as those that are not");
    notUtf8.resize(std::min(notUtf8.size(), namedInNotice));
    require(named == notUtf8,
            "the lines named as not UTF-8 are not the first of those that are not");
}

bool holdsUtf8(const Model& m)
{
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        if (!isUtf8(m.chem(i)) || !isUtf8(m.other(i))) {
            return false;
        }
    }
    return isUtf8(m.header) && isUtf8(m.sgroup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    const std::string_view input = inputText(data, size);
    const DecodedText decoded = decodeText(input, LineEnds::lineFeed);
    requireUtf8LinesKept(input, decoded);
    const ReadResult read = readStructure(Module1, input);
    if (read.status != ReadStatus::ok) {
        require(!read.message.empty(), "a refused file gives no message");
        require(structureText(Module1) == structureText(openedModel()),
                "a refused file changed the model");
        return 0;
    }
    require(storesOnlyFiniteNumbers(Module1), "a file stored a number that is not finite");
    require(holdsUtf8(Module1), "a file gave a text that is not UTF-8");
    const auto told = [&read](const std::string& said) {
        return std::any_of(read.notices.begin(), read.notices.end(),
                           [&said](const std::string& notice) {
                               return notice.find(said) != std::string::npos;
                           });
    };
    for (const auto& line : foreignLines(decoded, "loaded")) {
        require(told("Line " + std::to_string(line.line) + ": " + line.said),
                "a line read as Windows-1252 in a file of UTF-8 was not named");
    }
    const std::string more = moreForeignLines(decoded, "The file", "loaded");
    require(more.empty() || told(more),
            "the lines read as Windows-1252 past those named were not counted");

    RowList box;
    inventoryReport(Module1, box);
    selectedAtomList(Module1, box);
    kindlist(Module1, box);
    bondlist(Module1, box);
    requireReadsBackAsRead(Module1);
    return 0;
}
