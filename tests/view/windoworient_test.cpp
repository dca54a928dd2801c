/*
 * Tests the Orient window. It covers the opening layout, Rotate, Best Plane, Vectors and Close
 * (PushButton1 to 4), and the Degrees field (TextField1) with its sign arrow. It also covers the
 * Origin Atom field (TextField2), the display boxes, the Autoscale box and drags on the preview.
 * Expected results are worked out independently. turned multiplies refv by a rotation in double.
 * origin and bestPlane, run on a copy of Module1, give the wanted orgn and refv. Refusals are
 * answered through ScriptedDialogs and must leave refv and orgn as they were. ViewRepaintLog
 * checks which canvases the view refresh asks to repaint.
 */
#include "view/windoworient.h"

#include "core/vectors.h"
#include "plot/dragcanvas.h"
#include "plot/viewrefresh.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "scripteddialogs.h"
#include "ui/windowregistry.h"
#include "view/bestplane.h"
#include "view/orientation.h"
#include "view/windowvector.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

using WindowOrientTest = ViewWindows;

// Returns the window, creating it on first use.
WindowOrient& orientWindow()
{
    return windowInstance<WindowOrient>();
}

// refv · R for the turn about a screen axis, worked out in double: R(c, c) = R(b, b) = cos,
// R(c, b) = sin, R(b, c) = −sin with c, b the other two axes in cyclic order.
Table<double, 3, 3> turned(const Table<Single, 3, 3>& refv, int axis, double angle)
{
    // For axis 2, c = 3 and b = 1, which gives R(3,3) = R(1,1) = cos, R(3,1) = sin and R(1,3) =
    // −sin. For axis 3, c = 1 and b = 2.
    const int c = axis % 3 + 1;
    const int b = c % 3 + 1;
    Table<double, 3, 3> r;
    r(axis, axis) = 1;
    r(c, c) = std::cos(angle);
    r(b, b) = std::cos(angle);
    r(c, b) = std::sin(angle);
    r(b, c) = -std::sin(angle);
    Table<double, 3, 3> out;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            for (int k = 1; k <= 3; ++k) {
                out(i, j) += refv(i, k) * r(k, j);
            }
        }
    }
    return out;
}

// Compares element by element within tol and names the failing row and column.
void expectNear(const Table<Single, 3, 3>& got, const Table<double, 3, 3>& want, double tol)
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(got(i, j), want(i, j), tol) << i << "," << j;
        }
    }
}

// A zero turn makes R the identity, so this is refv copied into double.
Table<double, 3, 3> asDouble(const Table<Single, 3, 3>& t)
{
    return turned(t, 1, 0);
}

}  // namespace

