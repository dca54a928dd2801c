#include "selection/search.h"

#include "core/codes.h"
#include "core/vectors.h"
#include "selection/distancelisting.h"
#include "selection/selectedatoms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

enum class Mode { choose, remove, grow, distances, angles, chooseCell, removeCell, other };

Mode modeOf(const Model& m)
{
    // The unit-cell words first: they contain "Choose" and "Remove" but are words of their own.
    const std::pair<const char*, Mode> words[] = {
        {"Choose Unit Cell", Mode::chooseCell}, {"Remove Unit Cell", Mode::removeCell},
        {"Remove", Mode::remove},       {"Choose", Mode::choose},
        {"Grow", Mode::grow},           {"Distances", Mode::distances},
        {"Angles", Mode::angles},
    };
    for (const auto& [word, mode] : words) {
        if (modeIs(m, word)) {
            return mode;
        }
    }
    return Mode::other;
}

bool isCellMode(Mode mode)
{
    return mode == Mode::chooseCell || mode == Mode::removeCell;
}

// 1 − cos²α − cos²β − cos²γ + 2 cos α cos β cos γ, the square of the cell volume over abc, in
// Single as the half-widths use it.
Single volumeSquare(const Model& m)
{
    const Single c1 = m.a(4);
    const Single c2 = m.a(5);
    const Single c3 = m.a(6);
    return 1 - c1 * c1 - c2 * c2 - c3 * c3 + 2 * c1 * c2 * c3;
}

// Below this the angles describe a flat cell, which the cell set-up refuses as well; half-widths
// would grow without bound.
constexpr Single minimumVolumeSquare = 1e-4f;

// Integer shifts: floor and ceiling of a value, held within −5..5 (only −4..4 is ever tried).
// A value that is not a number gives the fallback, which makes the range empty.
int shiftBelow(double v, int fallback)
{
    if (std::isnan(v)) {
        return fallback;
    }
    return static_cast<int>(std::clamp(std::floor(v), -5.0, 5.0));
}

int shiftAbove(double v, int fallback)
{
    if (std::isnan(v)) {
        return fallback;
    }
    return static_cast<int>(std::clamp(std::ceil(v), -5.0, 5.0));
}

// An image that passes the test, with what orders it: translations from the highest down,
// then the target atom upwards.
struct Found {
    int shift[4];  // 1..3 used
    Integer atom;
    Single distance;
    bool operator<(const Found& o) const
    {
        return std::tie(o.shift[1], o.shift[2], o.shift[3], atom)
               < std::tie(shift[1], shift[2], shift[3], o.atom);
    }
};

// The positions of the selected entries in buckets ten times the list's tolerance wide, so that
// a removal looks through the list only for images that can match an entry. Entries leave the
// list on the way; a position that no longer matches is dropped at its first miss.
class SelectedPositions {
public:
    explicit SelectedPositions(const Model& m)
    {
        for (Integer e = 1; e <= m.latom; ++e) {
            const std::array<Single, 3> p = {m.atoms(1, e), m.atoms(2, e), m.atoms(3, e)};
            buckets_[key(bucket(p[0]), bucket(p[1]), bucket(p[2]))].push_back(p);
        }
    }

    // Whether an entry may stand at position, by the list's own test.
    bool mayHold(const Vec3& position) const
    {
        bool found = false;
        visit(position, [&](std::vector<std::array<Single, 3>>& list) {
            for (const auto& p : list) {
                found = found || matches(p, position);
            }
        });
        return found;
    }

    // The list holds nothing at position any more.
    void forget(const Vec3& position)
    {
        visit(position, [&](std::vector<std::array<Single, 3>>& list) {
            std::erase_if(list, [&](const auto& p) { return matches(p, position); });
        });
    }

private:
    static constexpr double width = 10 * double(samePosition);

    // Indices held within ±2^18 (±500 cells), so that a key holds all three; positions
    // beyond share the end buckets and are still compared one by one.
    static constexpr std::int64_t span = std::int64_t{1} << 19;

    static std::int64_t bucket(Single x)
    {
        const double limit = double(span / 2);
        const double index = std::floor(x / width);
        return std::isnan(index) ? 0 : static_cast<std::int64_t>(std::clamp(index, -limit, limit));
    }

    static std::int64_t key(std::int64_t i, std::int64_t j, std::int64_t k)
    {
        return ((i + span) * 2 * span + (j + span)) * 2 * span + (k + span);
    }

