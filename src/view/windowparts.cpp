/*
 * Builders and fitters for the controls of the view windows. Each make function creates a widget
 * as a child of the given parent, so the parent's Qt object tree owns and deletes it, and places
 * it at a fixed rectangle. fitLabel runs after a label exists: it widens the label toward a right
 * edge and shrinks its font when the text still overflows.
 */
#include "view/windowparts.h"

#include "app/labelfit.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void useWhiteLook(QWidget* window)
{
    // Setting autoFillBackground at the end is what makes the widget paint the Window colour;
    // without it the white would not show behind the children.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& text, QRect at, double pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    // Plain text, so a label's text is shown as typed and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only a positive size changes the font; 0, the default, keeps the inherited size.
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSizeF(pointSize);
        label->setFont(font);
    }
    return label;
}

QLineEdit* makeField(QWidget* parent, const QString& text, QRect at)
{
    auto* field = new QLineEdit(text, parent);
    field->setGeometry(at);
    return field;
}

QGroupBox* makeGroup(QWidget* parent, const QString& title, QRect at)
{
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(at);
    return group;
}

QRect inside(const QGroupBox* group, QRect at)
{
    // A group's children are positioned relative to the group. A group at (221, 75) turns a window
    // point (357, 94) into (136, 19).
    return at.translated(-group->pos());
}

QFont boldFont(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

int firstScreenWidth(int fallback)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the caller's fallback width is returned.
    return screen != nullptr ? screen->geometry().width() : fallback;
}

void fitLabel(QLabel* label, int right)
{
    // The room runs from the label's left edge to the given right edge. With x 15 and right 120
    // that is 105 pixels.
    const int room = right - label->x();
    if (!label->wordWrap()) {
        shrinkFontToFit(label, room - 2);
        const QFontMetrics metrics(label->font());
        int widest = 0;
        // Each line of a multi-line text is measured on its own, plus 2 pixels of slack.
        for (const QString& line : label->text().split('\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line) + 2);
        }
        // The width never shrinks. With width 80 and a widest line of 92 within 105 of room, the
        // label becomes 92 wide.
        label->resize(std::max(label->width(), std::min(widest, room)), label->height());
        return;
    }
    // A wrapped text keeps its box's height: the font shrinks until the lines fit in it.
    QFont font = label->font();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        // The tall measuring box keeps the height measurement from being clipped, so only the
        // width is fixed.
        return metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, label->text())
                   .height() <= label->height();
    };
    constexpr double smallestSize = 7;
    // The font steps down by half a point while the text is too tall, but never below 7 points. A
    // 9-point font tries 8.5, 8, 7.5 and 7, and stays at 7 even if the text still overflows.
    while (!fits() && font.pointSizeF() - 0.5 >= smallestSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
    label->resize(std::max(label->width(), room), label->height());
}
