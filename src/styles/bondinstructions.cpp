#include "styles/bondinstructions.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "files/bondrecord.h"
#include "files/listings.h"
#include "styles/typedatoms.h"

#include <algorithm>
#include <cmath>

BondFields bondInstruction(const Model& m, Integer i)
{
    BondFields fields{};
    for (Integer k = 1; k <= 9; ++k) {
        fields[static_cast<std::size_t>(k - 1)] = m.c(i, k);
    }
    return fields;
}

void setBondInstruction(Model& m, Integer i, const BondFields& fields)
{
    for (Integer k = 1; k <= 9; ++k) {
        m.c(i, k) = fields[static_cast<std::size_t>(k - 1)];
    }
}

BondFields defaultBondInstruction(const Model& m)
{
    const auto n = static_cast<Single>(m.natom);
    return {1, n, 1, n, 2.0f, 0.9f, 0.04f, 5, 1};
}

std::optional<Integer> prepareBondInstruction(Model& m)
{
    if (m.nc >= maxBondInstructions) {
        return std::nullopt;
    }
    const Integer n = m.nc + 1;
    setBondInstruction(m, n, defaultBondInstruction(m));
    return n;
}

Integer instructionOfRow(Integer row)
{
    return (row + 1) / 2;
}

bool listIsCurrent(const Model& m, const OutputList& shown)
{
    RowList now;
    bondlist(m, now);
    if (shown.listCount() != now.listCount()) {
        return false;
    }
    for (Integer r = 0; r < now.listCount(); ++r) {
        if (shown.cell(r) != now.cell(r)) {
            return false;
        }
    }
    return true;
}

bool deleteBondInstruction(Model& m, Integer k)
{
    if (k < 1 || k > m.nc) {
        return false;
    }
    --m.nc;
    for (Integer i = k; i <= m.nc; ++i) {
        setBondInstruction(m, i, bondInstruction(m, i + 1));
    }
    return true;
}

std::optional<Integer> instructionToModify(const Model& m, Integer row)
{
    const Integer k = m.nc == 1 ? 1 : instructionOfRow(row);
    if (k < 1 || k > m.nc) {
        return std::nullopt;
    }
    return k;
}

std::array<std::string, 8> bondFieldTexts(const Model& m, Integer n)
{
    std::array<std::string, 8> texts;
    if (n < 1 || n > maxBondInstructions) {
        return texts;
    }
    for (Integer k = 1; k <= 4; ++k) {
        texts[static_cast<std::size_t>(k - 1)] =
            aright(formatNumber(m.c(n, k), "########"), 8);
    }
    for (Integer k = 5; k <= 8; ++k) {
        texts[static_cast<std::size_t>(k - 1)] = generalForm(m.c(n, k));
    }
    return texts;
}

std::optional<std::string> commitBondInstruction(Model& m, Integer w, BondCommit task,
                                                 const BondEntries& entries)
{
    const std::string now = m.nc == 1 ? "there is now 1 bond instruction"
                                      : "there are now " + std::to_string(m.nc)
                                            + " bond instructions";
    if (task == BondCommit::add && (w != m.nc + 1 || w > maxBondInstructions)) {
        return "Bond instruction " + std::to_string(w)
               + " can no longer be added: the instructions changed since this editor opened, "
                 "and "
               + now + ". Nothing was stored; press Add in the Bond List window again.";
    }
    if (task == BondCommit::modify && (w < 1 || w > m.nc)) {
        return "Bond instruction " + std::to_string(w)
               + " no longer exists: the instructions changed since this editor opened, and "
               + now + ". Nothing was stored; choose the instruction in the Bond List window "
                       "again.";
    }
    const auto& t = entries.texts;
    if (auto refusal = decimalCommaRefusal(
            {{"ORIGIN-run From atom", t[0]}, {"ORIGIN-run to atom", t[1]},
             {"TARGET-run From atom", t[2]}, {"TARGET-run to atom", t[3]},
             {"Maximum distance", t[4]}, {"Minimum distance", t[5]}, {"Bond radius", t[6]},
             {"Number of lines", t[7]}},
            "The bond instruction was not stored.")) {
        return refusal;
    }
    static const char* const atomFields[] = {"the origin-run's From atom",
                                             "the origin-run's To atom",
                                             "the target-run's From atom",
                                             "the target-run's To atom"};
    BondFields fields{};
    for (std::size_t k = 0; k < 4; ++k) {
        const Integer atom = typedAtomNumber(entries.texts[k]);
        if (!isAtomOf(m, atom)) {
            return notAnAtomMessage(m, atomFields[k], entries.texts[k],
                                    "The bond instruction was not stored.");
        }
        fields[k] = static_cast<Single>(atom);
    }
    for (std::size_t k = 4; k < 8; ++k) {
        fields[k] = readSingle(entries.texts[k]);
    }
    fields[7] = storedLineCount(fields[7]);
    fields[8] = static_cast<Single>(entries.colourValue);

    m.nc = std::max(m.nc, w);
    setBondInstruction(m, w, fields);
    return std::nullopt;
}

Integer modeWordInstruction(std::string_view quest)
{
    constexpr double limit = 1e18;
    return static_cast<Integer>(std::clamp(std::trunc(readNumber(quest)), -limit, limit));
}
