#include "params/atomfollow.h"

#include "core/codes.h"
#include "core/vectors.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A designator code gives the operator two digits: of the operators the table holds, only the
// last has a number no code can name.
constexpr Integer codeOperators = 99;
static_assert(maxOperators == codeOperators + 1);

// A plain atom number of operator 1 stays plain; a full code keeps its translation digits.
Integer renumbered(Integer code, Integer atom, Integer op)
{
    if (code < 100001 && op == 1) {
        return atom;
    }
    return designatorCode(atom, tx(code), ty(code), tz(code), op);
}

// The number each of count rows of before has in m by identity (index 0 unused), 0 when m has
// none of that identity. 0 is no identity.
template <class Ids>
std::vector<Integer> newNumbers(const Ids& before, Integer beforeCount, const Ids& now,
                                Integer nowCount)
{
    std::map<Integer, Integer> numberOf;
    for (Integer n = 1; n <= nowCount; ++n) {
        numberOf.emplace(now(n), n);
    }
    std::vector<Integer> numbers(static_cast<std::size_t>(std::max<Integer>(beforeCount, 0)) + 1,
                                 0);
    for (Integer e = 1; e <= beforeCount; ++e) {
        if (const auto found = numberOf.find(before(e)); found != numberOf.end() && before(e) != 0) {
            numbers[static_cast<std::size_t>(e)] = found->second;
        }
    }
    return numbers;
}

// "C5", "C5 and C6", "C5, C6 and O1".
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) {
            text += k + 1 == words.size() ? " and " : ", ";
        }
        text += words[k];
    }
    return text;
}

class Renumbering {
public:
    Renumbering(const Model& before, const Model& now)
        : before_(before),
          newNumber_(newNumbers(before.atomId, std::min(before.natom, maxAtoms), now.atomId,
                                std::min(now.natom, maxAtoms))),
          newOperator_(newNumbers(before.symId, std::min(before.nsym, maxOperators), now.symId,
                                  std::min(now.nsym, maxOperators)))
    {
    }

    // The operator's number now; 0 when it is gone or was never an operator.
    [[nodiscard]] Integer operatorNow(Integer op) const
    {
        if (op < 1 || static_cast<std::size_t>(op) >= newOperator_.size()) {
            return 0;
        }
        return newOperator_[static_cast<std::size_t>(op)];
    }

    // The atom's number now; 0 when it is gone or was never an atom.
    [[nodiscard]] Integer now(Integer atom) const
    {
        if (atom < 1 || atom > before_.natom || static_cast<std::size_t>(atom) >= newNumber_.size()) {
            return 0;
        }
        return newNumber_[static_cast<std::size_t>(atom)];
    }

    // The range first..last of atom numbers, as it must read to hold the same atoms; empty when
    // its atoms no longer stand together.
    [[nodiscard]] std::optional<std::pair<Single, Single>> range(Single first, Single last) const
    {
        const auto holds = [&](Integer atom) {
            return first <= static_cast<Single>(atom) && static_cast<Single>(atom) <= last;
        };
        bool anyMember = false;
        Integer low = 0;
        Integer high = 0;
        for (Integer atom = 1; atom <= before_.natom; ++atom) {
            if (!holds(atom)) {
                continue;
            }
            anyMember = true;
            if (const Integer n = now(atom); n != 0) {
                low = low == 0 ? n : std::min(low, n);
                high = std::max(high, n);
            }
        }
        if (!anyMember) {
            return std::pair{first, last};  // it named no atom, and still names none of them
        }
        if (high == 0) {
            return std::nullopt;  // every atom it held is gone
        }
        const Single from = first < 1 ? first : static_cast<Single>(low);
        const Single to = last > static_cast<Single>(before_.natom)
                              ? std::max(last, static_cast<Single>(high))
                              : static_cast<Single>(high);
        for (Integer atom = 1; atom <= before_.natom; ++atom) {
            const Integer n = now(atom);
            if (!holds(atom) && n != 0 && from <= static_cast<Single>(n) &&
                static_cast<Single>(n) <= to) {
                return std::nullopt;  // an atom it did not hold now stands among its atoms
            }
        }
        return std::pair{from, to};
    }

private:
    const Model& before_;
    const std::vector<Integer> newNumber_;
    const std::vector<Integer> newOperator_;
};

}  // namespace

