/*
 * Tests the Adjust window: where it opens, what it shows, and how its settings reach Module1.
 * TextField1, 2, 4 and 5 are read into scal2, scal0, scal4 and stereorotation by Adjust
 * (PushButton1) and by Close (PushButton3 or Return). Default (PushButton2) rewrites the fields
 * and resets the thickness. The thickness buttons, the saving buttons and the size popup store
 * scal3, pf and iw straight away. ViewRepaintLog records which canvases are asked to repaint.
 * Refusals are answered through ScriptedDialogs, and after one the settings stay unchanged and the
 * window stays open.
 */
#include "view/windowadjust.h"

#include "app/window1.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "scripteddialogs.h"
#include "ui/windowregistry.h"
#include "view/windoworient.h"
#include "viewfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

using WindowAdjustTest = ViewWindows;

// Opens the window the way the program does, then returns the registered instance.
WindowAdjust& adjustWindow()
{
    showAdjustWindow();
    return windowInstance<WindowAdjust>();
}

// Gives the index of the first checked button, or −1 when none is checked, so tests can look the
// index up in a table of setting values.
int checkedIndex(const auto& buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

using Log = std::vector<std::string>;

}  // namespace

TEST_F(WindowAdjustTest, OpensWithTheSettingsBesideTheMainWindow)
{
    auto& w = adjustWindow();
    EXPECT_TRUE(Module1.adjustopen);
    EXPECT_EQ(w.windowTitle(), "Adjust");
    EXPECT_EQ(w.size(), QSize(400, 550));
    EXPECT_EQ(w.TextField1->text(), "1.5382");
    EXPECT_EQ(w.TextField2->text(), "0.85");
    EXPECT_EQ(w.TextField4->text(), "1");
    EXPECT_EQ(w.TextField5->text(), "1");
    // Index 1 of thickness {0.5, 1, 1.5, 2, 3} is 1, and index 4 of saving {0.5, 1, 2, 3, 4, 5} is
    // 4.
    EXPECT_EQ(checkedIndex(w.RadioButton1), 1);
    EXPECT_EQ(checkedIndex(w.RadioButton4), 4);
    EXPECT_EQ(w.PopupMenu1->currentText(), "800x600 (16:12)");
    EXPECT_EQ(w.PopupMenu1->count(), 8);
    EXPECT_EQ(w.StaticText11->text(), "Stereo rotation (±degrees)");
    EXPECT_TRUE(w.StaticText5->font().bold());
    EXPECT_FALSE(w.RadioButton1[0]->font().bold());
    EXPECT_FALSE(w.Label8->font().bold());
    for (QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3}) {
        EXPECT_EQ(b->height(), 30) << b->text().toStdString();
    }
    const QRect main = mainPlace;
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The main window's right() is 100 + 800 − 1 = 899, so x is 900. x is held at or below the
    // screen width minus 400 so the window fits. y is the main window's top, 50.
    EXPECT_EQ(w.geometry().topLeft(),
              QPoint(std::min(main.right() + 1, screenWidth - 400), main.top()));
}

TEST_F(WindowAdjustTest, BesideTheKeyWindowItKeepsTheMainWindowsTop)
{
    auto& key = windowInstance<WindowKey>();
    key.setGeometry(QRect(10, 300, 256, 600));
    auto& w = adjustWindow();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The key window's right edge is 10 + 256 − 1 = 265, so x is 266. The top is still the main
    // window's 50, not the key window's 300.
    EXPECT_EQ(w.geometry().topLeft(),
              QPoint(std::min(266, screenWidth - 400), mainPlace.top()));
}

TEST_F(WindowAdjustTest, SettingsThatMatchNoButtonLeaveTheCreatedSelections)
{
    // Neither 2.5 matches any thickness or saving value, so no button fits.
    Module1.scal3 = 2.5f;
    Module1.pf = 2.5f;
    Module1.iw = 6;
    auto& w = adjustWindow();
    EXPECT_EQ(checkedIndex(w.RadioButton1), 1);
    EXPECT_EQ(checkedIndex(w.RadioButton4), 4);
    EXPECT_EQ(w.PopupMenu1->currentIndex(), 6);
    EXPECT_EQ(Module1.scal3, 2.5f);  // the opening selects without storing
    EXPECT_EQ(Module1.pf, 2.5f);
    w.close();
    Module1.scal3 = 1.5f;
    Module1.pf = 0.5f;
    auto& again = adjustWindow();
    // scal3 1.5 is thickness index 2, and pf 0.5 is saving index 0.
    EXPECT_EQ(checkedIndex(again.RadioButton1), 2);
    EXPECT_EQ(checkedIndex(again.RadioButton4), 0);
}

