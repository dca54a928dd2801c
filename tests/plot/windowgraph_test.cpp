/*
 * Tests WindowGraph with the PlotWindows fixture. Each test opens the window through plot() and
 * then checks its geometry, layout, check boxes and buttons, or paints the canvas through
 * Canvas1_Paint onto a RecordingDevice and inspects the primitives. Boxes, the Graph button and
 * drags only ask for a paint that runs later, so repaints are checked with PaintCounter and
 * eventually. RepaintLog records the order in which the canvases are asked to repaint, and
 * ScriptedDialogs catches the bond-limit message.
 */
#include "plot/windowgraph.h"

#include "plot/dragcanvas.h"
#include "plot/graph.h"
#include "plot/viewrefresh.h"
#include "recorder.h"
#include "scripteddialogs.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using WindowGraphTest = PlotWindows;

// Distance from the window's right edge to each button's right edge. Fixed gaps at every width
// mean the buttons stay anchored to the right.
std::vector<int> rightGaps(const WindowGraph& w)
{
    std::vector<int> gaps;
    for (const QPushButton* b :
         {w.PushButton1, w.PushButton2, w.PushButton3, w.PushButton4, w.PushButton5}) {
        gaps.push_back(w.width() - b->x() - b->width());
    }
    return gaps;
}

// The layout the resize rule gives: canvas, button row and hint.
void expectLayout(const WindowGraph& w, QRect canvas, int buttonTop, int hintTop)
{
    EXPECT_EQ(w.Canvas1->geometry(), canvas);
    for (const QPushButton* b :
         {w.PushButton1, w.PushButton2, w.PushButton3, w.PushButton4, w.PushButton5}) {
        EXPECT_EQ(b->y(), buttonTop) << b->text().toStdString();
        EXPECT_EQ(b->height(), 30) << b->text().toStdString();
    }
    EXPECT_EQ(rightGaps(w), (std::vector<int>{7, 81, 148, 264, 371}));
    EXPECT_EQ(w.StaticText1->y(), hintTop);
    EXPECT_EQ(w.StaticText1->x(), 91);
}

// The painter is scoped so that painting ends before the recording is read. The device has the
// canvas's size.
Recording paintCanvas(WindowGraph& w)
{
    RecordingDevice device(w.Canvas1->width(), w.Canvas1->height());
    {
        QPainter g(&device);
        w.Canvas1_Paint(g);
    }
    return device.recording();
}

std::vector<std::string> texts(const Recording& r)
{
    std::vector<std::string> out;
    for (const DrawnText& t : r.texts) {
        out.push_back(t.text.toStdString());
    }
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Fifty atoms within 1.5 Å of each other, all bonded in pairs: 1225 bonds, over the 1200 the
// bond table holds.
void crowdedModel()
{
    for (Integer i = 1; i <= 50; ++i) {
        const Integer n = ++Module1.natom;
        Module1.chem(n) = "C" + std::to_string(n);
        Module1.kind(n) = 12;
        Module1.pp(1, n) = static_cast<Single>(0.02 * (i % 5));
        Module1.pp(2, n) = static_cast<Single>(0.02 * ((i / 5) % 5));
        Module1.pp(3, n) = static_cast<Single>(0.05 * (i / 25));
        for (int k = 1; k <= 3; ++k) {
            Module1.ev(k, n) = 0.05f;
            Module1.pa(k, k, n) = 0.1f;
            Module1.atoms(k, n) = Module1.pp(k, n);
        }
        Module1.atomsid(n) = n;
    }
    Module1.latom = 50;
    for (int k = 1; k <= 3; ++k) {
        Module1.a(k) = 10;
        Module1.a(k + 6) = 90;
        Module1.aa(k, k) = 100;
        Module1.bb(k, k) = 0.01f;
        Module1.fs(k, k, 1) = 1;
        Module1.refv(k, k) = 0.1f;
    }
    Module1.nsym = 1;
    Module1.nc = 1;
    const Single row[] = {1, 50, 1, 50, 5, 0, 0.01f, 1, 1};
    for (int f = 1; f <= 9; ++f) {
        Module1.c(1, f) = row[f - 1];
    }
}

}  // namespace

