// Print Text of a long listing, from the button to the PDF file on disk. Run from a Release
// build, see README.md.
#include "app/mainwindowshell.h"
#include "app/window1.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "files/structureio.h"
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
#include <memory>
#include <string>
#include <vector>

namespace {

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

// Print Text of as many rows as the argument says, from the button until the command returns,
// the PDF file written. "first_report_ms" is when the progress had its first report, which
// shows its dialog once a second has passed, "longest_gap_ms" the longest time between two
// reports, in which Cancel would wait.
void BM_PrintText(benchmark::State& state)
{
    PrintSetting setting(static_cast<std::size_t>(state.range(0)));
    if (setting.rows.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the listing came out short");
        return;
    }
    auto& window = windowInstance<Window1>();
    qint64 first = 0;
    qint64 gap = 0;
    for (auto _ : state) {
        setting.seam.start();
        window.PushButtonPrint->click();
        first = std::max(first, setting.seam.firstReportMs);
        gap = std::max(gap, setting.seam.longestGapMs);
        QApplication::processEvents();
    }
    const auto size = QFileInfo(setting.seam.pdf).size();
    state.counters["rows"] = static_cast<double>(window.ListBox1->listCount());
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    state.counters["first_report_ms"] = static_cast<double>(first);
    state.counters["longest_gap_ms"] = static_cast<double>(gap);
    if (size < 100000) {
        state.SkipWithError("the PDF file is too small to hold the listing");
    }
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

}  // namespace

BENCHMARK(BM_PrintText)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintText)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTextCancel)->Arg(200000)->Unit(benchmark::kMillisecond);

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
