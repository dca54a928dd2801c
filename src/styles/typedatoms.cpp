#include "styles/typedatoms.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>

Integer typedAtomNumber(std::string_view text)
{
    // Kept within what an Integer holds, so the truncation never overflows.
    constexpr double limit = 1e18;
    const double whole = std::clamp(std::trunc(readNumber(text)), -limit, limit);
    return atomlist(static_cast<Integer>(whole));
}

bool isAtomOf(const Model& m, Integer atom)
{
    return atom >= 1 && atom <= m.natom;
}

std::string notAnAtomMessage(const Model& m, std::string_view field, std::string_view text,
                             std::string_view outcome)
{
    const std::string quoted = "'" + std::string(trimmed(text)) + "' in " + std::string(field);
    if (m.natom < 1) {
        return quoted + " names no atom: this structure has no atoms yet. " + std::string(outcome);
    }
    return quoted + " is not an atom of this structure; its atoms are numbered 1 to "
           + std::to_string(m.natom) + ". " + std::string(outcome);
}

std::string atomCountHint(const Model& m)
{
    return "Use only the atom number to specify atoms (all symmetries will be used). There are "
           + std::to_string(m.natom) + " atoms.";
}
