#pragma once
// The style windows under test: each test starts with the opening values, a hidden main window
// at a known place and no tool window; view refreshes are logged, paints counted.
#include "app/window1.h"
#include "core/model.h"
#include "plot/viewrefresh.h"
#include "plot/windowgraph.h"
#include "styles/windowbond.h"
#include "styles/windowbondedit.h"
#include "styles/windowkind.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"
#include "paintcounter.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class StyleWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the example structure (21 atoms, 19 selected, 4 bond instructions) into Module1.
    static void loadExample();
    // Lets deferred deletions and queued calls run.
    static void settle();
    static bool eventually(const std::function<bool()>& condition);

    static Window1& main() { return windowInstance<Window1>(); }
    static std::vector<std::string> rows(const OutputList& list);
    // The rows kindlist and bondlist write for Module1 as it is.
    static std::vector<std::string> atomListing();
    static std::vector<std::string> bondListing();
    // The plot window's drawing of Module1 as it is, at the canvas size.
    static QImage plotPicture();
    // How many pixels of the picture have exactly that colour.
    static int pixelsOf(const QImage& picture, QColor colour);

    // The view refreshes asked for since the test began, while no real view is open: "plot",
    // "key", "orient" (set the window-open flags to see them).
    std::vector<std::string> refreshes;
    // Where the main window stands in every test (content geometry).
    static constexpr QRect mainPlace{100, 50, 800, 600};

private:
    std::function<void()> saved_[3];
};
