/*
 * Draws colour swatches and keeps the chooser's controls in step with a stored colour value.
 * create must run first. It builds one swatch and one radio button per colour number inside the
 * group box, and the solid box in the window. fillSwatches, showColourValue and colourValue then
 * work through the pointers it stored.
 */
#include "styles/colourchooser.h"

#include "styles/kindcode.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>

Swatch::Swatch(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Swatch::setFill(const QColor& fill)
{
    fill_ = fill;
    // update schedules a repaint, so the new fill shows on the next paint.
    update();
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // A corner size of 16 is the corner's width and height, so a radius of 8; the half pixel
    // keeps the 1-pixel border inside the rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void ColourChooser::create(QWidget* window, QGroupBox* group, const ChooserPlace& place)
{
    // place is in window coordinates; subtracting the group's position gives the group-local
    // geometry its children need.
    const QPoint origin = group->pos();
    QFont radioFont = window->font();
    radioFont.setPointSize(12);
    for (Integer k = firstColourNumber; k <= lastColourNumber; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        auto* swatch = new Swatch(group);
        swatch->setGeometry(place.swatches[i].translated(-origin));
        // Indexing by colour number leaves Rectangle[0] unused, and the radio buttons take slots 5
        // to 13.
        Rectangle[static_cast<std::size_t>(k)] = swatch;

        auto* radio = new QRadioButton(group);
        radio->setGeometry(QRect(place.radios[i] - origin, QSize(20, 20)));
        radio->setFont(radioFont);
        // The radio buttons share the group as parent, which makes them auto-exclusive: checking
        // one unchecks the rest.
        radio->setChecked(k == firstColourNumber);
        RadioButton[static_cast<std::size_t>(k + 4)] = radio;
    }
    CheckBox1 = new QCheckBox("Solid color with black lines", window);
    CheckBox1->setGeometry(place.checkBox);
}

void ColourChooser::fillSwatches(const Model& m)
{
    for (Integer k = firstColourNumber; k <= lastColourNumber; ++k) {
        const Color c = m.kolor(k);
        Rectangle[static_cast<std::size_t>(k)]->setFill(QColor(c.red, c.green, c.blue));
    }
}

void ColourChooser::showColourValue(Single value)
{
    const ShownColour shown = shownColour(value);
    // A value without the solid part never unticks the box, so a tick from an earlier value stays.
    if (shown.solid) {
        CheckBox1->setChecked(true);
    }
    if (shown.colourNumber) {
        RadioButton[static_cast<std::size_t>(*shown.colourNumber + 4)]->setChecked(true);
    }
}

Integer ColourChooser::colourValue() const
{
    // The buttons form one exclusive group, so at most one is selected; with none, 0.
    Integer colour = 0;
    for (Integer k = firstColourNumber; k <= lastColourNumber; ++k) {
        if (RadioButton[static_cast<std::size_t>(k + 4)]->isChecked()) {
            colour = k;
        }
    }
    // The global function combines number and box: colour 3 with the box ticked gives 13.
    return ::colourValue(colour, CheckBox1->isChecked());
}
