// Print Text of a long listing, from the button to the PDF file on disk: its time and the
// memory it takes. Run from a Release build, see README.md.
#include "app/mainwindowshell.h"
#include "app/window1.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "cubicstructures.h"
#include "files/structureio.h"
#include "selection/runcommands.h"
#include "selection/search.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A figure of the process from /proc/self/status, such as "VmRSS" (the resident set) or "VmHWM"
// (its peak), in MB; 0 where it cannot be read.
double statusMb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024;
        }
    }
    return 0;
}

// Sets the peak of the resident set back to the resident set now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Both print dialogs confirmed, the printer writing a PDF file. The progresses note when their
// first report came and the longest time between two reports, and answer Cancel from the report
// made once cancelAfterMs have passed (never when negative), noting when that was; all times
// from the start of the clock.
class PdfDialogs final : public CancellingDialogs {
public:
    QString pdf;
    qint64 cancelAfterMs = -1;
    QElapsedTimer clock;
    qint64 firstReportMs = -1;
    qint64 longestGapMs = 0;
    qint64 cancelledAtMs = -1;

    void start()
    {
        firstReportMs = cancelledAtMs = lastReportMs_ = -1;
        longestGapMs = 0;
        clock.start();
    }

    bool pageSetup(QPrinter&) override { return true; }
    bool printDialog(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    std::unique_ptr<Progress> progress(const std::string&) override
    {
        return std::make_unique<Timed>(*this);
    }

private:
    qint64 lastReportMs_ = -1;

    class Timed final : public Progress {
    public:
        explicit Timed(PdfDialogs& seam) : seam_(seam) {}
        bool cancelled(double) override
        {
            const qint64 now = seam_.clock.elapsed();
            if (seam_.firstReportMs < 0) {
                seam_.firstReportMs = now;
            } else {
                seam_.longestGapMs = std::max(seam_.longestGapMs, now - seam_.lastReportMs_);
            }
            seam_.lastReportMs_ = now;
            if (seam_.cancelAfterMs < 0 || now < seam_.cancelAfterMs) {
                return false;
            }
            if (seam_.cancelledAtMs < 0) {
                seam_.cancelledAtMs = now;
            }
            return true;
        }

    private:
        PdfDialogs& seam_;
    };
};

// The Angles listing of the example structure within 1000 Å around its 21 atoms and their images
// up to four cells along a and one along b, each origin with its nearest 100 and their 4950
// angles, cut at the given number of rows: rows of 60 to 70 characters in blocks, as the
// program lists them.
std::vector<std::string> anglesListing(std::size_t count)
{
    Model m;
    setOpeningValues(m);
    if (!loadStructureFile(m, ZEZEZUZ_EXAMPLES "/whewellite.dvk")) {
        return {};
    }
    m.quest = "Angles";
    m.ar(1) = 155501;
    m.ar(2) = m.natom * 100000 + 96501;
    m.ar(3) = 1;
    m.ar(4) = m.natom;
    m.ar5 = 1000;
    RowList rows;
    (void)search(m, rows);
    rows.rows.resize(std::min(count, rows.rows.size()));
    return rows.rows;
}

// The main window's list box holding the given rows, and the seam that prints to a PDF file in
// a temporary folder.
struct PrintSetting {
    explicit PrintSetting(std::size_t count) : rows(anglesListing(count))
    {
        auto& window = windowInstance<Window1>();
        window.ListBox1->removeAll();
        window.ListBox1->addRows(std::vector<std::string>(rows));
        seam.pdf = dir.filePath("listing.pdf");
        previous = installDialogs(&seam);
    }
    ~PrintSetting() { installDialogs(previous); }

