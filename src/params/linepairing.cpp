#include "params/linepairing.h"

#include "core/model.h"
#include "core/numtext.h"
#include "core/symmetry.h"
#include "core/textutil.h"
#include "params/fieldlines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using Pairs = std::vector<std::optional<std::size_t>>;

// A diff whose changed middle would need a larger table pairs the equal lines of that middle in
// their order instead; 16 MB is more than any structure's lines need. The table's side is then
// at most 2048 lines.
constexpr std::size_t maxDiffCells = std::size_t{1} << 22;
// A line that says the same outweighs whatever the other lines of a middle keep.
constexpr std::uint32_t maxKeptWeight = 255;
constexpr std::uint32_t sameWeight = std::uint32_t{1} << 20;
static_assert(2048 * maxKeptWeight < sameWeight);

// Keys begin with their kind, so that no text equals a number.
std::string numberKey(double value)
{
    if (value == 0) {
        value = 0;  // a negative zero says what zero says
    }
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return "n" + std::string(digits, written.ptr);
}

// The value of a field that is a number or a fraction n/d; none for a text.
std::optional<double> fieldValue(std::string_view field)
{
    const NumberScan scan = scanNumber(field);
    if (!scan.beyondDouble) {
        if (const auto value = numberOrFraction(field)) {
            return value;
        }
        if (readsAsValue(field)) {
            return scan.value;  // a standard uncertainty is no part of the value
        }
    }
    return std::nullopt;
}

// The coordinate that atoms on special positions share which value is, as written to four
// decimals or more (0.3333 and 0.33333 are 1/3): 0, 1/4, 1/3, 1/2, 2/3 or 3/4 of the cell, or
// one of these a whole cell on or back (1, -0.25). None for any other value. Two of them say
// little of which atom a line was.
std::optional<double> sharedCoordinate(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double cell = std::floor(value);
    const double inCell = value - cell;
    constexpr double shared[] = {0, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1};
    for (const double s : shared) {
        if (std::fabs(inCell - s) < 0.00005) {
            return cell + s;
        }
    }
    return std::nullopt;
}

