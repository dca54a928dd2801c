#pragma once
// The plot and key windows under test: each test starts with the opening values, a hidden main
// window at a known place and no plot or key window; the windows' deferred paints are counted.
#include "app/window1.h"
#include "core/model.h"
#include "plot/dragcanvas.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "ui/windowregistry.h"
#include "view/windowadjust.h"
#include "windowtesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// While it lives, logs "plot" and "key" as the view refresh asks those canvases to repaint.
class RepaintLog {
public:
    RepaintLog();
    ~RepaintLog();
    std::vector<std::string> asked;

private:
    std::function<void()> plot_;
    std::function<void()> key_;
};

class PlotWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the example structure with its selection into Module1.
    static void loadExample();
    // Lets deferred paints, deletions and timers run.
    static void settle() { settleEvents(); }
    static bool eventually(const std::function<bool()>& condition)
    {
        return ::eventually(condition);
    }

    static WindowGraph& plot() { return windowInstance<WindowGraph>(); }
    static WindowKey& keyWindow() { return windowInstance<WindowKey>(); }

    // Where the main window stands in every test (content geometry).
    static constexpr QRect mainPlace{100, 50, 800, 600};
};
