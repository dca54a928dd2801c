#include "selection/keptneighbours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Single twinTolerance = 0.0001f;

// Distance first; of equal distances the later row first, so the earliest of the farthest
// rows stands at the back.
bool before(const std::pair<Single, std::size_t>& a, const std::pair<Single, std::size_t>& b)
{
    return a.first < b.first || (a.first == b.first && a.second > b.second);
}

}  // namespace

bool sameNeighbour(const Neighbour& row, Single distance, const Vec3& position)
{
    return std::fabs(row.distance - distance) < twinTolerance
           && std::fabs(row.position(1) - position(1)) < twinTolerance
           && std::fabs(row.position(2) - position(2)) < twinTolerance
           && std::fabs(row.position(3) - position(3)) < twinTolerance;
}

void KeptNeighbours::offer(Single distance, Integer code, const Vec3& position)
{
    const bool full = rows_.size() >= maxNeighbours;
    // Beyond the farthest row of a table that has overflowed nothing changes, twin or not.
    if (full && overflowed_ && !(distance < byDistance_.back().first)) {
        return;
    }
    // Twins lie within the tolerance in distance; twice it covers the rounding of the bounds.
    auto it = std::lower_bound(byDistance_.begin(), byDistance_.end(),
                               std::pair{distance - 2 * twinTolerance, rows_.size()}, before);
    for (; it != byDistance_.end() && it->first <= distance + 2 * twinTolerance; ++it) {
        if (sameNeighbour(rows_[it->second], distance, position)) {
            return;
        }
    }
    std::size_t row = rows_.size();
    if (!full) {
        rows_.push_back({distance, code, position});
    } else {
        overflowed_ = true;
        if (!(distance < byDistance_.back().first)) {
            return;
        }
        row = byDistance_.back().second;
        byDistance_.pop_back();
        rows_[row] = {distance, code, position};
    }
    const std::pair entry{distance, row};
    byDistance_.insert(std::upper_bound(byDistance_.begin(), byDistance_.end(), entry, before),
                       entry);
}

Single KeptNeighbours::reach(Single limit) const
{
    if (!overflowed_) {
        return limit;
    }
    return std::min(limit, byDistance_.back().first);
}
