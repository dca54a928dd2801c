#include "app/application.h"

#include "app/mainwindowshell.h"
#include "app/structureopen.h"
#include "app/window1.h"
#include "app/windowintro.h"
#include "core/model.h"
#include "ui/qtdialogs.h"
#include "ui/windowregistry.h"
#include "update/updatetransfer.h"

#include <QMetaObject>

#include <csignal>

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName("Zezezuz");
    setApplicationVersion("3.4.2");
    setDesktopFileName("zezezuz");
    // The program ends only by its own commands (the main window's closing, Quit, the intro
    // window's Quit), never because the last visible window went away.
    setQuitOnLastWindowClosed(false);
}

void App::Event_Opening()
{
    setOpeningValues(Module1);
    about();
}

void App::Event_DocumentOpened(const std::string& path)
{
    open(path);
}

void startApplication(const QStringList& documents)
{
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is reported,
    // instead of the signal ending the program with the user's work.
    std::signal(SIGXFSZ, SIG_IGN);
    installMainWindowShell();
    auto& main = windowInstance<Window1>();  // created hidden; the intro window's OK shows it
    updateHooks().mainWindowPosition = []() -> std::optional<QPoint> {
        if (auto* window = existingWindow<Window1>()) {
            return window->frameGeometry().topLeft();
        }
        return std::nullopt;
    };
    App::Event_Opening();
    // Documents are read once the event loop runs, so the intro window is up before a
    // reader's message can appear over it. They are read one after the other in one call: a
    // message waits in an event loop of its own, where a document queued on its own would be
    // read meanwhile and its messages would cover those of the one before.
    if (!documents.isEmpty()) {
        QMetaObject::invokeMethod(
            &main,
            [documents] {
                for (const QString& document : documents) {
                    App::Event_DocumentOpened(document.toStdString());
                }
            },
            Qt::QueuedConnection);
    }
}

int runApplication(int argc, char** argv)
{
    App app(argc, argv);
    QtDialogs qtDialogs;
    installDialogs(&qtDialogs);
    startApplication(QApplication::arguments().mid(1));
    const int status = QApplication::exec();
    installDialogs(nullptr);
    return status;
}

std::function<void()>& quitHook()
{
    static std::function<void()> hook;
    return hook;
}

void quitProgram()
{
    if (quitHook()) {
        quitHook()();
        return;
    }
    QCoreApplication::exit(0);
}
