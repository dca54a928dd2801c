// The orientation, vector and scale windows as the shell opens and closes them.
#include "scripteddialogs.h"
#include "shellfixture.h"
#include "standinwindows.h"

#include <QAction>
#include <QPushButton>

namespace {

using Log = std::vector<std::string>;
using ViewCommands = ShellTest;

}  // namespace

TEST_F(ViewCommands, OrientClosesTheToolWindowsThenOpensTheOrientationWindow)
{
    Module1.latom = 1;
    StandInWindows windows;
    windows.open("WindowKey");
    // Starting from 0 lets the check below prove that Orient itself turns autoscale back on.
    Module1.autoscale = 0;
    main().PushButtonOrient->click();
    EXPECT_EQ(windows.log, Log{"close WindowKey"});
    EXPECT_EQ(Module1.quest, "Orient");
    EXPECT_EQ(Module1.autoscale, 1);
    ASSERT_NE(existingWindow<WindowOrient>(), nullptr);
    EXPECT_TRUE(existingWindow<WindowOrient>()->isVisible());
    EXPECT_TRUE(Module1.orientopen);
}

TEST_F(ViewCommands, AdjustScaleClosesNothingButTheScaleWindowClosesSixWindowsAsItOpens)
{
    // natom of 1 plus one opening of the menu bar enables DrawAdjust, because the enabling runs
    // only as the menus open.
    Module1.natom = 1;
    main().Event_MenuBarSelected();
    struct Case {
        std::vector<std::string> open;
        Log want;
    };
    // With WindowChoose open, eight windows close and WindowKey and WindowParam stay; without it,
    // only WindowORGTAR and then WindowORG close, in that order, and WindowCell stays.
    const Case cases[] = {
        // The Choose window takes the run windows (and the unit-cell window) with it.
        {{"WindowChoose", "WindowORG", "WindowORGTAR", "WindowCell", "WindowKind", "WindowBond",
          "WindowBondEdit", "WindowDihedral", "WindowKey", "WindowParam"},
         {"close WindowChoose", "close WindowORG", "close WindowORGTAR", "close WindowCell",
          "close WindowKind", "close WindowBond", "close WindowBondEdit", "close WindowDihedral"}},
        {{"WindowORG", "WindowORGTAR", "WindowCell"},
         {"close WindowORGTAR", "close WindowORG"}},
    };
    for (const auto& c : cases) {
        StandInWindows windows;
        for (const auto& w : c.open) {
            windows.open(w);
        }
        main().menuEntry("DrawAdjust")->trigger();
        EXPECT_EQ(windows.log, c.want);
        EXPECT_TRUE(Module1.adjustopen);
        ASSERT_NE(existingWindow<WindowAdjust>(), nullptr);
        // The scale window is closed at the end of each pass, so the next trigger opens it again
        // and closes that case's windows.
        existingWindow<WindowAdjust>()->close();
    }
}

TEST_F(ViewCommands, CloseAllClosesTheViewWindowsTheOrientationWindowTakingTheVectorWindow)
{
    Module1.latom = 1;
    // Pressing PushButton4 of the orientation window is what leaves Vectoropen set, as the
    // assertion below requires.
    windowInstance<WindowOrient>().PushButton4->click();
    showAdjustWindow();
    ASSERT_TRUE(Module1.orientopen && Module1.Vectoropen && Module1.adjustopen);
    // Closing the orientation window takes the vector window with it, so all three flags and all
    // three windows are gone afterwards.
    EXPECT_TRUE(closeallwindows());
    EXPECT_FALSE(Module1.orientopen || Module1.Vectoropen || Module1.adjustopen);
    EXPECT_EQ(existingWindow<WindowOrient>(), nullptr);
    EXPECT_EQ(existingWindow<WindowVector>(), nullptr);
    EXPECT_EQ(existingWindow<WindowAdjust>(), nullptr);
}
