/*
 * Tests the menu bar table from menuBarContents and the enabling rule of menuItemEnabled. The
 * first test checks the menus' order, the item and action counts, and that every shortcut is
 * unique and starts with Ctrl+. The second compares the set of enabled item names with expected
 * sets for several models.
 */
#include "app/menumodel.h"

#include "core/model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Collects the names of every item the model enables, across all menus.
std::set<std::string> enabledItems(const Model& m)
{
    std::set<std::string> names;
    for (const auto& menu : menuBarContents()) {
        for (const auto& item : menu.items) {
            if (menuItemEnabled(m, item.name)) {
                names.emplace(item.name);
            }
        }
    }
    return names;
}

// Every item name except those in left; allItemsBut(edit) is the set expected once a structure is
// loaded.
std::set<std::string> allItemsBut(const std::set<std::string>& left)
{
    std::set<std::string> names;
    for (const auto& menu : menuBarContents()) {
        for (const auto& item : menu.items) {
            if (!left.count(std::string(item.name))) {
                names.emplace(item.name);
            }
        }
    }
    return names;
}

}  // namespace

TEST(MenuBar, HoldsSixMenusOf31ItemsAnd26Actions)
{
    std::string order;
    int items = 0;
    int actions = 0;
    std::set<std::string_view> shortcuts;
    for (const auto& menu : menuBarContents()) {
        order += std::string(menu.text) + " ";
        for (const auto& item : menu.items) {
            ++items;
            actions += item.hasAction ? 1 : 0;
            // A shortcut that appears twice makes insert return false, and the test fails naming
            // it.
            if (!item.shortcut.empty()) {
                EXPECT_TRUE(shortcuts.insert(item.shortcut).second) << item.shortcut;
                EXPECT_EQ(item.shortcut.substr(0, 5), "Ctrl+");
            }
        }
    }
    // Each menu name is followed by a space, so the expected string ends with one.
    EXPECT_EQ(order, "File Edit Parameters Calculate Select Draw ");
    EXPECT_EQ(items, 31);
    EXPECT_EQ(actions, 26);
}

TEST(MenuBar, EnablingFollowsTheAtomCountBothWays)
{
    const std::set<std::string> always = {"FileLoad",      "FileQuit",
                                          "FileAbout",     "FileCheck",
                                          "ParametersNew", "ParametersImportCIF",
                                          "ParametersModify"};
    // No case in this test enables these edit items, not even with 400 atoms.
    const std::set<std::string> edit = {"EditUndo", "EditCut", "EditCopy", "EditPaste",
                                        "EditClear"};
    struct Case { Integer natom, latom, nc; std::set<std::string> want; };
    // Only natom decides: 1 or more enables everything except the edit items, and 0 or a negative
    // count leaves just the always set. The last case sets latom and nc but no atoms and gets only
    // the always set.
    const Case cases[] = {
        {0, 0, 0, always},
        {-1, 0, 0, always},  // the count is signed; anything below 1 is no structure
        {1, 0, 0, allItemsBut(edit)},
        {400, 0, 0, allItemsBut(edit)},
        {0, 5, 2, always},  // neither a selection nor bond instructions count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.natom);
        Model m;
        m.natom = c.natom;
        m.latom = c.latom;
        m.nc = c.nc;
        EXPECT_EQ(enabledItems(m), c.want);
    }
    Model m;
    // A menu's own name is not an item, so it is never reported enabled.
    EXPECT_FALSE(menuItemEnabled(m, "FileMenu"));  // titles are no items
}
