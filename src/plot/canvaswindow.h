#pragma once
// What the plot, key and view windows share: a floating tool window whose push buttons may keep
// their distances to the right edge, whose default button Return presses, and which leaves the
// window registry as soon as it closes.
#include "app/windowregistry.h"

#include <QWidget>

#include <utility>
#include <vector>

class QPushButton;

class CanvasWindow : public QWidget {
protected:
    // A window of the given title and design size; the size may go no lower than minimum.
    CanvasWindow(const char* title, QSize design, QSize minimum);

    // A push button at its design place, kept at its distance to the right edge (taken at the
    // design width) when the window is resized.
    QPushButton* addButton(const char* caption, QRect at);
    // Return presses it, wherever the focus is.
    void setDefaultButton(QPushButton* button);
    // Keeps every added button at its distance to the right edge, at the given top.
    void anchorButtons(int top);
    // The same, each button at its own top.
    void anchorButtons();
    // Every added button, in the order added.
    [[nodiscard]] std::vector<QPushButton*> addedButtons() const;

    // Runs the resize rule; also called once as the window opens.
    virtual void Event_Resized() = 0;
    // Leaves the registry and runs the closing, once: at the close or else at the deletion.
    virtual void release() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int designWidth_;
    std::vector<std::pair<QPushButton*, int>> anchored_;  // button, distance to the right edge
    QPushButton* defaultButton_ = nullptr;
};
