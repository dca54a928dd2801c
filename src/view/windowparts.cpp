#include "view/windowparts.h"

#include <QFont>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QWidget>

void useWhiteLook(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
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
