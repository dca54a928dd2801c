/*
 * Checks that refreshViews calls each registered repaint function whose open flag is set in
 * Module1, always in the order plot, key, orient, and skips an empty function. setViewRepaint
 * returns the function it replaces, so the test keeps the earlier ones and puts them back at the
 * end, together with the saved Module1.
 */
#include "plot/viewrefresh.h"

#include "core/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RefreshViews, AsksTheOpenCanvasesInTheOrderPlotKeyOrientation)
{
    std::vector<std::string> log;
    const auto plot = setViewRepaint(ViewCanvas::plot, [&] { log.push_back("plot"); });
    const auto key = setViewRepaint(ViewCanvas::key, [&] { log.push_back("key"); });
    const auto orient = setViewRepaint(ViewCanvas::orient, [&] { log.push_back("orient"); });
    const Model saved = Module1;

    struct Case {
        bool graphopen, keyopen, orientopen;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {true, true, true, {"plot", "key", "orient"}},
        {false, true, true, {"key", "orient"}},
        {true, false, false, {"plot"}},
        {false, false, true, {"orient"}},
        {false, false, false, {}},
    };
    // Each case sets the three flags and clears the log before refreshing, so the log holds only
    // that refresh's calls.
    for (const Case& c : cases) {
        Module1.graphopen = c.graphopen;
        Module1.keyopen = c.keyopen;
        Module1.orientopen = c.orientopen;
        log.clear();
        refreshViews();
        EXPECT_EQ(log, c.want);
    }

    // A canvas whose window has gone is skipped even with its flag set.
    setViewRepaint(ViewCanvas::key, {});
    Module1.graphopen = Module1.keyopen = Module1.orientopen = true;
    log.clear();
    refreshViews();
    EXPECT_EQ(log, (std::vector<std::string>{"plot", "orient"}));

    // Module1 and the earlier repaint functions are restored, so later tests see them unchanged.
    Module1 = saved;
    setViewRepaint(ViewCanvas::plot, plot);
    setViewRepaint(ViewCanvas::key, key);
    setViewRepaint(ViewCanvas::orient, orient);
}
