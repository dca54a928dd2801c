/*
 * Tests for the selection method window on the SelectionWindows fixture and the example structure.
 * The window opens from the main window's Choose button or the Remove menu entry, and the default
 * button follows the opening command. Its buttons open the atom number run window, the distance
 * run window or the unit cell window afresh, each setting Module1.quest to its mode. Grow refuses
 * an empty selection, Clear All empties it, and closing the window takes the run and help windows
 * with it. Each check pairs a Module1 open flag with existingWindow, so the flag and the window
 * must agree.
 */
#include "selection/windowchoose.h"

#include "app/closeall.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "scripteddialogs.h"
#include "selection/selectedatoms.h"
#include "selection/windowhelpadc.h"
#include "selection/windoworg.h"
#include "selection/windoworgtar.h"
#include "windowfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using SelectionMethod = SelectionWindows;

Window1& main()
{
    return windowInstance<Window1>();
}

WindowChoose& openChoose()
{
    // The window is opened through the main window's button, the same path a user takes.
    main().PushButtonChoose->click();
    return windowInstance<WindowChoose>();
}

// The example structure with nothing selected.
void loadEmptySelection()
{
    // loadExample asserts 23 selected atoms. Setting latom to 0 then empties the selection while
    // the 21 atoms stay loaded.
    ASSERT_NO_FATAL_FAILURE(SelectionWindows::loadExample());
    Module1.latom = 0;
}

}  // namespace

TEST_F(SelectionMethod, OpensAsTheCommandThatOpenedItAndReturnPressesItsButton)
{
    struct Case {
        const char* mode;
        std::function<void()> command;
        bool chooseDefault;
    };
    const Case cases[] = {
        {"Choose", [] { main().PushButtonChoose->click(); }, true},
        {"Remove", [] { main().menuEntry("SelectRemove")->trigger(); }, false},
    };
    ASSERT_NO_FATAL_FAILURE(loadEmptySelection());
    main().Event_MenuBarSelected();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        c.command();
        auto* w = existingWindow<WindowChoose>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Module1.chooseopen);
        EXPECT_EQ(w->windowTitle(), c.mode);
        EXPECT_EQ(w->size(), QSize(350, 275));
        // The opening command picks the default button: PushButton3 for Choose, PushButton4 for
        // Remove. Return at the window therefore presses the button of that mode.
        EXPECT_EQ(w->PushButton3->isDefault(), c.chooseDefault);
        EXPECT_EQ(w->PushButton4->isDefault(), !c.chooseDefault);
        for (QPushButton* b : {w->PushButton1, w->PushButton2, w->PushButton3, w->PushButton4,
                               w->PushButton5, w->PushButton6, w->PushButton7, w->PushButton8,
                               w->PushButton9}) {
            EXPECT_EQ(b->height(), 30);
        }
        // The 350 by 275 window stands at the main window's right edge, clamped to screenWidth −
        // 350, level with the main window's top.
        const int left = std::min(mainPlace.x() + mainPlace.width(), screenWidth() - 350);
        EXPECT_EQ(w->geometry(), QRect(left, mainPlace.y(), 350, 275));

        QTest::keyClick(w, Qt::Key_Return);
        auto* run = existingWindow<WindowORG>();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->windowTitle(), c.mode);
        EXPECT_EQ(Module1.quest, c.mode);
        EXPECT_EQ(w->windowTitle(), c.mode);  // set only as it opened
    }
}

TEST_F(SelectionMethod, OpeningClosesEveryOtherToolWindow)
{
    ASSERT_NO_FATAL_FAILURE(loadExample());
    Module1.quest = "Distances";
    windowInstance<WindowORGTAR>();
    showDesignatorHelp();
    windowInstance<WindowGraph>();
    windowInstance<WindowKey>();
    auto& w = openChoose();
    // Opening the Choose window must clear all four tool flags and delete the graph and key
    // windows, and it must then be the one WindowChoose instance.
    EXPECT_FALSE(Module1.ORGTARopen || Module1.HelpADCopen || Module1.graphopen
                 || Module1.keyopen);
    EXPECT_EQ(existingWindow<WindowGraph>(), nullptr);
    EXPECT_EQ(existingWindow<WindowKey>(), nullptr);
    EXPECT_EQ(existingWindow<WindowChoose>(), &w);
}

TEST_F(SelectionMethod, EachSelectionButtonOpensItsWindowAfresh)
{
    ASSERT_NO_FATAL_FAILURE(loadExample());
    auto& w = openChoose();
    w.PushButton3->click();
    WindowORG* first = existingWindow<WindowORG>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Choose");
    w.PushButton4->click();
    WindowORG* second = existingWindow<WindowORG>();
    ASSERT_NE(second, nullptr);
    // A different pointer shows that the second press deleted the first run window and built a new
    // one, rather than retitling it.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->windowTitle(), "Remove");
    EXPECT_EQ(second->PushButton1->text(), "Remove");

    // A distances button closes the atom number run window and opens the distance run window
    // 300 pixels below the main window's top.
    w.PushButton5->click();
    EXPECT_FALSE(Module1.ORGopen);
    WindowORGTAR* run = existingWindow<WindowORGTAR>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->windowTitle(), "Choose");
    // The distance run window is 430 wide, so its left edge clamps to screenWidth − 430. Its top
    // is 300 pixels below the main window's.
    const int left = std::min(mainPlace.x() + mainPlace.width(), screenWidth() - 430);
    EXPECT_EQ(run->geometry().topLeft(), QPoint(left, mainPlace.y() + 300));
    run->TextField5->setText("9.9");
    w.PushButton5->click();  // again: typed values give way to the stored ones
    run = existingWindow<WindowORGTAR>();
    ASSERT_NE(run, nullptr);
    // Reopening replaces the typed 9.9 with the stored value.
    EXPECT_EQ(run->TextField5->text(), "2");
    w.PushButton6->click();
    EXPECT_EQ(existingWindow<WindowORGTAR>()->windowTitle(), "Remove");
    EXPECT_EQ(Module1.quest, "Remove");
}

