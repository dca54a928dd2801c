/*
 * Gives each test of the cell and angle windows a clean start: SetUp deletes the cell, dihedral
 * and main windows, resets the shared Module1 model to its opening values and places the main
 * window at mainPlace, and TearDown deletes the windows again. PlotRepaintLog swaps in a plot
 * repaint hook that counts calls and restores the earlier hook when it is destroyed.
 */
#include "cellanglefixture.h"

#include "app/outputlistbox.h"
#include "plot/viewrefresh.h"
#include "selection/windowcell.h"
#include "selection/windowdihedral.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

void deleteWindows()
{
    delete windowSlot<WindowCell>().data();
    delete windowSlot<WindowDihedral>().data();
    delete windowSlot<Window1>().data();
    // Runs deletions queued with deleteLater now, so none carries into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void CellAngleWindows::SetUp()
{
    deleteWindows();
    // Resetting first keeps no value from an earlier test under the opening values.
    Module1 = Model{};
    setOpeningValues(Module1);
    main().setGeometry(mainPlace);
}

void CellAngleWindows::TearDown()
{
    deleteWindows();
}

std::vector<std::string> CellAngleWindows::listRows()
{
    std::vector<std::string> rows;
    for (Integer r = 0; r < main().ListBox1->listCount(); ++r) {
        rows.push_back(main().ListBox1->cell(r));
    }
    return rows;
}

void CellAngleWindows::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int CellAngleWindows::screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

PlotRepaintLog::PlotRepaintLog()
    : previous_(setViewRepaint(ViewCanvas::plot, [this] { ++asked; }))
{
    Module1.graphopen = true;
}

PlotRepaintLog::~PlotRepaintLog()
{
    Module1.graphopen = false;
    // Putting back the hook saved in the constructor keeps later tests off this object's counter.
    setViewRepaint(ViewCanvas::plot, previous_);
}