std::string fieldKey(std::string_view field)
{
    if (const auto value = fieldValue(field)) {
        // A shared value says the same however it is written: the window shows 1/3 as 0.33333,
        // a CIF file as 0.3333, and the user may type 1/3.
        return numberKey(sharedCoordinate(*value).value_or(*value));
    }
    std::string key = "t";
    for (const char ch : field) {
        key += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return key;
}

// The element symbol an atom name begins with, in lower case: its first letter, and the second
// where the two are an element's symbol ('Zr1' and 'ZR' are Zr, 'OW1' and 'O1' are O, 'CA1' is
// Ca). Empty for a name that does not begin with a letter.
std::string elementOfName(std::string_view name)
{
    static constexpr std::string_view twoLetters[] = {
        "he", "li", "be", "ne", "na", "mg", "al", "si", "cl", "ar", "ca", "sc", "ti", "cr", "mn",
        "fe", "co", "ni", "cu", "zn", "ga", "ge", "as", "se", "br", "kr", "rb", "sr", "zr", "nb",
        "mo", "tc", "ru", "rh", "pd", "ag", "cd", "in", "sn", "sb", "te", "xe", "cs", "ba", "la",
        "ce", "pr", "nd", "pm", "sm", "eu", "gd", "tb", "dy", "ho", "er", "tm", "yb", "lu", "hf",
        "ta", "re", "os", "ir", "pt", "au", "hg", "tl", "pb", "bi", "po", "at", "rn", "fr", "ra",
        "ac", "th", "pa", "np", "pu", "am", "cm", "bk", "cf", "es", "fm", "md", "no", "lr", "rf",
        "db", "sg", "bh", "hs", "mt", "ds", "rg", "cn", "nh", "fl", "mc", "lv", "ts", "og"};
    const auto lower = [](char ch) {
        return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    };
    std::string symbol;
    for (std::size_t k = 0; k < std::min<std::size_t>(name.size(), 2); ++k) {
        const char ch = lower(name[k]);
        if (ch < 'a' || ch > 'z') {
            break;
        }
        symbol += ch;
    }
    if (symbol.size() == 2 && std::ranges::find(twoLetters, symbol) == std::end(twoLetters)) {
        symbol.pop_back();
    }
    return symbol;
}

// The element of an atom line: a name followed by three coordinates. Empty for other lines.
std::string atomElement(const LineFields& fields)
{
    const auto& roles = fields.roles;
    if (roles.size() < 4 || roles[0] != FieldRole::name ||
        !std::all_of(roles.begin() + 1, roles.begin() + 4, [](FieldRole role) {
            return role == FieldRole::place || role == FieldRole::sharedPlace;
        }) ||
        !fields.keys[0].starts_with('t')) {
        return {};
    }
    return elementOfName(std::string_view(fields.keys[0]).substr(1));  // past the key's kind
}

class Pairing {
public:
    // Pairs (edited, shown) of lines.
    using Anchors = std::vector<std::pair<std::size_t, std::size_t>>;

    Pairing(const std::vector<std::string>& shown, const std::vector<std::string>& edited,
            LineReading read)
        : pairs_(edited.size()),
          used_(shown.size(), false)
    {
        std::map<LineFields, std::size_t> classes;
        std::map<std::string, std::size_t> keys;
        // Each field as a number, equal for equal keys, so that lines compare quickly.
        const auto add = [&](const LineFields& fields, std::vector<Keys>& lines,
                             std::vector<std::size_t>& lineClasses) {
            lineClasses.push_back(classes.emplace(fields, classes.size()).first->second);
            Keys& numbers = lines.emplace_back();
            for (const std::string& field : fields.keys) {
                numbers.push_back(keys.emplace(field, keys.size()).first->second);
            }
        };
        for (const std::string& line : shown) {
            LineFields fields = read(line);
            add(fields, shown_, shownClass_);
            shownElement_.push_back(atomElement(fields));
            shownRoles_.push_back(std::move(fields.roles));
        }
        for (const std::string& line : edited) {
            const LineFields fields = read(line);
            add(fields, edited_, editedClass_);
            editedElement_.push_back(atomElement(fields));
        }
    }

    // The lines that say the same and keep their order, as many as can: alike at both ends, and
    // between them the longest common run. Of the runs as long, the one whose other lines, taken
    // in order beside it, keep the most of the lines they face: so that where changed lines stand
    // among equal ones, each equal one keeps its place and each changed one faces its own line.
    void sameInPlace()
    {
        const std::size_t shownCount = shown_.size();
        const std::size_t editedCount = edited_.size();
        std::size_t front = 0;
        while (front < shownCount && front < editedCount &&
               shownClass_[front] == editedClass_[front]) {
            ++front;
        }
        std::size_t back = 0;
        while (back < shownCount - front && back < editedCount - front &&
               shownClass_[shownCount - 1 - back] == editedClass_[editedCount - 1 - back]) {
            ++back;
        }
        for (std::size_t k = 0; k < front; ++k) {
            anchors_.emplace_back(k, k);
        }
        const std::size_t n = shownCount - front - back;
        const std::size_t m = editedCount - front - back;
        if (n > 0 && m > 0 && m <= maxDiffCells / n) {
            // best[i * (m + 1) + j]: the best alignment of the first i shown and the first j
            // edited lines of the middle, scored as sameWeight a line that says the same plus
            // the fields each other aligned line keeps. With at most 2048 lines on the shorter
            // side, the kept fields never add up to one sameWeight, and the score fits 32 bits.
            std::vector<std::uint32_t> best((n + 1) * (m + 1), 0);
            const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
                return best[i * (m + 1) + j];
            };
            const auto same = [&](std::size_t i, std::size_t j) {
                return shownClass_[front + i - 1] == editedClass_[front + j - 1];
            };
            const auto weight = [&](std::size_t i, std::size_t j) -> std::uint32_t {
                return same(i, j) ? sameWeight
                                  : static_cast<std::uint32_t>(std::min<std::size_t>(
                                        kept(front + j - 1, front + i - 1), maxKeptWeight));
            };
            for (std::size_t i = 1; i <= n; ++i) {
                for (std::size_t j = 1; j <= m; ++j) {
                    at(i, j) = std::max({at(i - 1, j - 1) + weight(i, j), at(i - 1, j),
                                         at(i, j - 1)});
                }
            }
            std::vector<std::pair<std::size_t, std::size_t>> middle;
            for (std::size_t i = n, j = m; i > 0 && j > 0;) {
                const std::uint32_t w = weight(i, j);
                if (w > 0 && at(i, j) == at(i - 1, j - 1) + w) {
                    if (same(i, j)) {
                        middle.emplace_back(front + j - 1, front + i - 1);
                    }
                    --i;
                    --j;
                } else if (at(i - 1, j) == at(i, j)) {
                    --i;
                } else {
                    --j;
                }
            }
            anchors_.insert(anchors_.end(), middle.rbegin(), middle.rend());
        }
        for (std::size_t k = back; k > 0; --k) {
            anchors_.emplace_back(editedCount - k, shownCount - k);
        }
        for (const auto& [e, s] : anchors_) {
            pair(e, s);
        }
    }

    // Lines that say the same and moved.
    void sameMoved()
    {
        std::map<std::size_t, std::deque<std::size_t>> leftover;
        for (std::size_t s = 0; s < shown_.size(); ++s) {
            if (!used_[s]) {
                leftover[shownClass_[s]].push_back(s);
            }
        }
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            const auto found = leftover.find(editedClass_[e]);
            if (!pairs_[e] && found != leftover.end() && !found->second.empty()) {
                pair(e, found->second.front());
                found->second.pop_front();
            }
        }
    }

    // Adds to the lines kept in place the pairs a trial of mostKept makes by a name or two
    // places, as many as keep the order of both lists between the lines that say the same:
    // where every line was edited, no line would mark a place otherwise, and a line typed after
    // all of them would stand in the place of one deleted before them. Returns those pairs, for
    // mostKept to settle first.
    [[nodiscard]] Anchors keptByNameOrPlaces()
    {
        const Pairs pairs = pairs_;
        const std::vector<bool> used = used_;
        mostKept({});
        // By edited line, so the chain below keeps the edited lines' order. Lines that stand for
        // their atoms by a whole place and element mark places as well as those that keep a
        // name or two places.
        Anchors strong;
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            const auto s = pairs_[e];
            if (s &&
                (!pairs[e] ? keepsEnough(e, *s)
                           : std::binary_search(byPlaceAndElement_.begin(),
                                                byPlaceAndElement_.end(), std::pair{e, *s})) &&
                placeOf(e).gap == gapOfShown(*s)) {
                strong.emplace_back(e, *s);
            }
        }
        pairs_ = pairs;
        used_ = used;
        Anchors chain = longestChain(strong);
        Anchors merged;
        std::merge(anchors_.begin(), anchors_.end(), chain.begin(), chain.end(),
                   std::back_inserter(merged));
        anchors_ = std::move(merged);
        return chain;
    }

    // Lines settled are paired first. The others want what they keep the most of with the
    // settled lines still free, as in the trial, so that a line whose best line went to another
    // waits for keptInPlace as it did there, instead of taking a line it keeps less of.
    void mostKept(const Anchors& settled)
    {
        std::vector<std::pair<Rank, std::size_t>> order;  // (most kept, edited line)
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            if (!pairs_[e]) {
                if (const Rank most = mostKeptOf(e); most.kept > 0) {
                    order.emplace_back(most, e);
                }
            }
        }
        for (const auto& [e, s] : settled) {
            pair(e, s);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [most, e] : order) {
            if (pairs_[e]) {
                continue;
            }
            const Place place = placeOf(e);
            std::optional<std::size_t> best;
            for (std::size_t s = 0; s < shown_.size(); ++s) {
                if (!used_[s] && mayStandFor(e, place, s) && rank(e, place, s) == most &&
                    (!best || distance(place, s) < distance(place, *best))) {
                    best = s;
                }
            }
            if (best) {
                pair(e, *best);
            }
        }
    }

    // In each gap between the lines kept in place, the lines left over pair in their order where
    // the edited line keeps enough of the shown one to stand for it in its place.
    void keptInPlace()
    {
        std::map<std::size_t, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> gaps;
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            if (!pairs_[e]) {
                gaps[placeOf(e).gap].first.push_back(e);
            }
        }
        for (std::size_t s = 0; s < shown_.size(); ++s) {
            if (!used_[s]) {
                gaps[gapOfShown(s)].second.push_back(s);
            }
        }
        for (const auto& [gap, lines] : gaps) {
            const auto& [es, ss] = lines;
            for (std::size_t k = 0; k < std::min(es.size(), ss.size()); ++k) {
                if (keepsEnoughInPlace(es[k], ss[k]) &&
                    !sharedOnlyBeside(es[k], placeOf(es[k]), ss[k])) {
                    pair(es[k], ss[k]);
                }
            }
        }
    }

    // A line still without a pair that keeps the name or two places of a shown line still free
    // stands for it, the one it keeps the most of and nearest its place: of lines of one name
    // that wanted one shown line, the one left over is not new beside a free line of its name.
    void leftoverByNameOrPlaces()
    {
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            if (pairs_[e]) {
                continue;
            }
            const Place place = placeOf(e);
            std::optional<std::size_t> best;
            for (std::size_t s = 0; s < shown_.size(); ++s) {
                if (used_[s] || !keepsEnough(e, s)) {
                    continue;
                }
                if (!best || kept(e, s) > kept(e, *best) ||
                    (kept(e, s) == kept(e, *best) && distance(place, s) < distance(place, *best))) {
                    best = s;
                }
            }
            if (best) {
                pair(e, *best);
            }
        }
    }

    // A line that keeps the whole place of an atom (x, y and z, shared values counted, however
    // written) and the element its name begins with stands for that atom first, wherever either
    // stands and whatever name it keeps: an atom on a special position has little else of its
    // own to keep once the list is sorted, renamed or renumbered ('Zr1, 0, 0.75, 0.125' for Zr
    // sorted after O1, 'O2, 0.5, 0, 0' for O3 once O2 was deleted), and two atoms of one element
    // whose names were swapped each leave their place its data. Of atoms that share a place and
    // an element (a split site), the line that keeps an atom's name takes it, then the line
    // that keeps the most of it, then the nearest; atoms that share a place but not an element
    // (a mixed site) are told apart by their elements.
    void samePlaceAndElement()
    {
        struct Candidate {
            bool name = false;     // the line keeps the atom's name
            std::size_t kept = 0;  // of a split site, the fields that tell one atom's line
            std::size_t distance = 0;
            std::size_t e = 0;
            std::size_t s = 0;
        };
        std::vector<Candidate> candidates;
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            if (pairs_[e] || editedElement_[e].empty()) {
                continue;
            }
            const Place place = placeOf(e);
            for (std::size_t s = 0; s < shown_.size(); ++s) {
                if (!used_[s] && shownElement_[s] == editedElement_[e] &&
                    samePlace(edited_[e], shown_[s])) {
                    candidates.push_back(
                        {edited_[e][0] == shown_[s][0], kept(e, s), distance(place, s), e, s});
                }
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) {
                             return std::tie(b.name, b.kept, a.distance) <
                                    std::tie(a.name, a.kept, b.distance);
                         });
        for (const Candidate& c : candidates) {
            if (!pairs_[c.e] && !used_[c.s]) {
                pair(c.e, c.s);
                byPlaceAndElement_.emplace_back(c.e, c.s);
            }
        }
        std::sort(byPlaceAndElement_.begin(), byPlaceAndElement_.end());
    }

    [[nodiscard]] Pairs result() const { return pairs_; }

