/*
 * Builds the menu bar from the table that menuBarContents returns, one menu per entry in table
 * order, and finds its actions by object name. The constructor builds the six menus through the
 * UntitledN methods, each of which calls buildMenu with its own index.
 */
#include "app/menu.h"

#include "app/menumodel.h"

#include <QAction>
#include <QMenu>

Menu::Menu(QWidget* parent)
    : QMenuBar(parent)
{
    setObjectName("Menu");
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

void Menu::Untitled0() { buildMenu(0); }
void Menu::Untitled1() { buildMenu(1); }
void Menu::Untitled2() { buildMenu(2); }
void Menu::Untitled3() { buildMenu(3); }
void Menu::Untitled4() { buildMenu(4); }
void Menu::Untitled5() { buildMenu(5); }

void Menu::buildMenu(std::size_t index)
{
    // at() throws for an index past the end of the table.
    const MenuEntry& contents = menuBarContents().at(index);
    auto* menu = addMenu(QString::fromUtf8(contents.text.data(), qsizetype(contents.text.size())));
    menu->setObjectName(QString::fromUtf8(contents.name.data(), qsizetype(contents.name.size())));
    // The title action gets the menu's name as well, so entry() finds a menu's title as well as
    // its items.
    menu->menuAction()->setObjectName(menu->objectName());
    for (const auto& item : contents.items) {
        auto* action = menu->addAction(
            QString::fromUtf8(item.text.data(), qsizetype(item.text.size())));
        action->setObjectName(QString::fromUtf8(item.name.data(), qsizetype(item.name.size())));
        if (!item.shortcut.empty()) {
            action->setShortcut(QKeySequence(
                QString::fromUtf8(item.shortcut.data(), qsizetype(item.shortcut.size()))));
        }
        if (item.name == "FileQuit") {
            action->setMenuRole(QAction::QuitRole);
        }
        // The starting state is the table's autoEnabled flag, so Load and Save, for example, start
        // disabled here.
        action->setEnabled(item.autoEnabled);
    }
}

QAction* Menu::entry(std::string_view name) const
{
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    // Searches every QAction descendant, menu titles included. When two share a name, the first
    // one found is returned.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->objectName() == wanted) {
            return action;
        }
    }
    return nullptr;
}