TEST_F(WindowGraphTest, OpensBesideTheMainWindowWithClearedBoxes)
{
    auto& w = plot();
    EXPECT_TRUE(Module1.graphopen);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Graph");
    // The plot opens 10 px right of and 80 px below the main window's content corner, at the
    // design size 800 × 600.
    EXPECT_EQ(w.geometry(), QRect(mainPlace.x() + 10, mainPlace.y() + 80, 800, 600));
    expectLayout(w, QRect(0, 39, 800, 561), 2, 20);
    EXPECT_EQ(w.StaticText1->text(), "Drag or shift-drag or Orient to rotate.");

    struct Box {
        QCheckBox* box;
        const char* caption;
        QRect at;
    };
    for (const Box& b : {Box{w.CheckBox1, "Name", {6, 0, 79, 20}},
                         Box{w.CheckBox4, "Code", {6, 18, 79, 20}},
                         Box{w.CheckBox2, "Perspective", {89, 0, 108, 20}},
                         Box{w.CheckBox3, "Stereo pair", {204, 0, 99, 20}},
                         Box{w.CheckBox5, "", {300, 0, 19, 20}}}) {
        EXPECT_EQ(b.box->text(), b.caption);
        EXPECT_EQ(b.box->geometry(), b.at) << b.caption;
        EXPECT_FALSE(b.box->isChecked()) << b.caption;
    }
    EXPECT_EQ(w.PushButton1->text(), "Graph");
    EXPECT_EQ(w.PushButton2->text(), "Close");
    EXPECT_EQ(w.PushButton3->text(), "Export Picture");
    EXPECT_EQ(w.PushButton4->text(), "Print Picture");
    EXPECT_EQ(w.PushButton5->text(), "Adjust Scale");

    // Referring to it again shows the same window; its opening does not run again.
    w.move(w.x() + 30, w.y());
    const QPoint moved = w.pos();
    // A second reference returns the same object, and the earlier move shows its opening did not
    // run again.
    EXPECT_EQ(&plot(), &w);
    EXPECT_EQ(w.pos(), moved);
}

TEST_F(WindowGraphTest, CloseClearsTheFlagAndTheNextReferenceBuildsANewWindow)
{
    auto* first = &plot();
    first->CheckBox1->setChecked(true);
    first->PushButton2->click();
    EXPECT_FALSE(Module1.graphopen);
    EXPECT_EQ(existingWindow<WindowGraph>(), nullptr);

    // Reopened before the closed window is deleted: a new window, boxes cleared again.
    auto& second = plot();
    EXPECT_TRUE(Module1.graphopen);
    EXPECT_FALSE(second.CheckBox1->isChecked());
    settle();
    // Once settle lets the old window's deferred deletion run, the new window's flag and
    // registration are untouched.
    EXPECT_TRUE(Module1.graphopen);  // the old window's deletion leaves the new flag alone
    EXPECT_EQ(existingWindow<WindowGraph>(), &second);
}

TEST_F(WindowGraphTest, AdjustScaleOpensTheScaleWindowBesideThePlotWithoutClosingIt)
{
    auto& w = plot();
    w.PushButton5->click();
    auto* adjust = existingWindow<WindowAdjust>();
    ASSERT_NE(adjust, nullptr);
    EXPECT_TRUE(adjust->isVisible());
    EXPECT_TRUE(Module1.graphopen);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The scale window opens just right of the plot, but its left edge is kept no further right
    // than the screen width minus 400.
    EXPECT_EQ(adjust->geometry().topLeft(),
              QPoint(std::min(w.geometry().right() + 1, screenWidth - 400), w.geometry().top()));

    // Pressed again, the open scale window keeps what was typed into it.
    adjust->TextField1->setText("2.5");
    w.PushButton5->click();
    EXPECT_EQ(existingWindow<WindowAdjust>(), adjust);
    EXPECT_EQ(adjust->TextField1->text(), "2.5");
}

