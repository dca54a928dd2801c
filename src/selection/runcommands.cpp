/*
 * Turns run-window field values into the model's runs and runs the two OK commands on a copy of
 * the model, the draft. Each command sets the runs on the draft, refuses bad runs or an oversized
 * listing estimate before any work, then walks or searches inside a CancellableRun. Only a
 * successful commit copies the draft back into m and the rows into out. So a refusal, a cancel or
 * an outgrown listing leaves m and out as they were.
 */
#include "selection/runcommands.h"

#include "core/numtext.h"
#include "core/typedfield.h"
#include "files/listings.h"
#include "selection/cancellablerun.h"
#include "selection/listingbudget.h"
#include "selection/selectedatoms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view shortenRun = "give a shorter run";
constexpr std::string_view shortenSearch =
    "give a shorter origin run, fewer target atoms or a shorter maximum distance";

// Why a command stopped: empty when the user cancelled it, and knows.
std::string stoppedMessage(const CancellableRun& run, std::string_view shorten)
{
    // A run that did not outgrow its budget was cancelled by the user, so there is nothing to add.
    if (!run.outgrown()) {
        return {};
    }
    // Reports how many rows were written before the budget stopped the run.
    return listingOutgrownMessage(run.rows.rows.size(), run.rows.budget(), shorten);
}

}  // namespace

RunFields readRunFields(std::initializer_list<NumberField> fields, std::string_view outcome)
{
    RunFields out;
    for (const NumberField& field : fields) {
        // Every field gets the same rule except that an empty field reads as 0, which the run
        // rules below then turn into 1 or the first code.
        FieldRule rule = codeRule(field.label);
        rule.whenEmpty = 0;
        const FieldRead read = readField(rule, field.text, outcome);
        if (read.refusal) {
            // The first bad field ends the read, and the values read so far are dropped.
            return {{}, read.refusal};
        }
        out.values.push_back(read.whole());
    }
    return out;
}

void setOriginRun(Model& m, Integer first, Integer last)
{
    // The swap runs before the 0 and natom rules, so it orders the raw values as typed.
    if (atomlist(last) < atomlist(first)) {
        std::swap(first, last);
    }
    if (first == 0) {
        first = 1;
    }
    if (atomlist(first) > m.natom) {
        first = m.natom;
    }
    if (m.natom == 0) {
        first = 1;
    }
    // last takes first after first has been made at least 1 and held to natom.
    if (last == 0) {
        last = first;
    }
    if (atomlist(last) > m.natom) {
        last = m.natom;
    }
    if (m.natom == 0) {
        last = 1;
    }
    m.ar(1) = first;
    m.ar(2) = last;
}

void setTargetRun(Model& m, Integer first, Integer last)
{
    // Only atom numbers survive here. With natom 21, the values 30 and 5 become 5 and 21.
    first = atomlist(first);
    last = atomlist(last);
    if (last < first) {
        std::swap(first, last);
    }
    if (first == 0) {
        first = 1;
    }
    if (first > m.natom) {
        first = m.natom;
    }
    if (last == 0) {
        last = first;
    }
    if (last > m.natom) {
        last = m.natom;
    }
    m.ar(3) = first;
    m.ar(4) = last;
}

std::string structureCounts(const Model& m)
{
    return "There are " + std::to_string(m.natom) + " atoms and " + std::to_string(m.nsym)
           + " symmetry elements.";
}

std::string runFieldText(Integer value)
{
    return formatNumber(static_cast<double>(value), "########");
}

