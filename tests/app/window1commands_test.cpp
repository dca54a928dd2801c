#include "files/inventory.h"
#include "scripteddialogs.h"
#include "shellfixture.h"
#include "standinwindows.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using Log = std::vector<std::string>;
using MainCommands = ShellTest;

// Compared verbatim, so the leading space and the two spaces after the full stop belong to the
// expected text.
const std::string noAtoms = " No atoms selected.  Use CHOOSE command first.";

}  // namespace

TEST_F(MainCommands, GraphAndOrientRefuseAnEmptySelection)
{
    // Both roads to each command, button and menu item, must give the same refusal.
    const std::function<void(Window1&)> presses[] = {
        [](Window1& w) { w.PushButtonGraph->click(); },
        [](Window1& w) { w.PushButtonOrient->click(); },
        [](Window1& w) { w.menuEntry("DrawGraph")->trigger(); },
        [](Window1& w) { w.menuEntry("SelectOrient")->trigger(); },
    };
    // natom enables the menu items while the selection stays empty, so each press reaches the
    // refusal and not a disabled item.
    Module1.natom = 1;  // the menu items need a structure
    main().Event_MenuBarSelected();
    for (const auto& press : presses) {
        StandInWindows windows;
        // The Choose window, its mode word and autoscale are set up so that the checks below show
        // the refusal changed none of them and closed nothing.
        windows.open("WindowChoose");
        Module1.quest = "Choose";
        Module1.autoscale = 0;
        ScriptedDialogs script;
        script.expectMessage(noAtoms);
        press(main());
        EXPECT_EQ(Module1.quest, "Choose");
        EXPECT_EQ(Module1.autoscale, 0);
        EXPECT_TRUE(windows.log.empty());
        EXPECT_TRUE(Module1.chooseopen);
    }
}

