#pragma once
// The menu bar's contents (menus, items, shortcuts) and the rule that enables its items.
#include <string_view>
#include <vector>

struct Model;  // core/model.h; not included, so moc can read the headers that include this one

struct MenuItemEntry {
    std::string_view name;      // unique in the bar: "FileLoad"
    std::string_view text;      // caption: "Load"
    std::string_view shortcut;  // "Ctrl+L", or empty
    bool autoEnabled = false;   // enabled at every opening of the bar, whatever the structure
    bool hasAction = false;     // runs the main window's action named after the item
};

struct MenuEntry {
    std::string_view name;  // "FileMenu"
    std::string_view text;  // "File"
    std::vector<MenuItemEntry> items;
};

// The six menus in bar order, File, Edit, Parameters, Calculate, Select, Draw, each with its
// items in menu order.
[[nodiscard]] const std::vector<MenuEntry>& menuBarContents();

// Whether the item is enabled for the structure in m: the auto-enabled items, Load, New and
// Modify always; nineteen more while the structure has at least one atom; the Edit items
// never. A name that is no item is disabled.
[[nodiscard]] bool menuItemEnabled(const Model& m, std::string_view name);
