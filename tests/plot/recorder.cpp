#include "recorder.h"

#include <QPaintEngineState>
#include <QTextItem>

#include <cmath>

namespace {

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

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
        DrawnLines drawn{{lines, lines + count}, pen_.color(), pen_.widthF()};
        record.lines.push_back(std::move(drawn));
        record.order.push_back(Recording::Kind::lines);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        record.polygons.push_back({{points, points + count}, brush_.color()});
        record.order.push_back(Recording::Kind::polygon);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
    {
        DrawnPolygon drawn{{}, brush_.color()};
        for (int i = 0; i < count; ++i) {
            drawn.points.emplace_back(points[i]);
        }
        record.polygons.push_back(std::move(drawn));
        record.order.push_back(Recording::Kind::polygon);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            record.rects.push_back(rects[i]);
            record.order.push_back(Recording::Kind::rect);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        record.texts.push_back({item.text(), p, item.font(), pen_.color()});
        record.order.push_back(Recording::Kind::text);
    }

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

std::size_t Recording::lineCount() const
{
    return allLines().size();
}

bool Recording::allFinite() const
{
    for (const auto& batch : lines) {
        for (const auto& l : batch.lines) {
            if (!finite(l.p1()) || !finite(l.p2())) {
                return false;
            }
        }
    }
    for (const auto& polygon : polygons) {
        for (const auto& p : polygon.points) {
            if (!finite(p)) {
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
    return 0;
}
