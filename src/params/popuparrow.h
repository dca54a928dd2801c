#pragma once
// A small arrow control that points one of two ways and reports mouse presses.
#include <QWidget>

#include <functional>

// No Q_OBJECT: it adds no signals.
class PopupArrow final : public QWidget {
public:
    explicit PopupArrow(QWidget* parent = nullptr);

    // 0 points down, 1 points up.
    [[nodiscard]] int facing() const { return facing_; }
    void setFacing(int facing);

    // Called with the press position; true claims the press.
    std::function<bool(int x, int y)> mouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int facing_ = 0;
};
