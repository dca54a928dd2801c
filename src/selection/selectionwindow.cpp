/*
 * Builds the shared base of the selection windows: fixed-size floating tool windows whose controls
 * sit at absolute design rectangles, with labels drawn as black plain text and fields as black on
 * white. The window goes left of the main window through besideLeft, bounded by the primary
 * screen's width. Return and Enter click a visible default button, and every close ends in the
 * subclass's release.
 */
#include "selection/selectionwindow.h"

#include "app/window1.h"
#include "app/windowregistry.h"
#include "plot/windowlayout.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

SelectionWindow::SelectionWindow(const char* title, QSize size)
{
    setWindowTitle(title);
    // CustomizeWindowHint drops the platform's default title-bar buttons, so only the hinted close
    // and minimise boxes show; there is no maximise box to fight the fixed size.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(size);
}

QPushButton* SelectionWindow::addButton(const char* caption, QRect at, QWidget* parent)
{
    // A null parent puts the control in the window itself; with a group box as parent, the
    // rectangle is measured from the group box's corner.
    auto* button = new QPushButton(caption, parent != nullptr ? parent : this);
    button->setGeometry(at);
    // Return presses the default button wherever the focus is, not the focused one.
    button->setAutoDefault(false);
    return button;
}

QLabel* SelectionWindow::addLabel(const QString& text, QRect at, QWidget* parent)
{
    auto* label = new QLabel(text, parent != nullptr ? parent : this);
    label->setGeometry(at);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLabel* SelectionWindow::addFieldLabel(const QString& text, QRect at)
{
    QLabel* label = addLabel(text, at);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* SelectionWindow::addField(QRect at)
{
    auto* field = new QLineEdit(this);
    field->setGeometry(at);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

QGroupBox* SelectionWindow::addGroup(const char* title, QRect at)
{
    auto* group = new QGroupBox(title, this);
    group->setGeometry(at);
    return group;
}

void SelectionWindow::raiseButtons(const std::initializer_list<QPushButton*>& buttons)
{
    for (QPushButton* button : buttons) {
        button->resize(button->width(), 30);
    }
}

void SelectionWindow::placeBesideMainWindow(int offset)
{
    const QRect main = windowInstance<Window1>().geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the width falls back to the main window's right edge plus this
    // window's width, so besideLeft still gets a bound.
    const int screenWidth =
        screen != nullptr ? screen->geometry().width() : main.x() + main.width() + width();
    setGeometry(QRect(besideLeft(main, screenWidth, width()), main.y() + offset, width(), height()));
}

void SelectionWindow::closeEvent(QCloseEvent* event)
{
    // The base handler runs first, then release, so the subclass leaves the registry at the close
    // rather than waiting for its deletion.
    QWidget::closeEvent(event);
    release();
}

void SelectionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only a visible default button is clicked, so one hidden for the current mode cannot be
        // pressed by Return; with none, the key goes on to the base handler.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible()) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
