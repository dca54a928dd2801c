#pragma once
// Qt's own printer dialog in place of the scripted one, used as a user uses it: "Print to File
// (PDF)" chosen, a file name typed and Print pressed, again with the next name while the dialog
// stays open, then cancelled; Qt's question whether to write over a file that exists answered
// as told. Every other dialog goes to the script under it. The scripted dialog skips what Qt's
// does with the file before it accepts, which may touch the file.
#include "scripteddialogs.h"
#include "ui/qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class QtPrintDialogOverScript final : public DialogSeam {
public:
    // Installs itself over script, which must be the seam in use, and types files into the
    // printer dialog one after the other.
    QtPrintDialogOverScript(ScriptedDialogs& script, std::vector<std::string> files,
                            QMessageBox::StandardButton overwrite = QMessageBox::Yes)
        : script_(script),
          files_(std::move(files)),
          overwrite_(overwrite),
          previous_(installDialogs(this))
    {
    }
    ~QtPrintDialogOverScript() override { installDialogs(previous_); }

    QtPrintDialogOverScript(const QtPrintDialogOverScript&) = delete;
    QtPrintDialogOverScript& operator=(const QtPrintDialogOverScript&) = delete;

    // The texts of Qt's own message boxes, its questions and warnings, in the order shown.
    QStringList qtMessages;
    // The files after whose Print the dialog stayed open.
    std::vector<std::string> stayedOpenOn;

    void message(const std::string& text) override { script_.message(text); }
    int choice(const std::string& message, const std::string& explanation,
               const std::string& action, const std::string& alternate,
               const std::string& cancel) override
    {
        return script_.choice(message, explanation, action, alternate, cancel);
    }
    std::optional<std::string> openFile(const std::vector<FileType>& types) override
    {
        return script_.openFile(types);
    }
    std::optional<std::string> saveFile(const std::string& defaultName,
                                        const std::vector<FileType>& types) override
    {
        return script_.saveFile(defaultName, types);
    }
    bool pageSetup(QPrinter& printer) override { return script_.pageSetup(printer); }
    void openWithDefaultApplication(const std::string& path) override
    {
        script_.openWithDefaultApplication(path);
    }
    std::unique_ptr<Progress> progress(const std::string& text) override
    {
        return script_.progress(text);
    }

    bool printDialog(QPrinter& printer) override
    {
        // Qt's message boxes come up inside the Print button's press, which the other timer's
        // callback is in: a timer of their own answers them.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            qtMessages << box->text();
            if (auto* answer = box->button(overwrite_)) {
                answer->click();
            } else {
                box->reject();
            }
        });
        boxes.start(20);
        bool handled = false;
        QTimer dialog;
        QObject::connect(&dialog, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!shown || handled) {
                return;
            }
            handled = true;
            usePrintDialog(*shown);
        });
        dialog.start(20);
        QtDialogs qt;
        const bool confirmed = qt.printDialog(printer);
        EXPECT_TRUE(handled) << "Qt's printer dialog did not come up";
        return confirmed;
    }

private:
    void usePrintDialog(QPrintDialog& dialog)
    {
        auto* name = dialog.findChild<QLineEdit*>("filename");
        auto* printers = dialog.findChild<QComboBox*>("printers");
        QAbstractButton* print = nullptr;
        for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
            for (auto* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    print = button;
                }
            }
        }
        if (!name || !printers || !print) {
            dialog.reject();
            ADD_FAILURE() << "the printer dialog has no file name field, printer list or Print "
                             "button";
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)" comes last
        for (const std::string& file : files_) {
            name->setText(QString::fromStdString(file));
            print->click();
            if (!dialog.isVisible()) {
                return;
            }
            stayedOpenOn.push_back(file);
        }
        dialog.reject();
    }

    ScriptedDialogs& script_;
    std::vector<std::string> files_;
    QMessageBox::StandardButton overwrite_;
    DialogSeam* previous_ = nullptr;
};