TEST_F(WindowGraphTest, TakesItsSizeFromThePresetAndLaysOutByWidth)
{
    struct Case {
        Integer iw;
        QSize size;
        QRect canvas;
        int buttonTop;
        int hintTop;
    };
    // iw picks a preset size. A window narrower than 750 switches to the two-row layout, with the
    // canvas at 64.
    const Case cases[] = {
        {0, {640, 480}, {0, 64, 640, 416}, 23, 45},  // always narrow
        {1, {800, 600}, {0, 39, 800, 561}, 2, 20},
        {2, {1024, 768}, {0, 39, 1024, 729}, 2, 20},
        {3, {1200, 800}, {0, 39, 1200, 761}, 2, 20},
        {4, {1440, 900}, {0, 39, 1440, 861}, 2, 20},
        {5, {1280, 720}, {0, 39, 1280, 681}, 2, 20},
        {6, {1920, 1080}, {0, 39, 1920, 1041}, 2, 20},
        {7, {1200, 600}, {0, 39, 1200, 561}, 2, 20},
        {8, {800, 600}, {0, 39, 800, 561}, 2, 20},   // no preset: the design size stays
        {-1, {800, 600}, {0, 39, 800, 561}, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iw);
        Module1.iw = c.iw;
        auto& w = plot();
        EXPECT_EQ(w.size(), c.size);
        expectLayout(w, c.canvas, c.buttonTop, c.hintTop);
        w.close();
    }

    // The preset applied to the open window, as the scale window does.
    auto& w = plot();
    Module1.iw = 0;
    // graphsize resizes the open window. An iw of 12 has no preset, so the size stays 640 × 480.
    graphsize();
    EXPECT_EQ(w.size(), QSize(640, 480));
    Module1.iw = 12;
    graphsize();
    EXPECT_EQ(w.size(), QSize(640, 480));
}

TEST_F(WindowGraphTest, SwitchesLayoutBetween749And750AndKeepsACanvasRow)
{
    auto& w = plot();
    w.resize(749, 600);
    expectLayout(w, QRect(0, 64, 749, 536), 23, 45);
    w.resize(750, 600);
    expectLayout(w, QRect(0, 39, 750, 561), 2, 20);
    // The minimum size is 64 × 65, which still leaves the canvas one pixel row.
    w.resize(10, 10);
    EXPECT_EQ(w.size(), QSize(64, 65));
    EXPECT_EQ(w.Canvas1->geometry(), QRect(0, 64, 64, 1));
}

TEST_F(WindowGraphTest, CheckBoxesChangeTheDrawing)
{
    loadExample();
    auto& w = plot();
    const std::string firstName = Module1.chem(1);  // Ca1, selected

    Recording plain = paintCanvas(w);
    EXPECT_TRUE(texts(plain).empty());
    EXPECT_FALSE(plain.polygons.empty());
    EXPECT_EQ(Module1.view, 0);
    EXPECT_EQ(Module1.stereo, 1);

    w.CheckBox1->setChecked(true);
    const auto names = texts(paintCanvas(w));
    // One label per selected atom.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Module1.latom));  // one per atom
    EXPECT_TRUE(contains(names, firstName));
    w.CheckBox1->setChecked(false);

    w.CheckBox4->setChecked(true);
    const auto codes = texts(paintCanvas(w));
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(Module1.latom));
    EXPECT_TRUE(contains(codes, std::to_string(Module1.atomsid(Module1.latom))));
    w.CheckBox4->setChecked(false);

    w.CheckBox2->setChecked(true);
    paintCanvas(w);
    EXPECT_GT(Module1.view, 0);  // drawn in perspective
    w.CheckBox2->setChecked(false);

    w.CheckBox3->setChecked(true);
    const Recording pair = paintCanvas(w);
    EXPECT_EQ(Module1.stereo, 2);
    // With the stereo pair on, filled polygons must start on both sides of the canvas middle.
    const double middle = w.Canvas1->width() / 2.0;
    auto inHalf = [&](bool left) {
        return std::any_of(pair.polygons.begin(), pair.polygons.end(), [&](const auto& p) {
            return !p.points.empty() && (p.points.front().x() < middle) == left;
        });
    };
    EXPECT_TRUE(inHalf(true));
    EXPECT_TRUE(inHalf(false));
    w.CheckBox3->setChecked(false);

    // The fifth box shows the alignment picture: the renderer does not run.
    w.CheckBox5->setChecked(true);
    // scal1 is set to a marker value. If it is unchanged after painting, the renderer did not run.
    Module1.scal1 = -7;
    const Recording picture = paintCanvas(w);
    EXPECT_EQ(Module1.scal1, -7);
    EXPECT_TRUE(picture.polygons.empty());
    EXPECT_EQ(picture.lineCount(), 0u);
}

TEST_F(WindowGraphTest, ABoxOrTheGraphButtonRepaintsLater)
{
    auto& w = plot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    settle();
    PaintCounter paints(w.Canvas1);
    w.CheckBox2->setChecked(true);
    // The box only requests a paint. Nothing is painted until the event loop runs.
    EXPECT_EQ(paints.count, 0);
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));

    paints.count = 0;
    QTest::keyClick(&w, Qt::Key_Return);  // Return presses "Graph"
    EXPECT_EQ(paints.count, 0);
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));
}

