/*
 * Reads, writes, formats and commits bond instructions, each one row of nine fields in the model's
 * table c, with rows 1 to nc counting. bondInstruction and setBondInstruction move a row to and
 * from a BondFields array, and deletion, display and commit go through them. Commit rechecks the
 * editor's instruction number against the current count before reading any field, because the
 * table may have changed while the editor was open.
 */
#include "styles/bondinstructions.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "core/typedfield.h"
#include "files/bondrecord.h"
#include "files/listings.h"
#include "styles/typedatoms.h"

#include <algorithm>
#include <cmath>

BondFields bondInstruction(const Model& m, Integer i)
{
    BondFields fields{};
    for (Integer k = 1; k <= 9; ++k) {
        // Table rows and columns count from 1 and the array from 0, hence k - 1.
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
    // The list follows field order: origin 1 to natom, target 1 to natom, then maximum, minimum,
    // radius, lines and colour.
    return {1, n, 1, n, 2.0f, 0.9f, 0.04f, 5, 1};
}

std::optional<Integer> prepareBondInstruction(const Model& m)
{
    if (m.nc >= maxBondInstructions) {
        return std::nullopt;
    }
    return m.nc + 1;
}

BondFields shownBondInstruction(const Model& m, Integer n)
{
    return n > m.nc ? defaultBondInstruction(m) : bondInstruction(m, n);
}

Integer instructionOfRow(Integer row)
{
    // Rows 1 and 2 give 1 and rows 3 and 4 give 2. The heading at 0 gives 0 by integer division.
    return (row + 1) / 2;
}

bool listIsCurrent(const Model& m, const OutputList& shown)
{
    RowList now;
    // The list is rebuilt from the model and compared cell by cell, so any change in count,
    // content or order counts as stale.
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
    // Lowering nc first makes the loop copy row i + 1 into row i up to the new count. With nc 5
    // and k 2, rows 2 to 4 take rows 3 to 5.
    --m.nc;
    for (Integer i = k; i <= m.nc; ++i) {
        setBondInstruction(m, i, bondInstruction(m, i + 1));
    }
    return true;
}

std::optional<Integer> instructionToModify(const Model& m, Integer row)
{
    // With a single instruction every row, even the heading or no row, opens instruction 1.
    const Integer k = m.nc == 1 ? 1 : instructionOfRow(row);
    if (k < 1 || k > m.nc) {
        return std::nullopt;
    }
    return k;
}

std::array<std::string, 8> bondFieldTexts(const Model& m, Integer n)
{
    // The bound is the table size, not nc, so rows past the count can still be formatted.
    if (n < 1 || n > maxBondInstructions) {
        return {};
    }
    return bondFieldTexts(bondInstruction(m, n));
}

std::array<std::string, 8> bondFieldTexts(const BondFields& fields)
{
    std::array<std::string, 8> texts;
    for (std::size_t k = 0; k < 4; ++k) {
        // The four atom numbers print as whole numbers right-justified in 8 characters. The colour
        // field at [8] gets no text.
        texts[k] = aright(formatNumber(fields[k], "########"), 8);
    }
    for (std::size_t k = 4; k < 8; ++k) {
        texts[k] = generalForm(fields[k]);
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
    constexpr std::string_view unstored = "The bond instruction was not stored.";
    static const char* const atomLabels[] = {"ORIGIN-run From atom", "ORIGIN-run to atom",
                                             "TARGET-run From atom", "TARGET-run to atom"};
    static const char* const atomFields[] = {"the origin-run's From atom",
                                             "the origin-run's To atom",
                                             "the target-run's From atom",
                                             "the target-run's To atom"};
    // Distances and radius as typed, signed or not; an empty field is 0, and the number of
    // lines is clamped to those the drawing knows.
    static const FieldRule numberRules[] = {
        {"Maximum distance", "a distance in \u00C5ngstroms", FieldKind::decimal, {}, {}, false, 0},
        {"Minimum distance", "a distance in \u00C5ngstroms", FieldKind::decimal, {}, {}, false, 0},
        {"Bond radius", "a radius in \u00C5ngstroms", FieldKind::decimal, {}, {}, false, 0},
        {"Number of lines", "a number of lines", FieldKind::decimal, {}, {}, false, 0},
    };
    const auto& t = entries.texts;
    // Starting from what the editor showed lets fields the user left alone keep the stored values,
    // or the defaults for an add.
    BondFields fields = shownBondInstruction(m, w);
    std::array<std::optional<Integer>, 4> typedAtoms;
    // Every typed field is parsed before any atom is checked or the row written, so any refusal
    // leaves the model unchanged.
    for (std::size_t k = 0; k < 4; ++k) {
        if (entries.typed[k]) {
            const FieldRead read = readAtomNumber(atomLabels[k], t[k], unstored);
            if (read.refusal) {
                return read.refusal;
            }
            typedAtoms[k] = read.whole();
        }
    }
    for (std::size_t k = 4; k < 8; ++k) {
        if (entries.typed[k]) {
            const FieldRead read = readField(numberRules[k - 4], t[k], unstored);
            if (read.refusal) {
                return read.refusal;
            }
            fields[k] = static_cast<Single>(read.value);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        // What Add prepares names no atom in a structure without atoms.
        if (!typedAtoms[k] && task == BondCommit::modify) {
            continue;
        }
        // In an add, an untyped atom field still checks its default, 1 or natom.
        const Integer atom = typedAtoms[k].value_or(static_cast<Integer>(fields[k]));
        if (!isAtomOf(m, atom)) {
            return notAnAtomMessage(m, atomFields[k], t[k], unstored);
        }
        fields[k] = static_cast<Single>(atom);
    }
    if (entries.typed[7]) {
        fields[7] = storedLineCount(fields[7]);
    }
    // The colour always comes from the chooser, whatever typed says.
    fields[8] = static_cast<Single>(entries.colourValue);

    // An add raises nc from w - 1 to w; a modify leaves it.
    m.nc = std::max(m.nc, w);
    setBondInstruction(m, w, fields);
    return std::nullopt;
}

Integer modeWordInstruction(std::string_view quest)
{
    constexpr double limit = 1e18;
    // 3.7 gives 3 and -2.9 gives -2. Clamping before the cast keeps a huge double from being
    // converted out of range.
    return static_cast<Integer>(std::clamp(std::trunc(readNumber(quest)), -limit, limit));
}
