#include "plot/paint.h"

#include <algorithm>
#include <cmath>

QFont labelFont(double pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("Arial")});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// Pen and brush changes cost the painter more than a short line: each is made only when it
// changes something.
void useLineColour(QPainter& g, const QColor& colour)
{
    QPen pen = g.pen();
    if (pen.style() == Qt::SolidLine && pen.color() == colour) {
        return;
    }
    pen.setStyle(Qt::SolidLine);
    pen.setColor(colour);
    g.setPen(pen);
}

void fillPolygon(QPainter& g, const QColor& colour, const QPolygon& polygon)
{
    QPen pen = g.pen();
    pen.setStyle(Qt::NoPen);
    g.setPen(pen);
    if (g.brush().style() != Qt::SolidPattern || g.brush().color() != colour) {
        g.setBrush(colour);
    }
    g.drawPolygon(polygon);
}

int polygonVertex(double v)
{
    constexpr double limit = 16777216.0;
    const double held = std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0;
    return static_cast<int>(std::floor(held + 0.5));
}

LineBatch::LineBatch(QPainter& g)
    : g_(g), thinPen_(g.pen().widthF() <= 1 && g.transform().isIdentity())
{
}

void LineBatch::addSeparateStroke(double x1, double y1, double x2, double y2)
{
    if (thinPen_) {
        add(x1, y1, x2, y2);
    } else {
        g_.drawLine(QLineF(x1, y1, x2, y2));
    }
}

void LineBatch::flush()
{
    if (!lines_.isEmpty()) {
        g_.drawLines(lines_.constData(), static_cast<int>(lines_.size()));
        lines_.clear();
    }
}
