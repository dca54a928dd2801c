#include "plot/paint.h"

#include <algorithm>
#include <cmath>

void useLineColour(QPainter& g, const QColor& colour)
{
    QPen pen = g.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(colour);
    g.setPen(pen);
}

void fillPolygon(QPainter& g, const QColor& colour, const QPolygon& polygon)
{
    const QPen pen = g.pen();
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawPolygon(polygon);
    g.setBrush(Qt::NoBrush);
    g.setPen(pen);
}

int polygonVertex(double v)
{
    constexpr double limit = 16777216.0;
    const double shifted = std::isfinite(v) ? std::clamp(v + 0.5, -limit, limit) : 0.0;
    return static_cast<int>(std::lround(shifted));
}

void LineBatch::flush()
{
    if (!lines_.isEmpty()) {
        g_.drawLines(lines_.constData(), static_cast<int>(lines_.size()));
        lines_.clear();
    }
}
