#include "selection/keptneighbours.h"

#include "core/codes.h"
#include "selection/selectedatoms.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance first; of equal distances the later row first, so the earliest of the farthest
// rows stands at the back.
bool before(const std::pair<Single, std::size_t>& a, const std::pair<Single, std::size_t>& b)
{
    return a.first < b.first || (a.first == b.first && a.second > b.second);
}

}  // namespace

bool sameNeighbour(const Neighbour& row, Integer code, const Vec3& position)
{
    if (atomlist(row.code) != atomlist(code)) {
        return false;
    }
    for (int k = 1; k <= 3; ++k) {
        if (!withinOnePlace(double(position(k)) - row.position(k))) {
            return false;
        }
    }
    return true;
}

Single twinSpread(const Model& m)
{
    const double edges = std::fabs(double(m.a(1))) + std::fabs(double(m.a(2)))
                         + std::fabs(double(m.a(3)));
    // A little wider, for the Single distances' own rounding.
    const double spread = placeTolerance * edges * 1.01 + 1e-4;
    return std::isfinite(spread) ? static_cast<Single>(spread) : 0;
}

void KeptNeighbours::offer(Single distance, Integer code, const Vec3& position)
{
    const bool full = rows_.size() >= maxNeighbours;
    // Beyond the farthest row of a table that has overflowed nothing changes, twin or not.
    if (full && overflowed_ && !(distance < byDistance_.back().first)) {
        return;
    }
    // Twins lie within the spread of each other's distance, a little more for long distances.
    const Single window = twinSpread_ + std::fabs(distance) * 1e-6f;
    auto it = std::lower_bound(byDistance_.begin(), byDistance_.end(),
                               std::pair{distance - window, rows_.size()}, before);
    for (; it != byDistance_.end() && it->first <= distance + window; ++it) {
        if (sameNeighbour(rows_[it->second], code, position)) {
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