TEST_F(WindowOrientTest, OpensBelowTheMainWindowWithItsControlsSetAndClosesThePlot)
{
    // One selected atom is enough for the preview.
    Module1.latom = 1;
    windowInstance<WindowGraph>();
    ASSERT_TRUE(Module1.graphopen);
    auto& w = orientWindow();
    EXPECT_TRUE(Module1.orientopen);
    // Opening Orient closes the plot window and clears graphopen.
    EXPECT_FALSE(Module1.graphopen);
    EXPECT_EQ(existingWindow<WindowGraph>(), nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Orient");
    EXPECT_EQ(w.geometry(), QRect(110, 130, 800, 600));
    // The preview fills the window below y 110: 600 − 110 = 490 high.
    EXPECT_EQ(w.Canvas1->geometry(), QRect(0, 110, 800, 490));
    for (QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3, w.PushButton4}) {
        EXPECT_EQ(b->height(), 30) << b->text().toStdString();
    }
    EXPECT_EQ(w.PushButton1->text(), "Rotate");
    EXPECT_EQ(w.PushButton3->text(), "Best Plane");
    EXPECT_EQ(w.CheckBox1->text(), "Show unit cell vectors a, b, c at origin.");
    EXPECT_TRUE(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_EQ(w.TextField1->text(), "0");
    EXPECT_EQ(w.TextField2->text(), "0");
    EXPECT_EQ(w.GroupBox3->title(), "Origin Atom");
    EXPECT_EQ(w.StaticText4->text(), "(Try 5 or 10 and hold down return key to spin.)");

    // Resizing moves only the preview's bottom and right edges.
    w.resize(1000, 700);
    EXPECT_EQ(w.Canvas1->geometry(), QRect(0, 110, 1000, 590));
    EXPECT_EQ(w.PushButton2->geometry(), QRect(716, 68, 69, 30));
    w.resize(64, 64);
    // In a window shorter than 110 pixels the height stops at 0 and does not go negative.
    EXPECT_EQ(w.Canvas1->height(), 0);
}

TEST_F(WindowOrientTest, RotateTurnsTheViewAboutTheChosenScreenAxis)
{
    loadExample();
    auto& w = orientWindow();
    const auto start = Module1.refv;
    // RadioButton4 picks screen axis 2, the y axis.
    w.RadioButton4->setChecked(true);
    w.TextField1->setText("90");
    ViewRepaintLog log;
    w.PushButton1->click();
    // 90° is turned into radians as a Single before the turn is worked out.
    expectNear(Module1.refv, turned(start, 2, static_cast<Single>(90 * 0.017453293)), 1e-6);
    // The turn goes through the view refresh. Only the orient canvas of the three is open to
    // receive it.
    EXPECT_EQ(log.asked, std::vector<std::string>{"orient"});  // the view refresh, not the preview alone

    // Return presses Rotate, from the Degrees field too; four quarter turns come back.
    QTest::keyClick(w.TextField1, Qt::Key_Return);
    w.PushButton1->click();
    QTest::keyClick(&w, Qt::Key_Return);
    expectNear(Module1.refv, asDouble(start), 1e-5);

    // RadioButton5 picks screen axis 3.
    w.RadioButton5->setChecked(true);
    w.TextField1->setText("-7.5");
    w.PushButton1->click();
    expectNear(Module1.refv, turned(start, 3, static_cast<Single>(-7.5 * 0.017453293)), 1e-5);
}

TEST_F(WindowOrientTest, RotateRefusesDegreesThatAreNoNumberAndTurnsNothingForAnEmptyField)
{
    loadExample();
    auto& w = orientWindow();
    const auto start = Module1.refv;
    const auto origin = Module1.orgn;
    // Read as far as they go, they would turn by 5 degrees or by an arbitrary amount.
    for (const char* degrees : {"5x", "1e39"}) {
        SCOPED_TRACE(degrees);
        ScriptedDialogs script;
        script.expectMessageContaining("Degrees: '" + std::string(degrees) + "'");
        w.TextField1->setText(degrees);
        w.PushButton1->click();
        EXPECT_EQ(Module1.refv, start);
        EXPECT_EQ(Module1.orgn, origin);
    }

    // An empty field turns nothing and raises no message, because no script is set.
    w.TextField1->setText("");
    w.PushButton1->click();
    EXPECT_EQ(Module1.refv, start);
}

TEST_F(WindowOrientTest, TheOriginAtomFieldCountsOnlyWhenABoxOrButtonIsUsed)
{
    loadExample();
    auto& w = orientWindow();
    // The code names an atom and its translation. origin, run on the copy, gives the orgn it
    // should produce.
    w.TextField2->setText("1256504");
    Model want = Module1;
    ASSERT_EQ(origin(want, 1256504), OriginStatus::ok);
    EXPECT_NE(Module1.orgn, want.orgn);  // typing alone changes nothing
    // Unchecking a display box runs the origin step with the field's text.
    w.CheckBox2->setChecked(false);
    EXPECT_EQ(Module1.orgn, want.orgn);

    w.TextField2->setText("0");
    w.CheckBox1->setChecked(false);
    ASSERT_EQ(origin(want, 0), OriginStatus::ok);
    EXPECT_EQ(Module1.orgn, want.orgn);

    // Rotate applies the field as it turns.
    w.TextField2->setText("2");
    w.TextField1->setText("10");
    const auto view = Module1.refv;
    w.PushButton1->click();
    ASSERT_EQ(origin(want, 2), OriginStatus::ok);
    EXPECT_EQ(Module1.orgn, want.orgn);
    EXPECT_NE(Module1.refv, view);
}

// Rotate, Best Plane and Vectors read the Origin Atom field before anything moves.
TEST_F(WindowOrientTest, ACommandThatRefusesTheOriginAtomFieldChangesNothingAndOpensNothing)
{
    loadExample();
    auto& w = orientWindow();
    w.TextField1->setText("90");
    // Half a cell away from any place the field can give, so a move caused by any answer would
    // show.
    Module1.orgn(1) = Module1.orgn(1) + 0.5f;  // where no answer of the field puts it
    const auto view = Module1.refv;
    const auto place = Module1.orgn;
    const std::string notTurned =
        "The view was not turned and the drawing origin was left as it was.";
    struct Command {
        const char* name;
        QPushButton* button;
        std::string outcome;
    };
    const Command commands[] = {
        {"Rotate", w.PushButton1, notTurned},
        {"Best Plane", w.PushButton3, notTurned},
        {"Vectors", w.PushButton4,
         "The drawing origin was left as it was, and the vector window was not opened."},
    };
    // Read as far as it goes, "abc" would be the centroid; the code names no atom of 21.
    const std::pair<const char*, std::string> fields[] = {
        {"abc", "Origin Atom: 'abc' is not a number; type an atom number or an atom designator "
                "code. "},
        {"9955501", "Origin Atom '9955501' names atom 99, but the structure has atoms 1 to 21. "},
    };
    for (const Command& command : commands) {
        for (const auto& [text, refusal] : fields) {
            SCOPED_TRACE(std::string(command.name) + " with " + text);
            w.TextField2->setText(text);
            // A fresh log for each case, so a single repaint would fail the case.
            ViewRepaintLog log;
            {
                ScriptedDialogs script;
                // The full message is the field's refusal followed by the command's outcome.
                script.expectMessage(refusal + command.outcome);
                command.button->click();
            }
            EXPECT_EQ(Module1.refv, view);
            EXPECT_EQ(Module1.orgn, place);
            EXPECT_TRUE(log.asked.empty());
            EXPECT_FALSE(Module1.Vectoropen);
            EXPECT_EQ(existingWindow<WindowVector>(), nullptr);
        }
    }

    // A refused Degrees field moves the origin no more than the view.
    w.TextField1->setText("abc");
    w.TextField2->setText("2");
    ScriptedDialogs script;
    script.expectMessage("Degrees: 'abc' is not a number; type a number of degrees. " +
                         notTurned);
    w.PushButton1->click();
    EXPECT_EQ(Module1.refv, view);
    EXPECT_EQ(Module1.orgn, place);
}

// The display boxes run the origin atom step and read no other field. A toggle cannot be
// refused: with a field the step refuses, the box changes, the origin stays where it was, the
// message says so and the preview shows the box's new state.
TEST_F(WindowOrientTest, TheDisplayBoxesReadOnlyTheOriginAtomField)
{
    loadExample();
    auto& w = orientWindow();
    // Text that Degrees would refuse: if a box read this field, a message would fail the test.
    w.TextField1->setText("abc");  // the Degrees field, which they leave alone
    w.TextField2->setText("2");
    Model want = Module1;
    ASSERT_EQ(origin(want, 2), OriginStatus::ok);
    for (QCheckBox* box : {w.CheckBox1, w.CheckBox2}) {
        SCOPED_TRACE(box->text().toStdString());
        // orgn is zeroed, so matching want shows that the origin step ran again for this box.
        Module1.orgn = Table<Single, 3>{};
        ViewRepaintLog log;
        box->toggle();  // no message: the strict seam fails any
        EXPECT_EQ(Module1.orgn, want.orgn);
        EXPECT_EQ(log.asked, std::vector<std::string>{"orient"});
    }

    // Read as far as they go, these would mean the centroid and atom 3.
    for (const char* text : {"abc", "3abc"}) {
        for (QCheckBox* box : {w.CheckBox1, w.CheckBox2}) {
            SCOPED_TRACE(std::string(text) + " " + box->text().toStdString());
            w.TextField2->setText(text);
            const bool checked = box->isChecked();
            ViewRepaintLog log;
            {
                ScriptedDialogs script;
                script.expectMessageContaining("Origin Atom: '" + std::string(text) + "'");
                box->toggle();
                ASSERT_EQ(script.messages().size(), 1u);
                EXPECT_TRUE(script.messages()[0].ends_with(
                    "The drawing origin was left as it was."));
            }
            // The box toggles even though its origin step was refused.
            EXPECT_NE(box->isChecked(), checked);
            EXPECT_EQ(Module1.orgn, want.orgn);
            // The preview still repaints to show the box's new state.
            EXPECT_EQ(log.asked, std::vector<std::string>{"orient"});
        }
    }
}

TEST_F(WindowOrientTest, TheArrowFlipsTheSignOfTheDegreesOrRefusesTextThatIsNoNumber)
{
    auto& w = orientWindow();
    w.TextField1->setText("7.5");
    const Qt::ArrowType first = w.PopupArrow1->arrowType();
    // Each press flips the sign of the text and the arrow's direction, and a second press undoes
    // both.
    QTest::mousePress(w.PopupArrow1, Qt::LeftButton);
    EXPECT_EQ(w.TextField1->text(), "-7.5");
    EXPECT_NE(w.PopupArrow1->arrowType(), first);
    QTest::mouseRelease(w.PopupArrow1, Qt::LeftButton);
    QTest::mousePress(w.PopupArrow1, Qt::LeftButton);
    EXPECT_EQ(w.TextField1->text(), "7.5");
    EXPECT_EQ(w.PopupArrow1->arrowType(), first);
    QTest::mouseRelease(w.PopupArrow1, Qt::LeftButton);

    // Read as far as they go, these would become 0 and -1.
    for (const char* text : {"abc", "1,5"}) {
        SCOPED_TRACE(text);
        w.TextField1->setText(text);
        {
            ScriptedDialogs script;
            script.expectMessageContaining("Degrees: '" + std::string(text) + "'");
            QTest::mousePress(w.PopupArrow1, Qt::LeftButton);
        }
        // A refused text stays as typed, and the arrow keeps its direction.
        EXPECT_EQ(w.TextField1->text(), text);
        EXPECT_EQ(w.PopupArrow1->arrowType(), first);
        QTest::mouseRelease(w.PopupArrow1, Qt::LeftButton);
    }
}

TEST_F(WindowOrientTest, AutoscaleSetsTheSharedSwitchAndOnlyCheckingRepaints)
{
    loadExample();
    auto& w = orientWindow();
    // Waiting until the window is exposed and events are settled keeps the opening paints out of
    // the count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    settle();
    PaintCounter paints(w.Canvas1);
    w.CheckBox3->setChecked(false);
    EXPECT_EQ(Module1.autoscale, 0);
    settle();
    // Unchecking clears autoscale but repaints nothing.
    EXPECT_EQ(paints.count, 0);
    w.CheckBox3->setChecked(true);
    EXPECT_EQ(Module1.autoscale, 1);
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));
}

