// The neighbour search at the capacity of the tables: 400 parameter atoms under 100 operators;
// and a listing of millions of rows handed to the list box. Run from a Release build, see
// README.md.
#include "core/cell.h"
#include "core/dialogs.h"
#include "core/outputlist.h"
#include "core/symmetry.h"
#include "core/textrows.h"
#include "cubicstructures.h"
#include "selection/cancellablerun.h"
#include "selection/runcommands.h"
#include "selection/search.h"
#include "ui/outputlistbox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// 400 atoms spread through an 80 Å cubic cell under 100 operators: the 48 signed permutations
// of x, y, z, with no translation, with (½, ½, ½) and (four of them) with (½, ½, 0). About
// 40000 atoms in 512000 Å³, a density of ordinary crystals.
Model capacityStructure()
{
    Model m = cubicStructure(80, maxOperators);
    addSpreadAtoms(m, maxAtoms, 12345);
    return m;
}

void setRuns(Model& m, const char* mode, Integer lastOrigin, Single limit)
{
    m.quest = mode;
    m.ar(1) = 1;
    m.ar(2) = lastOrigin;
    m.ar(3) = 1;
    m.ar(4) = m.natom;
    m.ar5 = limit;
}

void listing(benchmark::State& state, const char* mode)
{
    Model m = capacityStructure();
    setRuns(m, mode, maxAtoms, 3);
    for (auto _ : state) {
        RowList out;
        benchmark::DoNotOptimize(search(m, out));
        state.counters["rows"] = static_cast<double>(out.rows.size());
    }
}

// The listing of every atom's neighbours within 3 Å.
void BM_Distances(benchmark::State& state)
{
    listing(state, "Distances");
}

// Angles as well: every pair of neighbours of every atom.
void BM_Angles(benchmark::State& state)
{
    listing(state, "Angles");
}

// Choosing every atom's neighbours within 3 Å, until the list holds 1000 entries.
void BM_Choose(benchmark::State& state)
{
    Model m = capacityStructure();
    setRuns(m, "Choose", maxAtoms, 3);
    for (auto _ : state) {
        m.latom = 0;
        RowList out;
        benchmark::DoNotOptimize(search(m, out));
    }
}

// Removes from the list that choosing within 3 Å fills, every atom an origin.
void removing(benchmark::State& state, Single limit, bool keepOne)
{
    Model full = capacityStructure();
    setRuns(full, "Choose", maxAtoms, 3);
    RowList out;
    (void)search(full, out);
    if (keepOne) {
        full.atoms(1, 1) = full.atoms(2, 1) = full.atoms(3, 1) = 0.123456f;
    }
    full.quest = "Remove";
    full.ar5 = limit;
    for (auto _ : state) {
        state.PauseTiming();
        Model m = full;
        state.ResumeTiming();
        benchmark::DoNotOptimize(search(m, out));
        state.counters["left"] = static_cast<double>(m.latom);
    }
}

// Removing by distance within 3 Å from the full list.
void BM_Remove(benchmark::State& state)
{
    removing(state, 3, false);
}

// Removing with a limit of 30 Å, every atom an origin, from a full list that keeps one entry
// no image reaches: about 8800 images within the limit of each origin.
void BM_RemoveFar(benchmark::State& state)
{
    removing(state, 30, true);
}

// Twenty atoms listed with a limit of 100 Å: every image within four cells is met and the
// nearest 100 of each origin are kept.
void BM_NearestHundred(benchmark::State& state)
{
    Model m = capacityStructure();
    setRuns(m, "Distances", 20, 100);
    for (auto _ : state) {
        RowList out;
        benchmark::DoNotOptimize(search(m, out));
    }
}

// 400 atoms in P 2₁/c, 1600 atoms in about 16000 Å³, a density of ordinary crystals: in a cell
// of 24 × 22 × 32 Å with β = 104°, or with a short b of 10 Å (40 × 10 × 41 Å) and coordinates
// in 64ths, where each atom's images along its screw axis, 5 Å away on either side, lie exactly
// equally far among its nearest hundred.
Model monoclinicStructure(bool shortB)
{
    Model m;
    setOpeningValues(m);
    const Single cell[] = {shortB ? 40.0f : 24.0f, shortB ? 10.0f : 22.0f, shortB ? 41.0f : 32.0f,
                           90, 104, 90};
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = cell[k - 1];
        m.a(k + 6) = cell[k + 2];
    }
    (void)unitcell(m);
    for (const char* op : {"x,y,z", "-x,1/2+y,1/2-z", "-x,-y,-z", "x,1/2-y,1/2+z"}) {
        (void)symmetry(m, op);
    }
    addSpreadAtoms(m, maxAtoms, 54321);
    if (shortB) {
        for (int n = 1; n <= m.natom; ++n) {
            for (int k = 1; k <= 3; ++k) {
                m.pp(k, n) = std::round(m.pp(k, n) * 64) / 64;
            }
        }
    }
    return m;
}

