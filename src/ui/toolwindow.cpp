/*
 * Shared base of the tool windows: the constructor sets frame flags, size and palette, the add
 * helpers create controls at design coordinates (shifted into a group box's coordinates by
 * inside), and the placement helpers position the window against the shell's main window, kept on
 * the first screen. The leave_ callback, set by build, gates both the structure-change notices and
 * the one-time release at close or deletion. announceStructureChange reaches every other open tool
 * window through the application's top-level widgets.
 */
#include "ui/toolwindow.h"

#include "ui/fonts.h"
#include "ui/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

// The width of the first screen; fallback when there is none.
int firstScreenWidth(int fallback)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The first screen is Qt's primary screen; with no screen at all, such as during some tests,
    // the caller's fallback width is used.
    return screen != nullptr ? screen->geometry().width() : fallback;
}

// The left edge of a window of ownWidth placed right of the window at beside, kept within a
// screen of screenWidth: it overlaps that window rather than leave the screen.
int besideLeft(const QRect& beside, int screenWidth, int ownWidth)
{
    // Example: beside at x 0 and width 800 with an own width of 400 gives 800 on a 1920-wide
    // screen; on a 1000-wide screen it gives 600, overlapping the other window by 200 pixels.
    return std::min(beside.x() + beside.width(), screenWidth - ownWidth);
}

// White background, black text and white text fields, whatever the desktop's colours.
void useWhiteLook(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

}  // namespace

ToolWindow::ToolWindow(const char* title, QSize design, Frame frame, Look look, QSize minimum)
    : design_(design),
      look_(look)
{
    setWindowTitle(title);
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    if (frame == Frame::resizable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    if (frame == Frame::resizable) {
        setMinimumSize(minimum);
        // Lifts the upper bound so the maximise box and dragging can enlarge the window.
        setMaximumSize(32000, 32000);
        resize(design);
    } else {
        // Sets minimum and maximum to the design size, so the window can never be resized.
        setFixedSize(design);
    }
    if (look == Look::white) {
        useWhiteLook(this);
    }
}

void ToolWindow::structureChanged(Change change)
{
    // leave_ is empty until build() has run and again after release(), so a window still being
    // constructed or already closed ignores changes.
    if (leave_) {
        Event_StructureChanged(change);
    }
}

void ToolWindow::release()
{
    // std::exchange empties leave_ before calling it, so the second call (the close, then the
    // destructor) does nothing; Event_Closing runs only when leaveRegistry reports that this
    // window still held its registry slot.
    if (leave_ && std::exchange(leave_, nullptr)()) {
        Event_Closing();
    }
}

QPushButton* ToolWindow::addButton(const char* caption, QRect at, QWidget* parent)
{
    // holder gives the group box when one is passed, else the window itself.
    auto* button = new QPushButton(caption, holder(parent));
    button->setGeometry(inside(parent, at));
    // Return presses the default button wherever the focus is, not the focused one.
    button->setAutoDefault(false);
    return button;
}

QLabel* ToolWindow::addLabel(const QString& text, QRect at, QWidget* parent)
{
    auto* label = new QLabel(text, holder(parent));
    label->setGeometry(inside(parent, at));
    // Plain text, so text holding "<" or "&" is shown as written and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (look_ == Look::blackText) {
        useBlackText(label);
    }
    return label;
}

