#include "ui/qtdialogs.h"

#include "files/printfile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// A QProgressDialog that appears only once its routine has run a second, so that short runs
// never flash it, and then lets events through a few dozen times a second, so that the dialog
// paints and its Cancel can be pressed while the routine goes on.
class QtProgress final : public Progress {
public:
    explicit QtProgress(std::string text) : text_(std::move(text)) { clock_.start(); }

    bool cancelled(double fraction) override
    {
        const qint64 now = clock_.elapsed();
        if (now < showAfterMs) {
            return false;
        }
        if (!dialog_) {
            dialog_ = std::make_unique<QProgressDialog>(q(text_), "Cancel", 0, steps,
                                                        dialogParent());
            dialog_->setWindowTitle(QApplication::applicationDisplayName());
            dialog_->setWindowModality(Qt::ApplicationModal);
            dialog_->setMinimumWidth(400);  // room for the text and a bar that shows progress
            dialog_->setMinimumDuration(0);
            dialog_->setAutoReset(false);
            dialog_->setAutoClose(false);
            dialog_->show();
            lastEvents_ = now - eventsEveryMs;
        }
        // The last report shows at once: what follows it may keep the events waiting a while.
        if (now - lastEvents_ >= eventsEveryMs || fraction >= 1) {
            lastEvents_ = now;
            dialog_->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * steps));
            QApplication::processEvents();
        }
        return dialog_->wasCanceled();
    }

private:
    static constexpr qint64 showAfterMs = 1000;
    static constexpr qint64 eventsEveryMs = 40;
    static constexpr int steps = 1000;

    std::string text_;
    QElapsedTimer clock_;
    qint64 lastEvents_ = 0;
    std::unique_ptr<QProgressDialog> dialog_;
};

// Qt's printer dialog, when its Print button is pressed with a file to print to, checks the file
// by opening it for appending, which waits for a reader forever where the file is a named pipe,
// and removes the name it opened where nothing was there, which through a link to nothing makes
// the file the link leads to and removes the link. This one checks first: a file that may not
// be printed to is refused with a message, and the dialog stays open for another choice; a link
// to nothing is accepted as it is once its file can be made; any other goes on to Qt's own check
// (a folder, a file it may not write, whether to write over one), which accepts the dialog.
// Qt's dialog prints a relative name in the home folder, while its own check and the program's
// look in the working folder: a relative name is first made whole from the working folder, the
// folder a name typed in a terminal counts from, so that the refusal, the question and the
// print concern one file.
class FileCheckingPrintDialog final : public QPrintDialog {
public:
    FileCheckingPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        // Qt checks the file when its button box is accepted; this check takes that place and
        // hands on to Qt's.
        for (auto* buttons : findChildren<QDialogButtonBox*>()) {
            if (QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr)) {
                connect(buttons, &QDialogButtonBox::accepted, this,
                        &FileCheckingPrintDialog::checkFile);
            }
        }
    }

private:
    void checkFile()
    {
        // The dialog's file name field, enabled only while it prints to a file.
        auto* file = findChild<QLineEdit*>("filename");
        if (file && file->isEnabled()) {
            // Relative by its text alone: to QDir a name that begins with ':' is a resource.
            const QString typed = file->text();
            const QString working = QDir::currentPath();
            if (!typed.isEmpty() && !typed.startsWith(u'/') && !working.isEmpty()) {
                file->setText(working + (working.endsWith(u'/') ? "" : "/") + typed);
            }
            const PrintFileCheck check =
                checkPrintFile(file->text().toStdString(), "Choose another file.");
            if (check.refusal) {
                dialogs().message(*check.refusal);
                return;
            }
            if (check.linkToNothing) {
                accept();
                return;
            }
        }
        // Where Qt's check is not to be had by its name, the dialog is accepted without it.
        if (!QMetaObject::invokeMethod(this, "_q_checkFields")) {
            accept();
        }
    }
};

}  // namespace

std::string fileDialogFilter(const std::vector<FileType>& types)
{
    std::string filter;
    for (const auto& type : types) {
        if (!filter.empty()) {
            filter += ";;";
        }
        filter += type.name + " (";
        for (std::size_t i = 0; i < type.extensions.size(); ++i) {
            filter += (i ? " *." : "*.") + type.extensions[i];
        }
        filter += ")";
    }
    return filter;
}

void QtDialogs::message(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), q(text),
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

int QtDialogs::choice(const std::string& message, const std::string& explanation,
                      const std::string& action, const std::string& alternate,
                      const std::string& cancel)
{
    // A plain dialog rather than QMessageBox: Return must press the action button whatever
    // its caption, and Escape or the close box must answer 0, never a button.
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    dialog.setMinimumWidth(400);  // a question and its explanation read best on few lines
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(q(message));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* detail = new QLabel(q(explanation));
    detail->setWordWrap(true);
    layout->addWidget(detail);
    auto* row = new QHBoxLayout;
    row->addStretch();
    int answer = 0;
    auto addButton = [&](const std::string& caption, int result, bool isDefault) {
        if (caption.empty() && result != 1) {
            return;
        }
        auto* button = new QPushButton(q(caption));
        button->setAutoDefault(false);
        button->setDefault(isDefault);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, result] {
            answer = result;
            dialog.accept();
        });
        row->addWidget(button);
    };
    addButton(cancel, 3, false);
    addButton(alternate, 2, false);
    addButton(action, 1, true);
    layout->addLayout(row);
    dialog.exec();
    return answer;
}

std::optional<std::string> QtDialogs::openFile(const std::vector<FileType>& types)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), {}, {},
                                                      q(fileDialogFilter(types)));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

std::optional<std::string> QtDialogs::saveFile(const std::string& defaultName,
                                               const std::vector<FileType>& types,
                                               const std::string& suffix)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start = folder.isEmpty() ? q(defaultName) : folder + "/" + q(defaultName);
    QFileDialog dialog(dialogParent(), {}, start, q(fileDialogFilter(types)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix before it looks whether the file exists, so that its question
    // whether to replace it concerns the file written, not the name as typed.
    dialog.setDefaultSuffix(q(suffix));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return std::nullopt;
    }
    return chosen.front().toStdString();
}

bool QtDialogs::pageSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::printDialog(QPrinter& printer)
{
    FileCheckingPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::openWithDefaultApplication(const std::string& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(q(path)));
}

std::unique_ptr<Progress> QtDialogs::progress(const std::string& text)
{
    return std::make_unique<QtProgress>(text);
}
