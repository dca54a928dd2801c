#pragma once
// The unit cell and angle windows under test: the opening values, a hidden main window at a
// known place, and neither window open.
#include "app/window1.h"
#include "app/windowregistry.h"
#include "core/model.h"

#include <gtest/gtest.h>

#include <QRect>

#include <functional>
#include <string>
#include <vector>

class CellAngleWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static Window1& main() { return windowInstance<Window1>(); }
    static std::vector<std::string> listRows();
    // Lets deferred deletions run.
    static void settle();
    // The first screen's width.
    static int screenWidth();

    static constexpr QRect mainPlace{100, 50, 300, 400};
};

// While it lives, logs "plot" each time the view refresh asks the plot canvas to repaint, with
// the plot window's flag set as if it were open.
class PlotRepaintLog {
public:
    PlotRepaintLog();
    ~PlotRepaintLog();
    int asked = 0;

private:
    std::function<void()> previous_;
};
