/*
 * Reads the From and To texts as atom numbers and refuses before the model is touched. It then
 * sets the kind of every atom in the clamped range to the code.
 */
#include "styles/atomstyles.h"

#include "styles/typedatoms.h"

#include <algorithm>

std::optional<std::string> setAtomStyle(Model& m, std::string_view fromText,
                                        std::string_view toText, Integer code)
{
    constexpr std::string_view unchanged = "No atom style was changed.";
    const FieldRead fromRead = readAtomNumber("From atom", fromText, unchanged);
    if (fromRead.refusal) {
        return fromRead.refusal;
    }
    // An empty To, as 0, styles the From atom alone.
    const FieldRead toRead = readAtomNumber("to atom", toText, unchanged, 0);
    if (toRead.refusal) {
        return toRead.refusal;
    }
    const Integer from = fromRead.whole();
    Integer to = toRead.whole();
    if (!isAtomOf(m, from)) {
        return notAnAtomMessage(m, "From atom", fromText, unchanged);
    }
    // With natom 20: From 3, To 0 gives 3 to 3, and From 3, To 50 gives 3 to 20.
    to = std::min(std::max(to, from), m.natom);
    for (Integer i = from; i <= to; ++i) {
        m.kind(i) = static_cast<Single>(code);
    }
    return std::nullopt;
}
