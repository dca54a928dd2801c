// Operator text, one operator a line as the parameter window reads them, up to the table's end
// and beyond; each operator's text form must read back as the same rotation.
#include "core/symmetry.h"
#include "fuzzsupport.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    for (const std::string_view line : inputLines(inputText(data, size))) {
        const Integer before = Module1.nsym;
        const SymmetryStatus status = symmetry(Module1, line);
        if (status == SymmetryStatus::full) {
            require(before == maxOperators && Module1.nsym == before,
                    "a full table refused an operator it had room for, or changed");
        } else {
            require(Module1.nsym == before + 1, "an operator line did not add one operator");
        }
    }
    require(storesOnlyFiniteNumbers(Module1), "an operator holds a number that is not finite");

    static Model again;
    again = openedModel();
    for (Integer n = 1; n <= Module1.nsym; ++n) {
        (void)symmetry(again, matsym(Module1, n));
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                require(again.fs(j, i, n) == Module1.fs(j, i, n),
                        "the text form of an operator reads back as another rotation");
            }
        }
    }
    return 0;
}
