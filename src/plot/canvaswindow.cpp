/*
 * A tool window whose buttons keep their distance from the right edge as it is resized. addButton
 * records each button's gap from the right edge of the design size, and the two anchorButtons
 * calls use that gap at the current width. Return or Enter clicks the default button, a resize
 * calls Event_Resized, and a close calls release.
 */
#include "plot/canvaswindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

CanvasWindow::CanvasWindow(const char* title, QSize design, QSize minimum)
    : designWidth_(design.width())
{
    setWindowTitle(title);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(minimum);
    setMaximumSize(32000, 32000);
    resize(design);
}

QPushButton* CanvasWindow::addButton(const char* caption, QRect at)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(at);
    // Auto-default is off, so Return reaches only the button set by setDefaultButton.
    button->setAutoDefault(false);
    // Example: design width 600, button at x 500 and 80 wide gives a gap of 20; at width 800 it
    // moves to x 700.
    anchored_.emplace_back(button, designWidth_ - at.x() - at.width());
    return button;
}

void CanvasWindow::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
    defaultButton_ = button;
}

void CanvasWindow::anchorButtons(int top)
{
    for (const auto& [button, gap] : anchored_) {
        // This overload also sets every button's y to top; the overload below keeps each button's
        // y.
        button->move(width() - gap - button->width(), top);
    }
}

void CanvasWindow::anchorButtons()
{
    for (const auto& [button, gap] : anchored_) {
        button->move(width() - gap - button->width(), button->y());
    }
}

std::vector<QPushButton*> CanvasWindow::addedButtons() const
{
    std::vector<QPushButton*> buttons;
    for (const auto& anchored : anchored_) {
        buttons.push_back(anchored.first);
    }
    return buttons;
}

void CanvasWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

void CanvasWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    release();
}

void CanvasWindow::keyPressEvent(QKeyEvent* event)
{
    // Without a default button, the key goes to the base handler.
    if (defaultButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
