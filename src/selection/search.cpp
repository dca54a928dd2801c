#include "selection/search.h"

#include "core/codes.h"
#include "core/vectors.h"
#include "files/bondrecord.h"
#include "selection/distancelisting.h"
#include "selection/keptneighbours.h"
#include "selection/selectedatoms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

// Å³; not a number for a cell without volume.
double cellVolume(const Model& m)
{
    return double(m.a(1)) * m.a(2) * m.a(3) * std::sqrt(double(volumeSquare(m)));
}

// Images of the target atoms ar(3)..ar(4) under the coded operators per Å³, as if they were
// spread evenly through the cell.
double targetDensity(const Model& m)
{
    const double operators = double(std::min(m.nsym, maxCodedOperator));
    const double targets = std::max(0.0, double(m.ar(4)) - double(m.ar(3)) + 1);
    return operators * targets / cellVolume(m);
}

// The places in one cell that the images of the target atoms ar(3)..ar(4) under the coded
// operators take, per Å³: an atom's images at one place count once, as a listing lists them
// once, so that atoms on special positions count as often as they stand in the cell.
double placeDensity(const Model& m)
{
    const Integer operators = std::min(m.nsym, maxCodedOperator);
    double places = 0;
    std::vector<std::array<Single, 3>> atomPlaces;
    for (Integer n = m.ar(3); n <= m.ar(4); ++n) {
        atomPlaces.clear();
        for (Integer s = 1; s <= operators; ++s) {
            std::array<Single, 3> p{};
            for (int i = 1; i <= 3; ++i) {
                Single value = m.ts(i, s);
                for (int k = 1; k <= 3; ++k) {
                    value = m.pp(k, n) * m.fs(k, i, s) + value;
                }
                p[static_cast<std::size_t>(i - 1)] = value - std::floor(value);
            }
            // Within one place across the cell's faces too.
            const auto samePlace = [&p](const std::array<Single, 3>& q) {
                for (std::size_t i = 0; i < 3; ++i) {
                    const double apart = std::fabs(double(p[i]) - q[i]);
                    if (!withinOnePlace(std::min(apart, 1 - apart))) {
                        return false;
                    }
                }
                return true;
            };
            if (std::none_of(atomPlaces.begin(), atomPlaces.end(), samePlace)) {
                atomPlaces.push_back(p);
            }
        }
        places += double(atomPlaces.size());
    }
    return places / cellVolume(m);
}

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
    int op = 0;  // the operator, 1..maxCodedOperator
    bool operator<(const Found& o) const
    {
        return std::tie(o.shift[1], o.shift[2], o.shift[3], atom)
               < std::tie(shift[1], shift[2], shift[3], o.atom);
    }
};

// The positions of the selected entries in buckets ten times the list's tolerance wide, so that
// a removal looks through the list only for images that can match an entry. Entries leave the
// list on the way; a position that no longer matches is dropped at its first miss. Each
// position keeps its entry's kind, cell origin or not, as the list tells entries apart by it.
class SelectedPositions {
public:
    explicit SelectedPositions(const Model& m)
    {
        for (Integer e = 1; e <= m.latom; ++e) {
            const Entry p = {m.atoms(1, e), m.atoms(2, e), m.atoms(3, e),
                             namesCellOrigin(m, m.atomsid(e))};
            buckets_[key(bucket(p.at[0]), bucket(p.at[1]), bucket(p.at[2]))].push_back(p);
        }
    }

    // Whether an entry of the kind may stand at position, by the list's own test.
    bool mayHold(const Vec3& position, bool cellOrigin) const
    {
        bool found = false;
        visit(position, [&](std::vector<Entry>& list) {
            for (const auto& p : list) {
                found = found || matches(p, position, cellOrigin);
            }
        });
        return found;
    }

