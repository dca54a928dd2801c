#include "plot/paint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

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

DrawingArea::DrawingArea(const QPainter& g, const QSizeF& page)
{
    const double W = page.width();
    const double H = page.height();
    const double beyond = std::max(W, H);
    reach_ = QRectF(-beyond, -beyond, W + 2 * beyond, H + 2 * beyond);
    visible_ = reach_;  // a painter without bounds, or that cannot be mapped back: the page
    const QPaintDevice* device = g.device();
    const QTransform& t = g.transform();
    // A QPicture records whatever it is given and has no bounds until then, like no device.
    if (device == nullptr || device->devType() == QInternal::Picture || !t.isInvertible()) {
        return;
    }
    // Half the pen reaches beyond a line's sides and round ends, antialiasing a pixel more; the
    // margin is generous, since leaving a line in costs nothing but time.
    const bool moved = t.type() <= QTransform::TxTranslate;  // the window, an export band
    const double scale =
        moved ? 1.0 : std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    const QPen& pen = g.pen();
    const double width = pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale;
    const double margin = std::max(width, 1.0) + 4;
    const QRectF onDevice(-margin, -margin, device->width() + 2 * margin,
                         device->height() + 2 * margin);
    visible_ = moved ? onDevice.translated(-t.dx(), -t.dy()) : t.inverted().mapRect(onDevice);
    reach_ = reach_.united(visible_);
}

bool DrawingArea::cut(QLineF& line) const
{
    const double x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    if (withinReach(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) {
        return true;
    }
    // Liang and Barsky: the line as p1 + t·(p2 − p1), t from 0 to 1, narrowed edge by edge. Its
    // round ends then lie outside the device, by the margin.
    const QRectF& r = visible_;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double from = 0;
    double to = 1;
    auto narrow = [&](double p, double q) {
        if (p == 0) {
            return q >= 0;  // parallel to this edge: inside it or not at all
        }
        const double r = q / p;
        if (p < 0) {
            from = std::max(from, r);
        } else {
            to = std::min(to, r);
        }
        return from <= to;
    };
    if (!narrow(-dx, x1 - r.left()) || !narrow(dx, r.right() - x1) || !narrow(-dy, y1 - r.top()) ||
        !narrow(dy, r.bottom() - y1)) {
        return false;
    }
    line = QLineF(x1 + from * dx, y1 + from * dy, x1 + to * dx, y1 + to * dy);
    return true;
}

QPolygonF DrawingArea::cut(std::span<const QPoint> polygon) const
{
    // Sutherland and Hodgman: the polygon cut by each edge of the device's margin in turn.
    // Edges the cutting adds run along the margin, outside the device.
    QPolygonF in;
    in.reserve(static_cast<qsizetype>(polygon.size()));
    for (const QPoint& p : polygon) {
        in.append(QPointF(p));
    }
    QPolygonF out;
    auto cutBy = [&](auto inside, auto crossing) {
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& a = in[i];
            const QPointF& b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out.append(a);
                if (!inside(b)) {
                    out.append(crossing(a, b));
                }
            } else if (inside(b)) {
                out.append(crossing(a, b));
            }
        }
        std::swap(in, out);
    };
    const QRectF& r = visible_;
    auto atX = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    auto atY = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    cutBy([&](const QPointF& p) { return p.x() >= r.left(); }, atX(r.left()));
    cutBy([&](const QPointF& p) { return p.x() <= r.right(); }, atX(r.right()));
    cutBy([&](const QPointF& p) { return p.y() >= r.top(); }, atY(r.top()));
    cutBy([&](const QPointF& p) { return p.y() <= r.bottom(); }, atY(r.bottom()));
    return in;
}

void fillPolygon(QPainter& g, const DrawingArea& area, const QColor& colour,
                 std::span<const QPoint> polygon)
{
    if (polygon.empty()) {
        return;
    }
    int left = polygon[0].x(), right = left, top = polygon[0].y(), bottom = top;
    for (const QPoint& p : polygon) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    if (!area.mayShow(left, top, right, bottom)) {
        return;
    }
    QPen pen = g.pen();
    pen.setStyle(Qt::NoPen);
    g.setPen(pen);
    if (g.brush().style() != Qt::SolidPattern || g.brush().color() != colour) {
        g.setBrush(colour);
    }
    if (area.withinReach(left, top, right, bottom)) {
        g.drawPolygon(polygon.data(), static_cast<int>(polygon.size()));
    } else {
        g.drawPolygon(area.cut(polygon));
    }
}