std::string followAtoms(Model& m, const Model& before)
{
    const Renumbering numbers(before, m);

    std::vector<std::string> goneAtoms;
    Integer goneEntries = 0;
    Integer goneImages = 0;
    Integer unnamed = 0;  // of the operator now numbered beyond what a code names
    Integer kept = 0;
    for (Integer i = 1; i <= std::min(m.latom, maxSelected); ++i) {
        const Integer code = m.atomsid(i);
        const Integer atom = atomlist(code);
        const Integer n = numbers.now(atom);
        if (n == 0) {
            ++goneEntries;
            const std::string name =
                atom >= 1 && atom <= before.natom ? before.chem(atom) : std::to_string(atom);
            if (std::find(goneAtoms.begin(), goneAtoms.end(), name) == goneAtoms.end()) {
                goneAtoms.push_back(name);
            }
            continue;
        }
        const Integer op = numbers.operatorNow(symlist(code));
        if (op > codeOperators) {
            ++unnamed;
            continue;
        }
        const Integer moved = op == 0 ? 0 : renumbered(code, n, op);
        if (op == 0 || checkCode(m, moved) != CodeStatus::ok) {
            ++goneImages;  // its operator is no longer there
            continue;
        }
        Vec3 xyz;
        atomcoord(m, moved, xyz);
        ++kept;
        m.atomsid(kept) = moved;
        for (int k = 1; k <= 3; ++k) {
            m.atoms(k, kept) = xyz(k);
        }
    }
    m.latom = kept;

    std::vector<std::string> stuck;
    for (Integer i = 1; i <= std::min(m.nc, maxBondInstructions); ++i) {
        const auto origin = numbers.range(m.c(i, 1), m.c(i, 2));
        const auto target = numbers.range(m.c(i, 3), m.c(i, 4));
        if (!origin || !target) {
            stuck.push_back(std::to_string(i));
            continue;
        }
        m.c(i, 1) = origin->first;
        m.c(i, 2) = origin->second;
        m.c(i, 3) = target->first;
        m.c(i, 4) = target->second;
    }

    std::string notice;
    const auto add = [&notice](const std::string& sentence) {
        notice += (notice.empty() ? "" : " ") + sentence;
    };
    if (goneEntries > 0) {
        add(std::to_string(goneEntries) + (goneEntries == 1 ? " selected atom" : " selected atoms") +
            " of " + joined(goneAtoms) + " left the selection: " +
            (goneAtoms.size() == 1 ? "that atom is" : "those atoms are") +
            " no longer in the list.");
    }
    if (goneImages > 0) {
        add(std::to_string(goneImages) + (goneImages == 1 ? " selected atom" : " selected atoms") +
            " of symmetry operators the structure no longer has left the selection.");
    }
    if (unnamed > 0) {
        add(std::to_string(unnamed) + (unnamed == 1 ? " selected atom" : " selected atoms") +
            " of symmetry operator " + std::to_string(maxOperators) +
            " left the selection: the structure still has that operator, but an atom designator "
            "code names operators 1 to " + std::to_string(codeOperators) + " only.");
    }
    if (!stuck.empty()) {
        add((stuck.size() == 1 ? "Bond instruction " + stuck.front() + " names atoms that"
                               : "Bond instructions " + joined(stuck) + " name atoms that") +
            " no longer stand together as a run of atom numbers, so " +
            (stuck.size() == 1 ? "it was" : "they were") +
            " left as " + (stuck.size() == 1 ? "it was" : "they were") +
            ": check " + (stuck.size() == 1 ? "it" : "them") + " in the Bond window.");
    }
    return notice;
}