    static bool matches(const std::array<Single, 3>& p, const Vec3& q)
    {
        return std::fabs(q(1) - p[0]) <= samePosition && std::fabs(q(2) - p[1]) <= samePosition
               && std::fabs(q(3) - p[2]) <= samePosition;
    }

    template <class F>
    void visit(const Vec3& position, F&& f) const
    {
        // A little wider than the tolerance, for the rounding of the bucket edges.
        constexpr Single reach = 1.01f * samePosition;
        std::int64_t low[3];
        std::int64_t high[3];
        for (int a = 0; a < 3; ++a) {
            low[a] = bucket(position(a + 1) - reach);
            high[a] = bucket(position(a + 1) + reach);
        }
        for (std::int64_t i = low[0]; i <= high[0]; ++i) {
            for (std::int64_t j = low[1]; j <= high[1]; ++j) {
                for (std::int64_t k = low[2]; k <= high[2]; ++k) {
                    const auto it = buckets_.find(key(i, j, k));
                    if (it != buckets_.end()) {
                        f(it->second);
                    }
                }
            }
        }
    }

    mutable std::unordered_map<std::int64_t, std::vector<std::array<Single, 3>>> buckets_;
};

// Positions only compared, not stored, so the test for a new neighbour is the listing's own.
constexpr Single sameNeighbour = 0.0001f;

class NeighbourSearch {
public:
    NeighbourSearch(Model& m, OutputList& out) : m_(m), out_(out), mode_(modeOf(m)) {}

    SearchStatus run();

private:
    void prepare();
    // The shifts one operator allows (1..3 used): the whole range from the image box, and how
    // far an image may lie from the origin along each axis.
    struct Shifts {
        int lowest[4];
        int highest[4];
        double reach[4];
    };

    void around(Integer origin);
    // Adds the images of target n under operator s that pass the test to found.
    void tryTarget(Integer s, Integer n, const Vec3& p0, const Shifts& shifts,
                   std::vector<Found>& found) const;
    // False when the search must stop.
    bool take(const Found& found, Integer op, std::vector<Neighbour>& table);
    // The largest distance an image may have and still change the outcome.
    Single effectiveLimit(const std::vector<Neighbour>& table) const;

    Model& m_;
    OutputList& out_;
    Mode mode_;
    Integer first_ = 1;  // target atoms
    Integer last_ = 0;
    Single limit_ = 0;  // Å
    std::array<Single, 5> low_{};
    std::array<Single, 5> high_{};
    std::array<Single, 4> h_{};          // half-widths, fractional
    std::array<double, 4> reciprocal_{};  // reciprocal cell lengths, Å⁻¹
    std::vector<Single> images_;         // ts + fs·pp for every operator and target atom
    // Per operator, the target atoms by the fraction of their image's a coordinate.
    std::vector<std::vector<std::pair<double, Integer>>> alongA_;
    std::optional<SelectedPositions> selected_;  // removal modes only
    bool overflow_ = false;  // this origin has more neighbours than its table holds
    bool stop_ = false;
    bool listFull_ = false;
    bool trimmed_ = false;
};

void NeighbourSearch::prepare()
{
    first_ = m_.ar(3);
    last_ = m_.ar(4);
    limit_ = std::isfinite(m_.ar5) ? m_.ar5 : 0;

    // The target box bounds the parameter coordinates themselves: the image box of an operator
    // applies that operator's linear part to it.
    low_.fill(99);
    high_.fill(-99);
    for (Integer n = first_; n <= last_; ++n) {
        const Single q[5] = {0, m_.pp(1, n), m_.pp(2, n), m_.pp(3, n), m_.pp(1, n) - m_.pp(2, n)};
        for (int l = 1; l <= 4; ++l) {
            if (q[l] > high_[l]) {
                high_[l] = q[l];
            }
            if (q[l] < low_[l]) {
                low_[l] = q[l];
            }
        }
    }

    const Single v2 = volumeSquare(m_);
    for (int l = 1; l <= 3; ++l) {
        const Single c = m_.a(l + 3);
        // a_l times the reciprocal cell length along l.
        const Single r = singleSqrt((1 - c * c) / v2);
        h_[l] = isCellMode(mode_) ? 0.5f * r : r * limit_ / m_.a(l);
        reciprocal_[l] = std::sqrt((1 - double(c) * c) / v2) / m_.a(l);
    }

    const Integer targets = std::max<Integer>(0, last_ - first_ + 1);
    images_.assign(static_cast<std::size_t>(m_.nsym * targets * 3), 0);
    alongA_.assign(static_cast<std::size_t>(m_.nsym + 1), {});
    for (Integer s = 1; s <= m_.nsym; ++s) {
        auto& byA = alongA_[static_cast<std::size_t>(s)];
        for (Integer n = first_; n <= last_; ++n) {
            Single* image = &images_[static_cast<std::size_t>(((s - 1) * targets + n - first_) * 3)];
            for (int i = 1; i <= 3; ++i) {
                // Summed as atomcoord sums it.
                Single value = m_.ts(i, s);
                for (int k = 1; k <= 3; ++k) {
                    value = m_.pp(k, n) * m_.fs(k, i, s) + value;
                }
                image[i - 1] = value;
            }
            const double fraction = double(image[0]) - std::floor(double(image[0]));
            byA.emplace_back(std::isfinite(fraction) ? fraction : 0.0, n);
        }
        std::sort(byA.begin(), byA.end());
    }

    if (mode_ == Mode::remove || mode_ == Mode::removeCell) {
        selected_.emplace(m_);
    }
}

