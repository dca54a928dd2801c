#pragma once
// What every tool window shares: a floating window of fixed or resizable size that builds its
// controls at their design places (window coordinates, also inside group boxes), presses the
// push button marked default (setDefault) on Return wherever the focus is, raises its push
// buttons to 30 pixels as it opens, keeps chosen buttons at their distance to the right edge,
// and leaves the window registry and runs its closing once, at the close or else at its
// deletion.
#include "ui/windowregistry.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ToolWindow : public QWidget {
public:
    // What changed under a window: another window committed an edit of the structure, or a
    // structure read from a file replaced it.
    enum class Change { edited, replaced };

    // Lets the window take in the change, unless it has closed.
    void structureChanged(Change change);

    // Fixed size with a close and a minimise box, or resizable with a maximise box as well.
    enum class Frame { fixed, resizable };
    // Labels and text fields in the desktop's colours; black labels (while the desktop's palette
    // is light) and black-on-white fields; or a white window with black text, whose controls
    // take its colours.
    enum class Look { desktop, blackText, white };

protected:
    // A window of that title and design size; a resizable one goes no smaller than minimum.
    ToolWindow(const char* title, QSize design, Frame frame, Look look,
               QSize minimum = QSize(64, 64));

    // The end of every window's constructor: CreateControls, the entry in the registry (so the
    // opening finds the window through its accessor), every push button 30 pixels high, then
    // Event_Opening.
    template <class W>
    void build(W* window)
    {
        CreateControls();
        enterRegistry(window);
        leave_ = [window] { return leaveRegistry(window); };
        raiseButtons();
        Event_Opening();
    }

    virtual void CreateControls() = 0;
    virtual void Event_Opening() = 0;
    // Runs once as the window leaves the registry.
    virtual void Event_Closing() {}
    // The structure under the window changed: the window shows the current data again, or it
    // keeps what the user typed and refuses to commit that later. Windows that show nothing of
    // the structure have nothing to do.
    virtual void Event_StructureChanged(Change) {}
    // Runs at every change of size, also the one as the window first shows.
    virtual void Event_Resized() {}

    // Leaves the registry and runs the closing, once: the close calls it, and each window's
    // destructor for a window deleted without a close.
    void release();

    // Controls at their design places in window coordinates; with a parent (a group box) they
    // are created inside it at the same place on screen.
    QPushButton* addButton(const char* caption, QRect at, QWidget* parent = nullptr);
    // Plain-text labels: at the top left of their box; the same, word-wrapped; and one line
    // beside a text field, centred on the field's height.
    QLabel* addLabel(const QString& text, QRect at, QWidget* parent = nullptr);
    QLabel* addWrappedLabel(const QString& text, QRect at, QWidget* parent = nullptr);
    QLabel* addFieldLabel(const QString& text, QRect at, QWidget* parent = nullptr);
    QLineEdit* addField(QRect at, const QString& text = {}, QWidget* parent = nullptr);
    QCheckBox* addCheckBox(const QString& caption, QRect at, QWidget* parent = nullptr);
    QRadioButton* addRadioButton(const QString& caption, QRect at, QWidget* parent = nullptr);
    QGroupBox* addGroup(const QString& title, QRect at);
    // A rectangle in window coordinates, moved into those of parent, a control of this window.
    [[nodiscard]] QRect inside(const QWidget* parent, QRect at) const;

    // Tab order along the list.
    static void chainTabOrder(std::initializer_list<QWidget*> widgets);
    static void chainTabOrder(const std::vector<QWidget*>& widgets);

    // Which top left corner a placement sets: the content's, or the frame's (the style windows).
    enum class Corner { content, frame };
    // Left beside the window at beside, kept on the first screen (overlapping it rather than
    // leave the screen), with the given top.
    void placeBeside(const QRect& beside, int top, Corner corner = Corner::content);
    // The same beside the main window, top the main window's top plus offset.
    void placeBesideMainWindow(int offset, Corner corner = Corner::content);
    // Top left at the main window's top left plus offset.
    void placeOnMainWindow(QPoint offset);

    // The buttons keep their distance to the right edge of the design size when anchored.
    void keepToRightEdge(std::initializer_list<QPushButton*> buttons);
    // Moves those buttons to their distance from the right edge, each at its own top or all at
    // the given top.
    void anchorButtons();
    void anchorButtons(int top);

    [[nodiscard]] QSize designedSize() const { return design_; }

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void raiseButtons();
    [[nodiscard]] QWidget* holder(QWidget* parent) { return parent != nullptr ? parent : this; }

    QSize design_;
    Look look_;
    std::vector<std::pair<QPushButton*, int>> anchored_;  // button, distance to the right edge
    std::function<bool()> leave_;  // leaves the registry; empty once left
};

// Lets every open tool window but source take in a change of the structure.
void announceStructureChange(ToolWindow::Change change, const QWidget* source = nullptr);