TEST_F(MainCommands, CommandsSetTheirModeWordAndCloseTheToolWindows)
{
    struct Case {
        const char* command;
        // A pointer to a member of Window1, so one table can click a different button in each
        // case.
        QPushButton* Window1::*button;
        // Graph and Orient need latom at 1 to get past the empty-selection refusal. Bond with nc 0
        // adds instruction 1 and closes nothing, while with nc 2 it closes the tool windows.
        Integer latom, nc;
        std::string quest;  // "Before" when the command leaves it
        bool closes;
    };
    const Case cases[] = {
        {"Distances", &Window1::PushButtonDistances, 0, 0, "Distances", true},
        {"Angles", &Window1::PushButtonAngles, 0, 0, "Angles", true},
        {"Choose", &Window1::PushButtonChoose, 0, 0, "Choose", true},
        {"Kind", &Window1::PushButtonKind, 0, 0, "Before", true},
        {"Graph", &Window1::PushButtonGraph, 1, 0, "Graph", true},
        {"Orient", &Window1::PushButtonOrient, 1, 0, "Orient", true},
        // Adds instruction 1: its number is the mode word for the bond editor.
        {"Bond without instructions", &Window1::PushButtonBond, 0, 0, "1", false},
        {"Bond", &Window1::PushButtonBond, 0, 2, "Before", true},
        {"Key", &Window1::PushButtonKey, 0, 0, "Before", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        StandInWindows windows;
        windows.open("WindowORGTAR");
        windows.open("WindowKey");
        // "Before" is a marker: a command that leaves the mode word alone is expected to leave
        // exactly this.
        Module1.quest = "Before";
        Module1.latom = c.latom;
        Module1.nc = c.nc;
        // translate must stay 0 for every button, and autoscale becomes 1 only for Orient.
        Module1.translate = 0;
        Module1.autoscale = 0;
        (main().*c.button)->click();
        EXPECT_EQ(Module1.quest, c.quest);
        const Log closed = {"close WindowORGTAR", "close WindowKey"};
        EXPECT_EQ(windows.log, c.closes ? closed : Log{});
        EXPECT_EQ(Module1.translate, 0);
        EXPECT_EQ(Module1.autoscale, c.quest == "Orient" ? 1 : 0);
        // Distances and Angles open the distance run window in their mode, Choose the
        // selection method window.
        const bool distances = c.quest == "Distances" || c.quest == "Angles";
        // The distance run window exists only for Distances and Angles, and its title is the mode
        // word.
        ASSERT_EQ(existingWindow<WindowORGTAR>() != nullptr, distances);
        if (distances) {
            EXPECT_EQ(existingWindow<WindowORGTAR>()->windowTitle().toStdString(), c.quest);
        }
        ASSERT_EQ(existingWindow<WindowChoose>() != nullptr, c.quest == "Choose");
        // Closing the selection windows makes each case start without a Choose or run window left
        // by the previous one.
        closeSelectionWindows();
    }
}

// Key brings its open window to the front, while Graph closes the key window through its close-all
// and always builds a new plot window.
TEST_F(MainCommands, GraphOpensAFreshPlotWindowAndKeyKeepsAnOpenKeyWindow)
{
    Module1.latom = 1;
    main().PushButtonKey->click();
    auto* key = existingWindow<WindowKey>();
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(Module1.keyopen);
    main().PushButtonKey->click();
    EXPECT_EQ(existingWindow<WindowKey>(), key);  // brought to the front, not opened again
    main().PushButtonGraph->click();
    auto* plot = existingWindow<WindowGraph>();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(Module1.keyopen);  // closed by the command's close-all
    EXPECT_EQ(existingWindow<WindowKey>(), nullptr);
    // The check box is ticked so that finding it unticked after the second Graph proves the window
    // was built anew.
    plot->CheckBox1->setChecked(true);
    main().PushButtonGraph->click();
    settle();
    ASSERT_NE(existingWindow<WindowGraph>(), nullptr);
    EXPECT_TRUE(Module1.graphopen);
    EXPECT_FALSE(existingWindow<WindowGraph>()->CheckBox1->isChecked());  // a fresh window
}

// Export with the save dialog cancelled still opens the plot window; Print ends at a refused page
// setup; Key opens its window. None of these closes WindowCell, and cellopen stays set.
TEST_F(MainCommands, DrawItemsWorkOnThePlotAndKeyWindowsWithoutClosingOthers)
{
    Module1.natom = 1;
    main().Event_MenuBarSelected();
    StandInWindows windows;
    windows.open("WindowCell");
    {
        ScriptedDialogs script;
        script.answerSave(std::nullopt);
        main().menuEntry("DrawExport")->trigger();
        EXPECT_TRUE(Module1.graphopen);
    }
    {
        ScriptedDialogs script;
        script.answerPageSetup(false);
        main().menuEntry("DrawPrint")->trigger();
    }
    main().menuEntry("DrawKey")->trigger();
    EXPECT_TRUE(Module1.keyopen);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_TRUE(Module1.cellopen);
}

// Cancelling the open dialog comes after the tool windows are handled: the plot window is closed,
// WindowParam is committed, and the model and list keep their empty state of 0 atoms and 8 rows.
TEST_F(MainCommands, LoadClosesTheToolWindowsAlsoWhenTheDialogIsCancelled)
{
    StandInWindows windows;
    windows.open("WindowGraph");
    windows.open("WindowParam");
    ScriptedDialogs script;
    script.answerOpen(std::nullopt);
    main().PushButtonLoad->click();
    EXPECT_EQ(windows.log, (Log{"close WindowGraph", "commit WindowParam"}));
    EXPECT_EQ(Module1.natom, 0);
    EXPECT_EQ(listRows().size(), 8U);
}

// The list shown after the load must match what inventoryReport gives for the loaded model, and
// the Graph button becomes visible.
TEST_F(MainCommands, LoadReadsTheChosenFileAfterClosingTheToolWindows)
{
    StandInWindows windows;
    windows.open("WindowKind");
    ScriptedDialogs script;
    script.answerOpen(std::string(exampleFile));
    main().menuEntry("FileLoad")->trigger();
    EXPECT_EQ(windows.log, (Log{"close WindowKind"}));
    EXPECT_EQ(Module1.natom, 21);
    RowList inventory;
    inventoryReport(Module1, inventory);
    EXPECT_EQ(listRows(), inventory.rows);
    EXPECT_TRUE(main().PushButtonGraph->isVisibleTo(&main()));
}

// Escape acts only while the Distances button is on screen; showbuttons with natom 1 shows it.
// Return does nothing, because no button holds the default role.
TEST_F(MainCommands, EscapePressesDistancesOnlyWhileItIsOnScreen)
{
    auto& w = main();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Module1.quest = "Before";
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(Module1.quest, "Before");
    Module1.natom = 1;
    showbuttons(Module1);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(Module1.quest, "Distances");
    Module1.quest = "Before";
    QTest::keyClick(&w, Qt::Key_Return);  // no button holds the default role
    EXPECT_EQ(Module1.quest, "Before");
}

// Closing the main window quits once but neither closes nor commits WindowParam, so Paramopen
// stays set.
TEST_F(MainCommands, ClosingTheMainWindowEndsTheProgramWithoutAnyClosing)
{
    StandInWindows windows;
    windows.open("WindowParam");
    main().show();
    main().close();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_TRUE(Module1.Paramopen);
}

// Each call to opened pops the Draw menu so that enabling runs against the current natom. The test
// also expects EditCopy off, ParametersModify on, and FileSave off after the opening with natom 0.
TEST_F(MainCommands, MenuEnablingFollowsTheAtomCountAtEveryOpening)
{
    auto* draw = main().findChild<QMenu*>("DrawMenu");
    ASSERT_NE(draw, nullptr);
    auto opened = [&](const char* item) {
        draw->popup(QPoint(0, 0));  // runs the enabling as the menu opens
        const bool enabled = main().menuEntry(item)->isEnabled();
        draw->hide();
        return enabled;
    };
    EXPECT_FALSE(opened("DrawQuickStart"));
    Module1.natom = 2;
    EXPECT_TRUE(opened("DrawQuickStart"));
    EXPECT_FALSE(main().menuEntry("EditCopy")->isEnabled());
    EXPECT_TRUE(main().menuEntry("ParametersModify")->isEnabled());
    Module1.natom = 0;
    EXPECT_FALSE(opened("DrawQuickStart"));
    EXPECT_FALSE(main().menuEntry("FileSave")->isEnabled());
}

// The menus were last enabled with an atom present, yet Ctrl+S with natom 0 must open no dialog:
// an unscripted dialog would fail the test. With natom back at 1, the save dialog's answer is used
// up, and pending shows it was.
TEST_F(MainCommands, ShortcutOfAnItemTheStructureDisablesDoesNothing)
{
    auto& w = main();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Module1.natom = 1;
    w.Event_MenuBarSelected();  // the last opening of the menus found an atom
    Module1.natom = 0;
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);  // an unscripted dialog would fail
    Module1.natom = 1;
    {
        ScriptedDialogs script;
        script.answerSave(std::nullopt);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(script.pending(), 0U);
    }
}

