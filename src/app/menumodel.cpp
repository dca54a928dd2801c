/*
 * Holds the fixed menu-bar table and decides whether an item is enabled. The table is a
 * function-local static built on its first use. findItem searches the table by name, and
 * menuItemEnabled combines an item's autoEnabled flag with two name lists: items that are always
 * enabled and items that need at least one atom.
 */
#include "app/menumodel.h"

#include "core/model.h"

#include <algorithm>
#include <array>

namespace {

// Enabled once the structure has an atom.
constexpr std::array<std::string_view, 19> needAtoms = {
    "FileSave",           "ParametersThermal", "ParametersInventory", "ParametersPrint",
    "CalculateDistances", "CalculateAngles",   "CalculatePlane",      "CalculateDihedral",
    "SelectChoose",       "SelectRemove",      "SelectKind",          "SelectBond",
    "SelectOrient",       "DrawGraph",         "DrawAdjust",          "DrawPrint",
    "DrawExport",         "DrawKey",           "DrawQuickStart"};

// Enabled by the main window at every opening, though not auto-enabled.
constexpr std::array<std::string_view, 3> alwaysEnabled = {"FileLoad", "ParametersNew",
                                                           "ParametersModify"};

// A linear scan over every menu. It returns a pointer into the static table, which stays valid for
// the program's run, or nullptr when the name is unknown.
const MenuItemEntry* findItem(std::string_view name)
{
    for (const auto& menu : menuBarContents()) {
        for (const auto& item : menu.items) {
            if (item.name == name) {
                return &item;
            }
        }
    }
    return nullptr;
}

// Exact, case-sensitive comparison against a fixed list.
template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::vector<MenuEntry>& menuBarContents()
{
    // Each item reads name, caption, shortcut, autoEnabled, hasAction. The Edit items have neither
    // flag set and appear in neither name list, so menuItemEnabled gives false for them at any
    // atom count.
    static const std::vector<MenuEntry> contents = {
        {"FileMenu", "File",
         {{"FileLoad", "Load", "Ctrl+L", false, true},
          {"FileSave", "Save", "Ctrl+S", false, true},
          {"FileQuit", "Quit", "Ctrl+Q", true, true},
          {"FileAbout", "About this program", "", true, true},
          {"FileCheck", "Check for updates...", "", true, true}}},
        {"EditMenu", "Edit",
         {{"EditUndo", "Undo", "Ctrl+Z", false, false},
          {"EditCut", "Cut", "Ctrl+X", false, false},
          {"EditCopy", "Copy", "Ctrl+C", false, false},
          {"EditPaste", "Paste", "Ctrl+V", false, false},
          {"EditClear", "Clear", "", false, false}}},
        {"ParametersMenu", "Parameters",
         {{"ParametersNew", "New", "Ctrl+N", true, true},
          {"ParametersImportCIF", "Import CIF", "", true, true},
          {"ParametersModify", "Modify", "Ctrl+M", true, true},
          {"ParametersThermal", "Thermal", "Ctrl+T", false, true},
          {"ParametersInventory", "Inventory", "Ctrl+I", false, true},
          {"ParametersPrint", "Print Text", "Ctrl+P", false, true}}},
        {"CalculateMenu", "Calculate",
         {{"CalculateDistances", "Distances", "Ctrl+D", false, true},
          {"CalculateAngles", "Angles", "Ctrl+A", false, true},
          {"CalculatePlane", "Out-of-plane distances", "", false, true},
          {"CalculateDihedral", "Dihedral Angle", "", false, true}}},
        {"SelectMenu", "Select",
         {{"SelectChoose", "Choose", "Ctrl+U", false, true},
          {"SelectRemove", "Remove", "Ctrl+R", false, true},
          {"SelectKind", "Kind", "Ctrl+K", false, true},
          {"SelectBond", "Bond", "Ctrl+B", false, true},
          {"SelectOrient", "Orient", "Ctrl+O", false, true}}},
        {"DrawMenu", "Draw",
         {{"DrawGraph", "Graph", "Ctrl+G", false, true},
          {"DrawAdjust", "Adjust Scale", "", false, true},
          {"DrawPrint", "Print Picture", "", false, true},
          {"DrawExport", "Export Picture", "", false, true},
          {"DrawKey", "Key", "", false, true},
          {"DrawQuickStart", "Quick Start", "", false, true}}},
    };
    return contents;
}

bool menuItemEnabled(const Model& m, std::string_view name)
{
    const MenuItemEntry* item = findItem(name);
    // A name that is not in the table is disabled, even when it appears in one of the lists.
    if (!item) {
        return false;
    }
    // Auto-enabled items, and Load, New and Modify, pass whatever the atom count.
    if (item->autoEnabled || among(alwaysEnabled, name)) {
        return true;
    }
    // Every other item needs both an atom and a place in needAtoms. With natom 0, FileSave gives
    // false; with natom 1, it gives true. EditCopy stays false at any count.
    return m.natom >= 1 && among(needAtoms, name);
}
