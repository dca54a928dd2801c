#include "files/bondrecord.h"

#include "core/codes.h"
#include "files/textlines.h"

#include <algorithm>
#include <cmath>
#include <limits>

Single storedLineCount(Single lines)
{
    if (lines == 0) {
        return 0;
    }
    // The drawing takes lines − 1 truncated toward zero: every value between 0 and 2 gives 0,
    // a plain line, as 1 does.
    if (!(lines >= 2)) {
        return 1;
    }
    return std::min(std::floor(lines), 6.0f);
}

bool namesCellOrigin(const Model& m, Integer code)
{
    // A removal passes the code negated; the lowest Integer has no positive counterpart.
    const Integer plain = code < 0 && code > std::numeric_limits<Integer>::min() ? -code : code;
    const Integer atom = atomlist(plain);
    return atom >= 1 && atom <= m.natom && m.chem.contains(atom)
           && equalsNoCase(m.chem(atom), cellOriginName);
}

bool drawsCellEdges(const Model& m, Integer i)
{
    const Single atom = m.c(i, 1);
    if (m.c(i, 2) != atom || m.c(i, 3) != atom || m.c(i, 4) != atom || !(atom >= 1)
        || !(atom <= static_cast<Single>(m.natom)) || std::trunc(atom) != atom) {
        return false;
    }
    return namesCellOrigin(m, static_cast<Integer>(atom));
}
