/*
 * Tests for the window that orients the view by reference vectors. Each test reaches that window
 * through the orientation window's button. The first checks its placement, fixed size and example
 * fields. The others check what OK, a failed OK and Cancel do to the shared model Module1, to the
 * open views and to whether the window stays open.
 */
#include "view/windowvector.h"

#include "plot/dragcanvas.h"
#include "plot/windowkey.h"
#include "scripteddialogs.h"
#include "ui/windowregistry.h"
#include "view/vectororientation.h"
#include "view/windoworient.h"
#include "viewfixture.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

using WindowVectorTest = ViewWindows;

// Opens the window as a user would, by clicking the orientation window's button, then returns the
// instance that the click produced.
WindowVector& openVectors()
{
    windowInstance<WindowOrient>().PushButton4->click();
    return windowInstance<WindowVector>();
}

}  // namespace

TEST_F(WindowVectorTest, OpensBesideTheOrientationWindowWithTheExampleVectors)
{
    auto& orient = windowInstance<WindowOrient>();
    auto& w = openVectors();
    EXPECT_TRUE(Module1.Vectoropen);
    EXPECT_EQ(w.windowTitle(), "Orient by Vectors");
    EXPECT_EQ(w.size(), QSize(525, 350));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The window sits just right of the orientation window, with its left edge pulled back so all
    // 525 pixels stay on screen: with a 1920-wide screen and the orientation window's right edge
    // at 1500, x is min(1501, 1395) = 1395.
    EXPECT_EQ(w.geometry().topLeft(),
              QPoint(std::min(orient.geometry().right() + 1, screenWidth - 525),
                     orient.geometry().top()));
    EXPECT_EQ(w.TextField1->text(), "155501");
    EXPECT_EQ(w.TextField2->text(), "165501");
    EXPECT_EQ(w.TextField3->text(), "155501");
    EXPECT_EQ(w.TextField4->text(), "156501");
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.GroupBox1->title(), "                   Plotted plane");
    EXPECT_TRUE(w.StaticText3->text().startsWith("REFERENCE VECTORS\nAND CROSS PRODUCTS\n"));
    EXPECT_TRUE(w.StaticText3->font().fixedPitch());
    for (QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3}) {
        EXPECT_EQ(b->height(), 30) << b->text().toStdString();
    }
}

TEST_F(WindowVectorTest, OkSetsTheViewRepaintsTheOpenViewsAndCloses)
{
    loadExample();
    // The key window must exist so that OK asks it to repaint as well, as the log check below
    // expects.
    windowInstance<WindowKey>();
    auto& orient = windowInstance<WindowOrient>();
    auto& w = openVectors();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&orient));
    settle();
    w.RadioButton2->setChecked(true);  // perpendicular
    // The expected view comes from applying the same four fields to a copy of the model; nullopt
    // there means the fields are accepted.
    Model want = Module1;
    ASSERT_EQ(orientByVectors(want, {"155501", "165501", "155501", "156501"}, false),
              std::nullopt);
    // Kept so the test can show that OK changes only the view vectors, not the origin.
    const auto origin = Module1.orgn;
    ViewRepaintLog log;
    PaintCounter paints(orient.Canvas1);
    QTest::keyClick(w.TextField4, Qt::Key_Return);  // Return presses OK
    EXPECT_EQ(Module1.refv, want.refv);
    EXPECT_EQ(Module1.orgn, origin);
    EXPECT_EQ(log.asked, (std::vector<std::string>{"key", "orient"}));  // the key shows the view too
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));
    EXPECT_FALSE(Module1.Vectoropen);
    EXPECT_EQ(existingWindow<WindowVector>(), nullptr);
    EXPECT_TRUE(Module1.orientopen);
}

TEST_F(WindowVectorTest, AFailedOkExplainsAndStaysOpenAndCancelChangesNothing)
{
    loadExample();
    auto& w = openVectors();
    const auto view = Module1.refv;
    // Giving the first vector the same two ends is what triggers the same-ends message.
    w.TextField2->setText("155501");
    {
        ScriptedDialogs script;
        script.expectMessage(sameEndsMessage);
        w.PushButton1->click();
    }
    EXPECT_EQ(Module1.refv, view);
    EXPECT_EQ(existingWindow<WindowVector>(), &w);
    EXPECT_EQ(w.TextField2->text(), "155501");

    // Read as far as it goes, it would be atom 3.
    w.TextField2->setText("165501");
    w.TextField3->setText("3abc");
    {
        ScriptedDialogs script;
        script.expectMessageContaining("Vector V origin: '3abc' is not a number");
        w.PushButton1->click();
    }
    EXPECT_EQ(Module1.refv, view);
    EXPECT_EQ(existingWindow<WindowVector>(), &w);

    // Cancel must close the window without touching the view, even after the failed attempts.
    w.PushButton2->click();
    EXPECT_EQ(Module1.refv, view);
    EXPECT_FALSE(Module1.Vectoropen);
}
