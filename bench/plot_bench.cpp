// Plot rendering at the capacity of the tables, against the bare painter calls of the same
// picture. Run from a Release build, see README.md.
#include "structures.h"

#include "plot/graph.h"
#include "recorder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The window draws with pen size scal3 = 1; the export at pf = 4 times the window's size with
// pen size pf·scal3 = 4.
struct Target {
    int width;
    int height;
    double pen;
};

Target target(const benchmark::State& state)
{
    return state.range(0) == 0 ? Target{800, 600, 1} : Target{3200, 2400, 4};
}

GraphOptions optionsOf(const benchmark::State& state)
{
    return {.stereoPair = state.range(1) != 0};
}

Single amplitudeOf(const benchmark::State& state)
{
    return state.range(2) == 0 ? 0.22f : 0.35f;
}

void label(benchmark::State& state)
{
    const Target t = target(state);
    state.SetLabel(std::to_string(t.width) + "x" + std::to_string(t.height) +
                   (state.range(1) != 0 ? " stereo" : " single") +
                   (state.range(2) == 0 ? ", 64-segment atoms" : ", 128-segment atoms"));
}

// The whole plot: drawing list, scale, sort, bonds, every atom and bond, into an image.
void BM_Graph(benchmark::State& state)
{
    const Target t = target(state);
    Model m = capacityStructure(amplitudeOf(state));
    QImage image(t.width, t.height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter g(&image);
        g.setPen(QPen(Qt::black, t.pen));
        benchmark::DoNotOptimize(graph(m, g, QSizeF(t.width, t.height), optionsOf(state), nullptr));
    }
    label(state);
}

// The floor: the same painter calls, recorded once and played back into the image.
void BM_Floor(benchmark::State& state)
{
    const Target t = target(state);
    Model m = capacityStructure(amplitudeOf(state));
    RecordingDevice recorder(t.width, t.height);
    {
        QPainter g(&recorder);
        g.setPen(QPen(Qt::black, t.pen));
        benchmark::DoNotOptimize(graph(m, g, QSizeF(t.width, t.height), optionsOf(state), nullptr));
    }
    const Recording& calls = recorder.recording();
    QImage image(t.width, t.height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter g(&image);
        calls.replay(g);
    }
    state.counters["calls"] = static_cast<double>(calls.order.size());
    label(state);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1}) {
        for (int stereo : {0, 1}) {
            for (int amplitude : {0, 1}) {
                b->Args({size, stereo, amplitude});
            }
        }
    }
    // On a shared machine the fastest repetition is the steadiest figure.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

}  // namespace

BENCHMARK(BM_Graph)->Apply(sizes);
BENCHMARK(BM_Floor)->Apply(sizes);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
