// Operator text, one operator a line as the parameter window reads them, up to the table's end
// and beyond; an operator not read has zero rows, one read is a symmetry operation, each
// operator's text form reads back as the same operator, and blanks inside the parts change
// nothing that is read.
#include "core/symmetry.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool zeroRows(const OperatorReading& r)
{
    for (int i = 0; i < 3; ++i) {
        if (r.translation[i] != 0 || std::any_of(r.rows[i].begin(), r.rows[i].end(),
                                                 [](Single c) { return c != 0; })) {
            return false;
        }
    }
    return true;
}

// A line whose parts are split at commas read without its blanks and tabs: where both readings
// hold an operator, it is the same one.
void requireBlanksChangeNothing(std::string_view line)
{
    if (line.find(',') == std::string_view::npos) {
        return;
    }
    std::string packed(line);
    std::erase_if(packed, [](char ch) { return ch == ' ' || ch == '\t'; });
    const OperatorReading spaced = readOperator(line);
    const OperatorReading tight = readOperator(packed);
    if (spaced.status == SymmetryStatus::ok && tight.status == SymmetryStatus::ok) {
        require(spaced.rows == tight.rows && spaced.translation == tight.translation,
                "blanks inside an operator changed what it reads as");
    }
}

}  // namespace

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
        const OperatorReading r = readOperator(line);
        require(r.status == SymmetryStatus::ok || zeroRows(r),
                "an operator that was not read holds rows");
        require(r.status != SymmetryStatus::ok || isSymmetryOperation(operatorShape(r.rows)),
                "a typed operator that is no symmetry operation was read");
        requireBlanksChangeNothing(line);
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
            // The text form writes three decimals.
            const double t = Module1.ts(i, n);
            require(std::fabs(again.ts(i, n) - t) <= 0.0005 + 1e-6 * std::fabs(t),
                    "the text form of an operator reads back as another translation");
        }
    }
    return 0;
}
