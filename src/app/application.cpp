#include "app/application.h"

#include "app/closeall.h"
#include "app/qtdialogs.h"
#include "app/structureopen.h"
#include "app/window1.h"
#include "app/windowintro.h"
#include "app/windowregistry.h"
#include "core/model.h"

#include <QMetaObject>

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
    discardParameterWindows();
    open(path);
}

int runApplication(int argc, char** argv)
{
    App app(argc, argv);
    QtDialogs qtDialogs;
    installDialogs(&qtDialogs);
    (void)windowInstance<Window1>();  // created hidden; the intro window's OK shows it
    App::Event_Opening();
    // Documents are read once the event loop runs, so the intro window is up before a
    // reader's message can appear over it.
    const QStringList documents = QApplication::arguments().mid(1);
    for (const QString& document : documents) {
        QMetaObject::invokeMethod(
            &app, [path = document.toStdString()] { App::Event_DocumentOpened(path); },
            Qt::QueuedConnection);
    }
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