TEST_F(WindowAdjustTest, AdjustDefaultAndCloseStoreTheFieldsAndRefreshTheViews)
{
    loadExample();
    windowInstance<WindowKey>();
    auto& w = adjustWindow();
    // Created after the windows open, so only repaints caused by the buttons are logged.
    ViewRepaintLog log;
    w.TextField1->setText("2.1544");
    w.TextField2->setText("0.7");
    w.TextField4->setText("0");
    w.TextField5->setText("-2");
    w.PushButton1->click();
    EXPECT_EQ(Module1.scal2, 2.1544f);
    EXPECT_EQ(Module1.scal0, 0.7f);
    // A typed 0 is stored as a hydrogen scale of 1.
    EXPECT_EQ(Module1.scal4, 1);
    EXPECT_EQ(Module1.stereorotation, -2);
    EXPECT_EQ(w.TextField4->text(), "0");  // the field keeps its own text
    // Of the three canvases logged, only the key is asked to repaint.
    EXPECT_EQ(log.asked, Log{"key"});

    // Refused: a message, nothing stored, nothing repainted.
    log.asked.clear();
    w.TextField2->setText("0");
    {
        // The scripted dialog answers the refusal message raised inside this block.
        ScriptedDialogs script;
        script.expectMessageContaining("Overall scale factor: '0' is out of range");
        w.PushButton1->click();
    }
    EXPECT_EQ(Module1.scal0, 0.7f);
    EXPECT_TRUE(log.asked.empty());

    // Default rewrites the fields and the thickness buttons.
    w.RadioButton1[3]->click();
    // Thickness button 3 stores 2 at once.
    EXPECT_EQ(Module1.scal3, 2);
    w.PushButton2->click();
    EXPECT_EQ(Module1.scal3, 1);
    EXPECT_EQ(w.TextField1->text(), "1.5382");
    EXPECT_EQ(w.TextField2->text(), "0.85");
    EXPECT_TRUE(w.RadioButton1[1]->isChecked());

    // Close (Return) takes the fields as Adjust does.
    log.asked.clear();
    w.TextField1->setText("1.0026");
    w.TextField5->setText("3");
    // Return in a field closes the window the way Close does: the fields are stored, the key is
    // asked to repaint and adjustopen is cleared.
    QTest::keyClick(w.TextField1, Qt::Key_Return);
    EXPECT_EQ(Module1.scal2, 1.0026f);
    EXPECT_EQ(Module1.stereorotation, 3);
    EXPECT_EQ(log.asked, Log{"key"});
    EXPECT_FALSE(Module1.adjustopen);
    EXPECT_EQ(existingWindow<WindowAdjust>(), nullptr);
}