private:
    // Where an edited line stands among the lines kept in place: after how many of them, and
    // the shown line it would face there.
    struct Place {
        std::size_t gap = 0;
        std::ptrdiff_t faces = 0;
    };

    void pair(std::size_t e, std::size_t s)
    {
        pairs_[e] = s;
        used_[s] = true;
    }

    // How much edited line e, standing at place, keeps of shown line s. What is the line's own
    // (its name, or a field that is no shared value) outranks any number of shared values: a
    // line typed with its name kept over a structure whose origin moved, 'Ca1, 1/4, 1/4, 1/4'
    // where F1 stood there, stands for Ca1, not for F1. Between lines that keep what is their
    // own the most kept decides. Of lines that keep only shared values, the one typed over an
    // atom of its own element outranks the others, then the most kept, then the one typed over
    // the shown line: 'Na2, 1/2, 0, 0' over Na1 at the origin is Na1 moved, a 'Cl2, 0, 0, 0'
    // added after it a new atom although it keeps Na1's whole place; 'Zr1, 1/2, 1/2, 1/2',
    // Ti1's whole place, is Ti1 beside an 'O2, 1/2, 0, 1/2' added over it (see
    // sharedOnlyBeside).
    struct Rank {
        bool own = false;
        bool overOwnElement = false;
        std::size_t kept = 0;
        bool over = false;
        auto operator<=>(const Rank&) const = default;
    };

    [[nodiscard]] Rank rank(std::size_t e, const Place& place, std::size_t s) const
    {
        const Keys& a = edited_[e];
        const Keys& b = shown_[s];
        const std::vector<FieldRole>& roles = shownRoles_[s];
        Rank r;
        for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
            if (a[k] == b[k]) {
                ++r.kept;
                r.own = r.own || ownField(roles, k);
            }
        }
        r.over = !r.own && distance(place, s) == 0;
        r.overOwnElement = r.over && sameElement(e, s);
        return r;
    }

    [[nodiscard]] static bool ownField(const std::vector<FieldRole>& roles, std::size_t k)
    {
        return k < roles.size() && roles[k] != FieldRole::shared &&
               roles[k] != FieldRole::sharedPlace;
    }

    [[nodiscard]] bool sameElement(std::size_t e, std::size_t s) const
    {
        return !editedElement_[e].empty() && editedElement_[e] == shownElement_[s];
    }

    // Whether edited line e keeps nothing of shown line s but shared values, is typed beside it,
    // not over it, and is of another element, and so does not stand for it: 'O2, 1/2, 0, 1/2'
    // typed beside a Ti1 at the body centre takes nothing of it. Unless the line keeps the atom's
    // whole place: an element substituted at a site ('Zr1, 1/2, 1/2, 1/2' where Ti1 stood) keeps
    // its atom although a line deleted or added above moved it beside its own. Not so where it
    // is typed over a changed atom of its own element: 'Ca2, 1/4, 1/4, 1/4' typed over Ca1 at
    // the origin is Ca1 moved or a new atom, and takes nothing of F1 there.
    [[nodiscard]] bool sharedOnlyBeside(std::size_t e, const Place& place, std::size_t s) const
    {
        const Keys& a = edited_[e];
        const Keys& b = shown_[s];
        for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
            if (a[k] == b[k] && ownField(shownRoles_[s], k)) {
                return false;
            }
        }
        if (distance(place, s) == 0 || sameElement(e, s)) {
            return false;
        }
        const bool atoms = !editedElement_[e].empty() && !shownElement_[s].empty();
        return !atoms || !samePlace(a, b) || overChangedOfOwnElement(e, place);
    }

    // Whether edited line e, standing at place, is typed over a shown atom of its own element
    // that is no line kept in place.
    [[nodiscard]] bool overChangedOfOwnElement(std::size_t e, const Place& place) const
    {
        const auto faced = static_cast<std::size_t>(place.faces);
        if (place.faces < 0 || faced >= shown_.size() || !sameElement(e, faced)) {
            return false;
        }
        const std::size_t gap = gapOfShown(faced);
        return gap == place.gap && (gap == anchors_.size() || anchors_[gap].second != faced);
    }

    [[nodiscard]] std::size_t kept(std::size_t e, std::size_t s) const
    {
        const Keys& a = edited_[e];
        const Keys& b = shown_[s];
        std::size_t count = 0;
        for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
            count += a[k] == b[k] ? 1 : 0;
        }
        return count;
    }

    // Whether edited line e keeps enough of shown line s to stand for it wherever either stands:
    // its name or two of its places.
    [[nodiscard]] bool keepsEnough(std::size_t e, std::size_t s) const
    {
        const Keys& a = edited_[e];
        const Keys& b = shown_[s];
        const std::vector<FieldRole>& roles = shownRoles_[s];
        std::size_t places = 0;
        for (std::size_t k = 0; k < std::min({a.size(), b.size(), roles.size()}); ++k) {
            if (a[k] == b[k]) {
                if (roles[k] == FieldRole::name) {
                    return true;
                }
                places += roles[k] == FieldRole::place ? 1 : 0;
            }
        }
        return places >= 2;
    }

    // Whether edited line e keeps enough of shown line s to stand for it in its place: its name,
    // a field that is no value many lines share, or two of its places, shared ones counted. One
    // shared value alone tells no more there than elsewhere: an atom typed over one on a special
    // position would take its ellipsoid, style, selection and bonds through an x of 0.
    [[nodiscard]] bool keepsEnoughInPlace(std::size_t e, std::size_t s) const
    {
        const Keys& a = edited_[e];
        const Keys& b = shown_[s];
        const std::vector<FieldRole>& roles = shownRoles_[s];
        std::size_t places = 0;
        for (std::size_t k = 0; k < std::min({a.size(), b.size(), roles.size()}); ++k) {
            if (a[k] != b[k] || roles[k] == FieldRole::shared) {
                continue;
            }
            if (roles[k] != FieldRole::sharedPlace) {
                return true;
            }
            ++places;
        }
        return places >= 2;
    }

    // Whether edited line e, standing at place, may stand for shown line s: anywhere where it
    // keeps enough of it, and in its place, between the same lines kept in place, where it keeps
    // enough of it there, but for shared values of another element beside it (sharedOnlyBeside).
    [[nodiscard]] bool mayStandFor(std::size_t e, const Place& place, std::size_t s) const
    {
        return keepsEnough(e, s) || (place.gap == gapOfShown(s) && keepsEnoughInPlace(e, s) &&
                                     !sharedOnlyBeside(e, place, s));
    }

    // Of pairs in the order of their edited lines, the longest chain whose shown lines keep that
    // order too.
    [[nodiscard]] static Anchors longestChain(const Anchors& pairs)
    {
        // tails[k]: the pair that ends the chain of k + 1 pairs with the earliest shown line.
        std::vector<std::size_t> tails;
        std::vector<std::size_t> before(pairs.size());
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const auto at = std::partition_point(tails.begin(), tails.end(), [&](std::size_t t) {
                return pairs[t].second < pairs[p].second;
            });
            before[p] = at == tails.begin() ? pairs.size() : *(at - 1);
            if (at == tails.end()) {
                tails.push_back(p);
            } else {
                *at = p;
            }
        }
        Anchors chain;
        for (std::size_t p = tails.empty() ? pairs.size() : tails.back(); p < pairs.size();
             p = before[p]) {
            chain.push_back(pairs[p]);
        }
        std::reverse(chain.begin(), chain.end());
        return chain;
    }

    // The most e keeps of a leftover shown line it may stand for; nothing kept for none.
    [[nodiscard]] Rank mostKeptOf(std::size_t e) const
    {
        const Place place = placeOf(e);
        Rank most;
        for (std::size_t s = 0; s < shown_.size(); ++s) {
            if (!used_[s] && mayStandFor(e, place, s)) {
                most = std::max(most, rank(e, place, s));
            }
        }
        return most;
    }

    [[nodiscard]] Place placeOf(std::size_t e) const
    {
        const auto after = std::partition_point(anchors_.begin(), anchors_.end(),
                                                [e](const auto& a) { return a.first < e; });
        const auto gap = static_cast<std::size_t>(after - anchors_.begin());
        if (gap == 0) {
            return {0, static_cast<std::ptrdiff_t>(e)};
        }
        const auto& [anchorE, anchorS] = anchors_[gap - 1];
        return {gap, static_cast<std::ptrdiff_t>(anchorS + (e - anchorE))};
    }

    [[nodiscard]] std::size_t gapOfShown(std::size_t s) const
    {
        return static_cast<std::size_t>(
            std::partition_point(anchors_.begin(), anchors_.end(),
                                 [s](const auto& a) { return a.second < s; }) -
            anchors_.begin());
    }

    [[nodiscard]] static std::size_t distance(const Place& place, std::size_t s)
    {
        const std::ptrdiff_t d = static_cast<std::ptrdiff_t>(s) - place.faces;
        return static_cast<std::size_t>(d < 0 ? -d : d);
    }

    using Keys = std::vector<std::size_t>;

    // Whether two atom lines give the same x, y and z.
    [[nodiscard]] static bool samePlace(const Keys& a, const Keys& b)
    {
        return a.size() >= 4 && b.size() >= 4 && std::equal(a.begin() + 1, a.begin() + 4,
                                                            b.begin() + 1);
    }

    std::vector<Keys> shown_;
    std::vector<std::vector<FieldRole>> shownRoles_;
    std::vector<Keys> edited_;
    std::vector<std::size_t> shownClass_;
    std::vector<std::size_t> editedClass_;
    // The element of each atom line's name (see elementOfName); empty for other lines.
    std::vector<std::string> shownElement_;
    std::vector<std::string> editedElement_;
    Pairs pairs_;
    std::vector<bool> used_;
    // The lines kept in place, in the order of both lists.
    Anchors anchors_;
    // The pairs samePlaceAndElement made, in the order of their edited lines.
    Anchors byPlaceAndElement_;
};

}  // namespace

