/*
 * Forwards left-button presses and releases to the drag rotation of Module1 and paints through an
 * optional handler; the release applies the turns, then refreshes the open views. Other buttons
 * are ignored and go on to the parent.
 */
#include "plot/dragcanvas.h"

#include "core/model.h"
#include "plot/dragrotation.h"
#include "plot/viewrefresh.h"

#include <QMouseEvent>
#include <QPainter>

DragCanvas::DragCanvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void DragCanvas::paintEvent(QPaintEvent*)
{
    // With no handler set, nothing is painted.
    if (paintHandler) {
        QPainter g(this);
        paintHandler(g);
    }
}

void DragCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Accepting the press makes this canvas receive the release, wherever it happens.
    const QPoint at = event->position().toPoint();
    dragPress(Module1, at.x(), at.y(), event->modifiers().testFlag(Qt::ShiftModifier));
    event->accept();
}

void DragCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // The canvas size sets the scale: a drag across the full width is a quarter turn.
    dragRelease(Module1, at.x(), at.y(), width(), height());
    // dragRelease leaves the refresh to its caller.
    refreshViews();
    event->accept();
}
