#include "view/windowparts.h"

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
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    return screen != nullptr ? screen->geometry().width() : fallback;
}

void fitLabel(QLabel* label, int right)
{
    const QString text = label->text();
    QFont font = label->font();
    const int room = right - label->x();
    // The width a single-line text needs, or for a wrapped one whether it fits its box.
    const auto needed = [&] {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString& line : text.split('\n')) {
            width = std::max(width, metrics.horizontalAdvance(line) + 2);
        }
        return width;
    };
    const auto fits = [&] {
        if (!label->wordWrap()) {
            return needed() <= room;
        }
        const QFontMetrics metrics(font);
        return metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text).height() <=
               label->height();
    };
    constexpr double smallestSize = 7;
    while (!fits() && font.pointSizeF() - 0.5 >= smallestSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
    const int width = label->wordWrap() ? room : std::min(needed(), room);
    label->resize(std::max(label->width(), width), label->height());
}
