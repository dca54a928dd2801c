/*
 * Implements the windows' Shell interface over the main window and the global close-all, close-one
 * and adjust functions, and installs one instance of it. Each method forwards either to the main
 * window, fetched through windowInstance, or to the matching global function.
 */
#include "app/mainwindowshell.h"

#include "app/closeall.h"
#include "app/window1.h"
#include "ui/outputlistbox.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"
#include "view/windowadjust.h"

#include <QPushButton>

namespace {

// Referring to the main window creates it, hidden, where it does not exist yet.
class MainWindowShell final : public Shell {
public:
    OutputList& outputList() override { return *windowInstance<Window1>().ListBox1; }
    QRect mainWindowGeometry() override { return windowInstance<Window1>().geometry(); }
    void showbuttons(const Model& m) override { ::showbuttons(m); }
    void pressInventory() override { windowInstance<Window1>().PushButtonInventory->click(); }
    void showMainWindow() override
    {
        auto& main = windowInstance<Window1>();
        main.show();
        main.raise();
    }
    bool closeallwindows() override { return ::closeallwindows(); }
    void closeToolWindow(bool Model::*flag) override { ::closeToolWindow(flag); }
    void showAdjustWindow() override { ::showAdjustWindow(); }
};

}  // namespace

void installMainWindowShell()
{
    // A function-local static, so the installed pointer stays valid for the program's whole run,
    // and every call installs the same object.
    static MainWindowShell mainWindowShell;
    installShell(&mainWindowShell);
}
