#include "ui/qtdialogs.h"

#include "qtdialogsoverscript.h"
#include "scripteddialogs.h"
#include "specialfiles.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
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

// Qt's printer dialog, accepted with a file to print to, opens that file for appending, which
// waits for a reader forever where the file is a named pipe: the program's dialog refuses such a
// file first, through the seam, and stays open for another choice. Qt's own check still follows
// for a regular file.
TEST(QtDialogsPrint, RefusesANamedPipeToPrintToAndStaysOpenForAnotherFile)
{
    QTemporaryDir dir;
    const std::string pipe = dir.filePath("pipe.pdf").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const PipeReader reader(pipe);  // a dialog that opens the pipe fails, never hangs
    ASSERT_TRUE(reader.reading());
    const QString older = dir.filePath("older.pdf");
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString file = dir.filePath("list.pdf");
    ScriptedDialogs script;
    script.expectMessage(
        "'pipe.pdf' could not be printed: it is a named pipe, not a file. Choose another file.");
    // Qt's own question about the file, whether to write over it, is answered No.
    QtPrintDialogOverScript qt(script, {pipe, older.toStdString(), file.toStdString()},
                               QMessageBox::No);
    QPrinter printer;
    EXPECT_TRUE(dialogs().printDialog(printer));
    EXPECT_EQ(qt.stayedOpenOn, (std::vector<std::string>{pipe, older.toStdString()}));
    EXPECT_EQ(printer.outputFileName(), file);
    ASSERT_EQ(qt.qtMessages.size(), 1);
    EXPECT_TRUE(qt.qtMessages[0].contains("older.pdf")) << qt.qtMessages[0].toStdString();
    EXPECT_EQ(reader.bytes(), 0);
}
