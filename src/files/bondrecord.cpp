#include "files/bondrecord.h"

#include <algorithm>
#include <cmath>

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