    // The list holds nothing of the kind at position any more.
    void forget(const Vec3& position, bool cellOrigin)
    {
        visit(position, [&](std::vector<Entry>& list) {
            std::erase_if(list, [&](const auto& p) { return matches(p, position, cellOrigin); });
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

    struct Entry {
        std::array<Single, 3> at;
        bool cellOrigin;
    };

    static bool matches(const Entry& p, const Vec3& q, bool cellOrigin)
    {
        return p.cellOrigin == cellOrigin && withinOnePlace(double(q(1)) - p.at[0])
               && withinOnePlace(double(q(2)) - p.at[1]) && withinOnePlace(double(q(3)) - p.at[2]);
    }

    template <class F>
    void visit(const Vec3& position, F&& f) const
    {
        // A little wider than the tolerance, for the rounding of the bucket edges.
        constexpr auto reach = static_cast<Single>(1.01 * placeTolerance);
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

    mutable std::unordered_map<std::int64_t, std::vector<Entry>> buckets_;
};

class NeighbourSearch {
public:
    NeighbourSearch(Model& m, OutputList& out, Progress& progress)
        : m_(m), out_(out), progress_(progress), mode_(modeOf(m))
    {
    }

    SearchStatus run();

private:
    // The shifts an operator allows on each axis (1..3 used), from its image box.
    struct Shifts {
        int lowest[4];
        int highest[4];
    };

    void prepare();
    // False when operator s allows no shift on some axis around p0.
    bool shiftsOf(Integer s, const Vec3& p0, Shifts& shifts) const;
    // How far along each axis (fractional, 1..3 used) an image within distance Å may lie, a
    // little wider than that, so rounding never drops an image that the test would take:
    // |Δx_l| ≤ distance · |a*_l|. Half a cell in the unit-cell modes.
    void reachOf(Single distance, double reach[4]) const;
    const Single* imageOf(Integer s, Integer n) const
    {
        const Integer targets = last_ - first_ + 1;
        return &images_[static_cast<std::size_t>(((s - 1) * targets + n - first_) * 3)];
    }
    // The difference d from p0 to an image moved by whole cells, and its length in Å.
    Single distanceTo(const Single* image, const int shift[4], const Vec3& p0, Vec3& d) const;
    bool passes(const Vec3& d, Single distance, Single limit) const;

    void around(Integer origin);
    // Marks a listing around p0 that may miss images within the limit, since no shift beyond
    // four cells is tried: unless table, cut to its nearest rows, lies nearer than any of them.
    void noteReach(const Vec3& p0, const std::vector<Neighbour>& table, bool cut);
    // The images of operator s that pass the test with limit, found through the targets'
    // images along a and each target's own shifts within reach; added to found unordered.
    void collect(Integer s, const Vec3& p0, const Shifts& shifts, const double reach[4],
                 Single limit, std::vector<Found>& found) const;
    void tryTarget(Integer s, Integer n, const Vec3& p0, const Shifts& shifts,
                   const double reach[4], Single limit, std::vector<Found>& found) const;
    // Operator s cell by cell in the order of the search, every target of a cell in turn,
    // skipping the cells out of reach: for reaches of half a cell and more, where collecting
    // and sorting would cost more than the images themselves.
    void walkCells(Integer s, const Vec3& p0, const Shifts& shifts, KeptNeighbours& kept);
    // A listing's nearest maxNeighbours images found at once, nearest first: done when more
    // images lie within the limit and no order of finding them could change which are kept or
    // how they are listed.
    bool nearestAtOnce(const Vec3& p0, std::vector<Neighbour>& table) const;
    // False when the search must stop.
    bool take(const Found& found, KeptNeighbours& kept);
    // Reports to the progress; false once the user cancelled.
    bool keepGoing(double fraction);

    Model& m_;
    OutputList& out_;
    Progress& progress_;
    Mode mode_;
    Integer first_ = 1;  // target atoms
    Integer last_ = 0;
    Single limit_ = 0;  // Å
    std::array<Single, 5> low_{};
    std::array<Single, 5> high_{};
    std::array<Single, 4> h_{};          // half-widths, fractional
    std::array<double, 4> reciprocal_{};  // reciprocal cell lengths, Å⁻¹
    double density_ = 0;                  // target images per Å³
    Single twinSpread_ = 0;               // Å, see twinSpread
    std::vector<Single> images_;          // ts + fs·pp for every operator and target atom
    // Per operator, the target atoms by the fraction of their image's a coordinate.
    std::vector<std::vector<std::pair<double, Integer>>> alongA_;
    // Per operator and axis (1..3 used), the lowest and highest image coordinate.
    std::vector<std::array<std::pair<Single, Single>, 4>> spans_;
    // The same over the coded operators together.
    std::array<std::pair<Single, Single>, 4> allSpans_{};
    // Listings whose limit reaches past the shifts tried: the axes (1..3 used) along which
    // images may be missing, and the distance, Å, within which none is.
    std::array<bool, 4> shortAxes_{};
    double completeTo_ = std::numeric_limits<double>::infinity();
    std::optional<SelectedPositions> selected_;  // removal modes only
    double done_ = 0;   // progress before the current origin
    double share_ = 0;  // progress the current origin makes
    bool stop_ = false;
    bool cancelled_ = false;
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

    twinSpread_ = twinSpread(m_);
    density_ = targetDensity(m_);
    const Integer targets = std::max<Integer>(0, last_ - first_ + 1);
    images_.assign(static_cast<std::size_t>(m_.nsym * targets * 3), 0);
    alongA_.assign(static_cast<std::size_t>(m_.nsym + 1), {});
    spans_.assign(static_cast<std::size_t>(m_.nsym + 1), {});
    for (Integer s = 1; s <= m_.nsym; ++s) {
        auto& byA = alongA_[static_cast<std::size_t>(s)];
        auto& span = spans_[static_cast<std::size_t>(s)];
        span.fill({99, -99});
        for (Integer n = first_; n <= last_; ++n) {
            Single* image = &images_[static_cast<std::size_t>(((s - 1) * targets + n - first_) * 3)];
            for (int i = 1; i <= 3; ++i) {
                // Summed as atomcoord sums it.
                Single value = m_.ts(i, s);
                for (int k = 1; k <= 3; ++k) {
                    value = m_.pp(k, n) * m_.fs(k, i, s) + value;
                }
                image[i - 1] = value;
                span[i] = {std::min(span[i].first, value), std::max(span[i].second, value)};
            }
            const double fraction = double(image[0]) - std::floor(double(image[0]));
            byA.emplace_back(std::isfinite(fraction) ? fraction : 0.0, n);
        }
        std::sort(byA.begin(), byA.end());
    }
    allSpans_.fill({99, -99});
    for (Integer s = 1; s <= std::min(m_.nsym, maxCodedOperator); ++s) {
        for (int i = 1; i <= 3; ++i) {
            const auto& span = spans_[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            auto& all = allSpans_[static_cast<std::size_t>(i)];
            all = {std::min(all.first, span.first), std::max(all.second, span.second)};
        }
    }

    if (mode_ == Mode::remove || mode_ == Mode::removeCell) {
        selected_.emplace(m_);
    }
}

bool NeighbourSearch::shiftsOf(Integer s, const Vec3& p0, Shifts& shifts) const
{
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
        shifts.highest[i] = std::min(4, shiftBelow(tHigh, -5));
        shifts.lowest[i] = std::max(-4, shiftAbove(tLow, 5));
        if (shifts.highest[i] < shifts.lowest[i]) {
            return false;
        }
    }
    return true;
}

void NeighbourSearch::reachOf(Single distance, double reach[4]) const
{
    for (int i = 1; i <= 3; ++i) {
        reach[i] = isCellMode(mode_) ? 0.5 + 1e-4 : distance * reciprocal_[i] * 1.01 + 1e-4;
    }
}

Single NeighbourSearch::distanceTo(const Single* image, const int shift[4], const Vec3& p0,
                                   Vec3& d) const
{
    for (int i = 1; i <= 3; ++i) {
        d(i) = image[i - 1] + static_cast<Single>(shift[i]) - p0(i);
    }
    const Single square = quadraticForm(m_.aa, d, d);
    return square > 0 ? singleSqrt(square) : 0;
}

bool NeighbourSearch::passes(const Vec3& d, Single distance, Single limit) const
{
    if (isCellMode(mode_)) {
        return std::fabs(d(1)) <= 0.5f && std::fabs(d(2)) <= 0.5f && std::fabs(d(3)) <= 0.5f;
    }
    // An image at the origin's own place, as the selected-atom list tells places apart, is no
    // neighbour, whichever atom it is: an atom on a special position written to four decimals
    // meets itself a few ten-thousandths of an Ångström away.
    const bool originsPlace =
        withinOnePlace(d(1)) && withinOnePlace(d(2)) && withinOnePlace(d(3));
    return distance > 0.0001f && distance < limit && !originsPlace;
}

bool NeighbourSearch::keepGoing(double fraction)
{
    if (!cancelled_ && progress_.cancelled(fraction)) {
        cancelled_ = true;
        stop_ = true;
    }
    return !cancelled_;
}

void NeighbourSearch::around(Integer origin)
{
    if (!keepGoing(done_)) {
        return;
    }
    Vec3 p0;
    atomcoord(m_, origin, p0);
    const bool listing = mode_ == Mode::distances || mode_ == Mode::angles;
    std::vector<Neighbour> table;
    bool cut = false;
    if (listing && nearestAtOnce(p0, table)) {
        cut = true;
    } else {
        KeptNeighbours kept(twinSpread_);
        std::vector<Found> found;
        const Integer operators = std::min(m_.nsym, maxCodedOperator);
        for (Integer s = 1; s <= operators && !stop_; ++s) {
            if (s > 1 && !keepGoing(done_ + share_ * double(s - 1) / double(operators))) {
                return;
            }
            Shifts shifts;
            if (!shiftsOf(s, p0, shifts)) {
                continue;
            }
            // Beyond what can still change the outcome nothing need be looked at.
            double reach[4];
            reachOf(kept.reach(limit_), reach);
            if (reach[1] + 1e-6 >= 0.5) {
                walkCells(s, p0, shifts, kept);
                continue;
            }
            found.clear();
            collect(s, p0, shifts, reach, limit_, found);
            std::sort(found.begin(), found.end());
            for (const Found& f : found) {
                if (!take(f, kept)) {
                    stop_ = true;
                    break;
                }
            }
        }
        cut = kept.overflowed();
        table = kept.rows();
    }
    trimmed_ = trimmed_ || cut;

    if (listing && !cancelled_) {
        noteReach(p0, table, cut);
        listNeighbours(m_, origin, p0, table, mode_ == Mode::angles, out_);
    }
}

void NeighbourSearch::noteReach(const Vec3& p0, const std::vector<Neighbour>& table, bool cut)
{
    // An image beyond the shifts tried lies five cells or more from its unshifted place along
    // some axis i, so 5 − |unshifted place − p0| cells at least from the origin along i: no
    // nearer, in Å, than that over the reciprocal length a*_i.
    double complete = std::numeric_limits<double>::infinity();
    std::array<bool, 4> axes{};
    for (int i = 1; i <= 3; ++i) {
        const auto l = static_cast<std::size_t>(i);
        const auto& [lowest, highest] = allSpans_[l];
        const double apart = std::max(double(highest) - p0(i), double(p0(i)) - lowest);
        const double reach = std::max(0.0, 5 - apart) / reciprocal_[l];
        if (reach < limit_) {
            axes[l] = true;
            complete = std::min(complete, reach);
        }
    }
    if (!(complete < limit_)) {
        return;
    }
    if (cut) {
        // Its nearest rows all lie nearer than any image out of reach: they are all there is.
        Single farthest = 0;
        for (const Neighbour& row : table) {
            farthest = std::max(farthest, row.distance);
        }
        if (farthest < complete) {
            return;
        }
    }
    for (std::size_t i = 1; i <= 3; ++i) {
        shortAxes_[i] = shortAxes_[i] || axes[i];
    }
    completeTo_ = std::min(completeTo_, complete);
}

void NeighbourSearch::collect(Integer s, const Vec3& p0, const Shifts& shifts,
                              const double reach[4], Single limit, std::vector<Found>& found) const
{
    // Only targets whose image lies within reach of the origin along a, as seen in one cell,
    // can pass; the images sorted by that coordinate give them at once.
    const auto& byA = alongA_[static_cast<std::size_t>(s)];
    const double radius = reach[1] + 1e-6;
    if (radius >= 0.5) {
        for (const auto& [x, n] : byA) {
            tryTarget(s, n, p0, shifts, reach, limit, found);
        }
        return;
    }
    const double centre = double(p0(1)) - std::floor(double(p0(1)));
    auto visit = [&](double from, double to) {
        auto it = std::lower_bound(byA.begin(), byA.end(), std::pair{from, Integer{0}});
        for (; it != byA.end() && it->first <= to; ++it) {
            tryTarget(s, it->second, p0, shifts, reach, limit, found);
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

void NeighbourSearch::tryTarget(Integer s, Integer n, const Vec3& p0, const Shifts& shifts,
                                const double reach[4], Single limit,
                                std::vector<Found>& found) const
{
    const Single* image = imageOf(s, n);
    int from[4];
    int to[4];
    for (int i = 1; i <= 3; ++i) {
        const double gap = double(p0(i)) - image[i - 1];
        from[i] = std::max(shifts.lowest[i], shiftAbove(gap - reach[i], 5));
        to[i] = std::min(shifts.highest[i], shiftBelow(gap + reach[i], -5));
        if (to[i] < from[i]) {
            return;
        }
    }
    for (int tX = to[1]; tX >= from[1]; --tX) {
        for (int tY = to[2]; tY >= from[2]; --tY) {
            for (int tZ = to[3]; tZ >= from[3]; --tZ) {
                const int shift[4] = {0, tX, tY, tZ};
                Vec3 d;
                const Single distance = distanceTo(image, shift, p0, d);
                if (passes(d, distance, limit)) {
                    found.push_back({{0, tX, tY, tZ}, n, distance, static_cast<int>(s)});
                }
            }
        }
    }
}

void NeighbourSearch::walkCells(Integer s, const Vec3& p0, const Shifts& shifts,
                                KeptNeighbours& kept)
{
    const auto& span = spans_[static_cast<std::size_t>(s)];
    double reach[4];
    // Whether a shift along axis i can bring some target within reach, as the reach is now:
    // it narrows as a listing's table fills with nearer images.
    auto within = [&](int i, int shift) {
        reachOf(kept.reach(limit_), reach);
        return double(span[i].first) + shift - p0(i) <= reach[i]
               && double(span[i].second) + shift - p0(i) >= -reach[i];
    };
    for (int tX = shifts.highest[1]; tX >= shifts.lowest[1] && !stop_; --tX) {
        if (!within(1, tX)) {
            continue;
        }
        for (int tY = shifts.highest[2]; tY >= shifts.lowest[2] && !stop_; --tY) {
            if (!within(2, tY)) {
                continue;
            }
            for (int tZ = shifts.highest[3]; tZ >= shifts.lowest[3] && !stop_; --tZ) {
                if (!within(3, tZ)) {
                    continue;
                }
                const int shift[4] = {0, tX, tY, tZ};
                for (Integer n = first_; n <= last_; ++n) {
                    const Single* image = imageOf(s, n);
                    bool near = true;
                    for (int i = 1; i <= 3 && near; ++i) {
                        near = std::fabs(double(image[i - 1]) + shift[i] - p0(i)) <= reach[i];
                    }
                    if (!near) {
                        continue;
                    }
                    Vec3 d;
                    const Single distance = distanceTo(image, shift, p0, d);
                    if (passes(d, distance, limit_)
                        && !take({{0, tX, tY, tZ}, n, distance, static_cast<int>(s)}, kept)) {
                        stop_ = true;
                        break;
                    }
                    if (kept.overflowed()) {
                        reachOf(kept.reach(limit_), reach);
                    }
                }
            }
        }
    }
}

bool NeighbourSearch::nearestAtOnce(const Vec3& p0, std::vector<Neighbour>& table) const
{
    // Spread evenly through the cell, the targets' images would number density·(4/3)πr³
    // within r Å. Twice a table's worth is looked for, in a sphere grown until it holds more
    // than a table and a margin beyond the first image left out.
    const double wanted = 2.0 * maxNeighbours;
    const double perCube = density_ * 4 / 3 * 3.141592653589793;
    if (!(perCube * std::pow(double(limit_), 3) > wanted)) {
        return false;
    }
    // Distances this close may be twins or change places by rounding; the sphere reaches past
    // the first image left out by more than that, so every twin of a row kept lies within it.
    const Single margin = 0.001f + twinSpread_;
    const Integer operators = std::min(m_.nsym, maxCodedOperator);
    std::vector<Found> found;
    for (double radius = std::cbrt(wanted / perCube);; radius *= 1.5) {
        if (!(radius < limit_)) {
            return false;  // every image within the limit is near: the search goes in order
        }
        const auto sphere = static_cast<Single>(radius);
        found.clear();
        double reach[4];
        reachOf(sphere, reach);
        for (Integer s = 1; s <= operators; ++s) {
            Shifts shifts;
            if (shiftsOf(s, p0, shifts)) {
                collect(s, p0, shifts, reach, sphere, found);
            }
        }
        if (found.size() <= maxNeighbours) {
            continue;
        }
        std::sort(found.begin(), found.end(),
                  [](const Found& a, const Found& b) { return a.distance < b.distance; });
        if (found[maxNeighbours].distance + margin < sphere) {
            break;
        }
    }
    // The search in order keeps exactly the nearest images when each is nearer than the next
    // and none is another's twin; otherwise which twin or which of equally far images it
    // keeps, and the order it lists equal distances in, depend on the order of finding.
    std::vector<Neighbour> rows;
    for (const Found& f : found) {
        const Integer code =
            designatorCode(f.atom, 5 + f.shift[1], 5 + f.shift[2], 5 + f.shift[3], f.op);
        Neighbour row{f.distance, code, {}};
        atomcoord(m_, code, row.position);
        rows.push_back(row);
    }
    for (std::size_t i = 0; i <= maxNeighbours; ++i) {
        if (i < maxNeighbours && !(rows[i].distance < rows[i + 1].distance)) {
            return false;
        }
        for (std::size_t j = i + 1;
             j < rows.size() && rows[j].distance <= rows[i].distance + 2 * margin; ++j) {
            if (sameNeighbour(rows[i], rows[j].code, rows[j].position)) {
                return false;
            }
        }
    }
    rows.resize(maxNeighbours);
    table = std::move(rows);
    return true;
}

bool NeighbourSearch::take(const Found& f, KeptNeighbours& kept)
{
    if (kept.overflowed() && !(f.distance < kept.reach(limit_))) {
        return true;  // farther than every row of a full table: it changes nothing
    }
    const Integer code =
        designatorCode(f.atom, 5 + f.shift[1], 5 + f.shift[2], 5 + f.shift[3], f.op);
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
    case Mode::remove: {
        const bool cellOrigin = namesCellOrigin(m_, code);
        if (selected_->mayHold(position, cellOrigin)
            && store(m_, -code, position) != StoreResult::removed) {
            selected_->forget(position, cellOrigin);
        }
        return m_.latom > 0;
    }
    case Mode::distances:
    case Mode::angles:
        kept.offer(f.distance, code, position);
        return true;
    case Mode::other:
        return true;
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
                share_ = 1.0 / double(m_.latom);
                done_ = double(l - 1) * share_;
                around(code);
            }
        }
    } else {
        if ((mode_ == Mode::remove || mode_ == Mode::removeCell) && m_.latom == 0) {
            stop_ = true;  // nothing to remove
        }
        share_ = 1 / std::max(1.0, codesIn({m_.ar(1), m_.ar(2)}));
        forEachCode({m_.ar(1), m_.ar(2)}, [this](Integer code) {
            if (!stop_) {
                around(code);
                done_ += share_;
            }
        });
    }
    if (completeTo_ < limit_ && !cancelled_) {
        for (const std::string& row : shortReachRows(shortAxes_, completeTo_, limit_)) {
            out_.addRow(row);
        }
    }
    // The end, too, is a report: the rows are still to be shown, and Cancel still changes nothing.
    keepGoing(1);
    if (cancelled_) {
        return SearchStatus::cancelled;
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

double listingRows(const Model& m)
{
    const Mode mode = modeOf(m);
    if (mode != Mode::distances && mode != Mode::angles) {
        return 0;
    }
    const double origins = codesIn({m.ar(1), m.ar(2)});
    const double limit = std::isfinite(m.ar5) ? std::max(0.0, double(m.ar5)) : 0;
    double neighbours = placeDensity(m) * 4 / 3 * 3.141592653589793 * limit * limit * limit;
    if (!(neighbours <= double(maxNeighbours))) {
        neighbours = double(maxNeighbours);  // also for a cell without volume
    }
    double perOrigin = 3 + neighbours;
    if (mode == Mode::angles && neighbours > 1) {
        perOrigin += 3 + neighbours * (neighbours - 1) / 2;
    }
    return origins * perOrigin;
}

SearchStatus search(Model& m, OutputList& out, Progress& progress)
{
    if (const SearchStatus refusal = checkSearch(m); refusal != SearchStatus::done) {
        return refusal;
    }
    NeighbourSearch search(m, out, progress);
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
    case SearchStatus::cancelled:
        return {};  // the user stopped it and knows
    }
    return {};
}
