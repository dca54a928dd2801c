#pragma once
// The selection windows under test: each test starts with the opening values, a hidden main
// window at a known place and no tool window; repaint requests of the views are logged.
#include "app/window1.h"
#include "core/model.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"

#include <QRect>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class SelectionWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static void closeWindows();
    // Lets deferred deletions and queued calls run.
    static void settle();
    // Loads the example structure (21 atoms, 4 operators, 19 selected) into Module1.
    static void loadExample();

    static Window1& main() { return windowInstance<Window1>(); }
    static std::vector<std::string> listRows();
    static void setListRows(const std::vector<std::string>& rows);

    // The width of the first screen.
    static int screenWidth();

protected:
    // "plot", "key", "orient" as the view refresh asks those canvases to repaint; the flags
    // say which views count as open.
    std::vector<std::string> repaints;

    static constexpr QRect mainPlace{100, 50, 800, 600};
};