// Each item runs with WindowCell open and quest at "Before"; closes says whether the item is
// expected to close that window.
TEST_F(MainCommands, MenuItemsRunTheirCommands)
{
    struct Case {
        const char* item;
        std::string quest;  // "Before" when the item leaves it
        bool closes;
        Integer translate;
    };
    const Case cases[] = {
        {"CalculateDistances", "Distances", true, 0},
        {"CalculateAngles", "Angles", true, 0},
        {"CalculatePlane", "Plane", true, 0},
        {"CalculateDihedral", "Before", true, 0},
        {"SelectChoose", "Choose", true, 0},
        {"SelectRemove", "Remove", true, 0},
        {"SelectKind", "Before", true, 0},
        {"SelectBond", "1", false, 0},  // no bond instructions yet: adds instruction 1
        {"DrawAdjust", "Before", false, 0},
    };
    // One atom and one menu opening enable every item in the table.
    Module1.natom = 1;
    main().Event_MenuBarSelected();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        StandInWindows windows;
        windows.open("WindowCell");
        Module1.quest = "Before";
        Module1.translate = 0;
        main().menuEntry(c.item)->trigger();
        EXPECT_EQ(Module1.quest, c.quest);
        const Log closed = {"close WindowCell"};
        EXPECT_EQ(windows.log, c.closes ? closed : Log{});
        EXPECT_EQ(Module1.translate, c.translate);
        // Out-of-plane distances opens the atom number run window; Remove the selection method
        // window, whose Return presses Atom Numbers "Remove".
        ASSERT_EQ(existingWindow<WindowORG>() != nullptr, c.quest == "Plane");
        // Both Choose and Remove open the selection method window. For Remove, PushButton4 rather
        // than PushButton3 is the default, so Return presses it.
        ASSERT_EQ(existingWindow<WindowChoose>() != nullptr,
                  c.quest == "Choose" || c.quest == "Remove");
        if (c.quest == "Remove") {
            EXPECT_FALSE(existingWindow<WindowChoose>()->PushButton3->isDefault());
            EXPECT_TRUE(existingWindow<WindowChoose>()->PushButton4->isDefault());
        }
        closeSelectionWindows();
    }
}

// Quit ends the program without committing WindowParam. About shows the intro window, and a second
// FileCheck brings back the same WindowDownload instead of making another.
TEST_F(MainCommands, FileItemsQuitShowTheAboutBoxAndCheckForUpdates)
{
    StandInWindows windows;
    windows.open("WindowParam");
    main().menuEntry("FileQuit")->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(windows.log.empty());  // quitting commits nothing
    main().menuEntry("FileAbout")->trigger();
    ASSERT_NE(existingWindow<WindowIntro>(), nullptr);
    EXPECT_TRUE(existingWindow<WindowIntro>()->isVisible());
    main().menuEntry("FileCheck")->trigger();
    auto* update = existingWindow<WindowDownload>();
    ASSERT_NE(update, nullptr);
    main().menuEntry("FileCheck")->trigger();
    EXPECT_EQ(existingWindow<WindowDownload>(), update);  // brought to the front, not checked again
    EXPECT_TRUE(windows.log.empty());
}

// Both items act as their buttons do: Inventory fills the list with inventoryReport's rows, and
// Save opens the save dialog, here answered as cancelled.
TEST_F(MainCommands, InventoryAndSaveItemsPressTheirButtons)
{
    Module1.natom = 1;
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersInventory")->trigger();
    RowList inventory;
    inventoryReport(Module1, inventory);
    EXPECT_EQ(listRows(), inventory.rows);
    ScriptedDialogs script;
    script.answerSave(std::nullopt);
    main().menuEntry("FileSave")->trigger();
}
