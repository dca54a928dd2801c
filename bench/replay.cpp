/*
 * Records what QPainter draws on a device into a list of PaintCall entries, and plays such a list
 * back on another painter. CallRecorder gives QPainter a CallEngine as its engine. The engine
 * keeps the latest pen, brush and font that updateState reports, and each draw override copies
 * that state and its own geometry into a new PaintCall appended to calls. Pixmap draws record
 * nothing. replay reissues the entries in order, with antialiasing turned on.
 */
#include "replay.h"

#include <QPaintEngineState>
#include <QPainter>
#include <QTextItem>

namespace {

class CallEngine final : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating features the engine lacks, so
    // primitives reach these overrides as drawn.
    CallEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the dirty parts are copied; the others keep their earlier values, so each recorded call
    // carries the state in force when it was drawn.
    void updateState(const QPaintEngineState& state) override
    {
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
        PaintCall call = start(PaintCall::Kind::lines);
        call.lines.assign(lines, lines + count);
        calls.push_back(std::move(call));
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
    {
        PaintCall call = start(PaintCall::Kind::polygon);
        call.points.assign(points, points + count);
        calls.push_back(std::move(call));
    }

    // PaintCall holds only integer points, so each float point is rounded by toPoint: (1.6, 2.4)
    // becomes (2, 2).
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        PaintCall call = start(PaintCall::Kind::polygon);
        for (int i = 0; i < count; ++i) {
            call.points.push_back(points[i].toPoint());
        }
        calls.push_back(std::move(call));
    }

    void drawRects(const QRectF* rects, int count) override
    {
        PaintCall call = start(PaintCall::Kind::rects);
        call.rects.assign(rects, rects + count);
        calls.push_back(std::move(call));
    }

    // The font is taken from the text item itself rather than from font_.
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        PaintCall call = start(PaintCall::Kind::text);
        call.at = p;
        call.text = item.text();
        call.font = item.font();
        calls.push_back(std::move(call));
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    std::vector<PaintCall> calls;

private:
    // Fills in the current pen, brush and font; the geometry vectors, position and text stay empty
    // for the caller to set.
    PaintCall start(PaintCall::Kind kind) const
    {
        PaintCall call{kind, pen_, brush_, font_, {}, {}, {}, {}, {}};
        return call;
    }

    QPen pen_;
    QBrush brush_;
    QFont font_;
};

}  // namespace

// The engine is made once and lives as long as the device, so one recorder collects every
// painter's calls in a single list.
CallRecorder::CallRecorder(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<CallEngine>())
{
}

CallRecorder::~CallRecorder() = default;

QPaintEngine* CallRecorder::paintEngine() const
{
    return engine_.get();
}

const std::vector<PaintCall>& CallRecorder::calls() const
{
    // The cast holds because the constructor is the only place engine_ is set, and it always sets
    // a CallEngine.
    return static_cast<const CallEngine*>(engine_.get())->calls;
}

// The size in millimetres assumes 96 dpi, so width * 25.4 / 96, written as width * 254 / 960 in
// integers and truncated: 960 px gives 254 mm, 100 px gives 26.
int CallRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        return width_ * 254 / 960;
    case PdmHeightMM:
        return height_ * 254 / 960;
    case PdmNumColors:
        // The largest int.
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

void replay(const std::vector<PaintCall>& calls, QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    for (const PaintCall& call : calls) {
        // The comparisons skip setting a pen or brush the painter already holds.
        if (g.pen() != call.pen) {
            g.setPen(call.pen);
        }
        if (g.brush() != call.brush) {
            g.setBrush(call.brush);
        }
        switch (call.kind) {
        case PaintCall::Kind::lines:
            g.drawLines(call.lines.data(), static_cast<int>(call.lines.size()));
            break;
        case PaintCall::Kind::polygon:
            g.drawPolygon(call.points.data(), static_cast<int>(call.points.size()));
            break;
        case PaintCall::Kind::rects:
            g.drawRects(call.rects.data(), static_cast<int>(call.rects.size()));
            break;
        case PaintCall::Kind::text:
            // The font only matters for text, so it is set only before text is drawn.
            g.setFont(call.font);
            g.drawText(call.at, call.text);
            break;
        }
    }
}
