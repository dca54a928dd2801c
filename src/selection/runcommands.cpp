#include "selection/runcommands.h"

#include "core/numtext.h"
#include "core/typedfield.h"
#include "files/listings.h"
#include "selection/cancellablerun.h"
#include "selection/selectedatoms.h"

#include <utility>

RunFields readRunFields(std::initializer_list<NumberField> fields, std::string_view outcome)
{
    RunFields out;
    for (const NumberField& field : fields) {
        FieldRule rule = codeRule(field.label);
        rule.whenEmpty = 0;
        const FieldRead read = readField(rule, field.text, outcome);
        if (read.refusal) {
            return {{}, read.refusal};
        }
        out.values.push_back(read.whole());
    }
    return out;
}

void setOriginRun(Model& m, Integer first, Integer last)
{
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
    const std::array<Integer, 4> runs = {draft.ar(1), draft.ar(2), draft.ar(3), draft.ar(4)};
    CancellableRun run(std::move(draft), mode + ": going through the run of atoms...");
    const bool plane = modeIs(run.draft, "Plane");
    if (plane) {
        run.rows.addRow("         CODE       x        y        z        distance");
    }
    if (!runstore(run.draft, run.rows, run.progress())) {
        return {false, {}, runs};
    }
    if (plane) {
        run.rows.addRow("");
    }
    if (!run.commit(m, out)) {
        return {false, {}, runs};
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
    CancellableRun run(std::move(draft), mode + ": searching around the origin atoms...");
    const SearchStatus status = search(run.draft, run.rows, run.progress());
    if (status == SearchStatus::cancelled || !run.commit(m, out)) {
        return {false, {}, runs};
    }
    if (modeChangesSelection(m)) {
        selectedAtomList(m, out);
    }
    return {true, searchMessage(m, status), runs};
}

bool modeChangesSelection(const Model& m)
{
    return modeIs(m, "Choose") || modeIs(m, "Remove") || modeIs(m, "Grow");
}
