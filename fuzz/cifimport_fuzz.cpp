// CIF import on any text: a structure that imports gives finite numbers and saves as a file that
// reads back; one that is refused leaves the model and the fields as they were.
#include "files/structurefile.h"
#include "files/textencoding.h"
#include "fuzzsupport.h"
#include "params/cifimport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    // The text as a file gives it, in UTF-8; every second further structure taken, so both
    // answers of the question are followed.
    const std::string text = decodeText(inputText(data, size)).text;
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
    requireSavedFileReadsBack(Module1);
    return 0;
}
