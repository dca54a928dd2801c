#pragma once
// Small painting helpers shared by the atom, bond and key drawings.
#include "core/model.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QVarLengthArray>

[[nodiscard]] inline QColor toQColor(const Color& c)
{
    return QColor(c.red, c.green, c.blue);
}

// The font of labels: Helvetica, else Arial, of a size in pixels (at least 1).
[[nodiscard]] QFont labelFont(double pixels);

// Pen colour for the lines that follow; width, caps and joins stay as the caller set them.
void useLineColour(QPainter& g, const QColor& colour);

// Fills a polygon in the colour without drawing its edge. Leaves the pen switched off (its width
// and caps kept) and the brush in the colour; useLineColour switches the pen on again.
void fillPolygon(QPainter& g, const QColor& colour, const QPolygon& polygon);

// A filled polygon's vertex from a fractional pixel coordinate: v + 0.5 rounded down, that is v
// to the nearest integer. Integer coordinates are pixel corners here, as the lines' are, so the
// fill stays centred under its outline line. Held within ±2^24, so a point far off the page
// still converts.
[[nodiscard]] int polygonVertex(double v);

// Lines of one colour, handed to the painter in one call. A pen of one pixel or less draws
// every line of a call on its own, exactly as one call per line would; a wider pen strokes the
// lines of a call as one outline, so lines meant to darken each other by overlapping go in as
// separate strokes.
class LineBatch {
public:
    explicit LineBatch(QPainter& g);
    ~LineBatch() { flush(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(double x1, double y1, double x2, double y2) { lines_.append(QLineF(x1, y1, x2, y2)); }
    void addSeparateStroke(double x1, double y1, double x2, double y2);
    void flush();

private:
    QPainter& g_;
    bool thinPen_;
    QVarLengthArray<QLineF, 512> lines_;
};
