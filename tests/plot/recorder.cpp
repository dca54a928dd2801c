/*
 * Records what a QPainter draws, so tests can read it back and replay it. RecordingDevice owns a
 * RecordingEngine that QPainter drives. updateState keeps the current pen, brush and font, and
 * each draw call appends the primitive, with the pen or brush in force, to its own list and its
 * kind to order. replay walks order with one cursor per list, so order and the lists must stay in
 * step. clear replaces the whole Recording, and metric reports a fixed 96 dpi page.
 */
#include "recorder.h"

#include <QPaintEngineState>
#include <QPainter>
#include <QTextItem>

#include <cmath>

namespace {

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

class RecordingEngine final : public QPaintEngine {
public:
    // With every feature claimed, QPainter hands its primitives straight to this engine instead of
    // reducing them for a less able engine.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged dirty are copied; the others keep their earlier values.
        if (state.state() & QPaintEngine::DirtyPen) {
            pen_ = state.pen();
        }
        if (state.state() & QPaintEngine::DirtyBrush) {
            brush_ = state.brush();
        }
        if (state.state() & QPaintEngine::DirtyFont) {
            font_ = state.font();
        }
    }

    void drawLines(const QLineF* lines, int count) override
    {
        // Each call becomes one batch, with the colour taken from the pen at the time of the call.
        DrawnLines drawn{{lines, lines + count}, pen_.color(), pen_};
        record.lines.push_back(std::move(drawn));
        record.order.push_back(Recording::Kind::lines);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        DrawnPolygon drawn{{}, brush_.color(), brush_};
        for (int i = 0; i < count; ++i) {
            // toPoint rounds each coordinate to the nearest integer.
            drawn.points.push_back(points[i].toPoint());  // only whole-pixel polygons are drawn
        }
        record.polygons.push_back(std::move(drawn));
        record.order.push_back(Recording::Kind::polygon);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
    {
        record.polygons.push_back({{points, points + count}, brush_.color(), brush_});
        record.order.push_back(Recording::Kind::polygon);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // Each rectangle becomes its own entry in both rects and order.
        for (int i = 0; i < count; ++i) {
            record.rects.push_back({rects[i], brush_});
            record.order.push_back(Recording::Kind::rect);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The font comes from the text item rather than from the tracked font_.
        record.texts.push_back({item.text(), p, item.font(), pen_.color()});
        record.order.push_back(Recording::Kind::text);
    }

    // Pixmaps are ignored and leave no entry.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    Recording record;

private:
    QPen pen_;
    QBrush brush_;
    QFont font_;
};

}  // namespace

std::vector<QLineF> Recording::allLines() const
{
    std::vector<QLineF> all;
    for (const auto& batch : lines) {
        all.insert(all.end(), batch.lines.begin(), batch.lines.end());
    }
    return all;
}

// Builds the whole flattened vector just to count it.
std::size_t Recording::lineCount() const
{
    return allLines().size();
}

// Checks only line ends and text baselines. Polygons hold integer points and rectangles are not
// checked.
bool Recording::allFinite() const
{
    for (const auto& batch : lines) {
        for (const auto& l : batch.lines) {
            if (!finite(l.p1()) || !finite(l.p2())) {
                return false;
            }
        }
    }
    for (const auto& text : texts) {
        if (!finite(text.baseline)) {
            return false;
        }
    }
    return true;
}

void Recording::replay(QPainter& g) const
{
    g.setRenderHint(QPainter::Antialiasing, true);
    // One cursor per list. Each kind in order consumes the next entry of its list.
    std::size_t line = 0, polygon = 0, rect = 0, text = 0;
    for (const Kind kind : order) {
        switch (kind) {
        case Kind::lines: {
            const DrawnLines& drawn = lines[line++];
            if (g.pen() != drawn.pen) {
                g.setPen(drawn.pen);
            }
            g.drawLines(drawn.lines.data(), static_cast<int>(drawn.lines.size()));
            break;
        }
        case Kind::polygon: {
            const DrawnPolygon& drawn = polygons[polygon++];
            // Polygons are replayed as fills with no outline.
            if (g.pen().style() != Qt::NoPen) {
                g.setPen(Qt::NoPen);
            }
            if (g.brush() != drawn.brush) {
                g.setBrush(drawn.brush);
            }
            g.drawPolygon(drawn.points.data(), static_cast<int>(drawn.points.size()));
            break;
        }
        case Kind::rect: {
            const DrawnRect& drawn = rects[rect++];
            g.fillRect(drawn.rect, drawn.brush);
            break;
        }
        case Kind::text: {
            const DrawnText& drawn = texts[text++];
            // Texts set the pen and font every time, unlike lines and polygons.
            g.setPen(drawn.colour);
            g.setFont(drawn.font);
            g.drawText(drawn.baseline, drawn.text);
            break;
        }
        }
    }
}

RecordingDevice::RecordingDevice(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<RecordingEngine>())
{
}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const
{
    return engine_.get();
}

const Recording& RecordingDevice::recording() const
{
    // The cast holds because the constructor always makes engine_ a RecordingEngine.
    return static_cast<const RecordingEngine*>(engine_.get())->record;
}

void RecordingDevice::clear()
{
    static_cast<RecordingEngine*>(engine_.get())->record = Recording{};
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // Millimetres at 96 dpi: px / 96 · 25.4 = px · 254 / 960, so 800 px gives 211 mm in
        // integer division.
        return width_ * 254 / 960;
    case PdmHeightMM:
        return height_ * 254 / 960;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    // Any metric not listed above reads as 0.
    return 0;
}
