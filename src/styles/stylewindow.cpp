/*
 * Implements the base of the style tool windows: the constructor sets the window flags and a fixed
 * or free size, the helpers create buttons, labels and text fields as children at given places,
 * placeBesideMainWindow moves the window next to the main window, and Return or Enter presses the
 * default button. closeEvent finishes the base close handling and then calls release(), which each
 * subclass defines. Return only presses a button after setDefaultButton has been called; until
 * then keys go to QWidget as usual.
 */
#include "styles/stylewindow.h"

#include "app/window1.h"
#include "app/windowregistry.h"
#include "plot/windowlayout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>


StyleWindow::StyleWindow(const char* title, QSize size, bool resizable)
{
    setWindowTitle(title);
    // CustomizeWindowHint shows only the title-bar buttons listed here, so maximize appears only
    // when the window is resizable.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    if (resizable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    if (resizable) {
        resize(size);
    } else {
        // A fixed size sets both minimum and maximum, so the user cannot resize the window.
        setFixedSize(size);
    }
}

QPushButton* StyleWindow::addButton(const char* caption, QRect at)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(at);
    // Without auto-default, a focused button does not become the one Return triggers;
    // keyPressEvent sends Return to defaultButton_ instead.
    button->setAutoDefault(false);
    return button;
}

QLabel* StyleWindow::addLabel(QWidget* parent, const QString& text, QRect at, bool multiLine)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(multiLine);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLineEdit* StyleWindow::addTextField(QRect at)
{
    auto* field = new QLineEdit(this);
    field->setGeometry(at);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

void StyleWindow::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
    defaultButton_ = button;
}

void StyleWindow::placeBesideMainWindow(int topOffset)
{
    const QRect main = windowInstance<Window1>().geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the screen width is taken as just wide enough for this window
    // right of the main window: a main window at x 100 with width 600 and this window 400 wide
    // give 1100.
    const int screenWidth =
        screen != nullptr ? screen->geometry().width() : main.x() + main.width() + width();
    move(besideLeft(main, screenWidth, width()), main.y() + topOffset);
}

void StyleWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    release();
}

void StyleWindow::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter press the default, and the event stops here so
    // the focused widget does not act on it as well.
    if (defaultButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
