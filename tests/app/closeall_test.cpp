/*
 * Tests for closeallwindows using StandInWindows, whose log records each close, commit or keep.
 * The tests check that windows close in a fixed order whatever order they opened in. They also
 * check that every open flag ends false and that a second run finds nothing. When a committing
 * window stays open, nothing closes and the call returns false.
 */
#include "app/closeall.h"

#include "standinwindows.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

TEST(CloseAll, VisitsInOrderAndSkipsWindowsAnEarlierClosingTook)
{
    StandInWindows windows;
    windows.openAll();
    closeallwindows();
    // WindowHelpADC gets no entry of its own after WindowCell: an earlier closing already took it.
    // The two committing windows are logged as commit, not close.
    const Log want = {
        "close WindowChoose", "close WindowORG", "close WindowORGTAR", "close WindowCell",
        "close WindowHelpADC",  // taken by the selection method window
        "close WindowKind",   "close WindowBond", "close WindowBondEdit",
        "close WindowOrient", "close WindowVector",  // before the orientation flag is cleared
        "close WindowGraph",  "close WindowAdjust", "close WindowKey", "close WindowDihedral",
        "commit WindowThermal", "commit WindowParam",
    };
    EXPECT_EQ(windows.log, want);
    // Every flag listed in toolWindowTurns must be false after the run.
    for (const auto& turn : toolWindowTurns()) {
        EXPECT_FALSE(Module1.*turn.flag) << turn.window;
    }
    // Nothing is left open, so the second call still succeeds and adds nothing to the log.
    EXPECT_TRUE(closeallwindows());
    EXPECT_EQ(windows.log, want);  // a second run finds nothing open
}

TEST(CloseAll, ClosesOnlyWhatIsOpen)
{
    struct Case { std::vector<std::string> open; Log want; };
    // With nothing open the log stays empty and the call still returns true. The third case opens
    // Vector, Key, Orient but expects Orient, Vector, Key: the log follows the close order, not
    // the open order.
    const Case cases[] = {
        {{}, {}},
        {{"WindowORG", "WindowChoose"}, {"close WindowChoose", "close WindowORG"}},
        {{"WindowVector", "WindowKey", "WindowOrient"},
         {"close WindowOrient", "close WindowVector", "close WindowKey"}},
        {{"WindowParam", "WindowGraph"}, {"close WindowGraph", "commit WindowParam"}},
    };
    for (const auto& c : cases) {
        StandInWindows windows;
        for (const auto& w : c.open) {
            windows.open(w);
        }
        EXPECT_TRUE(closeallwindows());
        EXPECT_EQ(windows.log, c.want);
    }
}

TEST(CloseAll, ClosesNothingWhenACommittingWindowStaysOpen)
{
    // Each committing window is asked before anything closes; the first that stays open stops
    // close-all, so the command that asked for it goes no further.
    struct Case { std::vector<std::string> kept; Log want; };
    const Case cases[] = {
        {{"WindowParam"}, {"keep WindowParam"}},
        {{"WindowThermal"}, {"keep WindowThermal"}},
    };
    for (const auto& c : cases) {
        StandInWindows windows;
        for (const char* w : {"WindowGraph", "WindowKey", "WindowThermal", "WindowParam"}) {
            windows.open(w);
        }
        windows.keptOpen = c.kept;
        // Graph and Key come earlier in the close order, yet the log holds only the keep entry.
        // The committing windows are asked first.
        EXPECT_FALSE(closeallwindows());
        EXPECT_EQ(windows.log, c.want);
        // All four open flags stay true, so a refusal leaves every window open.
        EXPECT_TRUE(Module1.graphopen && Module1.keyopen && Module1.Thermalopen &&
                    Module1.Paramopen);
    }
}
