// The commands that may run long, cancelled through their progress dialog part-way.
#include "selection/cancellablerun.h"

#include "selection/cellselection.h"
#include "selection/runcommands.h"
#include "selection/search.h"
#include "selection/selectedatoms.h"
#include "scripteddialogs.h"
#include "structures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What a command may change: the selected-atom list, the runs, the mode word, the atoms and
// the bond instructions.
auto state(const Model& m)
{
    std::vector<Single> selected;
    for (Integer i = 1; i <= m.latom; ++i) {
        selected.insert(selected.end(), {Single(m.atomsid(i)), m.atoms(1, i), m.atoms(2, i),
                                         m.atoms(3, i)});
    }
    return std::make_tuple(selected, m.ar(1), m.ar(2), m.ar(3), m.ar(4), m.ar5, m.quest,
                           m.natom, m.nc);
}

// P21/c with the atoms within 3 Å of atom 1 selected, and an earlier listing on show.
Model selectedP21c()
{
    Model m = monoclinicP21c();
    m.quest = "Choose";
    m.ar(1) = m.ar(2) = 1;
    m.ar(3) = 1;
    m.ar(4) = m.natom;
    m.ar5 = 3;
    RowList out;
    EXPECT_EQ(search(m, out), SearchStatus::done);
    EXPECT_GT(m.latom, 2);
    m.quest = "Bond 3";  // another window's word, which no command may leave changed
    return m;
}

using Command = std::function<bool(Model&, OutputList&)>;

Command distanceRun(const char* mode, const char* limit)
{
    return [mode, limit](Model& m, OutputList& out) {
        const RunOutcome outcome = applyDistanceRun(m, mode, 1, 4, 1, 4, limit, out);
        EXPECT_TRUE(outcome.applied || outcome.message.empty()) << outcome.message;
        return outcome.applied;
    };
}

Command atomNumberRun(const char* mode)
{
    return [mode](Model& m, OutputList& out) {
        const RunOutcome outcome = applyAtomNumberRun(m, mode, 144401, 466604, out);
        EXPECT_TRUE(outcome.applied || outcome.message.empty()) << outcome.message;
        return outcome.applied;
    };
}

Command unitCell(CellMode mode, bool addOrigin)
{
    return [mode, addOrigin](Model& m, OutputList& out) {
        const CellPress press = pressUnitCell(m, "0.5,0.5,0.5", mode, addOrigin, out);
        EXPECT_TRUE(press.status == CellPressStatus::done
                    || press.status == CellPressStatus::cancelled);
        return press.status == CellPressStatus::done;
    };
}

}  // namespace

TEST(LongCommands, CancelLeavesTheModelAndTheOutputListAsTheyWere)
{
    struct Case {
        const char* name;
        Command command;
        int cancelAt;  // the report that answers Cancel; later ones find work already done
    };
    const Case cases[] = {
        {"distances", distanceRun("Distances", "6"), 6},
        {"angles", distanceRun("Angles", "6"), 1},
        {"angles beyond the nearest hundred", distanceRun("Angles", "1000"), 3},
        {"choose by distance", distanceRun("Choose", "4"), 6},
        {"remove by distance", distanceRun("Remove", "4"), 2},
        {"grow", distanceRun("Grow", "3"), 3},
        {"out-of-plane listing", atomNumberRun("Plane"), 40},
        {"choose by atom numbers", atomNumberRun("Choose"), 40},
        {"remove by atom numbers", atomNumberRun("Remove"), 40},
        {"choose a unit cell with its origin atom", unitCell(CellMode::choose, true), 2},
        {"remove a unit cell", unitCell(CellMode::remove, false), 2},
    };
    const std::vector<std::string> shown = {"Selected atoms:", "an earlier listing"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Model before = selectedP21c();
        long reports = 0;
        {
            // Run to the end, the command changes what a cancel must keep.
            ScriptedDialogs script;
            Model m = before;
            RowList out;
            out.rows = shown;
            EXPECT_TRUE(c.command(m, out));
            EXPECT_TRUE(state(m) != state(before) || out.rows != shown);
            reports = script.progressReports();
            ASSERT_GE(reports, c.cancelAt);
        }
        // Cancelled part-way, or at the last report, as the rows are about to be shown.
        for (const long cancelAt : {long(c.cancelAt), reports}) {
            SCOPED_TRACE(cancelAt);
            ScriptedDialogs script;
            script.cancelProgressAt(int(cancelAt));
            Model m = before;
            RowList out;
            out.rows = shown;
            EXPECT_FALSE(c.command(m, out));
            EXPECT_EQ(state(m), state(before));
            EXPECT_EQ(out.rows, shown);
            EXPECT_EQ(script.progressTexts().size(), 1U);
            EXPECT_EQ(script.progressReports(), cancelAt);  // it stopped at the Cancel
        }
    }
}