Single NeighbourSearch::effectiveLimit(const std::vector<Neighbour>& table) const
{
    // Until one image more than the table holds has been met, every image within the limit
    // must be looked at, or the listing could not say that it left some out.
    if (!overflow_) {
        return limit_;
    }
    Single farthest = 0;
    for (const Neighbour& row : table) {
        farthest = std::max(farthest, row.distance);
    }
    return std::min(limit_, farthest);
}

void NeighbourSearch::around(Integer origin)
{
    Vec3 p0;
    atomcoord(m_, origin, p0);
    std::vector<Neighbour> table;
    std::vector<Found> found;
    overflow_ = false;

    const Integer operators = std::min(m_.nsym, maxCodedOperator);
    for (Integer s = 1; s <= operators && !stop_; ++s) {
        int lowest[4] = {};
        int highest[4] = {};
        bool empty = false;
        for (int i = 1; i <= 3; ++i) {
            const Single u = p0(i) - m_.ts(i, s);
            Single b1 = 0;
            Single b2 = 0;
            for (int k = 1; k <= 3; ++k) {
                const Single f = m_.fs(k, i, s);
                if (f > 0) {
                    b1 = b1 + f * low_[k];
                    b2 = b2 + f * high_[k];
                } else if (f < 0) {
                    b1 = b1 + f * high_[k];
                    b2 = b2 + f * low_[k];
                }
            }
            // Rows x − y and −x + y take the narrower range of x − y itself.
            const Single fx = m_.fs(1, i, s);
            if (i <= 2 && fx + m_.fs(2, i, s) == 0 && fx != 0) {
                b1 = fx > 0 ? fx * low_[4] : fx * high_[4];
                b2 = fx > 0 ? fx * high_[4] : fx * low_[4];
                // A z term of such a row (x − y + z) widens the box by its own range.
                const Single fz = m_.fs(3, i, s);
                if (fz > 0) {
                    b1 = b1 + fz * low_[3];
                    b2 = b2 + fz * high_[3];
                } else if (fz < 0) {
                    b1 = b1 + fz * high_[3];
                    b2 = b2 + fz * low_[3];
                }
            }
            const Single tHigh = u - b1 + h_[i];
            const Single tLow = u - b2 - h_[i];
            highest[i] = std::min(4, shiftBelow(tHigh, -5));
            lowest[i] = std::max(-4, shiftAbove(tLow, 5));
            empty = empty || highest[i] < lowest[i];
        }
        if (empty) {
            continue;
        }

        // Per target atom only the shifts that bring it within reach of the origin on every
        // axis can pass: |Δx_l| ≤ distance · |a*_l|. The reach is taken a little wider than
        // that, so rounding never drops an image that the test below would take.
        const bool cell = isCellMode(mode_);
        const Single limit = cell ? 0 : effectiveLimit(table);
        double reach[4];
        for (int i = 1; i <= 3; ++i) {
            reach[i] = cell ? 0.5 + 1e-4 : limit * reciprocal_[i] * 1.01 + 1e-4;
        }
        found.clear();
        const Shifts shifts{{0, lowest[1], lowest[2], lowest[3]},
                            {0, highest[1], highest[2], highest[3]},
                            {0, reach[1], reach[2], reach[3]}};
        // Only targets whose image lies within reach of the origin along a, as seen in one
        // cell, can pass; the images sorted by that coordinate give them at once.
        const auto& byA = alongA_[static_cast<std::size_t>(s)];
        const double radius = reach[1] + 1e-6;
        if (radius >= 0.5) {
            for (const auto& [x, n] : byA) {
                tryTarget(s, n, p0, shifts, found);
            }
        } else {
            const double centre = double(p0(1)) - std::floor(double(p0(1)));
            auto visit = [&](double from, double to) {
                auto it = std::lower_bound(byA.begin(), byA.end(), std::pair{from, Integer{0}});
                for (; it != byA.end() && it->first <= to; ++it) {
                    tryTarget(s, it->second, p0, shifts, found);
                }
            };
            visit(std::max(0.0, centre - radius), std::min(1.0, centre + radius));
            if (centre - radius < 0) {
                visit(centre - radius + 1, 1.0);
            }
            if (centre + radius >= 1) {
                visit(0.0, centre + radius - 1);
            }
        }
        std::sort(found.begin(), found.end());
        for (const Found& f : found) {
            if (!take(f, s, table)) {
                stop_ = true;
                break;
            }
        }
    }

    if (mode_ == Mode::distances || mode_ == Mode::angles) {
        listNeighbours(m_, origin, p0, table, mode_ == Mode::angles, out_);
    }
}