TEST_F(WindowGraphTest, OptionsComeFromTheBoxesOnlyWhileTheWindowIsOpen)
{
    auto& w = plot();
    w.CheckBox1->setChecked(true);
    w.CheckBox2->setChecked(true);
    w.CheckBox3->setChecked(true);
    w.CheckBox4->setChecked(true);
    // graphOptions reads the boxes of the open window. Once the window is closed, every option is
    // false.
    const GraphOptions open = graphOptions();
    EXPECT_TRUE(open.name && open.perspective && open.stereoPair && open.code);

    w.close();
    const GraphOptions closed = graphOptions();
    EXPECT_FALSE(closed.name || closed.perspective || closed.stereoPair || closed.code);
    EXPECT_EQ(existingWindow<WindowGraph>(), nullptr);  // asking opened nothing
}

TEST_F(WindowGraphTest, ADragTurnsTheViewAndRepaintsTheOpenViewsPlotFirst)
{
    loadExample();
    auto& w = plot();
    auto& k = keyWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
    settle();

    RepaintLog log;
    PaintCounter plotPaints(w.Canvas1);
    PaintCounter keyPaints(k.Canvas1);

    const auto before = Module1.refv;
    const int width = w.Canvas1->width();
    QTest::mousePress(w.Canvas1, Qt::LeftButton, {}, QPoint(10, 100));
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, {}, QPoint(10 + width / 2, 100));

    // Half the width turns 45 degrees about the vertical: screen axis 1 toward axis 3.
    const double h = std::sqrt(0.5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(Module1.refv(i, 1), h * (before(i, 1) + before(i, 3)), 1e-6);
        EXPECT_NEAR(Module1.refv(i, 2), before(i, 2), 1e-6);
        EXPECT_NEAR(Module1.refv(i, 3), h * (before(i, 3) - before(i, 1)), 1e-6);
    }
    // The orient view is not open, so only plot and key are asked, in that order.
    EXPECT_EQ(log.asked, (std::vector<std::string>{"plot", "key"}));
    EXPECT_EQ(plotPaints.count, 0);  // asked for, not painted inside the release
    EXPECT_EQ(keyPaints.count, 0);
    EXPECT_TRUE(eventually([&] { return plotPaints.count >= 1 && keyPaints.count >= 1; }));
}

TEST_F(WindowGraphTest, AShiftDragOnTheAlignmentPictureStillTurnsTheView)
{
    loadExample();
    auto& w = plot();
    w.CheckBox5->setChecked(true);
    const auto before = Module1.refv;
    const int width = w.Canvas1->width();
    // Shift only at the press: rightwards in the upper half by half the width, 45 degrees in
    // the screen's plane.
    QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, {}, QPoint(10 + width / 2, 10));
    // Shift held at the press sets downz, and the turn stays in the screen's plane for the whole
    // drag.
    EXPECT_TRUE(Module1.downz);
    const double h = std::sqrt(0.5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(Module1.refv(i, 1), h * (before(i, 1) - before(i, 2)), 1e-6);
        EXPECT_NEAR(Module1.refv(i, 2), h * (before(i, 1) + before(i, 2)), 1e-6);
        EXPECT_NEAR(Module1.refv(i, 3), before(i, 3), 1e-6);
    }
}

TEST_F(WindowGraphTest, SaysTheBondLimitOnceAfterPaintingNeverInsideIt)
{
    crowdedModel();
    ScriptedDialogs script;
    script.expectMessage(maxBondsMessage);
    auto& w = plot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    PaintCounter paints(w.Canvas1);
    // The limit message appears only after the paint returns, through the event loop.
    w.Canvas1->repaint();  // a paint event, run at once
    ASSERT_GE(paints.count, 1);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(eventually([&] { return !script.messages().empty(); }));
    EXPECT_EQ(script.messages(), (std::vector<std::string>{maxBondsMessage}));

    // Painting the same state again says nothing more.
    w.Canvas1->repaint();
    // Repainting and pressing Graph with the same over-full model add no second message.
    w.PushButton1->click();
    settle();
    EXPECT_EQ(script.messages().size(), 1u);
}