    std::vector<std::string> rows;
    QTemporaryDir dir;
    PdfDialogs seam;
    DialogSeam* previous = nullptr;
};

// Print Text of what the main window's list box holds, from the button until the command
// returns, the PDF file written, with the counters that BM_PrintText names.
void printListing(benchmark::State& state, PdfDialogs& seam)
{
    auto& window = windowInstance<Window1>();
    qint64 first = 0;
    qint64 gap = 0;
    double listed = 0;
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::processEvents();
        const double before = statusMb("VmRSS");
        if (listed == 0) {
            listed = before;
        }
        resetPeak();
        seam.start();
        state.ResumeTiming();
        window.PushButtonPrint->click();
        state.PauseTiming();
        peak = std::max(peak, statusMb("VmHWM") - before);
        first = std::max(first, seam.firstReportMs);
        gap = std::max(gap, seam.longestGapMs);
        QApplication::processEvents();
        kept = std::max(kept, statusMb("VmRSS") - before);
        state.ResumeTiming();
    }
    const auto size = QFileInfo(seam.pdf).size();
    state.counters["rows"] = static_cast<double>(window.ListBox1->listCount());
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    state.counters["first_report_ms"] = static_cast<double>(first);
    state.counters["longest_gap_ms"] = static_cast<double>(gap);
    state.counters["list_MB"] = listed;
    state.counters["peak_added_MB"] = peak;
    state.counters["kept_MB"] = kept;
    if (size < 100000) {
        state.SkipWithError("the PDF file is too small to hold the listing");
    }
}

// Print Text of as many rows as the argument says, from the button until the command returns,
// the PDF file written. "first_report_ms" is when the progress had its first report, which
// shows its dialog once a second has passed, "longest_gap_ms" the longest time between two
// reports, in which Cancel would wait; "list_MB" the resident set with the listing on show
// before the first print, "peak_added_MB" how far a print took it above what it was before,
// "kept_MB" how much of that stayed once the command had returned (the largest of the
// iterations).
void BM_PrintText(benchmark::State& state)
{
    PrintSetting setting(static_cast<std::size_t>(state.range(0)));
    if (setting.rows.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the listing came out short");
        return;
    }
    printListing(state, setting.seam);
}

// The same with Cancel at the first report after two seconds: measured, the whole command;
// "cancel_ms" is how long it took to return after that Cancel.
void BM_PrintTextCancel(benchmark::State& state)
{
    PrintSetting setting(static_cast<std::size_t>(state.range(0)));
    auto& window = windowInstance<Window1>();
    setting.seam.cancelAfterMs = 2000;
    qint64 longest = 0;
    for (auto _ : state) {
        setting.seam.start();
        window.PushButtonPrint->click();
        const qint64 end = setting.seam.clock.elapsed();
        QApplication::processEvents();
        if (setting.seam.cancelledAtMs < 0) {
            state.SkipWithError("the print ended before it was cancelled");
            break;
        }
        longest = std::max(longest, end - setting.seam.cancelledAtMs);
    }
    state.counters["cancel_ms"] = static_cast<double>(longest);
    if (window.ListBox1->listCount() != state.range(0)) {
        state.SkipWithError("the list box lost rows");
    }
}

// Print Text of the Angles listing of P m -3 m with 100 atoms in general positions through a
// 31 Å cell, origins over one cell, targets 1 to 100 within 3 Å: 1 165 824 rows, listed by the
// distance run window's OK into the main window's list box, as the long listings benchmark
// lists them. The process holds nothing but the program's own windows and that listing, so it
// can be run under a memory limit (ulimit -v) as the program would be.
void BM_PrintAngles(benchmark::State& state)
{
    auto& window = windowInstance<Window1>();
    QTemporaryDir dir;
    PdfDialogs seam;
    seam.pdf = dir.filePath("angles.pdf");
    DialogSeam* const previous = installDialogs(&seam);
    {
        Model m = cubicStructure(31, 48);
        addSpreadAtoms(m, 100, 2024);
        const RunOutcome outcome =
            applyDistanceRun(m, "Angles", 155501, 10055548, 1, 100, "3", *window.ListBox1);
        if (!outcome.applied) {
            state.SkipWithError(outcome.message.c_str());
            installDialogs(previous);
            return;
        }
    }
    printListing(state, seam);
    installDialogs(previous);
}

}  // namespace

BENCHMARK(BM_PrintText)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintText)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTextCancel)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintAngles)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    setOpeningValues(Module1);
    installMainWindowShell();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
