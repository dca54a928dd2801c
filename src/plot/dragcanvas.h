#pragma once
// A drawing canvas that turns the view by a mouse drag: the press is kept, the release turns the
// view and refreshes the open views. Nothing happens while the mouse moves.
#include <QWidget>

#include <functional>

class QPainter;

// No Q_OBJECT: it adds no signals or slots.
class DragCanvas final : public QWidget {
public:
    explicit DragCanvas(QWidget* parent);

    // Draws the canvas anew at every paint, sized from the canvas.
    std::function<void(QPainter&)> paintHandler;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