QLabel* ToolWindow::addWrappedLabel(const QString& text, QRect at, QWidget* parent)
{
    QLabel* label = addLabel(text, at, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* ToolWindow::addFieldLabel(const QString& text, QRect at, QWidget* parent)
{
    QLabel* label = addLabel(text, at, parent);
    // Vertical centring on the label's box lines it up with a field of the same height and top.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* ToolWindow::addField(QRect at, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, holder(parent));
    field->setGeometry(inside(parent, at));
    if (look_ == Look::blackText) {
        useBlackOnWhite(field);
    }
    return field;
}

QCheckBox* ToolWindow::addCheckBox(const QString& caption, QRect at, QWidget* parent)
{
    auto* box = new QCheckBox(caption, holder(parent));
    box->setGeometry(inside(parent, at));
    return box;
}

QRadioButton* ToolWindow::addRadioButton(const QString& caption, QRect at, QWidget* parent)
{
    auto* button = new QRadioButton(caption, holder(parent));
    button->setGeometry(inside(parent, at));
    return button;
}

QGroupBox* ToolWindow::addGroup(const QString& title, QRect at)
{
    // Always a direct child of the window, so at is already in the right coordinates.
    auto* group = new QGroupBox(title, this);
    group->setGeometry(at);
    return group;
}

QRect ToolWindow::inside(const QWidget* parent, QRect at) const
{
    if (parent == nullptr || parent == this) {
        return at;
    }
    // mapTo gives the parent's origin in window coordinates, also through nested group boxes.
    // Example: a group at (10, 40) and a control designed at (20, 60) give (10, 20) inside the
    // group.
    return at.translated(-parent->mapTo(this, QPoint(0, 0)));
}

void ToolWindow::chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    chainTabOrder(std::vector<QWidget*>(widgets));
}

void ToolWindow::chainTabOrder(const std::vector<QWidget*>& widgets)
{
    // Starts at the second widget; an empty or one-widget list sets nothing.
    for (std::size_t i = 1; i < widgets.size(); ++i) {
        setTabOrder(widgets[i - 1], widgets[i]);
    }
}

void ToolWindow::placeBeside(const QRect& beside, int top, Corner corner)
{
    // The fallback makes screenWidth minus width() equal beside's right edge, so without a screen
    // besideLeft returns exactly that edge.
    const int screenWidth = firstScreenWidth(beside.x() + beside.width() + width());
    const QPoint topLeft(besideLeft(beside, screenWidth, width()), top);
    // For a top-level widget move() places the frame's top left, while setGeometry places the
    // content area.
    if (corner == Corner::frame) {
        move(topLeft);
    } else {
        setGeometry(QRect(topLeft, size()));
    }
}

void ToolWindow::placeBesideMainWindow(int offset, Corner corner)
{
    const QRect main = shell().mainWindowGeometry();
    placeBeside(main, main.y() + offset, corner);
}

void ToolWindow::placeOnMainWindow(QPoint offset)
{
    const QRect main = shell().mainWindowGeometry();
    setGeometry(QRect(main.topLeft() + offset, size()));
}

void ToolWindow::keepToRightEdge(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        // The gap is measured against the design width from the button's current place, so this
        // must run while buttons still stand where CreateControls put them. Example: design width
        // 400, button at x 300 and width 80 gives a gap of 20; at a window width of 500
        // anchorButtons moves it to x 400.
        anchored_.emplace_back(button, design_.width() - button->x() - button->width());
    }
}

void ToolWindow::anchorButtons()
{
    for (const auto& [button, gap] : anchored_) {
        button->move(width() - gap - button->width(), button->y());
    }
}

void ToolWindow::anchorButtons(int top)
{
    for (const auto& [button, gap] : anchored_) {
        button->move(width() - gap - button->width(), top);
    }
}

void ToolWindow::raiseButtons()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // findChildren searches recursively, so buttons inside group boxes are raised too; widths
        // stay unchanged.
        button->resize(button->width(), 30);
    }
}

void ToolWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handling runs first, so size() already holds the new size when the window reacts.
    Event_Resized();
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // QWidget's handling accepts the close, so the window leaves the registry now, before its
    // deferred deletion, and a new reference can build a fresh window.
    release();
}

void ToolWindow::keyPressEvent(QKeyEvent* event)
{
    // The mark, not a remembered button: some windows move it as the command that opens them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The first visible button marked default wins; a hidden default button is skipped.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible()) {
                button->click();
                return;
            }
        }
    }
    // Other keys, and Return when no visible default button exists, go to QWidget's normal
    // handling.
    QWidget::keyPressEvent(event);
}

void announceStructureChange(ToolWindow::Change change, const QWidget* source)
{
    // Guarded: a window's handler may close another window, whose deletion comes later.
    std::vector<QPointer<ToolWindow>> windows;
    // Tool windows are top-level, so only these need checking; source is skipped so the committing
    // window is not told of its own change.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<ToolWindow*>(widget); window && window != source) {
            windows.emplace_back(window);
        }
    }
    for (const auto& window : windows) {
        if (window) {
            window->structureChanged(change);
        }
    }
}