TEST_F(WindowAdjustTest, AfterEveryButtonTheSelectionsShowTheSettingsInForce)
{
    auto& w = adjustWindow();
    const Single thickness[] = {0.5f, 1, 1.5f, 2, 3};
    const Single saving[] = {0.5f, 1, 2, 3, 4, 5};
    struct Step {
        const char* press;
        std::function<void()> action;
    };
    // Run in this order: each step starts from the settings the one before left.
    const Step steps[] = {
        {"thickness 2", [&] { w.RadioButton1[3]->click(); }},
        {"saving 1", [&] { w.RadioButton4[1]->click(); }},
        {"size row 3", [&] { w.PopupMenu1->setCurrentIndex(3); }},
        {"Default", [&] { w.PushButton2->click(); }},  // thickness back to 1, the rest kept
        {"thickness 2 again", [&] { w.RadioButton1[3]->click(); }},
        {"Adjust", [&] { w.PushButton1->click(); }},
        {"thickness 3", [&] { w.RadioButton1[4]->click(); }},
        {"saving 1/2", [&] { w.RadioButton4[0]->click(); }},
        {"Default again", [&] { w.PushButton2->click(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        step.action();
        const int shownThickness = checkedIndex(w.RadioButton1);
        const int shownSaving = checkedIndex(w.RadioButton4);
        ASSERT_GE(shownThickness, 0);
        ASSERT_GE(shownSaving, 0);
        EXPECT_EQ(thickness[shownThickness], Module1.scal3);
        EXPECT_EQ(saving[shownSaving], Module1.pf);
        // The popup row stands directly for iw.
        EXPECT_EQ(w.PopupMenu1->currentIndex(), Module1.iw);
    }
    // Default reset the thickness to 1 but left the saving of 0.5 from step 8 and the size row 3
    // from step 3.
    EXPECT_EQ(Module1.scal3, 1);
    EXPECT_EQ(Module1.pf, 0.5f);
    EXPECT_EQ(Module1.iw, 3);
}

TEST_F(WindowAdjustTest, AdjustAndCloseRefuseAFieldTheyCannotReadAndKeepTheWindowOpen)
{
    auto& w = adjustWindow();
    const Model before = Module1;
    struct Case {
        QLineEdit* field;
        const char* text;
        const char* named;
    };
    // Read as far as they go, these would have been stored as 1, 1 or 1.
    const Case cases[] = {
        {w.TextField1, "-1", "Ellipsoid scale factor: '-1'"},
        // Saved as 0, these would read back as the start values.
        {w.TextField1, "0.0001", "Ellipsoid scale factor: '0.0001' would be saved as 0"},
        {w.TextField2, "0.0004", "Overall scale factor: '0.0004' would be saved as 0"},
        {w.TextField4, "0.0001", "Hydrogen scale factor: '0.0001' would be saved as 0"},
        {w.TextField4, "abc", "Hydrogen scale factor: 'abc'"},
        {w.TextField5, "nan", "Stereo rotation: 'nan'"},
        {w.TextField5, "1,5", "Stereo rotation: '1,5'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString shown = c.field->text();
        c.field->setText(c.text);
        // Adjust and Close must each refuse the field with one message, keep the window and the
        // typed text, and store nothing.
        for (QPushButton* button : {w.PushButton1, w.PushButton3}) {
            ScriptedDialogs script;
            script.expectMessageContaining(c.named);
            button->click();
        }
        EXPECT_EQ(existingWindow<WindowAdjust>(), &w);
        EXPECT_EQ(c.field->text(), c.text);
        EXPECT_EQ(Module1.scal2, before.scal2);
        EXPECT_EQ(Module1.scal0, before.scal0);
        EXPECT_EQ(Module1.scal4, before.scal4);
        EXPECT_EQ(Module1.stereorotation, before.stereorotation);
        // Restoring the text lets the next case start from fields that can all be read.
        c.field->setText(shown);
    }
}

TEST_F(WindowAdjustTest, ButtonsAndThePopupStoreTheirSettings)
{
    windowInstance<WindowKey>();
    auto& w = adjustWindow();
    ViewRepaintLog log;
    const Single thickness[] = {0.5f, 1, 1.5f, 2, 3};
    // The order ends on index 1, so the thickness goes back to 1. Each click asks the key once to
    // repaint.
    for (int i : {0, 2, 3, 4, 1}) {
        w.RadioButton1[static_cast<std::size_t>(i)]->click();
        EXPECT_EQ(Module1.scal3, thickness[i]);
    }
    EXPECT_EQ(log.asked, (Log{"key", "key", "key", "key", "key"}));

    log.asked.clear();
    const Single saving[] = {0.5f, 1, 2, 3, 4, 5};
    for (int i : {0, 1, 2, 3, 5, 4}) {
        w.RadioButton4[static_cast<std::size_t>(i)]->click();
        EXPECT_EQ(Module1.pf, saving[i]);
    }
    // The saving buttons ask no canvas to repaint.
    EXPECT_TRUE(log.asked.empty());

    // The size popup resizes an open plot window and never opens a closed one.
    w.PopupMenu1->setCurrentIndex(0);
    EXPECT_EQ(Module1.iw, 0);
    EXPECT_EQ(existingWindow<WindowGraph>(), nullptr);
    auto& plot = windowInstance<WindowGraph>();
    w.PopupMenu1->setCurrentIndex(7);
    EXPECT_EQ(Module1.iw, 7);
    // Row 7 gives the open plot window a size of 1200 × 600.
    EXPECT_EQ(plot.size(), QSize(1200, 600));
    EXPECT_TRUE(log.asked.empty());
}

// A file may hold settings the fields would refuse, and more digits than a field shows.
TEST_F(WindowAdjustTest, CloseLeavesTheSettingsOfUntouchedFieldsAsTheyAre)
{
    // Values no field would accept, or hold more digits than a field shows. Close must leave them
    // as they are, because their fields were not edited.
    Module1.stereorotation = 200;
    Module1.scal0 = 0.123456789f;
    auto& w = adjustWindow();
    w.TextField4->setText("2");
    w.PushButton3->click();  // an unscripted message would fail here
    EXPECT_EQ(existingWindow<WindowAdjust>(), nullptr);
    EXPECT_EQ(Module1.stereorotation, 200);
    EXPECT_EQ(Module1.scal0, 0.123456789f);
    EXPECT_EQ(Module1.scal4, 2);
}

// The shown "1" is no longer in force after Adjust took "2": typed back, Close must take it.
TEST_F(WindowAdjustTest, CloseTakesATextTypedBackAfterAdjust)
{
    auto& w = adjustWindow();
    w.TextField4->setText("2");
    w.PushButton1->click();
    EXPECT_EQ(Module1.scal4, 2);
    // "1" is the text the window opened with, but the setting in force is now 2, so Close must
    // store the 1.
    w.TextField4->setText("1");
    w.PushButton3->click();
    EXPECT_EQ(existingWindow<WindowAdjust>(), nullptr);
    EXPECT_EQ(Module1.scal4, 1);
}
