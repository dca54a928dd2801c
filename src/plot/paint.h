#pragma once
// Small painting helpers shared by the atom, bond and key drawings.
#include "core/model.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QVarLengthArray>

[[nodiscard]] inline QColor toQColor(const Color& c)
{
    return QColor(c.red, c.green, c.blue);
}

// Pen colour for the lines that follow; width, caps and joins stay as the caller set them.
void useLineColour(QPainter& g, const QColor& colour);

// Fills a polygon in the colour without drawing its edge; the pen is left as it was.
void fillPolygon(QPainter& g, const QColor& colour, const QPolygon& polygon);

// A filled polygon's vertex from a fractional pixel coordinate: v + 0.5, rounded to the nearest
// integer, held within ±2^24 so that a point far off the page still converts.
[[nodiscard]] int polygonVertex(double v);

// Lines of one colour, handed to the painter in one call.
class LineBatch {
public:
    explicit LineBatch(QPainter& g) : g_(g) {}
    ~LineBatch() { flush(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(double x1, double y1, double x2, double y2) { lines_.append(QLineF(x1, y1, x2, y2)); }
    void flush();

private:
    QPainter& g_;
    QVarLengthArray<QLineF, 512> lines_;
};
