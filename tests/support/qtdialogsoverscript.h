#pragma once
// Qt's own printer and save dialogs in place of the scripted ones, used as a user uses them: a
// name typed and the dialog's Print or Save button pressed, again with the next name while the
// dialog stays open, then cancelled; Qt's questions and warnings on the way (whether to write
// over a file that exists, say) answered as told. Every other dialog goes to the script under
// it. The scripted dialogs skip what Qt's do with the name before they accept: the file they
// look at, the suffix they add, the folder they count a relative name from.
#include "scripteddialogs.h"
#include "ui/qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QtDialogOverScript : public DialogSeam {
public:
    ~QtDialogOverScript() override { installDialogs(previous_); }

    QtDialogOverScript(const QtDialogOverScript&) = delete;
    QtDialogOverScript& operator=(const QtDialogOverScript&) = delete;

    // The texts of Qt's own message boxes, its questions and warnings, in the order shown.
    QStringList qtMessages;
    // The names after whose Print or Save the dialog stayed open.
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
                                        const std::vector<FileType>& types,
                                        const std::string& suffix) override
    {
        return script_.saveFile(defaultName, types, suffix);
    }
    bool pageSetup(QPrinter& printer) override { return script_.pageSetup(printer); }
    bool printDialog(QPrinter& printer) override { return script_.printDialog(printer); }
    void openWithDefaultApplication(const std::string& path) override
    {
        script_.openWithDefaultApplication(path);
    }
    std::unique_ptr<Progress> progress(const std::string& text) override
    {
        return script_.progress(text);
    }

protected:
    // Installs itself over script, which must be the seam in use.
    QtDialogOverScript(ScriptedDialogs& script, std::vector<std::string> names,
                       QMessageBox::StandardButton answer)
        : script_(script),
          names_(std::move(names)),
          answer_(answer),
          previous_(installDialogs(this))
    {
    }

    // Runs show, which shows Qt's dialog of type Dialog and returns once it has closed; once the
    // dialog is up, prepare readies it and returns its name field, into which the names are
    // typed one after the other.
    template <typename Dialog>
    void typeInto(const std::function<void()>& show,
                  const std::function<QLineEdit*(Dialog&)>& prepare)
    {
        // Qt's message boxes come up inside the button's press, which the other timer's
        // callback is in: a timer of their own answers them.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            qtMessages << box->text();
            if (auto* button = box->button(answer_)) {
                button->click();
            } else {
                box->reject();
            }
        });
        boxes.start(20);
        bool handled = false;
        QTimer dialog;
        QObject::connect(&dialog, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!shown || handled) {
                return;
            }
            handled = true;
            typeNames(*shown, prepare(*shown));
        });
        dialog.start(20);
        show();
        EXPECT_TRUE(handled) << "Qt's dialog did not come up";
    }

private:
    void typeNames(QDialog& dialog, QLineEdit* name)
    {
        QAbstractButton* accept = nullptr;
        for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
            for (auto* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    accept = button;
                }
            }
        }
        if (!name || !accept) {
            dialog.reject();
            ADD_FAILURE() << "the dialog has no name field or no button to accept it";
            return;
        }
        for (const std::string& typed : names_) {
            name->setText(QString::fromStdString(typed));
            accept->click();
            if (!dialog.isVisible()) {
                return;
            }
            stayedOpenOn.push_back(typed);
        }
        dialog.reject();
    }

    ScriptedDialogs& script_;
    std::vector<std::string> names_;
    QMessageBox::StandardButton answer_;
    DialogSeam* previous_ = nullptr;
};

// Qt's printer dialog with "Print to File (PDF)" chosen, the files typed into its file name.
class QtPrintDialogOverScript final : public QtDialogOverScript {
public:
    QtPrintDialogOverScript(ScriptedDialogs& script, std::vector<std::string> files,
                            QMessageBox::StandardButton overwrite = QMessageBox::Yes)
        : QtDialogOverScript(script, std::move(files), overwrite)
    {
    }

    bool printDialog(QPrinter& printer) override
    {
        bool confirmed = false;
        typeInto<QPrintDialog>([&] { confirmed = QtDialogs().printDialog(printer); },
                               [](QPrintDialog& dialog) {
                                   auto* printers = dialog.findChild<QComboBox*>("printers");
                                   if (!printers) {
                                       return static_cast<QLineEdit*>(nullptr);
                                   }
                                   // "Print to File (PDF)" comes last.
                                   printers->setCurrentIndex(printers->count() - 1);
                                   return dialog.findChild<QLineEdit*>("filename");
                               });
        return confirmed;
    }
};

// Qt's save dialog, the names typed into its file name field, as a user types a name into the
// folder the dialog shows.
class QtSaveDialogOverScript final : public QtDialogOverScript {
public:
    QtSaveDialogOverScript(ScriptedDialogs& script, std::vector<std::string> names,
                           QMessageBox::StandardButton overwrite)
        : QtDialogOverScript(script, std::move(names), overwrite)
    {
    }

    std::optional<std::string> saveFile(const std::string& defaultName,
                                        const std::vector<FileType>& types,
                                        const std::string& suffix) override
    {
        std::optional<std::string> chosen;
        typeInto<QFileDialog>(
            [&] { chosen = QtDialogs().saveFile(defaultName, types, suffix); },
            [](QFileDialog& dialog) { return dialog.findChild<QLineEdit*>("fileNameEdit"); });
        return chosen;
    }
};
