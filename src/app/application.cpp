#include "app/application.h"

#include "app/qtdialogs.h"
#include "core/model.h"

#include <QApplication>
#include <QLabel>

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zezezuz");
    QtDialogs qtDialogs;
    installDialogs(&qtDialogs);
    setOpeningValues(Module1);
    QLabel placeholder("Zezezuz");
    placeholder.show();
    return QApplication::exec();
}
