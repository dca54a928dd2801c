// Long listings from the command to the rows on show in the list box, with the program's own
// progress dialog: how long the list box takes once the search has made its last report, how
// long a Cancel waits, and what a row costs. Run from a Release build, see README.md.
#include "core/dialogs.h"
#include "core/model.h"
#include "cubicstructures.h"
#include "selection/runcommands.h"
#include "ui/outputlistbox.h"
#include "ui/qtdialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The program's progress dialog, its reports timed; from the cancelAt-th report on (0: never)
// it answers Cancel as if the user had pressed it.
class TimedDialogs final : public CancellingDialogs {
public:
    long cancelAt = 0;
    long reports = 0;
    Clock::time_point lastReport;
    Clock::time_point cancelledAt;
    double longestGapMs = 0;

    void start()
    {
        reports = 0;
        longestGapMs = 0;
        lastReport = Clock::now();
    }

    std::unique_ptr<Progress> progress(const std::string& text) override
    {
        return std::make_unique<Timed>(*this, qt_.progress(text));
    }

private:
    class Timed final : public Progress {
    public:
        Timed(TimedDialogs& seam, std::unique_ptr<Progress> shown)
            : seam_(seam), shown_(std::move(shown))
        {
        }
        bool cancelled(double fraction) override
        {
            const bool pressed = shown_->cancelled(fraction);
            const Clock::time_point now = Clock::now();
            seam_.longestGapMs = std::max(seam_.longestGapMs, msBetween(seam_.lastReport, now));
            seam_.lastReport = now;
            ++seam_.reports;
            if (pressed || (seam_.cancelAt > 0 && seam_.reports >= seam_.cancelAt)) {
                seam_.cancelledAt = now;
                return true;
            }
            return false;
        }

    private:
        TimedDialogs& seam_;
        std::unique_ptr<Progress> shown_;
    };

    QtDialogs qt_;
};

// P m -3 m (the 48 signed permutations of x, y, z) with 100 atoms in general positions, spread
// through a 31 Å cell by a fixed sequence: within 3 Å each atom has some twenty neighbours, so
// the Angles listing writes some 240 rows around each origin.
Model cubicHundred()
{
    Model m = cubicStructure(31, 48);
    addSpreadAtoms(m, 100, 2024);
    return m;
}

// The last origin code over 1, 4 or 8 cells: every atom under every operator in the cells
// from (5, 5, 5) on, along a and b for 4, along a, b and c for 8.
Integer lastOrigin(long cells)
{
    return cells == 1 ? 10055548 : cells == 4 ? 10066548 : 10066648;
}

// Bytes the allocator has given out, in its heap and in mappings of their own.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// The Angles command over atoms 1 to 100 within 3 Å, origins 155501 to the last origin of the
// cells given, into a list box on show that holds a few rows of an earlier listing, with the
// program's progress dialog timed.
class AnglesCommand {
public:
    explicit AnglesCommand(long cells) : last_(lastOrigin(cells)), previous_(installDialogs(&seam))
    {
        box.resize(770, 520);
        box.show();
    }
    ~AnglesCommand() { installDialogs(previous_); }
    AnglesCommand(const AnglesCommand&) = delete;
    AnglesCommand& operator=(const AnglesCommand&) = delete;

    // The list box as an earlier listing left it, unless the last run's listing is to stay on
    // show; the events handled, the clock started.
    void prepare(bool keepShown = false)
    {
        if (!keepShown) {
            box.removeAll();
            box.addRows(std::vector<std::string>(earlier));
        }
        QApplication::processEvents();
        seam.start();
    }

    RunOutcome run()
    {
        Model model = m_;
        return applyDistanceRun(model, "Angles", 155501, last_, 1, 100, "3", box);
    }

    const std::vector<std::string> earlier = {"Selected atoms:", "  155501,   255501"};
    TimedDialogs seam;
    OutputListBox box;

private:
    const Model m_ = cubicHundred();
    const Integer last_;
    DialogSeam* const previous_;
};

// The command until the list box has painted its first rows; the second argument 1 runs it
// while the list box shows the same listing, which it then replaces. Counters: the rows; from
// the last report of the progress until the rows are on show (ms); the longest time between two
// reports, which a Cancel waits at most (ms); the heap the rows take in the list box, per row,
// against their characters.
void BM_AnglesListing(benchmark::State& state)
{
    AnglesCommand command(state.range(0));
    const bool again = state.range(1) != 0;
    if (again) {
        command.prepare();
        (void)command.run();
    }
    double shownMs = 0;
    double gapMs = 0;
    double bytes = 0;
    double characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        command.prepare(again);
        const double before = heapBytes();
        state.ResumeTiming();
        const RunOutcome outcome = command.run();
        command.box.repaint();
        const Clock::time_point shown = Clock::now();
        state.PauseTiming();
        if (!outcome.applied) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        shownMs = std::max(shownMs, msBetween(command.seam.lastReport, shown));
        gapMs = std::max(gapMs, command.seam.longestGapMs);
        bytes = again ? 0 : heapBytes() - before;
        characters = 0;
        for (Integer row = 0; row < command.box.listCount(); ++row) {
            characters += double(command.box.cell(row).size());
        }
        state.ResumeTiming();
    }
    const double rows = double(command.box.listCount());
    state.counters["rows"] = rows;
    state.counters["shown_ms"] = shownMs;
    state.counters["longest_gap_ms"] = gapMs;
    state.counters["bytes_per_row"] = bytes / rows;
    state.counters["characters_per_row"] = characters / rows;
}

// The same command cancelled at the report that comes once the given share (in per cent) of
// the reports of a whole run have passed, 100 meaning the last report, with the dialog at
// 100 %. Counter: from that report until the command has returned, the list box unchanged (ms).
void BM_AnglesCancel(benchmark::State& state)
{
    AnglesCommand command(state.range(0));
    command.prepare();
    (void)command.run();
    const long reports = command.seam.reports;
    double cancelMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        command.prepare();
        command.seam.cancelAt = std::max(1L, reports * state.range(1) / 100);
        state.ResumeTiming();
        const RunOutcome outcome = command.run();
        const Clock::time_point returned = Clock::now();
        state.PauseTiming();
        if (outcome.applied || command.box.listCount() != Integer(command.earlier.size())) {
            state.SkipWithError("the cancelled command changed the list box");
            break;
        }
        cancelMs = std::max(cancelMs, msBetween(command.seam.cancelledAt, returned));
        state.ResumeTiming();
    }
    state.counters["reports"] = double(reports);
    state.counters["cancel_ms"] = cancelMs;
}

}  // namespace

BENCHMARK(BM_AnglesListing)
    ->ArgsProduct({{1, 4, 8}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnglesCancel)
    ->ArgsProduct({{1, 4, 8}, {50, 99, 100}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The list box and the progress dialog are widgets.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