TEST_F(WindowOrientTest, ADragOnThePreviewTurnsTheViewAndRefreshesEveryOpenView)
{
    loadExample();
    windowInstance<WindowKey>();
    auto& w = orientWindow();
    ViewRepaintLog log;
    const auto start = Module1.refv;
    // Right by the whole preview width: a quarter turn about screen y.
    const int width = w.Canvas1->width();
    QTest::mousePress(w.Canvas1, Qt::LeftButton, {}, QPoint(0, 100));
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, {}, QPoint(width, 100));
    expectNear(Module1.refv, turned(start, 2, 3.14159265358979 / 2), 1e-5);
    // The key repaints before orient in the view refresh.
    EXPECT_EQ(log.asked, (std::vector<std::string>{"key", "orient"}));
}

TEST_F(WindowOrientTest, BestPlaneFacesThePlaneOrExplainsWhyNot)
{
    loadExample();
    auto& w = orientWindow();
    Model want = Module1;
    // Best Plane is run on the copy, which must turn, for the expected view and origin.
    ASSERT_EQ(bestPlane(want), BestPlaneStatus::turned);
    // "-5" leaves the centroid that Best Plane set as the origin.
    w.TextField2->setText("-5");  // no atom after a best plane: the centroid stays
    w.PushButton3->click();
    EXPECT_EQ(Module1.refv, want.refv);
    EXPECT_EQ(Module1.orgn, want.orgn);

    w.TextField2->setText("1256504");
    w.PushButton3->click();
    ASSERT_EQ(origin(want, 1256504), OriginStatus::ok);
    EXPECT_EQ(Module1.orgn, want.orgn);

    Module1.latom = 2;
    const auto view = Module1.refv;
    ScriptedDialogs script;
    // The message, with its leading space, must match exactly. Two selected atoms are too few, so
    // the view stays put.
    script.expectMessage(" At least 3 atoms are needed to define a plane. Use CHOOSE first.");
    w.PushButton3->click();
    EXPECT_EQ(Module1.refv, view);
}

