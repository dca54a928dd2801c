// The Parameters window's Close, which commits its fields, for a structure at the capacity of
// the atom table whose lines were sorted by element and renumbered. Run from a Release build,
// see README.md.
#include "app/mainwindowshell.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "params/windowparam.h"
#include "ui/windowregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Site {
    std::string element;
    std::array<std::string, 3> place;
    Integer atom = 0;  // its number as first typed
};

// 400 atoms on special positions of a cubic 20 Å cell, each at a place of its own: x and y
// values that special positions share (0, 1/4, 1/3, 1/2, 2/3, 3/4), z one of twelve free values,
// or shared too; the elements in a fixed random order, numbered as they come.
std::vector<Site> capacitySites()
{
    const char* const shared[] = {"0", "1/4", "1/3", "1/2", "2/3", "3/4"};
    const char* const elements[] = {"O", "Si", "Al", "Na", "Ca", "Mg", "Fe", "K", "Ti", "Zr"};
    std::vector<std::array<std::string, 3>> places;
    for (const char* x : shared) {
        for (const char* y : shared) {
            for (int k = 0; k < 12; ++k) {
                places.push_back({x, y, "0." + std::to_string(1013 + 613 * k)});
            }
        }
    }
    std::mt19937 random(2026);
    std::shuffle(places.begin(), places.end(), random);
    std::vector<Site> sites;
    for (Integer i = 1; i <= maxAtoms; ++i) {
        sites.push_back({elements[random() % std::size(elements)],
                         places[static_cast<std::size_t>(i - 1)], i});
    }
    return sites;
}

// The lines of sites, each named by its element and its number among the atoms of that element.
std::string numberedLines(const std::vector<Site>& sites)
{
    std::map<std::string, int> count;
    std::string text;
    for (const Site& site : sites) {
        text += site.element + std::to_string(++count[site.element]) + ", " + site.place[0] +
                ", " + site.place[1] + ", " + site.place[2] + "\n";
    }
    return text;
}

// Counts the messages: an edit that keeps every atom has nothing to say.
class CountingDialogs final : public CancellingDialogs {
public:
    int messages = 0;
    void message(const std::string&) override { ++messages; }
};

// Close of the Parameters window whose atom lines were sorted by element and renumbered, from
// the button until it returns: every line paired with its atom, the atoms, their thermal
// parameters and styles, selection and bond instructions committed, and the inventory written.
// Checks that every atom kept its data.
void BM_CloseSortedAndRenumbered(benchmark::State& state)
{
    CountingDialogs seam;
    DialogSeam* const previous = installDialogs(&seam);
    std::vector<Site> sites = capacitySites();
    setOpeningValues(Module1);
    auto* typing = &windowInstance<WindowParam>();
    typing->TextField10->setPlainText(QString::fromStdString(numberedLines(sites)));
    for (QLineEdit* edge : {typing->TextField3, typing->TextField4, typing->TextField5}) {
        edge->setText("20");
    }
    for (QLineEdit* angle : {typing->TextField6, typing->TextField7, typing->TextField8}) {
        angle->setText("90");
    }
    typing->PushButton2->click();
    QApplication::processEvents();
    if (Module1.natom != maxAtoms) {
        state.SkipWithError("the structure was not typed in");
        installDialogs(previous);
        return;
    }
    // Each atom anisotropic with a style of its own, selected, and 25 bond instructions.
    for (Integer i = 1; i <= Module1.natom; ++i) {
        Module1.tp(1, i) = 0.01f + 0.0001f * static_cast<Single>(i);
        Module1.tp(2, i) = 0.02f;
        Module1.tp(3, i) = 0.03f;
        Module1.tp(7, i) = 8;
        Module1.kind(i) = static_cast<Single>(20 + i % 80);
        Module1.atomsid(i) = i;
        for (int k = 1; k <= 3; ++k) {
            Module1.atoms(k, i) = Module1.pp(k, i);
        }
    }
    Module1.latom = Module1.natom;
    for (Integer n = 1; n <= maxBondInstructions; ++n) {
        const auto atom = static_cast<Single>(n * 16);
        const Single row[9] = {atom, atom, 1, maxAtoms, 3, 1, 0.04f, 5, 1};
        for (int k = 1; k <= 9; ++k) {
            Module1.c(n, k) = row[k - 1];
        }
    }
    Module1.nc = maxBondInstructions;
    const Model start = Module1;

    std::stable_sort(sites.begin(), sites.end(),
                     [](const Site& a, const Site& b) { return a.element < b.element; });
    const QString sorted = QString::fromStdString(numberedLines(sites));
    for (auto _ : state) {
        state.PauseTiming();
        Module1 = start;
        auto& window = windowInstance<WindowParam>();
        window.TextField10->setPlainText(sorted);
        QApplication::processEvents();
        state.ResumeTiming();
        window.PushButton2->click();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    for (Integer i = 1; i <= Module1.natom; ++i) {
        const Integer was = sites[static_cast<std::size_t>(i - 1)].atom;
        if (Module1.atomId(i) != start.atomId(was) || Module1.tp(1, i) != start.tp(1, was) ||
            Module1.kind(i) != start.kind(was)) {
            state.SkipWithError("an atom lost its data");
            break;
        }
    }
    if (Module1.latom != maxAtoms || seam.messages != 0) {
        state.SkipWithError("the selection changed, or the close had something to say");
    }
    installDialogs(previous);
}

}  // namespace

BENCHMARK(BM_CloseSortedAndRenumbered)->Unit(benchmark::kMillisecond);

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
