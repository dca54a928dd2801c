/*
 * Tests the key window through its fixture: where it opens beside the main window, how its
 * buttons, hint text and canvas lay out as it is resized, which repaints its buttons ask for, and
 * how a drag on its canvas turns the view matrix. Each test opens the window with keyWindow() and
 * checks Module1's open flags as windows open and close.
 */
#include "plot/windowkey.h"

#include "plot/dragcanvas.h"
#include "plot/viewrefresh.h"
#include "windowfixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

namespace {

using WindowKeyTest = PlotWindows;

// Width of the primary screen, from which the placement cases are built.
int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

// Distance from each button's right edge to the window's right edge, in the order PushButton1 to
// PushButton5. Gaps that stay the same after a resize show that the buttons are held to the right
// edge.
std::vector<int> rightGaps(const WindowKey& w)
{
    std::vector<int> gaps;
    for (const QPushButton* b :
         {w.PushButton1, w.PushButton2, w.PushButton3, w.PushButton4, w.PushButton5}) {
        gaps.push_back(w.width() - b->x() - b->width());
    }
    return gaps;
}

}  // namespace

TEST_F(WindowKeyTest, OpensRightOfTheMainWindowWithinTheScreen)
{
    struct Case {
        QRect main;
        int wantLeft;
    };
    const int screen = screenWidth();
    // The first case puts the key at x 200 with width 256, so it fits beside the main window only
    // on a screen at least 456 wide.
    ASSERT_GE(screen, 456);
    const Case cases[] = {
        {{0, 40, 200, 300}, 200},                         // beside it, when that fits
        {{screen - 300, 40, 800, 600}, screen - 256},     // else overlapping it at the edge
    };
    for (const Case& c : cases) {
        windowInstance<Window1>().setGeometry(c.main);
        auto& w = keyWindow();
        EXPECT_TRUE(Module1.keyopen);
        EXPECT_EQ(w.windowTitle(), "Key");
        // In both cases the key takes the main window's top, 40. It is 600 high even though the
        // first main window is only 300 high.
        EXPECT_EQ(w.geometry(), QRect(c.wantLeft, 40, 256, 600));
        w.close();
        EXPECT_FALSE(Module1.keyopen);
        EXPECT_EQ(existingWindow<WindowKey>(), nullptr);
    }
}

TEST_F(WindowKeyTest, LaysOutItsButtonsAndMovesTheHintUpFrom501)
{
    auto& w = keyWindow();
    const std::vector<std::pair<QPushButton*, const char*>> captions = {
        {w.PushButton1, "Key"},
        {w.PushButton2, "Close"},
        {w.PushButton3, "Export Key"},
        {w.PushButton4, "Print Key"},
        {w.PushButton5, "Adjust Scale"}};
    for (const auto& [button, caption] : captions) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->height(), 30) << caption;
    }
    EXPECT_EQ(w.PushButton1->y(), 6);
    EXPECT_EQ(w.PushButton4->y(), 35);
    EXPECT_EQ(rightGaps(w), (std::vector<int>{8, 83, 8, 146, 152}));
    EXPECT_EQ(w.StaticText1->text(), "Drag or shift-drag or Orient to rotate.");
    EXPECT_EQ(w.Canvas1->geometry(), QRect(0, 85, 256, 515));
    EXPECT_EQ(w.StaticText1->y(), 62);

    w.resize(500, 700);
    EXPECT_EQ(w.StaticText1->y(), 62);
    EXPECT_EQ(w.Canvas1->geometry(), QRect(0, 85, 500, 615));
    EXPECT_EQ(rightGaps(w), (std::vector<int>{8, 83, 8, 146, 152}));
    // One pixel past 500 wide, the hint leaves its own row at y 62 and moves up to x 5, y 6.
    w.resize(501, 700);
    EXPECT_EQ(w.StaticText1->y(), 6);
    EXPECT_EQ(w.StaticText1->x(), 5);

    w.resize(10, 10);
    // The window will not shrink below 256 by 86. The canvas starts at y 85, so it keeps a height
    // of 1 there.
    EXPECT_EQ(w.size(), QSize(256, 86));
    EXPECT_EQ(w.Canvas1->geometry(), QRect(0, 85, 256, 1));
}

TEST_F(WindowKeyTest, KeyButtonRepaintsEveryOpenViewPlotFirst)
{
    plot();
    auto& k = keyWindow();
    RepaintLog log;

    QTest::keyClick(&k, Qt::Key_Return);  // Return presses "Key"
    // The open view plot is asked to repaint before the key itself.
    EXPECT_EQ(log.asked, (std::vector<std::string>{"plot", "key"}));

    // "Adjust Scale" opens the scale window, which repaints nothing as it opens.
    log.asked.clear();
    k.PushButton5->click();
    EXPECT_TRUE(log.asked.empty());
    EXPECT_TRUE(Module1.keyopen);
    EXPECT_TRUE(Module1.adjustopen);
    ASSERT_NE(existingWindow<WindowAdjust>(), nullptr);
    EXPECT_TRUE(existingWindow<WindowAdjust>()->isVisible());
}

TEST_F(WindowKeyTest, ADragOnTheKeyTakesTheKeyCanvasSize)
{
    loadExample();
    auto& k = keyWindow();
    const auto before = Module1.refv;
    const int height = k.Canvas1->height();
    // Upwards by the whole key canvas height: a quarter turn about the horizontal axis.
    QTest::mousePress(k.Canvas1, Qt::LeftButton, {}, QPoint(20, height - 1));
    QTest::mouseRelease(k.Canvas1, Qt::LeftButton, {}, QPoint(20, -1));
    // A quarter turn keeps column 1 of refv, makes column 2 the negated old column 3, and makes
    // column 3 the old column 2.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(Module1.refv(i, 1), before(i, 1), 1e-6);
        EXPECT_NEAR(Module1.refv(i, 2), -before(i, 3), 1e-6);
        EXPECT_NEAR(Module1.refv(i, 3), before(i, 2), 1e-6);
    }
}
