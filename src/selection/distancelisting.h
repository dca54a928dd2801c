#pragma once
// The distance and angle listings of the neighbour search: one block per origin atom.
#include "core/model.h"
#include "core/outputlist.h"
#include "core/vectors.h"

#include <array>
#include <string>
#include <vector>

// One image of a target atom near an origin, as the search found it.
struct Neighbour {
    Single distance = 0;  // Å
    Integer code = 0;
    Vec3 position;        // fractional, as atomcoord gives it for code
};

// Sorts by distance with the exchange sort the listings have always used: rows i < j are
// exchanged when distance(i) > distance(j). Equal distances keep no guaranteed order; the
// result is exactly that procedure's.
void sortNeighbours(std::vector<Neighbour>& table);

// Sorts the table, then appends the distance block of the origin at p0 (heading, origin row,
// one row per neighbour, empty row) and, when angles is set and there are two neighbours or
// more, the block of angles at the origin between every pair. The target run ar(3)..ar(4)
// shows in the origin row. Codes in the table name atoms 1..natom.
void listNeighbours(const Model& m, Integer origin, const Vec3& p0,
                    std::vector<Neighbour>& table, bool angles, OutputList& out);

// The two rows that end a listing whose limit reaches past the cells the search tries, four
// each way: along the axes marked (1..3 used), atoms from completeTo Å up to limit may be
// missing. Two rows as short as the listing's own, so that each prints on one line.
[[nodiscard]] std::vector<std::string> shortReachRows(const std::array<bool, 4>& axes,
                                                      double completeTo, Single limit);
