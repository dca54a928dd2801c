// The structure file reader on any text: a refused file leaves the model as it was; a file that
// reads gives finite numbers, lists and reports without fault, and saves as a file that reads
// back as the same structure.
#include "core/outputlist.h"
#include "files/inventory.h"
#include "files/listings.h"
#include "files/structurefile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    const ReadResult read = readStructure(Module1, inputText(data, size));
    if (read.status != ReadStatus::ok) {
        require(!read.message.empty(), "a refused file gives no message");
        require(structureText(Module1) == structureText(openedModel()),
                "a refused file changed the model");
        return 0;
    }
    require(storesOnlyFiniteNumbers(Module1), "a file stored a number that is not finite");

    RowList box;
    inventoryReport(Module1, box);
    selectedAtomList(Module1, box);
    kindlist(Module1, box);
    bondlist(Module1, box);
    requireReadsBackAsRead(Module1);
    return 0;
}