void NeighbourSearch::tryTarget(Integer s, Integer n, const Vec3& p0, const Shifts& shifts,
                                std::vector<Found>& found) const
{
    const Integer targets = last_ - first_ + 1;
    const Single* image = &images_[static_cast<std::size_t>(((s - 1) * targets + n - first_) * 3)];
    int from[4];
    int to[4];
    for (int i = 1; i <= 3; ++i) {
        const double gap = double(p0(i)) - image[i - 1];
        from[i] = std::max(shifts.lowest[i], shiftAbove(gap - shifts.reach[i], 5));
        to[i] = std::min(shifts.highest[i], shiftBelow(gap + shifts.reach[i], -5));
        if (to[i] < from[i]) {
            return;
        }
    }
    const bool cell = isCellMode(mode_);
    for (int tX = to[1]; tX >= from[1]; --tX) {
        for (int tY = to[2]; tY >= from[2]; --tY) {
            for (int tZ = to[3]; tZ >= from[3]; --tZ) {
                const int shift[4] = {0, tX, tY, tZ};
                Vec3 d;
                for (int i = 1; i <= 3; ++i) {
                    d(i) = image[i - 1] + static_cast<Single>(shift[i]) - p0(i);
                }
                if (cell) {
                    if (std::fabs(d(1)) <= 0.5f && std::fabs(d(2)) <= 0.5f
                        && std::fabs(d(3)) <= 0.5f) {
                        found.push_back({{0, tX, tY, tZ}, n, 0});
                    }
                    continue;
                }
                const Single square = quadraticForm(m_.aa, d, d);
                const Single distance = square > 0 ? singleSqrt(square) : 0;
                if (distance > 0.0001f && distance < limit_) {
                    found.push_back({{0, tX, tY, tZ}, n, distance});
                }
            }
        }
    }
}

bool NeighbourSearch::take(const Found& f, Integer op, std::vector<Neighbour>& table)
{
    const Integer code = designatorCode(f.atom, 5 + f.shift[1], 5 + f.shift[2], 5 + f.shift[3], op);
    Vec3 position;
    atomcoord(m_, code, position);
    switch (mode_) {
    case Mode::chooseCell:
    case Mode::choose:
    case Mode::grow:
        // Once the list is full nothing further can enter it.
        if (store(m_, code, position) == StoreResult::refused) {
            listFull_ = true;
            return false;
        }
        return true;
    case Mode::removeCell:
    case Mode::remove:
        if (selected_->mayHold(position) && store(m_, -code, position) != StoreResult::removed) {
            selected_->forget(position);
        }
        return m_.latom > 0;
    case Mode::distances:
    case Mode::angles:
        break;
    case Mode::other:
        return true;
    }

    for (const Neighbour& row : table) {
        if (std::fabs(row.distance - f.distance) < sameNeighbour
            && std::fabs(row.position(1) - position(1)) < sameNeighbour
            && std::fabs(row.position(2) - position(2)) < sameNeighbour
            && std::fabs(row.position(3) - position(3)) < sameNeighbour) {
            return true;  // one atom reached by two operators, as on a special position
        }
    }
    if (table.size() < maxNeighbours) {
        table.push_back({f.distance, code, position});
        return true;
    }
    overflow_ = true;
    trimmed_ = true;
    auto farthest = std::max_element(table.begin(), table.end(),
                                     [](const Neighbour& a, const Neighbour& b) {
                                         return a.distance < b.distance;
                                     });
    if (f.distance < farthest->distance) {
        *farthest = {f.distance, code, position};
    }
    return true;
}