TEST_F(SelectionMethod, GrowNeedsSelectedAtoms)
{
    ASSERT_NO_FATAL_FAILURE(loadEmptySelection());
    auto& w = openChoose();
    w.PushButton3->click();
    {
        ScriptedDialogs script;
        // With no atoms selected, Grow brings only this message. quest still becomes Grow, the
        // atom number window stays open and no distance window opens.
        script.expectMessage(nothingToGrowMessage);
        w.PushButton7->click();
    }
    EXPECT_EQ(Module1.quest, "Grow");
    EXPECT_TRUE(Module1.ORGopen);
    EXPECT_FALSE(Module1.ORGTARopen);

    Vec3 p;
    // One stored image makes the selection non-empty. The same press then closes the atom number
    // window and opens the distance window in Grow mode with PushButton3 hidden.
    ASSERT_EQ(store(Module1, 155501, p), StoreResult::added);
    w.PushButton7->click();
    EXPECT_FALSE(Module1.ORGopen);
    WindowORGTAR* run = existingWindow<WindowORGTAR>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->windowTitle(), "Grow");
    EXPECT_FALSE(run->PushButton3->isVisible());
}

TEST_F(SelectionMethod, UnitCellButtonsAlsoCloseTheHelpWindow)
{
    struct Case { QPushButton* WindowChoose::*button; const char* mode; bool closesHelp; };
    const Case cases[] = {
        {&WindowChoose::PushButton8, "Choose Unit Cell", true},
        {&WindowChoose::PushButton9, "Remove Unit Cell", true},
        {&WindowChoose::PushButton3, "Choose", false},
        {&WindowChoose::PushButton6, "Remove", false},
    };
    ASSERT_NO_FATAL_FAILURE(loadExample());
    auto& w = openChoose();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The distance run window and the help window are reopened on each pass because the
        // previous button may have closed them.
        Module1.quest = "Distances";
        windowInstance<WindowORGTAR>();
        showDesignatorHelp();
        (w.*c.button)->click();
        EXPECT_EQ(Module1.quest, c.mode);
        EXPECT_EQ(Module1.HelpADCopen, !c.closesHelp);
        // Of the four buttons, only the Remove distances button leaves a distance run window open
        // afterwards.
        EXPECT_EQ(Module1.ORGTARopen, c.button == &WindowChoose::PushButton6);
        settle();
    }
}

TEST_F(SelectionMethod, ClearAllEmptiesTheSelectionListsItAndRefreshesTheViews)
{
    ASSERT_NO_FATAL_FAILURE(loadExample());
    auto& w = openChoose();
    Module1.graphopen = true;
    // The graph flag is set so the refresh is recorded. quest is set to Remove to show that Clear
    // All leaves the mode and the Choose window as they are.
    Module1.quest = "Remove";
    w.PushButton1->click();
    EXPECT_EQ(Module1.latom, 0);
    // Only the heading row remains in the list.
    EXPECT_EQ(listRows(), std::vector<std::string>{"Selected atoms:"});
    EXPECT_EQ(repaints, std::vector<std::string>{"plot"});  // the emptied selection shows
    EXPECT_EQ(Module1.quest, "Remove");
    EXPECT_TRUE(Module1.chooseopen);
}

TEST_F(SelectionMethod, ClosingTakesTheSelectionWindowsAndTheHelpWindowWithIt)
{
    const std::function<void(WindowChoose&)> closings[] = {
        [](WindowChoose& w) { w.PushButton2->click(); },
        [](WindowChoose& w) { w.close(); },  // the close box
        [](WindowChoose&) { EXPECT_TRUE(closeallwindows()); },
    };
    ASSERT_NO_FATAL_FAILURE(loadExample());
    for (const auto& closing : closings) {
        // Each closing acts on a freshly opened window, with the atom number run window, the help
        // window and the key window open beside it.
        auto& w = openChoose();
        w.PushButton3->click();
        showDesignatorHelp();
        windowInstance<WindowKey>();
        closing(w);
        EXPECT_FALSE(Module1.chooseopen || Module1.ORGopen || Module1.HelpADCopen);
        EXPECT_EQ(existingWindow<WindowChoose>(), nullptr);
        EXPECT_EQ(existingWindow<WindowORG>(), nullptr);
        EXPECT_EQ(existingWindow<WindowHelpADC>(), nullptr);
        settle();
    }
    // Only close-all took the key window.
    EXPECT_FALSE(Module1.keyopen);
}

TEST_F(SelectionMethod, DistancesAnglesAndOutOfPlaneCommandsOpenTheRunWindows)
{
    struct Case { const char* item; const char* mode; bool distanceRun; };
    const Case cases[] = {
        {"CalculateDistances", "Distances", true},
        {"CalculateAngles", "Angles", true},
        {"CalculatePlane", "Plane", false},
    };
    ASSERT_NO_FATAL_FAILURE(loadExample());
    main().Event_MenuBarSelected();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        windowInstance<WindowKey>();
        // Each of these commands closes the key window and sets quest before opening its run
        // window.
        main().menuEntry(c.item)->trigger();
        EXPECT_FALSE(Module1.keyopen);
        EXPECT_EQ(Module1.quest, c.mode);
        // The two run window types are compared through QWidget so that one pointer can hold
        // either.
        QWidget* run = c.distanceRun ? static_cast<QWidget*>(existingWindow<WindowORGTAR>())
                                     : existingWindow<WindowORG>();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->windowTitle(), c.mode);
    }
}
