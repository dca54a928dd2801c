// The main window's menu bar: the registration of its actions, its enabling and the actions.
#include "app/window1.h"

#include "app/application.h"
#include "app/closeall.h"
#include "app/menu.h"
#include "app/menumodel.h"
#include "app/windowintro.h"
#include "core/model.h"
#include "params/windowparam.h"
#include "params/windowthermal.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "selection/windowchoose.h"
#include "selection/windowdihedral.h"
#include "selection/windoworg.h"
#include "ui/windowregistry.h"
#include "update/windowdownload.h"
#include "view/windowadjust.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include <utility>

// While menu_ is still null every lookup yields nullptr, so a caller gets no entry rather than a
// crash and simply skips it.
QAction* Window1::menuEntry(std::string_view name) const
{
    return menu_ ? menu_->entry(name) : nullptr;
}

void Window1::AddMenuHandlers()
{
    // Pairs each menu entry name with the action it runs. A name with no entry in the menu bar is
    // skipped below without notice. Each action's bool result is discarded by the connecting
    // lambda.
    const std::pair<std::string_view, bool (Window1::*)()> actions[] = {
        {"FileQuit", &Window1::_FileQuit_Action},
        {"FileSave", &Window1::_FileSave_Action},
        {"FileLoad", &Window1::_FileLoad_Action},
        {"ParametersNew", &Window1::_ParametersNew_Action},
        {"ParametersModify", &Window1::_ParametersModify_Action},
        {"ParametersThermal", &Window1::_ParametersThermal_Action},
        {"ParametersInventory", &Window1::_ParametersInventory_Action},
        {"ParametersPrint", &Window1::_ParametersPrint_Action},
        {"CalculateDistances", &Window1::_CalculateDistances_Action},
        {"CalculateAngles", &Window1::_CalculateAngles_Action},
        {"SelectChoose", &Window1::_SelectChoose_Action},
        {"SelectRemove", &Window1::_SelectRemove_Action},
        {"SelectKind", &Window1::_SelectKind_Action},
        {"SelectOrient", &Window1::_SelectOrient_Action},
        {"SelectBond", &Window1::_SelectBond_Action},
        {"DrawGraph", &Window1::_DrawGraph_Action},
        {"FileAbout", &Window1::_FileAbout_Action},
        {"CalculateDihedral", &Window1::_CalculateDihedral_Action},
        {"CalculatePlane", &Window1::_CalculatePlane_Action},
        {"FileCheck", &Window1::_FileCheck_Action},
        {"DrawExport", &Window1::_DrawExport_Action},
        {"DrawPrint", &Window1::_DrawPrint_Action},
        {"ParametersImportCIF", &Window1::_ParametersImportCIF_Action},
        {"DrawKey", &Window1::_DrawKey_Action},
        {"DrawQuickStart", &Window1::_DrawQuickStart_Action},
        {"DrawAdjust", &Window1::_DrawAdjust_Action},
    };
    for (const auto& [name, action] : actions) {
        if (QAction* item = menuEntry(name)) {
            // The init-capture copies the member pointer into the lambda, so the connection keeps
            // working after this local array is gone.
            connect(item, &QAction::triggered, this, [this, action = action] {
                (void)(this->*action)();
            });
        }
    }
    // Unlike menuEntry, this dereferences menu_ directly, so AddMenuHandlers must run only after
    // menu_ is set. findChildren searches recursively, so nested submenus also refresh the
    // enabling when they open.
    for (QMenu* menu : menu_->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &Window1::Event_MenuBarSelected);
    }
    // Sets the enabling once at the start, so items and their shortcuts match the current model
    // before any menu has been opened.
    Event_MenuBarSelected();
}

void Window1::Event_MenuBarSelected()
{
    // Walks the menu description from menuBarContents rather than the live actions. Each named
    // item is enabled or disabled by menuItemEnabled on Module1, and names with no action are
    // passed over.
    for (const auto& menu : menuBarContents()) {
        for (const auto& item : menu.items) {
            if (QAction* action = menuEntry(item.name)) {
                action->setEnabled(menuItemEnabled(Module1, item.name));
            }
        }
    }
}

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        Event_MenuBarSelected();
    }
    // The refresh never consumes the event: every event, ShortcutOverride included, still goes on
    // to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

bool Window1::_FileQuit_Action()
{
    quitProgram();
    return false;
}

