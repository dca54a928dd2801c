/*
 * Keeps one repaint request per canvas in a function-local table, and calls each in plot, key,
 * orientation order while that window's open flag in Module1 is set.
 */
#include "plot/viewrefresh.h"

#include "core/model.h"

#include <array>
#include <utility>

namespace {

std::function<void()>& repaintOf(ViewCanvas canvas)
{
    // Indexed by the enum's value, so exactly three slots; an unset or cleared slot holds an empty
    // function, which repaintIf skips.
    static std::array<std::function<void()>, 3> repaints;
    return repaints[static_cast<std::size_t>(canvas)];
}

void repaintIf(bool open, ViewCanvas canvas)
{
    if (open && repaintOf(canvas)) {
        repaintOf(canvas)();
    }
}

}  // namespace

std::function<void()> setViewRepaint(ViewCanvas canvas, std::function<void()> repaint)
{
    return std::exchange(repaintOf(canvas), std::move(repaint));
}

void refreshViews()
{
    repaintIf(Module1.graphopen, ViewCanvas::plot);
    repaintIf(Module1.keyopen, ViewCanvas::key);
    repaintIf(Module1.orientopen, ViewCanvas::orient);
}