// The distance listing of every atom of the P 2₁/c structure against every atom, within the
// limit in Å given as the first argument: 30 Å already holds more than 100 images around each
// atom, so 30 and 1000 list the same rows. The second argument 1 takes the cell with the short
// b axis.
void BM_FarLimit(benchmark::State& state)
{
    Model m = monoclinicStructure(state.range(1) != 0);
    setRuns(m, "Distances", maxAtoms, static_cast<Single>(state.range(0)));
    for (auto _ : state) {
        RowList out;
        benchmark::DoNotOptimize(search(m, out));
        state.counters["rows"] = static_cast<double>(out.rows.size());
    }
}

// Answers every dialog as cancelled, as the seam does with none installed, but its progresses
// answer Cancel from the cancelAt-th report on (0: never) and count their reports.
class CountingDialogs final : public CancellingDialogs {
public:
    long cancelAt = 0;
    long reports = 0;

    std::unique_ptr<Progress> progress(const std::string&) override
    {
        return std::make_unique<Counted>(*this);
    }

private:
    class Counted final : public Progress {
    public:
        explicit Counted(CountingDialogs& seam) : seam_(seam) {}
        bool cancelled(double) override
        {
            return ++seam_.reports >= seam_.cancelAt && seam_.cancelAt > 0;
        }

    private:
        CountingDialogs& seam_;
    };
};

// Rows as a command's listing holds them.
TextRows textRows(const std::vector<std::string>& rows)
{
    TextRows texts;
    for (const std::string& row : rows) {
        texts.add(row);
    }
    return texts;
}

// The Angles listing around the first origins atoms of the P 2₁/c structure within 1000 Å,
// against all 400: each origin lists its nearest 100 and their 4950 angles, 5056 rows, so 200 origins list
// about a million rows and 400 about two million.
Model anglesEverywhere(Integer origins)
{
    Model m = monoclinicStructure(false);
    setRuns(m, "Angles", origins, 1000);
    return m;
}

// A run that has listed about a million rows hands them to the list box, which shows a few
// rows of an earlier listing; Cancel comes at the commit's last report, with the progress
// dialog at 100 %. Measured: the commit until it returns, and the run's end.
void BM_CancelAtHandOver(benchmark::State& state)
{
    const Model m = anglesEverywhere(200);
    RowList found;
    Model searched = m;
    (void)search(searched, found);
    const TextRows listing = textRows(found.rows);
    const std::vector<std::string> shown = {"Selected atoms:", "  155501", "  255501"};
    CountingDialogs seam;
    DialogSeam* const previous = installDialogs(&seam);
    {
        // How many reports a commit makes that nobody cancels.
        OutputListBox box;
        CancellableRun run(m, "Angles");
        run.rows.rows = listing;
        Model committed;
        (void)run.commit(committed, box);
    }
    const long reports = seam.reports;
    OutputListBox box;
    box.addRows(std::vector<std::string>(shown));
    for (auto _ : state) {
        state.PauseTiming();
        seam.reports = 0;
        seam.cancelAt = reports;
        Model model;
        auto run = std::make_unique<CancellableRun>(m, "Angles");
        run->rows.rows = listing;
        state.ResumeTiming();
        const bool committed = run->commit(model, box);
        run.reset();
        state.PauseTiming();
        if (committed || box.listCount() != Integer(shown.size())) {
            state.SkipWithError("the cancelled hand-over changed the list box");
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(listing.size());
    installDialogs(previous);
}

// The same rows handed over to a list box that shows the same listing, with no Cancel.
void BM_HandOver(benchmark::State& state)
{
    const Model m = anglesEverywhere(200);
    RowList found;
    Model searched = m;
    (void)search(searched, found);
    const TextRows listing = textRows(found.rows);
    OutputListBox box;
    box.takeRows(TextRows(listing));
    for (auto _ : state) {
        state.PauseTiming();
        Model model;
        auto run = std::make_unique<CancellableRun>(m, "Angles");
        run->rows.rows = listing;
        state.ResumeTiming();
        benchmark::DoNotOptimize(run->commit(model, box));
        run.reset();
    }
    state.counters["rows"] = static_cast<double>(box.listCount());
}

// The Angles command over all 400 atoms, about two million rows, run as many times as the
// argument says into a list box on show: once, or again while the first listing is on show.
// For the peak memory each runs once in a process of its own, see README.md.
void BM_RepeatedListing(benchmark::State& state)
{
    Model m = anglesEverywhere(maxAtoms);
    OutputListBox box;
    box.show();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            const RunOutcome outcome =
                applyDistanceRun(m, "Angles", 1, maxAtoms, 1, maxAtoms, "1000", box);
            QApplication::processEvents();
            if (!outcome.applied) {
                state.SkipWithError("the listing did not run");
            }
        }
    }
    state.counters["rows"] = static_cast<double>(box.listCount());
}

}  // namespace

BENCHMARK(BM_Distances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Angles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Choose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestHundred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarLimit)->ArgsProduct({{30, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelAtHandOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedListing)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The list box is a widget.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