// A pen of one pixel or less, on a page that is at most moved (an export band), draws each line
// of a call on its own.
LineBatch::LineBatch(QPainter& g, const DrawingArea& area)
    : g_(g),
      area_(area),
      thinPen_(g.pen().widthF() <= 1 && g.transform().type() <= QTransform::TxTranslate)
{
    clear();
}

void LineBatch::addPath(const Single* x, const Single* y, Integer first, Integer last,
                        Integer step)
{
    if (step <= 0 || last - first < step) {
        return;
    }
    const auto count = static_cast<qsizetype>((last - first) / step);
    const qsizetype start = lines_.size();
    lines_.resize(start + count);
    // Every point is an end of some line, so the bounds of the points are those of the lines;
    // a coordinate that is not a number is passed over, as add passes it over.
    constexpr Single none = std::numeric_limits<Single>::infinity();
    Single left = none, right = -none, top = none, bottom = -none;
    auto include = [&](Single px, Single py) {
        left = px < left ? px : left;
        right = px > right ? px : right;
        top = py < top ? py : top;
        bottom = py > bottom ? py : bottom;
    };
    // The usual steps spelt out, so the compiler can take several points at once.
    auto join = [&](auto fixedStep) {
        const Integer a = fixedStep;
        const Single* px = x + first;
        const Single* py = y + first;
        QLineF* out = lines_.data() + start;
        for (qsizetype i = 0; i < count; ++i) {
            include(px[i * a], py[i * a]);
            out[i] = QLineF(px[i * a], py[i * a], px[(i + 1) * a], py[(i + 1) * a]);
        }
        include(px[count * a], py[count * a]);
    };
    switch (step) {
    case 2:
        join(std::integral_constant<Integer, 2>{});
        break;
    case 4:
        join(std::integral_constant<Integer, 4>{});
        break;
    default:
        join(step);
        break;
    }
    left_ = std::min(left_, static_cast<double>(left));
    right_ = std::max(right_, static_cast<double>(right));
    top_ = std::min(top_, static_cast<double>(top));
    bottom_ = std::max(bottom_, static_cast<double>(bottom));
}

void LineBatch::addSeparateStroke(double x1, double y1, double x2, double y2)
{
    if (thinPen_) {
        add(x1, y1, x2, y2);
        return;
    }
    QLineF line(x1, y1, x2, y2);
    if (area_.mayShow(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)) &&
        area_.cut(line)) {
        g_.drawLine(line);
    }
}

void LineBatch::flush()
{
    if (lines_.isEmpty()) {
        return;
    }
    // Lines that all lie where they show, within reach, the usual case, go in one call; a
    // bound that is not a number takes the way of the groups below.
    if (left_ >= area_.visibleLeft() && right_ <= area_.visibleRight() &&
        top_ >= area_.visibleTop() && bottom_ <= area_.visibleBottom()) {
        g_.drawLines(lines_.constData(), static_cast<int>(lines_.size()));
        clear();
        return;
    }
    // The painter's own grouping of the lines of one call. A group is drawn whole when its
    // bounds may show, and left out when they cannot.
    constexpr qsizetype group = 16;
    for (qsizetype first = 0; first < lines_.size(); first += group) {
        const qsizetype count = std::min(group, lines_.size() - first);
        const QLineF* lines = lines_.constData() + first;
        double left = lines[0].x1();
        double right = left;
        double top = lines[0].y1();
        double bottom = top;
        for (qsizetype i = 0; i < count; ++i) {
            for (const QPointF& p : {lines[i].p1(), lines[i].p2()}) {
                left = p.x() < left ? p.x() : left;
                right = p.x() > right ? p.x() : right;
                top = p.y() < top ? p.y() : top;
                bottom = p.y() > bottom ? p.y() : bottom;
            }
        }
        if (!area_.mayShow(left, top, right, bottom)) {
            continue;
        }
        if (area_.withinReach(left, top, right, bottom)) {
            g_.drawLines(lines, static_cast<int>(count));
            continue;
        }
        QVarLengthArray<QLineF, group> cut;
        for (qsizetype i = 0; i < count; ++i) {
            QLineF l = lines[i];
            if (area_.cut(l)) {
                cut.append(l);
            }
        }
        if (!cut.isEmpty()) {
            g_.drawLines(cut.constData(), static_cast<int>(cut.size()));
        }
    }
    clear();
}

void LineBatch::clear()
{
    lines_.clear();
    constexpr double none = std::numeric_limits<double>::infinity();
    left_ = none;
    top_ = none;
    right_ = -none;
    bottom_ = -none;
}
