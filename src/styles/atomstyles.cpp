#include "styles/atomstyles.h"

#include "core/numtext.h"
#include "styles/typedatoms.h"

#include <algorithm>

std::optional<std::string> setAtomStyle(Model& m, std::string_view fromText,
                                        std::string_view toText, Integer code)
{
    if (auto refusal = decimalCommaRefusal({{"From atom", fromText}, {"to atom", toText}},
                                           "No atom style was changed.")) {
        return refusal;
    }
    const Integer from = typedAtomNumber(fromText);
    Integer to = typedAtomNumber(toText);
    if (!isAtomOf(m, from)) {
        return notAnAtomMessage(m, "From atom", fromText, "No atom style was changed.");
    }
    to = std::min(std::max(to, from), m.natom);
    for (Integer i = from; i <= to; ++i) {
        m.kind(i) = static_cast<Single>(code);
    }
    return std::nullopt;
}
