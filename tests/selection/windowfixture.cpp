/*
 * Fixture for the selection window tests. Before each test every tool window and the main window
 * are deleted, Module1 is reset to opening values, the main window is placed at mainPlace, and the
 * three view repaint hooks are replaced by ones that record canvas names in repaints. Teardown
 * deletes the windows again and clears the hooks. Helpers carry out deferred deletes, load the
 * example with checked counts, and read or fill the main list box.
 */
#include "windowfixture.h"

#include "files/structureio.h"
#include "plot/viewrefresh.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "selection/windowcell.h"
#include "selection/windowchoose.h"
#include "selection/windowdihedral.h"
#include "selection/windowhelpadc.h"
#include "selection/windoworg.h"
#include "selection/windoworgtar.h"
#include "view/windoworient.h"
#include "view/windowvector.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

void SelectionWindows::SetUp()
{
    closeWindows();
    // The model is rebuilt empty and then given its opening values.
    Module1 = Model{};
    setOpeningValues(Module1);
    main().setGeometry(mainPlace);
    setViewRepaint(ViewCanvas::plot, [this] { repaints.push_back("plot"); });
    setViewRepaint(ViewCanvas::key, [this] { repaints.push_back("key"); });
    setViewRepaint(ViewCanvas::orient, [this] { repaints.push_back("orient"); });
}

void SelectionWindows::TearDown()
{
    closeWindows();
    for (ViewCanvas canvas : {ViewCanvas::plot, ViewCanvas::key, ViewCanvas::orient}) {
        // An empty function replaces each recording hook, so later repaints no longer write into
        // this fixture.
        setViewRepaint(canvas, {});
    }
}

void SelectionWindows::closeWindows()
{
    // The selection method window first: its closing takes the others with it.
    delete windowSlot<WindowChoose>().data();
    delete windowSlot<WindowORG>().data();
    delete windowSlot<WindowORGTAR>().data();
    delete windowSlot<WindowHelpADC>().data();
    delete windowSlot<WindowCell>().data();
    delete windowSlot<WindowDihedral>().data();
    delete windowSlot<WindowVector>().data();
    delete windowSlot<WindowOrient>().data();
    delete windowSlot<WindowGraph>().data();
    delete windowSlot<WindowKey>().data();
    // The main window goes last, after every tool window placed beside it.
    delete windowSlot<Window1>().data();
    settle();
}

void SelectionWindows::settle()
{
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater requests, so deferred deletes are sent
    // explicitly. Windows that closed by deferred deletion are gone when a test next calls
    // existingWindow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SelectionWindows::loadExample()
{
    // These assertions stop any test that relies on 21 atoms, 4 operators and 23 selected atoms as
    // soon as the file gives other counts.
    ASSERT_TRUE(loadStructureFile(Module1, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    ASSERT_EQ(Module1.natom, 21);
    ASSERT_EQ(Module1.nsym, 4);
    ASSERT_EQ(Module1.latom, 23);
}

std::vector<std::string> SelectionWindows::listRows()
{
    std::vector<std::string> rows;
    // Rows are read through the main window's list box, indexed from 0.
    for (Integer r = 0; r < main().ListBox1->listCount(); ++r) {
        rows.push_back(main().ListBox1->cell(r));
    }
    return rows;
}

void SelectionWindows::setListRows(const std::vector<std::string>& rows)
{
    main().ListBox1->removeAll();
    for (const auto& row : rows) {
        main().ListBox1->addRow(row);
    }
}

int SelectionWindows::screenWidth()
{
    // The primary screen's width is the bound the tests use to clamp window left edges.
    return QGuiApplication::primaryScreen()->geometry().width();
}
