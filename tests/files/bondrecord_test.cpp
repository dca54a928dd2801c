#include "files/bondrecord.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StoredLineCount, IsTheWholeNumberThatDrawsTheSame)
{
    struct Case { Single lines; Single want; };
    const Case cases[] = {
        {0, 0},           // a tube with one line
        {0.5f, 1},        // drawn as a plain line, as 1 is; written as 0 it would be a tube
        {1, 1}, {1.99f, 1},
        {2, 2}, {2.5f, 2}, {5.7f, 5}, {6, 6},
        {6.01f, 6}, {100, 6},
        {-0.5f, 1}, {-3, 1},
        {std::nanf(""), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(storedLineCount(c.lines), c.want);
    }
}