TEST_F(WindowOrientTest, ThePreviewDrawsTheSelectionAndRepaintsThirdInTheViewRefresh)
{
    loadExample();
    Module1.autoscale = 1;  // as the Orient command leaves it
    auto& w = orientWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    settle();
    QImage image(w.Canvas1->size(), QImage::Format_RGB32);
    // The black fill keeps pixels that were never painted from counting as white.
    image.fill(Qt::black);
    {
        QPainter g(&image);
        // Painting straight into the image tests the drawing without waiting for a repaint.
        w.Canvas1_Paint(g);
    }
    int white = 0;
    int bond = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            white += p == qRgb(255, 255, 255);
            bond += qBlue(p) > 200 && qRed(p) < 200;
        }
    }
    EXPECT_GT(white, image.width() * image.height() / 2);
    // Pixels strongly blue and weak in red are taken as bond colour.
    EXPECT_GT(bond, 50);

    PaintCounter paints(w.Canvas1);
    // A view refresh must reach this canvas.
    refreshViews();
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));
}

TEST_F(WindowOrientTest, VectorsOpensTheVectorWindowAndClosingTakesItAlong)
{
    loadExample();
    auto& w = orientWindow();
    w.TextField2->setText("2");
    // Vectors applies the origin field and then opens the vector window.
    w.PushButton4->click();
    auto* vectors = existingWindow<WindowVector>();
    ASSERT_NE(vectors, nullptr);
    EXPECT_TRUE(Module1.Vectoropen);
    Model want = Module1;
    ASSERT_EQ(origin(want, 2), OriginStatus::ok);
    EXPECT_EQ(Module1.orgn, want.orgn);
    w.PushButton4->click();
    // A second press reuses the open window and does not build a new one.
    EXPECT_EQ(existingWindow<WindowVector>(), vectors);  // brought to the front

    // Close shuts both windows and clears orientopen and Vectoropen.
    w.PushButton2->click();
    EXPECT_FALSE(Module1.orientopen);
    EXPECT_FALSE(Module1.Vectoropen);
    EXPECT_EQ(existingWindow<WindowVector>(), nullptr);
    EXPECT_EQ(existingWindow<WindowOrient>(), nullptr);
    // A new reference builds a fresh window.
    EXPECT_EQ(orientWindow().TextField2->text(), "0");
}