bool Window1::_FileSave_Action()
{
    // click() emits the button's clicked signal, so the menu item and the button share one press
    // handler. For a disabled button click() does nothing.
    PushButtonSave->click();
    return false;
}

bool Window1::_FileLoad_Action()
{
    PushButtonLoad->click();
    return false;
}

bool Window1::_FileAbout_Action()
{
    about();
    return false;
}

bool Window1::_FileCheck_Action()
{
    // Opens without closing the other tool windows, like Thermal and Key below.
    auto& window = windowInstance<WindowDownload>();
    window.show();
    window.raise();
    return false;
}

bool Window1::_ParametersNew_Action()
{
    if (!closeallwindows()) {
        return false;
    }
    // Unlike Modify and Import CIF, this path leaves Module1.translate unchanged.
    windowInstance<WindowParam>().PushButton6->click();
    return false;
}

bool Window1::_ParametersImportCIF_Action()
{
    if (!closeallwindows()) {
        return false;
    }
    // As in PushButtonParameters_Pressed, the flag is set only after the windows have closed
    // successfully.
    Module1.translate = 1;
    windowInstance<WindowParam>().PushButton4->click();
    return false;
}

bool Window1::_ParametersModify_Action()
{
    if (!closeallwindows()) {
        return false;
    }
    Module1.translate = 1;
    auto& parameters = windowInstance<WindowParam>();
    parameters.show();
    parameters.raise();
    return false;
}

bool Window1::_ParametersThermal_Action()
{
    auto& thermal = windowInstance<WindowThermal>();
    thermal.show();
    thermal.raise();
    return false;
}

bool Window1::_ParametersInventory_Action()
{
    PushButtonInventory->click();
    return false;
}

bool Window1::_ParametersPrint_Action()
{
    PushButtonPrint->click();
    return false;
}

bool Window1::_CalculateDistances_Action()
{
    PushButtonDistances->click();
    return false;
}

bool Window1::_CalculateAngles_Action()
{
    PushButtonAngles->click();
    return false;
}

bool Window1::_CalculatePlane_Action()
{
    if (!closeallwindows()) {
        return false;
    }
    // Plane uses WindowORG, while Distances and Angles use WindowORGTAR. The quest string tells
    // the window which task it serves.
    Module1.quest = "Plane";
    windowInstance<WindowORG>().show();
    return false;
}

bool Window1::_CalculateDihedral_Action()
{
    if (!closeallwindows()) {
        return false;
    }
    // The dihedral window gets no quest value.
    windowInstance<WindowDihedral>().show();
    return false;
}

bool Window1::_SelectChoose_Action()
{
    PushButtonChoose->click();
    return false;
}

bool Window1::_SelectRemove_Action()
{
    if (!closeallwindows()) {
        return false;
    }
    Module1.quest = "Remove";
    // Return in the new window presses Atom Numbers "Remove".
    auto& choose = windowInstance<WindowChoose>();
    // The mirror of PushButtonChoose_Pressed with the defaults swapped. Both flags are set
    // explicitly, so the result does not depend on which button was default before.
    choose.PushButton3->setDefault(false);
    choose.PushButton4->setDefault(true);
    return false;
}

bool Window1::_SelectKind_Action()
{
    PushButtonKind->click();
    return false;
}

bool Window1::_SelectBond_Action()
{
    PushButtonBond->click();
    return false;
}

bool Window1::_SelectOrient_Action()
{
    PushButtonOrient->click();
    return false;
}

bool Window1::_DrawGraph_Action()
{
    PushButtonGraph->click();
    return false;
}

bool Window1::_DrawAdjust_Action()
{
    showAdjustWindow();
    return false;
}

bool Window1::_DrawPrint_Action()
{
    // Print, Export and Key press a button in another window and close no tool windows first.
    // Whether they may run depends only on the enabling from Event_MenuBarSelected.
    windowInstance<WindowGraph>().PushButton4->click();
    return false;
}

bool Window1::_DrawExport_Action()
{
    windowInstance<WindowGraph>().PushButton3->click();
    return false;
}

bool Window1::_DrawKey_Action()
{
    windowInstance<WindowKey>().PushButton1->click();
    return false;
}

bool Window1::_DrawQuickStart_Action()
{
    PushButtonQuick->click();
    return false;
}
