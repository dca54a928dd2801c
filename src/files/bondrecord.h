#pragma once
// The stored form of a bond instruction's number of lines, shared by every writer of the table.
#include "core/model.h"

// The number of lines as stored: the whole number that draws the same as lines, since the
// structure file keeps only whole numbers. 0 stays 0 (a tube with one line); above 0 and below
// 2 it is 1 (a plain line); from 2 up its integer part; below 0 it is 1 and above 6 it is 6.
[[nodiscard]] Single storedLineCount(Single lines);
