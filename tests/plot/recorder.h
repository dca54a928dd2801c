#pragma once
// A paint device that keeps what is drawn on it: lines, polygons, rectangles and texts, with
// their pens, brushes and fonts, so tests can check a drawing's geometry exactly and the
// benchmarks can play the same painter calls back.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

struct DrawnLines {
    std::vector<QLineF> lines;  // one painter call
    QColor colour;
    QPen pen;
};

struct DrawnPolygon {
    std::vector<QPoint> points;  // as given: whole pixels
    QColor colour;               // the fill
    QBrush brush;
};

struct DrawnRect {
    QRectF rect;
    QBrush brush;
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
    std::vector<DrawnRect> rects;
    std::vector<DrawnText> texts;

    [[nodiscard]] std::vector<QLineF> allLines() const;
    [[nodiscard]] std::size_t lineCount() const;
    // False when some coordinate is a NaN or an infinity.
    [[nodiscard]] bool allFinite() const;
    // Makes the same painter calls on g, in the same order, with the same pens, brushes and
    // fonts; a pen or brush only where it changes.
    void replay(QPainter& g) const;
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
