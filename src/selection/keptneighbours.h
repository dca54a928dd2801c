#pragma once
// The neighbour table of one origin atom as the search fills it: every image in the order found,
// each atom once at each place, and once the table is full, the nearest.
#include "selection/distancelisting.h"

#include <cstddef>
#include <utility>
#include <vector>

// Neighbours listed per origin atom at most; the nearest are kept.
inline constexpr std::size_t maxNeighbours = 100;

class KeptNeighbours {
public:
    // twinSpread: how far apart in distance two images of one atom at one place may lie (see
    // twinSpread below).
    explicit KeptNeighbours(Single twinSpread) : twinSpread_(twinSpread) {}

    // Takes an image in the order the search finds it. An image of a row's atom at the row's
    // place, as the selected-atom list tells places apart, is that row's atom reached again (as
    // on a special position, or one written to four decimals) and is dropped; an image of
    // another atom is a row of its own wherever it stands. While there is room the image is
    // appended; once the table is full it takes the place of the farthest row (the first of
    // equally far rows) when it is nearer. Each image costs a few comparisons, whatever the
    // number found before it.
    void offer(Single distance, Integer code, const Vec3& position);

    // Whether an image that was no row's twin met a full table: some were left out.
    [[nodiscard]] bool overflowed() const { return overflowed_; }

    // The largest distance an image may have and still change the table, within limit: limit
    // until the table has overflowed, the farthest row from then on.
    [[nodiscard]] Single reach(Single limit) const;

    // The rows in table order, the order the listing sorts from.
    [[nodiscard]] const std::vector<Neighbour>& rows() const { return rows_; }

private:
    Single twinSpread_;
    std::vector<Neighbour> rows_;
    // (distance, row) by distance, equally far rows last in table order first, so that the
    // back is the row a nearer image replaces.
    std::vector<std::pair<Single, std::size_t>> byDistance_;
    bool overflowed_ = false;
};

// Whether an image is the row's atom again: the same atom within one place of the row's
// position on every axis (withinOnePlace), the selected-atom list's test.
[[nodiscard]] bool sameNeighbour(const Neighbour& row, Integer code, const Vec3& position);

// How far apart in distance from any origin two twins of m's cell can lie, Å, rounding
// included: no farther than they lie from each other, placeTolerance along each edge at most.
[[nodiscard]] Single twinSpread(const Model& m);