RunOutcome applyAtomNumberRun(Model& m, const std::string& mode, Integer first, Integer last,
                              OutputList& out)
{
    // Working on a copy keeps m untouched until commit, whatever the walk writes or is stopped by.
    Model draft = m;
    draft.quest = mode;
    setOriginRun(draft, first, last);
    switch (checkRun(draft, draft.ar(1), draft.ar(2))) {
    case CodeStatus::ok:
        break;
    case CodeStatus::badAtom:
        return {false, runOutsideAtomsMessage(draft, draft.ar(1), draft.ar(2))};
    case CodeStatus::badOperator:
        return {false, runOutsideOperatorsMessage(draft, draft.ar(1), draft.ar(2))};
    }
    // The runs are captured before the walk, so a refusal after this point still shows them in the
    // fields.
    const std::array<Integer, 4> runs = {draft.ar(1), draft.ar(2), draft.ar(3), draft.ar(4)};
    const bool plane = modeIs(draft, "Plane");
    const std::uint64_t budget = listingBudget();
    if (plane) {
        // A row for each code, the heading and an empty row.
        const double bytes = (codesIn({draft.ar(1), draft.ar(2)}) + 2)
                             * double(rowCost(typicalRowLength));
        if (bytes > double(budget)) {
            return {false, listingTooLargeMessage(bytes, budget, shortenRun), runs};
        }
    }
    CancellableRun run(std::move(draft), mode + ": going through the run of atoms...", budget);
    if (plane) {
        // The heading goes in before the walk's rows and the empty row after them, matching the
        // two extra rows in the estimate.
        run.rows.addRow("         CODE       x        y        z        distance");
    }
    if (!runstore(run.draft, run.rows, run.progress())) {
        return {false, stoppedMessage(run, shortenRun), runs};
    }
    if (plane) {
        run.rows.addRow("");
    }
    // Commit can still fail when the rows outgrow the budget, and then m is left unchanged.
    if (!run.commit(m, out)) {
        return {false, stoppedMessage(run, shortenRun), runs};
    }
    if (!plane) {
        selectedAtomList(m, out);
    }
    return {true, {}, runs};
}

RunOutcome applyDistanceRun(Model& m, const std::string& mode, Integer originFirst,
                            Integer originLast, Integer targetFirst, Integer targetLast,
                            std::string_view distance, OutputList& out)
{
    // A limit of 0 or less finds nothing at all; say so rather than search in silence.
    constexpr FieldRule limitRule{"Maximum distance", "a distance in \u00C5ngstroms",
                                  FieldKind::decimal, 0, {}, true};
    const FieldRead read = readField(limitRule, distance, "Nothing was searched.");
    if (read.refusal) {
        return {false, *read.refusal};
    }
    // The limit has already been read as a positive decimal, so only its precision changes here.
    const auto limit = static_cast<Single>(read.value);
    Model draft = m;
    draft.quest = mode;
    setOriginRun(draft, originFirst, originLast);
    setTargetRun(draft, targetFirst, targetLast);
    draft.ar5 = limit;
    if (const SearchStatus refusal = checkSearch(draft); refusal != SearchStatus::done) {
        return {false, searchMessage(draft, refusal)};
    }
    const std::array<Integer, 4> runs = {draft.ar(1), draft.ar(2), draft.ar(3), draft.ar(4)};
    const std::uint64_t budget = listingBudget();
    // The estimate uses the draft because it depends on the mode, runs and limit just set.
    if (const double bytes = listingRows(draft) * double(rowCost(typicalRowLength));
        bytes > double(budget)) {
        return {false, listingTooLargeMessage(bytes, budget, shortenSearch), runs};
    }
    CancellableRun run(std::move(draft), mode + ": searching around the origin atoms...", budget);
    const SearchStatus status = search(run.draft, run.rows, run.progress());
    // A cancelled search never commits. The check short-circuits, so commit is not called.
    if (status == SearchStatus::cancelled || !run.commit(m, out)) {
        return {false, stoppedMessage(run, shortenSearch), runs};
    }
    if (modeChangesSelection(m)) {
        selectedAtomList(m, out);
    }
    // The message reads the committed m, so a listFull or nearestOnly result is reported after its
    // rows.
    return {true, searchMessage(m, status), runs};
}

bool modeChangesSelection(const Model& m)
{
    return modeIs(m, "Choose") || modeIs(m, "Remove") || modeIs(m, "Grow");
}