LineFields atomFields(const std::vector<std::string_view>& split)
{
    LineFields fields;
    for (const std::string_view field : split) {
        const std::size_t k = fields.keys.size();
        const auto value = fieldValue(field);
        fields.keys.push_back(fieldKey(field));
        const bool shared = value && sharedCoordinate(*value).has_value();
        fields.roles.push_back(k == 0   ? FieldRole::name
                               : k > 3  ? FieldRole::other
                               : shared ? FieldRole::sharedPlace
                                        : FieldRole::place);
    }
    return fields;
}

LineFields atomLineFields(std::string_view line)
{
    return atomFields(lineFields(trimmed(line)));
}

LineFields thermalLineFields(std::string_view line)
{
    LineFields fields = atomLineFields(line);
    for (std::size_t k = 1; k < fields.roles.size(); ++k) {
        fields.roles[k] = FieldRole::shared;
    }
    return fields;
}

LineFields operatorLineFields(std::string_view line)
{
    // A line that is no operator says what its zero rows hold. Read as a file is, a shown part
    // that names none of x, y and z (an operator loaded as a file held it) keeps its translation,
    // so that the line typed to mend it stands for it.
    const OperatorReading reading = readOperator(line, OperatorSource::structureFile);
    LineFields fields;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string key = "o";
        for (const Single coefficient : reading.rows[i]) {
            key += numberKey(coefficient);
        }
        fields.keys.push_back(
            key + numberKey(std::round(static_cast<double>(reading.translation[i]) * 1000)));
        fields.roles.push_back(FieldRole::place);
    }
    return fields;
}

std::string_view atomLineName(std::string_view line)
{
    // Not the text before the first comma where the line has one: "O 0.04, 0.04" names O.
    return lineFields(trimmed(line)).front();
}

std::vector<std::optional<std::size_t>> pairLines(const std::vector<std::string>& shown,
                                                  const std::vector<std::string>& edited,
                                                  LineReading read)
{
    Pairing pairing(shown, edited, read);
    pairing.sameInPlace();
    pairing.sameMoved();
    pairing.samePlaceAndElement();
    pairing.mostKept(pairing.keptByNameOrPlaces());
    pairing.keptInPlace();
    pairing.leftoverByNameOrPlaces();
    return pairing.result();
}
