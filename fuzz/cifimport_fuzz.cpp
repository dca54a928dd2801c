// CIF import on any text: a structure that imports gives finite numbers and saves as a file that
// reads back, names its atoms without a blank, tab, comma, control character or line break, and
// keeps only thermal rows whose values read wholly as numbers, as the thermal window reads them;
// one that is refused leaves the model and the fields as they were.
#include "core/numtext.h"
#include "core/positional.h"
#include "core/textutil.h"
#include "files/structurefile.h"
#include "files/textencoding.h"
#include "fuzzsupport.h"
#include "params/cifimport.h"
#include "params/thermaltext.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The six values after the label of a kept row each read as one number within a Single, its
// standard uncertainty aside: a value read up to what cannot continue a number ('0,012') would
// be another than the file gives, and the thermal window would refuse the row as a line of its
// own.
bool valuesReadWholly(const std::string& row)
{
    std::vector<std::string_view> fields;
    std::string_view rest = row;
    while (!rest.empty()) {
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        fields.push_back(rest.substr(0, blank));
        rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    if (fields.size() != 8) {
        return false;
    }
    for (std::size_t k = 1; k <= 6; ++k) {
        if (!readsAsValue(fields[k]) || !atomCoordinate(fields[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    // The text as a file gives it, in UTF-8; every second further structure taken, so both
    // answers of the question are followed.
    const std::string text = decodeText(inputText(data, size), LineEnds::anyBreak).text;
    const CifStructure s =
        readCif(text, [](int number, const CifStructure&) { return number % 2 == 0; });
    ParamFields fields;
    fields.title = "unchanged";
    const ParamOutcome outcome = importCif(Module1, fields, s, "fuzz.cif");
    if (!outcome.ok) {
        require(!outcome.message.empty(), "a refused import gives no message");
        require(fields.title == "unchanged", "a refused import changed the fields");
        require(structureText(Module1) == structureText(openedModel()),
                "a refused import changed the model");
        return 0;
    }
    require(storesOnlyFiniteNumbers(Module1), "an import stored a number that is not finite");
    for (Integer i = 1; i <= Module1.natom; ++i) {
        const std::string& name = Module1.chem(i);
        require(name.find_first_of(" \t,") == std::string::npos && !controlOrLineBreak(name),
                "an imported name holds a blank, tab, comma, control character or line break");
    }
    for (const HeldRow& row : heldRows(Module1)) {
        require(valuesReadWholly(row.text), "a kept thermal row holds a value that is no number");
    }
    requireSavedFileReadsBack(Module1);
    return 0;
}
