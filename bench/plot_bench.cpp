// Plot rendering and picture export at the capacity of the tables, against the bare painter
// calls of the same picture. Run from a Release build, see README.md.
#include "plotstructures.h"

#include "core/dialogs.h"
#include "plot/graph.h"
#include "plot/pictureoutput.h"
#include "recorder.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The window draws with pen size scal3; the export at pf = 4 times the window's size with pen
// size pf·scal3.
struct Target {
    int width;
    int height;
    double penPerThickness;
};

Target target(const benchmark::State& state)
{
    return state.range(0) == 0 ? Target{800, 600, 1} : Target{3200, 2400, 4};
}

std::string sizeLabel(const benchmark::State& state)
{
    const Target t = target(state);
    return std::to_string(t.width) + "x" + std::to_string(t.height);
}

// Draws the whole plot into the paint device once, as the window or the export does.
void drawOnce(Model& m, QPaintDevice& device, const Target& t, const GraphOptions& options)
{
    QPainter g(&device);
    g.setPen(QPen(Qt::black, t.penPerThickness * m.scal3));
    benchmark::DoNotOptimize(graph(m, g, QSizeF(t.width, t.height), options, nullptr));
}

// The whole plot: drawing list, scale, sort, bonds, every atom and bond, into an image.
void graphIntoImage(benchmark::State& state, Model m, const GraphOptions& options)
{
    const Target t = target(state);
    QImage image(t.width, t.height, QImage::Format_RGB32);
    for (auto _ : state) {
        drawOnce(m, image, t, options);
    }
}

// The floor: the same painter calls, recorded once and played back into the image.
void floorIntoImage(benchmark::State& state, Model m, const GraphOptions& options)
{
    const Target t = target(state);
    RecordingDevice recorder(t.width, t.height);
    drawOnce(m, recorder, t, options);
    const Recording& calls = recorder.recording();
    QImage image(t.width, t.height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter g(&image);
        calls.replay(g);
    }
    state.counters["calls"] = static_cast<double>(calls.order.size());
}

GraphOptions optionsOf(const benchmark::State& state)
{
    return {.stereoPair = state.range(1) != 0};
}

Single amplitudeOf(const benchmark::State& state)
{
    return state.range(2) == 0 ? 0.22f : 0.35f;
}

void usualLabel(benchmark::State& state)
{
    state.SetLabel(sizeLabel(state) + (state.range(1) != 0 ? " stereo" : " single") +
                   (state.range(2) == 0 ? ", 64-segment atoms" : ", 128-segment atoms"));
}

void BM_Graph(benchmark::State& state)
{
    graphIntoImage(state, capacityStructure(amplitudeOf(state)), optionsOf(state));
    usualLabel(state);
}

void BM_Floor(benchmark::State& state)
{
    floorIntoImage(state, capacityStructure(amplitudeOf(state)), optionsOf(state));
    usualLabel(state);
}

// The worst repaint: the capacity structure with all 25 instructions, names, codes and the
// stereo pair.
const GraphOptions worstOptions = {.name = true, .stereoPair = true, .code = true};

void BM_WorstGraph(benchmark::State& state)
{
    graphIntoImage(state, capacityWithAllInstructions(0.22f), worstOptions);
    state.SetLabel(sizeLabel(state) + " stereo, names, codes, 25 instructions");
}

void BM_WorstFloor(benchmark::State& state)
{
    floorIntoImage(state, capacityWithAllInstructions(0.22f), worstOptions);
    state.SetLabel(sizeLabel(state) + " stereo, names, codes, 25 instructions");
}

// One ellipsoid some ten thousand Å across, with the thickest line; against BM_Graph/.../0/0/0.
void BM_HugeGraph(benchmark::State& state)
{
    graphIntoImage(state, hugeEllipsoid(), {});
    state.SetLabel(sizeLabel(state) + " one huge ellipsoid, line thickness 3");
}

// Answers the save dialog with a file in a temporary folder; any other dialog stops the run.
class SaveInto final : public DialogSeam {
public:
    explicit SaveInto(std::string path) : path_(std::move(path)) {}
    void message(const std::string& text) override { fail(text); }
    int choice(const std::string& message, const std::string&, const std::string&,
               const std::string&, const std::string&) override
    {
        fail(message);
        return 0;
    }
    std::optional<std::string> openFile(const std::vector<FileType>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string&, const std::vector<FileType>&,
                                        const std::string&) override
    {
        return path_;
    }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    void openWithDefaultApplication(const std::string&) override {}
    std::unique_ptr<Progress> progress(const std::string&) override
    {
        return std::make_unique<NoProgress>();
    }

private:
    [[noreturn]] static void fail(const std::string& text)
    {
        std::fprintf(stderr, "unexpected dialog: %s\n", text.c_str());
        std::abort();
    }
    std::string path_;
};

struct ExportCase {
    Model m;
    GraphOptions options;
    const char* label;
};

ExportCase exportCase(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return {capacityStructure(0.22f), {}, "capacity"};
    case 1:
        return {capacityWithAllInstructions(0.22f), worstOptions,
                "capacity, stereo, names, codes, 25 instructions"};
    default:
        return {hugeEllipsoid(), {}, "one huge ellipsoid, line thickness 3"};
    }
}

// "Export Picture" from the button to the PNG file on disk: a plot window of 800 × 600 at the
// picture size multiplier 4, 3200 × 2400 pixels.
void BM_Export(benchmark::State& state)
{
    ExportCase c = exportCase(state);
    QTemporaryDir folder;
    SaveInto seam(QDir(folder.path()).filePath("plot.png").toStdString());
    DialogSeam* previous = installDialogs(&seam);
    for (auto _ : state) {
        saveplot(c.m, 1, QSize(800, 600), c.options, nullptr);
    }
    installDialogs(previous);
    state.SetLabel(std::string("3200x2400 ") + c.label);
}

// The same export done the earlier way: one thread draws the picture, and the PNG is written at
// the default compression.
void BM_ExportSerial(benchmark::State& state)
{
    ExportCase c = exportCase(state);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("plot.png");
    for (auto _ : state) {
        const QSize size = pictureSize(QSize(800, 600), c.m.pf);
        QImage picture(size, QImage::Format_RGB32);
        {
            QPainter g(&picture);
            benchmark::DoNotOptimize(drawPicture(c.m, g, QSizeF(size), 1, c.options, nullptr));
        }
        if (!picture.save(path, "PNG")) {
            state.SkipWithError("could not write the picture");
        }
    }
    state.SetLabel(std::string("3200x2400 ") + c.label);
}

// On a shared machine the fastest repetition is the steadiest figure.
void timed(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void usualSizes(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1}) {
        for (int stereo : {0, 1}) {
            for (int amplitude : {0, 1}) {
                b->Args({size, stereo, amplitude});
            }
        }
    }
    timed(b);
}

void twoSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1);
    timed(b);
}

void exportCases(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->Arg(2);
    timed(b);
}

}  // namespace

BENCHMARK(BM_Graph)->Apply(usualSizes);
BENCHMARK(BM_Floor)->Apply(usualSizes);
BENCHMARK(BM_WorstGraph)->Apply(twoSizes);
BENCHMARK(BM_WorstFloor)->Apply(twoSizes);
BENCHMARK(BM_HugeGraph)->Apply(twoSizes);
BENCHMARK(BM_Export)->Apply(exportCases);
BENCHMARK(BM_ExportSerial)->Apply(exportCases);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
