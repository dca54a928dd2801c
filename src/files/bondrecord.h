#pragma once
// The stored form of a bond instruction's number of lines, shared by every writer of the table,
// and the instructions of a cell's edges with the atom whose images carry them.
#include "core/model.h"

#include <string_view>

// The number of lines as stored: the whole number that draws the same as lines, since the
// structure file keeps only whole numbers. 0 stays 0 (a tube with one line); above 0 and below
// 2 it is 1 (a plain line); from 2 up its integer part; below 0 it is 1 and above 6 it is 6.
[[nodiscard]] Single storedLineCount(Single lines);

// The name of the atom the unit cell window keeps at a cell's lower corner: its images at the
// corners carry the cell's edges.
inline constexpr std::string_view cellOriginName = "Origin";

// Whether code (negated for a removal) names a cell origin atom: one of atoms 1..natom with
// that name, compared without regard to case as atom names are.
[[nodiscard]] bool namesCellOrigin(const Model& m, Integer code);

// Whether instruction i is one the unit cell window writes for a cell's edges: both ranges the
// one cell origin atom. Its distance window a(k) ± 0.1 Å can also hold a face diagonal (in a
// hexagonal cell |a + b| = a), so such an instruction stands for the cell's edges alone.
[[nodiscard]] bool drawsCellEdges(const Model& m, Integer i);
