// The commands that may run long, cancelled through their progress dialog part-way, and the
// commit that hands their rows to the output list.
#include "selection/cancellablerun.h"

#include "budgetfortest.h"
#include "selection/cellselection.h"
#include "selection/listingbudget.h"
#include "selection/runcommands.h"
#include "selection/search.h"
#include "selection/selectedatoms.h"
#include "scripteddialogs.h"
#include "structures.h"
#include "ui/outputlistbox.h"

#include <QAbstractItemModel>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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

std::vector<std::string> rowsOf(const OutputList& out)
{
    std::vector<std::string> rows;
    for (Integer i = 0; i < out.listCount(); ++i) {
        rows.push_back(out.cell(i));
    }
    return rows;
}

// The list a command writes into: rows in memory, or the list box on screen.
std::unique_ptr<OutputList> outputList(bool box, const std::vector<std::string>& rows)
{
    std::unique_ptr<OutputList> out;
    if (box) {
        out = std::make_unique<OutputListBox>();
    } else {
        out = std::make_unique<RowList>();
    }
    out->addRows(std::vector<std::string>(rows));
    return out;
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
        // The list box takes rows its own way: it must give back what it showed just as well.
        for (const bool box : {false, true}) {
            SCOPED_TRACE(box ? "list box" : "rows");
            long reports = 0;
            {
                // Run to the end, the command changes what a cancel must keep.
                ScriptedDialogs script;
                Model m = before;
                const auto out = outputList(box, shown);
                EXPECT_TRUE(c.command(m, *out));
                EXPECT_TRUE(state(m) != state(before) || rowsOf(*out) != shown);
                reports = script.progressReports();
                ASSERT_GE(reports, c.cancelAt);
            }
            // Cancelled part-way, or at the last report, as the rows are about to be shown.
            for (const long cancelAt : {long(c.cancelAt), reports}) {
                SCOPED_TRACE(cancelAt);
                ScriptedDialogs script;
                script.cancelProgressAt(int(cancelAt));
                Model m = before;
                const auto out = outputList(box, shown);
                EXPECT_FALSE(c.command(m, *out));
                EXPECT_EQ(state(m), state(before));
                EXPECT_EQ(rowsOf(*out), shown);
                EXPECT_EQ(script.progressTexts().size(), 1U);
                EXPECT_EQ(script.progressReports(), cancelAt);  // it stopped at the Cancel
            }
        }
    }
}

TEST(CancellableRun, CommitHandsTheRowsOverUnchangedInPlaceOfTheListingOnShow)
{
    OutputListBox box;
    std::vector<std::string> earlier;
    for (int i = 0; i < 300; ++i) {
        earlier.push_back("earlier " + std::to_string(i));
    }
    box.addRows(std::move(earlier));
    // Two listings held at once would take twice the memory of one.
    Integer most = 0;
    const auto count = [&] { most = std::max(most, box.listCount()); };
    QObject::connect(box.model(), &QAbstractItemModel::rowsInserted, count);
    QObject::connect(box.model(), &QAbstractItemModel::modelReset, count);

    // More rows than a chunk of them holds, an empty row, a row longer than a chunk's text and
    // texts beyond ASCII, as the listings write them.
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < TextRows::chunkRows + 10; ++i) {
        rows.push_back("row " + std::to_string(i));
    }
    rows[5].clear();
    rows[6] = std::string(TextRows::chunkCharacters + 1, '-');
    rows[7] = "    C1     O1 (  255501)  0.1500,  0.0000,  0.0000 is   1.5000 \u00C5";
    rows[8] = "    O1     C1     N1 (  255501) (  155501) (  355501) is  90.00\u00B0";
    Model m;
    CancellableRun run(selectedP21c(), "Angles: searching around the origin atoms...");
    for (const std::string& row : rows) {
        run.rows.addRow(row);
    }
    ASSERT_TRUE(run.commit(m, box));
    EXPECT_EQ(rowsOf(box), rows);
    EXPECT_EQ(most, Integer(rows.size()));
    EXPECT_EQ(run.rows.listCount(), 0);  // the box holds them now
    EXPECT_EQ(state(m), state(selectedP21c()));
}

namespace {

// 400 atoms spread through a 40 Å cell.
Model fourHundredAtoms()
{
    std::vector<Atom> atoms;
    for (int i = 0; i < 400; ++i) {
        atoms.push_back({"C" + std::to_string(i + 1),
                         {Single(i % 8) / 8, Single((i / 8) % 8) / 8, Single(i / 64) / 8}});
    }
    return cubic(atoms, 40);
}

}  // namespace

TEST(LongCommands, AListingBeyondItsMemoryIsRefusedOrStoppedAndChangesNothing)
{
    using Run = std::function<RunOutcome(Model&, OutputList&)>;
    const Run angles = [](Model& m, OutputList& out) {
        return applyDistanceRun(m, "Angles", 1, 6, 1, 6, "3", out);
    };
    struct Case {
        const char* name;
        Model m;
        Run command;
        std::uint64_t budget;  // bytes
        const char* says;      // the start of the message; empty when the listing is shown
        bool searched;         // whether a search began (and a progress opened)
    };
    const Case cases[] = {
        {"within the budget", cluster(), angles, 100'000, "", true},
        // 126 rows of 8232 bytes, estimated at 18 rows of 1590.
        {"estimated within the budget, stopped when the rows reach it", cluster(), angles,
         4'000, "The listing was stopped after ", true},
        {"estimated beyond the budget", cluster(), angles, 1'000,
         "This listing would take about ", false},
        // Angles over 27 cells of 400 atoms, the nearest hundred listed around each origin:
        // some 55 million rows, far beyond what a 3 GB address space leaves.
        {"angles from 144401 to 40066601", fourHundredAtoms(),
         [](Model& m, OutputList& out) {
             return applyDistanceRun(m, "Angles", 144401, 40066601, 1, 400, "1000", out);
         },
         1'500'000'000, "This listing would take about 4.8 GB of memory, more than the 1.5 GB",
         false},
        // Every atom of SrTiO3 on a special position: 10 656 rows of some 4 MB, where the
        // images of every operator, counted apart, would make some 320 MB.
        {"strontium titanate, angles from 155501 to 355548", strontiumTitanate(),
         [](Model& m, OutputList& out) {
             return applyDistanceRun(m, "Angles", 155501, 355548, 1, 3, "3", out);
         },
         8'000'000, "", true},
        {"out-of-plane distances of a run of 6 atoms", cluster(),
         [](Model& m, OutputList& out) {
             return applyAtomNumberRun(m, "Plane", 1, 6, out);
         },
         500, "This listing would take about ", false},
    };
    const std::vector<std::string> shown = {"Selected atoms:", "an earlier listing"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetForTest budget(c.budget);
        ScriptedDialogs script;
        Model m = c.m;
        OutputListBox out;
        out.addRows(std::vector<std::string>(shown));
        const RunOutcome outcome = c.command(m, out);
        EXPECT_EQ(script.progressTexts().size(), c.searched ? 1U : 0U);
        if (std::string(c.says).empty()) {
            EXPECT_TRUE(outcome.applied);
            EXPECT_GT(out.listCount(), 100);
            continue;
        }
        EXPECT_FALSE(outcome.applied);
        EXPECT_EQ(outcome.message.find(c.says), 0U) << outcome.message;
        EXPECT_EQ(state(m), state(c.m));
        EXPECT_EQ(rowsOf(out), shown);
    }
}