SearchStatus NeighbourSearch::run()
{
    if (mode_ == Mode::other) {
        return SearchStatus::done;
    }
    prepare();
    if (mode_ == Mode::grow) {
        const auto full = [](Integer code) {
            return designatorCode(atomlist(code), tx(code), ty(code), tz(code), symlist(code));
        };
        m_.ar(1) = full(m_.ar(1));
        m_.ar(2) = full(m_.ar(2));
        // Entries added on the way are origins too, so the count is read afresh each time.
        for (Integer l = 1; l <= m_.latom && !stop_; ++l) {
            const Integer code = m_.atomsid(l);
            if (code >= m_.ar(1) && code <= m_.ar(2) && checkCode(m_, code) == CodeStatus::ok) {
                around(code);
            }
        }
    } else {
        if ((mode_ == Mode::remove || mode_ == Mode::removeCell) && m_.latom == 0) {
            stop_ = true;  // nothing to remove
        }
        forEachCode({m_.ar(1), m_.ar(2)}, [this](Integer code) {
            if (!stop_) {
                around(code);
            }
        });
    }
    if (listFull_) {
        return SearchStatus::listFull;
    }
    return trimmed_ ? SearchStatus::nearestOnly : SearchStatus::done;
}

}  // namespace

SearchStatus checkSearch(const Model& m)
{
    if (!modeIs(m, "Grow") && checkRun(m, m.ar(1), m.ar(2)) != CodeStatus::ok) {
        return SearchStatus::originOutside;
    }
    if (m.ar(3) <= m.ar(4) && (m.ar(3) < 1 || m.ar(4) > m.natom)) {
        return SearchStatus::targetOutside;
    }
    for (int l = 1; l <= 3; ++l) {
        if (!(m.a(l) > 0) || !std::isfinite(m.a(l)) || !std::isfinite(m.a(l + 3))) {
            return SearchStatus::flatCell;
        }
    }
    if (!(volumeSquare(m) >= minimumVolumeSquare)) {
        return SearchStatus::flatCell;
    }
    return SearchStatus::done;
}

SearchStatus search(Model& m, OutputList& out)
{
    if (const SearchStatus refusal = checkSearch(m); refusal != SearchStatus::done) {
        return refusal;
    }
    NeighbourSearch search(m, out);
    return search.run();
}

namespace {

// What a search that ran says: its own message, then the operator it could not use.
std::string ranMessage(const Model& m, std::string message)
{
    if (m.nsym > maxCodedOperator) {
        message += std::string(message.empty() ? "" : " ") + "Symmetry operator "
                   + std::to_string(maxCodedOperator + 1)
                   + " was left out of the search: an atom designator code names operators 1 "
                     "to "
                   + std::to_string(maxCodedOperator) + " only.";
    }
    return message;
}

}  // namespace

std::string searchMessage(const Model& m, SearchStatus status)
{
    switch (status) {
    case SearchStatus::done:
        return ranMessage(m, {});
    case SearchStatus::listFull:
        return ranMessage(m, listFullMessage);
    case SearchStatus::nearestOnly:
        return ranMessage(m, "More than " + std::to_string(maxNeighbours)
                                 + " atoms lie within the maximum distance of an origin atom; "
                                   "only the nearest "
                                 + std::to_string(maxNeighbours) + " are listed for it.");
    case SearchStatus::originOutside:
        return checkRun(m, m.ar(1), m.ar(2)) == CodeStatus::badOperator
                   ? runOutsideOperatorsMessage(m, m.ar(1), m.ar(2))
                   : runOutsideAtomsMessage(m, m.ar(1), m.ar(2));
    case SearchStatus::targetOutside:
        return "The target run " + std::to_string(m.ar(3)) + " to " + std::to_string(m.ar(4))
               + " names atoms outside 1 to " + std::to_string(m.natom)
               + ". Nothing was searched.";
    case SearchStatus::flatCell:
        return "The cell angles enclose no volume, so no distances can be found. Nothing was "
               "searched.";
    }
    return {};
}
