#include "params/linepairing.h"

#include "core/textutil.h"
#include "files/textlines.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

using Pairs = std::vector<std::optional<std::size_t>>;

// The edited lines whose pairs keep the order of the shown lines, as many as can: the longest
// increasing run of shown indices. Lines between them were changed, inserted or deleted.
std::vector<std::size_t> anchors(const Pairs& pairs)
{
    std::vector<std::size_t> tails;  // edited index ending the best run of each length
    std::vector<std::size_t> before(pairs.size(), pairs.size());
    for (std::size_t e = 0; e < pairs.size(); ++e) {
        if (!pairs[e]) {
            continue;
        }
        const auto at = std::lower_bound(tails.begin(), tails.end(), *pairs[e],
                                         [&](std::size_t t, std::size_t s) {
                                             return *pairs[t] < s;
                                         });
        if (at != tails.begin()) {
            before[e] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(e);
        } else {
            *at = e;
        }
    }
    std::vector<std::size_t> run;
    for (std::size_t e = tails.empty() ? pairs.size() : tails.back(); e < pairs.size();
         e = before[e]) {
        run.push_back(e);
    }
    std::reverse(run.begin(), run.end());
    return run;
}

class Pairing {
public:
    Pairing(const std::vector<std::string>& shown, const std::vector<std::string>& edited,
            LineName name)
        : shown_(shown),
          edited_(edited),
          name_(name),
          pairs_(edited.size()),
          used_(shown.size(), false)
    {
    }

    void sameText()
    {
        std::map<std::string_view, std::deque<std::size_t>> byText;
        for (std::size_t s = 0; s < shown_.size(); ++s) {
            byText[shown_[s]].push_back(s);
        }
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            const auto found = byText.find(edited_[e]);
            if (found != byText.end() && !found->second.empty()) {
                pair(e, found->second.front());
                found->second.pop_front();
            }
        }
    }

    // Changed lines between the same unchanged lines.
    void inPlace()
    {
        const std::vector<std::size_t> fixed = anchors(pairs_);
        std::size_t fromE = 0;
        std::size_t fromS = 0;
        for (std::size_t k = 0; k <= fixed.size(); ++k) {
            const std::size_t toE = k < fixed.size() ? fixed[k] : edited_.size();
            const std::size_t toS = k < fixed.size() ? *pairs_[fixed[k]] : shown_.size();
            std::vector<std::size_t> es;
            std::vector<std::size_t> ss;
            for (std::size_t e = fromE; e < toE; ++e) {
                if (!pairs_[e]) {
                    es.push_back(e);
                }
            }
            for (std::size_t s = fromS; s < toS; ++s) {
                if (!used_[s]) {
                    ss.push_back(s);
                }
            }
            pairWithin(es, ss);
            fromE = toE + 1;
            fromS = toS + 1;
        }
    }

    // Changed lines that also moved: only by a name that no other line left over has.
    void movedByName()
    {
        if (name_ == nullptr) {
            return;
        }
        std::vector<std::size_t> es;
        std::vector<std::size_t> ss;
        for (std::size_t e = 0; e < edited_.size(); ++e) {
            if (!pairs_[e]) {
                es.push_back(e);
            }
        }
        for (std::size_t s = 0; s < shown_.size(); ++s) {
            if (!used_[s]) {
                ss.push_back(s);
            }
        }
        const auto count = [this](const std::vector<std::size_t>& lines,
                                  const std::vector<std::string>& texts, std::string_view n) {
            return std::count_if(lines.begin(), lines.end(), [&](std::size_t k) {
                return equalsNoCase(name_(texts[k]), n);
            });
        };
        for (const std::size_t e : es) {
            const std::string_view n = name_(edited_[e]);
            if (n.empty() || count(es, edited_, n) != 1 || count(ss, shown_, n) != 1) {
                continue;
            }
            for (const std::size_t s : ss) {
                if (equalsNoCase(name_(shown_[s]), n)) {
                    pair(e, s);
                }
            }
        }
    }

    [[nodiscard]] Pairs result() const { return pairs_; }

private:
    void pair(std::size_t e, std::size_t s)
    {
        pairs_[e] = s;
        used_[s] = true;
    }

    // The line after its name.
    [[nodiscard]] std::string_view rest(const std::string& line) const
    {
        const std::string_view whole = line;
        const std::string_view n = name_(whole);
        return whole.substr(static_cast<std::size_t>(n.data() - whole.data()) + n.size());
    }

    void pairWithin(const std::vector<std::size_t>& es, const std::vector<std::size_t>& ss)
    {
        const auto pass = [&](auto&& alike) {
            for (const std::size_t e : es) {
                for (const std::size_t s : ss) {
                    if (!pairs_[e] && !used_[s] && alike(e, s)) {
                        pair(e, s);
                    }
                }
            }
        };
        if (name_ != nullptr) {
            pass([&](std::size_t e, std::size_t s) {
                const std::string_view n = name_(edited_[e]);
                return !n.empty() && equalsNoCase(n, name_(shown_[s]));
            });
            pass([&](std::size_t e, std::size_t s) {
                return !rest(edited_[e]).empty() && rest(edited_[e]) == rest(shown_[s]);
            });
        }
        pass([](std::size_t, std::size_t) { return true; });
    }

    const std::vector<std::string>& shown_;
    const std::vector<std::string>& edited_;
    LineName name_;
    Pairs pairs_;
    std::vector<bool> used_;
};

}  // namespace

std::string_view atomLineName(std::string_view line)
{
    const Integer at = cpos(line, fieldSeparators, 0);
    return trimmed(at < 0 ? line : line.substr(0, static_cast<std::size_t>(at)));
}

std::vector<std::optional<std::size_t>> pairLines(const std::vector<std::string>& shown,
                                                  const std::vector<std::string>& edited,
                                                  LineName name)
{
    Pairing pairing(shown, edited, name);
    pairing.sameText();
    pairing.inPlace();
    pairing.movedByName();
    return pairing.result();
}
