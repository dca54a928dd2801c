/*
 * Draws a filled triangle in the widget's text colour, pointing down or up by facing_, and hands
 * each mouse press to the mouseDown callback; a press the callback does not claim goes on to
 * QWidget's own handling.
 */
#include "params/popuparrow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

PopupArrow::PopupArrow(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PopupArrow::setFacing(int facing)
{
    facing_ = facing;
    update();
}

void PopupArrow::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(palette().color(QPalette::WindowText));
    const qreal w = width();
    const qreal h = height();
    // Both triangles span the full width, between 20% and 80% of the height.
    const QPolygonF down{QPointF(0, h * 0.2), QPointF(w, h * 0.2), QPointF(w / 2, h * 0.8)};
    const QPolygonF up{QPointF(0, h * 0.8), QPointF(w, h * 0.8), QPointF(w / 2, h * 0.2)};
    // Any facing other than 0 draws the upward triangle.
    g.drawPolygon(facing_ == 0 ? down : up);
}

void PopupArrow::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (mouseDown && mouseDown(at.x(), at.y())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
