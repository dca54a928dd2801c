/*
 * Gives each plot-window test a known start and end. SetUp and TearDown delete the adjust, graph,
 * key and main windows if present; SetUp then resets Module1 to its opening values and places the
 * main window at mainPlace. TearDown lets the event loop run so that deferred work finishes before
 * the next test. RepaintLog swaps in wrappers for the plot and key repaint functions that log each
 * request and then call the earlier function.
 */
#include "windowfixture.h"

#include "files/structureio.h"
#include "plot/viewrefresh.h"

#include <QCoreApplication>
#include <QTest>

void PlotWindows::SetUp()
{
    // Deleting a null pointer does nothing, so windows that were never opened are skipped.
    delete windowSlot<WindowAdjust>().data();
    delete windowSlot<WindowGraph>().data();
    delete windowSlot<WindowKey>().data();
    delete windowSlot<Window1>().data();
    Module1 = Model{};
    setOpeningValues(Module1);
    windowInstance<Window1>().setGeometry(mainPlace);
}

void PlotWindows::TearDown()
{
    delete windowSlot<WindowAdjust>().data();
    delete windowSlot<WindowGraph>().data();
    delete windowSlot<WindowKey>().data();
    delete windowSlot<Window1>().data();
    settle();
}

void PlotWindows::loadExample()
{
    ASSERT_TRUE(loadStructureFile(Module1, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    // The example file selects 23 atoms, which the drawing tests count on.
    ASSERT_EQ(Module1.latom, 23);
}

// Each initializer installs an empty function and keeps the one it replaces, which the wrappers
// below then forward to.
RepaintLog::RepaintLog()
    : plot_(setViewRepaint(ViewCanvas::plot, {})), key_(setViewRepaint(ViewCanvas::key, {}))
{
    setViewRepaint(ViewCanvas::plot, [this] {
        asked.push_back("plot");
        if (plot_) {
            plot_();
        }
    });
    setViewRepaint(ViewCanvas::key, [this] {
        asked.push_back("key");
        if (key_) {
            key_();
        }
    });
}

// Puts the earlier functions back, so the log is active only while this object lives.
RepaintLog::~RepaintLog()
{
    setViewRepaint(ViewCanvas::plot, plot_);
    setViewRepaint(ViewCanvas::key, key_);
}
