#pragma once
// Small painting helpers shared by the atom, bond and key drawings.
#include "core/model.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <span>

[[nodiscard]] inline QColor toQColor(const Color& c)
{
    return QColor(c.red, c.green, c.blue);
}

// The font of labels: Helvetica, else Arial, of a size in pixels (at least 1).
[[nodiscard]] QFont labelFont(double pixels);

// Pen colour for the lines that follow; width, caps and joins stay as the caller set them.
void useLineColour(QPainter& g, const QColor& colour);

// What of a page can show on the painter's device, in page coordinates. Lines and fills that
// lie wholly outside the device, with a margin for the pen and its antialiasing, are left out:
// none of their pixels would land, and the painter strokes every line it is given, in time that
// grows with its whole length. A drawing that stays within the page's own size of the page goes
// to the painter exactly as given, so its pixels are those of drawing everything. A line or fill
// reaching farther is cut at the device's margin, so that no size, however large, makes a
// drawing slow; its pixels then agree with the whole line's up to the rounding of its
// antialiased edges.
class DrawingArea {
public:
    DrawingArea(const QPainter& g, const QSizeF& page);

    // False when nothing within these bounds can show on the device; also when a bound is not
    // a number.
    [[nodiscard]] bool mayShow(double left, double top, double right, double bottom) const
    {
        return right >= visible_.left() && left <= visible_.right() &&
               bottom >= visible_.top() && top <= visible_.bottom();
    }

    // A line reaching beyond the page's reach, cut to the device's margin; false when nothing
    // of it lies within, or an end is not a number.
    [[nodiscard]] bool cut(QLineF& line) const;

    // A polygon reaching beyond the page's reach, cut to the device's margin, in the same
    // order; empty when nothing lies within.
    [[nodiscard]] QPolygonF cut(std::span<const QPoint> polygon) const;

    // The device and its margin, where lines show, wholly within the reach.
    [[nodiscard]] double visibleLeft() const { return visible_.left(); }
    [[nodiscard]] double visibleRight() const { return visible_.right(); }
    [[nodiscard]] double visibleTop() const { return visible_.top(); }
    [[nodiscard]] double visibleBottom() const { return visible_.bottom(); }

    [[nodiscard]] bool withinReach(double left, double top, double right, double bottom) const
    {
        return left >= reach_.left() && right <= reach_.right() && top >= reach_.top() &&
               bottom <= reach_.bottom();
    }

private:
    QRectF visible_;  // the device and its margin
    QRectF reach_;    // the page and its own size around it, and the device's margin
};

// Fills a polygon in the colour without drawing its edge, unless none of it can show. Leaves
// the pen switched off (its width and caps kept) and the brush in the colour when it fills;
// useLineColour switches the pen on again.
void fillPolygon(QPainter& g, const DrawingArea& area, const QColor& colour,
                 std::span<const QPoint> polygon);

// A filled polygon's vertex from a fractional pixel coordinate: v + 0.5 rounded down, that is v
// to the nearest integer. Integer coordinates are pixel corners here, as the lines' are, so the
// fill stays centred under its outline line. Held within ±2^24, so a point far off the page
// still converts.
[[nodiscard]] inline int polygonVertex(double v)
{
    constexpr double limit = 16777216.0;
    if (!(std::fabs(v) <= limit)) {
        v = std::isfinite(v) ? std::copysign(limit, v) : 0.0;
    }
    // floor(v + 0.5) without a library call: truncation, one down for negative fractions.
    const double r = v + 0.5;
    const int t = static_cast<int>(r);
    return r < t ? t - 1 : t;
}

// Lines of one colour, handed to the painter together. A pen of one pixel or less draws every
// line on its own, exactly as one call per line would; a wider pen strokes the lines of a call
// 16 at a time, each 16 as one outline, so lines meant to darken each other by overlapping go
// in as separate strokes. The lines go to the painter in those same groups of 16, and a group
// none of whose lines can show is left out (see DrawingArea): the groups that are drawn are
// stroked exactly as in one call.
class LineBatch {
public:
    LineBatch(QPainter& g, const DrawingArea& area);
    ~LineBatch() { flush(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(double x1, double y1, double x2, double y2)
    {
        lines_.append(QLineF(x1, y1, x2, y2));
        left_ = std::min({left_, x1, x2});
        right_ = std::max({right_, x1, x2});
        top_ = std::min({top_, y1, y2});
        bottom_ = std::max({bottom_, y1, y2});
    }
    // The lines joining points first, first + step, ..., last of the coordinate rows x and y,
    // in that order: the same lines as adding each on its own.
    void addPath(const Single* x, const Single* y, Integer first, Integer last, Integer step);
    void addSeparateStroke(double x1, double y1, double x2, double y2);
    void flush();

private:
    void clear();

    QPainter& g_;
    const DrawingArea& area_;
    bool thinPen_;
    QVarLengthArray<QLineF, 512> lines_;
    // The bounds of the lines added since the last flush.
    double left_ = 0;
    double right_ = 0;
    double top_ = 0;
    double bottom_ = 0;
};
