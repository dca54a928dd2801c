/*
 * Builds the selection windows' shared frame: a fixed-size floating tool window filled with
 * labels, text fields, buttons and radio buttons placed at given rectangles. Return or Enter
 * clicks whichever button setDefaultButton named, and closing the window calls the subclass's
 * release after the base close handling. besideMainWindow works out where such a window goes next
 * to the main window.
 */
#include "selection/formwindow.h"

#include "app/window1.h"
#include "app/windowregistry.h"
#include "plot/windowlayout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

FormWindow::FormWindow(const QString& title, QSize size)
{
    setWindowTitle(title);
    // Qt::CustomizeWindowHint drops the default decorations, so only the title bar, close box and
    // minimise box that are listed here appear.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(size);
}

QLabel* FormWindow::addLabel(const QString& text, const QRect& at)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(at);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet("QLabel { color: black; }");
    return label;
}

QLineEdit* FormWindow::addTextField(const QRect& at)
{
    auto* field = new QLineEdit(this);
    field->setGeometry(at);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

QPushButton* FormWindow::addButton(const QString& caption, const QRect& at)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(at);
    // Without this, a focused button would take Return for itself; keyPressEvent then passes
    // Return only to the button set as default.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* FormWindow::addRadioButton(const QString& caption, const QRect& at)
{
    auto* button = new QRadioButton(caption, this);
    button->setGeometry(at);
    return button;
}

void FormWindow::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
    defaultButton_ = button;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    release();
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter click the default button; every other key goes
    // to the base handler.
    if (defaultButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QPoint besideMainWindow(int width, int offset)
{
    const QRect main = windowInstance<Window1>().geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the width is taken as the main window's right edge plus this
    // window's width, exactly room for it beside the main window.
    const int screenWidth =
        screen != nullptr ? screen->geometry().width() : main.x() + main.width() + width;
    return {besideLeft(main, screenWidth, width), main.y() + offset};
}
