/*
 * Gives each test a program in its opening state and takes it apart again afterwards. SetUp first
 * deletes whatever windows an earlier test left, then rebuilds Module1 and installs the test
 * hooks. TearDown deletes the windows again before putting the hooks back, so no window outlives
 * the test that opened it. Tests reach the main window through main() and read its output list
 * through listRows(); settle() runs what the code under test queued.
 */
#pragma once
// A fresh program for each test: the opening values, no windows, a counted quit, no network.
#include "app/application.h"
#include "app/window1.h"
#include "app/windowintro.h"
#include "core/model.h"
#include "params/windowparam.h"
#include "params/windowthermal.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "selection/windowcell.h"
#include "selection/windowchoose.h"
#include "selection/windowdihedral.h"
#include "selection/windowhelpadc.h"
#include "selection/windoworg.h"
#include "selection/windoworgtar.h"
#include "styles/windowbond.h"
#include "styles/windowbondedit.h"
#include "styles/windowkind.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"
#include "update/updatetransfer.h"
#include "update/windowdownload.h"
#include "view/windowadjust.h"
#include "view/windoworient.h"
#include "view/windowvector.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The example structure several tests open; the startup tests expect 21 atoms once it is read.
inline const char* const exampleFile = ZEZEZUZ_EXAMPLES "/whewellite.dvk";

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        closeWindows();
        // The opening values leave some properties as they were, so the model is first reset to a
        // default Model; otherwise values from the previous test would carry over.
        Module1 = Model{};
        setOpeningValues(Module1);
        // The hook captures this fixture, which is why TearDown sets it back to nullptr before the
        // fixture goes away.
        quitHook() = [this] { ++quits; };
        // Copied before the network stub replaces networkConnected, so TearDown restores the hooks
        // as they were before the test.
        savedHooks_ = updateHooks();
        updateHooks().networkConnected = [] { return false; };
    }

    void TearDown() override
    {
        closeWindows();
        quitHook() = nullptr;
        updateHooks() = savedHooks_;
    }

    // Deleting through a slot's pointer does nothing for a window that is not open. The main
    // window goes last, after every tool window.
    static void closeWindows()
    {
        delete windowSlot<WindowThermal>().data();
        delete windowSlot<WindowParam>().data();
        closeSelectionWindows();
        delete windowSlot<WindowVector>().data();
        delete windowSlot<WindowOrient>().data();
        delete windowSlot<WindowAdjust>().data();
        delete windowSlot<WindowGraph>().data();
        delete windowSlot<WindowKey>().data();
        delete windowSlot<WindowCell>().data();
        delete windowSlot<WindowDihedral>().data();
        delete windowSlot<WindowKind>().data();
        delete windowSlot<WindowBond>().data();
        delete windowSlot<WindowBondEdit>().data();
        delete windowSlot<WindowIntro>().data();
        delete windowSlot<WindowDownload>().data();
        delete windowSlot<Window1>().data();
        // Flushes deleteLater requests, so a window closed during the test is destroyed here and
        // not in a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void closeSelectionWindows()
    {
        delete windowSlot<WindowChoose>().data();
        delete windowSlot<WindowORG>().data();
        delete windowSlot<WindowORGTAR>().data();
        delete windowSlot<WindowHelpADC>().data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lets deferred deletions and queued calls run.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static Window1& main() { return windowInstance<Window1>(); }

    static std::vector<std::string> listRows()
    {
        std::vector<std::string> rows;
        // Rows 0 to listCount() - 1 of the main window's output list, in order.
        for (Integer r = 0; r < main().ListBox1->listCount(); ++r) {
            rows.push_back(main().ListBox1->cell(r));
        }
        return rows;
    }

    int quits = 0;

private:
    UpdateHooks savedHooks_;
};
