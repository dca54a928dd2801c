#pragma once
// Paint calls kept in memory and played back with the same QPainter calls: the floor of what
// a drawing costs the painter, without the work that decides what to draw.
#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

struct PaintCall {
    enum class Kind { lines, polygon, rects, text };
    Kind kind;
    QPen pen;
    QBrush brush;
    QFont font;
    std::vector<QLineF> lines;
    std::vector<QPoint> points;
    std::vector<QRectF> rects;
    QPointF at;
    QString text;
};

class CallRecorder : public QPaintDevice {
public:
    CallRecorder(int width, int height);
    ~CallRecorder() override;

    [[nodiscard]] QPaintEngine* paintEngine() const override;
    [[nodiscard]] const std::vector<PaintCall>& calls() const;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    std::unique_ptr<QPaintEngine> engine_;
};

// Plays the calls back on g, setting pen, brush and font only when they change.
void replay(const std::vector<PaintCall>& calls, QPainter& g);
