#pragma once
// The neighbour table of one origin atom as the search fills it: every image in the order found,
// and once the table is full, the nearest.
#include "selection/distancelisting.h"

#include <cstddef>
#include <utility>
#include <vector>

// Neighbours listed per origin atom at most; the nearest are kept.
inline constexpr std::size_t maxNeighbours = 100;

class KeptNeighbours {
public:
    // Takes an image in the order the search finds it. An image within 0.0001 Å and 0.0001 on
    // every axis of a row in the table is that row's atom reached again (as on a special
    // position) and is dropped. While there is room the image is appended; once the table is
    // full it takes the place of the farthest row (the first of equally far rows) when it is
    // nearer. Each image costs a few comparisons, whatever the number found before it.
    void offer(Single distance, Integer code, const Vec3& position);

    // Whether an image that was no row's twin met a full table: some were left out.
    [[nodiscard]] bool overflowed() const { return overflowed_; }

    // The largest distance an image may have and still change the table, within limit: limit
    // until the table has overflowed, the farthest row from then on.
    [[nodiscard]] Single reach(Single limit) const;

    // The rows in table order, the order the listing sorts from.
    [[nodiscard]] const std::vector<Neighbour>& rows() const { return rows_; }

private:
    std::vector<Neighbour> rows_;
    // (distance, row) by distance, equally far rows last in table order first, so that the
    // back is the row a nearer image replaces.
    std::vector<std::pair<Single, std::size_t>> byDistance_;
    bool overflowed_ = false;
};

// Whether two images are one atom: within 0.0001 Å of each other's distance and 0.0001 on every
// axis of each other's position.
[[nodiscard]] bool sameNeighbour(const Neighbour& row, Single distance, const Vec3& position);
