#pragma once
// A paint device that keeps what is drawn on it: lines, polygons, rectangles and texts, with
// their colours, so tests can check a drawing's geometry exactly.
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

struct DrawnLines {
    std::vector<QLineF> lines;  // one painter call
    QColor colour;
    double width = 0;
};

struct DrawnPolygon {
    std::vector<QPointF> points;
    QColor colour;  // the fill
};

struct DrawnText {
    QString text;
    QPointF baseline;  // left end of the baseline
    QFont font;
    QColor colour;
};

// The primitives in the order drawn; kind says which list the next one came from.
struct Recording {
    enum class Kind { lines, polygon, rect, text };
    std::vector<Kind> order;
    std::vector<DrawnLines> lines;
    std::vector<DrawnPolygon> polygons;
    std::vector<QRectF> rects;
    std::vector<DrawnText> texts;

    [[nodiscard]] std::vector<QLineF> allLines() const;
    [[nodiscard]] std::size_t lineCount() const;
    // False when some coordinate is a NaN or an infinity.
    [[nodiscard]] bool allFinite() const;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height);
    ~RecordingDevice() override;

    [[nodiscard]] QPaintEngine* paintEngine() const override;
    [[nodiscard]] const Recording& recording() const;
    void clear();

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    std::unique_ptr<QPaintEngine> engine_;
};
