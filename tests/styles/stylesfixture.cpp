/*
 * Implements the StyleWindows fixture. SetUp deletes any tool, plot or main window left over,
 * resets Module1 to its opening values and places the main window at mainPlace. It then swaps each
 * view canvas's repaint hook for one that logs the canvas name into refreshes. TearDown deletes
 * the windows again, lets deferred deletions run, and then restores the saved hooks. The other
 * helpers read listings, the plot picture and pixel counts from Module1 as it is.
 */
#include "stylesfixture.h"

#include "files/listings.h"
#include "files/structureio.h"
#include "plot/dragcanvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

namespace {

void deleteWindows()
{
    // Each window is deleted through its registry slot: the bond editor first, the main window
    // last.
    delete windowSlot<WindowBondEdit>().data();
    delete windowSlot<WindowBond>().data();
    delete windowSlot<WindowKind>().data();
    delete windowSlot<WindowGraph>().data();
    delete windowSlot<Window1>().data();
}

}  // namespace

void StyleWindows::SetUp()
{
    deleteWindows();
    Module1 = Model{};
    setOpeningValues(Module1);
    main().setGeometry(mainPlace);
    const ViewCanvas canvases[] = {ViewCanvas::plot, ViewCanvas::key, ViewCanvas::orient};
    const char* const names[] = {"plot", "key", "orient"};
    for (int i = 0; i < 3; ++i) {
        // setViewRepaint returns the hook it replaces, so installing an empty one first saves the
        // original for TearDown.
        saved_[i] = setViewRepaint(canvases[i], {});
        // A plot window that opens sets its own repaint in place of this one.
        setViewRepaint(canvases[i], [this, name = names[i]] { refreshes.push_back(name); });
    }
}

void StyleWindows::TearDown()
{
    deleteWindows();
    // Pending deferred deletions run before the original hooks come back.
    settle();
    const ViewCanvas canvases[] = {ViewCanvas::plot, ViewCanvas::key, ViewCanvas::orient};
    for (int i = 0; i < 3; ++i) {
        setViewRepaint(canvases[i], saved_[i]);
    }
}

void StyleWindows::loadExample()
{
    ASSERT_TRUE(loadStructureFile(Module1, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    ASSERT_EQ(Module1.natom, 21);
    ASSERT_EQ(Module1.nc, 4);
}

void StyleWindows::settle()
{
    // Flushes DeferredDelete events for all objects, then waits 20 ms while events are processed
    // so queued calls run too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
}

bool StyleWindows::eventually(const std::function<bool()>& condition)
{
    // Processes events while polling the condition, for at most 5000 ms.
    return QTest::qWaitFor(condition, 5000);
}

std::vector<std::string> StyleWindows::rows(const OutputList& list)
{
    std::vector<std::string> out;
    for (Integer r = 0; r < list.listCount(); ++r) {
        out.push_back(list.cell(r));
    }
    return out;
}

std::vector<std::string> StyleWindows::atomListing()
{
    RowList list;
    kindlist(Module1, list);
    return list.rows;
}

std::vector<std::string> StyleWindows::bondListing()
{
    RowList list;
    bondlist(Module1, list);
    return list.rows;
}

QImage StyleWindows::plotPicture()
{
    WindowGraph& plot = windowInstance<WindowGraph>();
    QImage picture(plot.Canvas1->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);
    // The canvas paint method draws straight into a white image of the canvas size; the widget on
    // screen is not grabbed.
    plot.Canvas1_Paint(g);
    return picture;
}

int StyleWindows::pixelsOf(const QImage& picture, QColor colour)
{
    int count = 0;
    const QRgb want = colour.rgb();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixel(x, y) == want ? 1 : 0;
        }
    }
    return count;
}
