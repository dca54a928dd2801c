#include "ui/qtdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Asks the Quick Start question through the program's own dialogs and acts on the dialog once
// it is up.
int askAndThen(const std::function<void(QDialog&)>& act)
{
    QtDialogs qt;
    DialogSeam* previous = installDialogs(&qt);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    const int answer = dialogs().choice("Reset all Choose, Orient, and Bond commands?",
                                        "Quickstart selects default settings for these commands.",
                                        "Cancel", "", "OK");
    installDialogs(previous);
    return answer;
}

QPushButton* button(QDialog& dialog, const QString& caption)
{
    for (auto* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == caption) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace

TEST(QtDialogsChoice, ReturnPressesTheActionButtonAndEscapeOrTheCloseBoxStop)
{
    EXPECT_EQ(askAndThen([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }), 1);
    EXPECT_EQ(askAndThen([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), 0);
    EXPECT_EQ(askAndThen([](QDialog& d) { d.close(); }), 0);
    EXPECT_EQ(askAndThen([](QDialog& d) { button(d, "OK")->click(); }), 3);
    EXPECT_EQ(askAndThen([](QDialog& d) {
                  EXPECT_EQ(d.findChildren<QPushButton*>().size(), 2);  // no alternate button
                  button(d, "Cancel")->click();
              }),
              1);
}

TEST(QtDialogsChoice, ReturnPressesTheActionButtonWhereverTheFocusIs)
{
    EXPECT_EQ(askAndThen([](QDialog& d) {
                  button(d, "OK")->setFocus();
                  QTest::keyClick(&d, Qt::Key_Return);
              }),
              1);
}

TEST(QtDialogsProgress, ShowsAfterASecondAndItsCancelStopsTheRoutine)
{
    QtDialogs qt;
    DialogSeam* previous = installDialogs(&qt);
    auto progress = dialogs().progress("Angles: searching around the origin atoms...");
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(progress->cancelled(0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // a short routine shows nothing

    // A routine that goes on reporting sees the dialog come up after about a second.
    QProgressDialog* shown = nullptr;
    while (!shown && clock.elapsed() < 10000) {
        EXPECT_FALSE(progress->cancelled(0.25));
        shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_EQ(shown->labelText(), "Angles: searching around the origin atoms...");
    EXPECT_EQ(shown->value(), 250);
    EXPECT_FALSE(progress->cancelled(0.5));
    button(*shown, "Cancel")->click();
    EXPECT_TRUE(progress->cancelled(0.5));
    progress.reset();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    installDialogs(previous);
}
