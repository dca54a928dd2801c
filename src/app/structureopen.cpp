/*
 * Loads a named structure file into Module1. Only when the load succeeds does it show the buttons,
 * press Inventory, repaint the views and tell the tool windows.
 */
#include "app/structureopen.h"

#include "app/window1.h"
#include "core/model.h"
#include "files/structureio.h"
#include "plot/viewrefresh.h"
#include "ui/toolwindow.h"
#include "ui/windowregistry.h"

#include <QPushButton>

void open(const std::optional<std::string>& file)
{
    if (!file || !loadStructureFile(Module1, *file)) {
        return;
    }
    showbuttons(Module1);
    windowInstance<Window1>().PushButtonInventory->click();
    refreshViews();
    announceStructureChange(ToolWindow::Change::replaced);
}
