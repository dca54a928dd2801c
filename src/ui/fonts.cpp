/*
 * Sets widget fonts and text colours, and fits captions that the current font makes wider than
 * their boxes. A caption is fitted by growing its box or by lowering the font in half points, down
 * to 7 points. useBlackText leaves a filter object on the label, owned by it, that applies the
 * colour again at each palette change. The other helpers change the widget once and keep no state.
 */
#include "ui/fonts.h"

#include "ui/darkmode.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace {

// The floor shared by shrinkFontToFit and the word-wrapped branch of fitLabel; neither loop steps
// below it.
constexpr double smallestPointSize = 7;

// Black text on a light desktop palette, the palette's own text colour on a dark one, where
// black would hardly show on the window behind the label; follows the palette as it changes.
class BlackTextWhileLight final : public QObject {
public:
    // The label is the parent, so the filter is deleted with it. The colour is applied once before
    // the filter watches, so the label is right from the start.
    explicit BlackTextWhileLight(QWidget* label) : QObject(label)
    {
        apply(label);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A new desktop palette reaches the label as a change of the palette it inherits.
        if (event->type() == QEvent::PaletteChange) {
            apply(static_cast<QWidget*>(watched));
        }
        // Never consumes the event, so the label still handles the palette change itself.
        return false;
    }

private:
    static void apply(QWidget* label)
    {
        const bool dark = systemInDarkMode();
        // The application's palette for this label's class, not the label's own palette, which
        // apply overwrites.
        const QPalette desktop = QApplication::palette(label);
        QPalette palette = label->palette();
        bool changed = false;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor wanted =
                dark ? desktop.color(group, QPalette::WindowText) : QColor(Qt::black);
            // Compares before writing, so setPalette is called only when a colour differs. Its
            // PaletteChange passes through this filter again, finds nothing to change, and the
            // round ends.
            changed = changed || palette.color(group, QPalette::WindowText) != wanted;
            palette.setColor(group, QPalette::WindowText, wanted);
        }
        if (changed) {  // setting the palette comes back here as a change
            label->setPalette(palette);
        }
    }
};

}  // namespace

void useBlackText(QWidget* label)
{
    // Not leaked: the label owns the new object.
    new BlackTextWhileLight(label);
}

void useBlackOnWhite(QWidget* field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

void setPointSize(QWidget* widget, double points)
{
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QFont fixedPitchFont(int pointSize)
{
    QFont font("Courier", pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void shrinkFontToFit(QLabel* label, int width)
{
    const QStringList lines = label->text().split('\n');
    QFont font = label->font();
    auto widest = [&] {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        return widest;
    };
    // Steps down only while the next size stays at or above 7. For example, a 10-point font whose
    // widest line does not fit tries 9.5, 9, and so on, and stops at 7 even if the line is still
    // too wide; the font is set either way.
    while (widest() > width && font.pointSizeF() - 0.5 >= smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

void fitLabel(QLabel* label, int right)
{
    // The distance from the label's left edge to the given right edge, both in the parent's
    // coordinates.
    const int room = right - label->x();
    if (!label->wordWrap()) {
        // 2 pixels of slack, matching the 2 added to each line below.
        shrinkFontToFit(label, room - 2);
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : label->text().split('\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line) + 2);
        }
        // Never narrows the label. With width 80 and room 150, a widest line of 120 gives 120, and
        // one of 200 gives 150.
        label->resize(std::max(label->width(), std::min(widest, room)), label->height());
        return;
    }
    // A wrapped text keeps its box's height: the font shrinks until the lines fit in it.
    QFont font = label->font();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        // The very tall rectangle leaves the height unbounded, so the result is the wrapped text's
        // height at the room's width.
        return metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, label->text())
                   .height() <= label->height();
    };
    while (!fits() && font.pointSizeF() - 0.5 >= smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
    label->resize(std::max(label->width(), room), label->height());
}

void growToCaption(QWidget* widget, int margin, Qt::AlignmentFlag keep)
{
    // Reads the text property, so both labels and buttons work; a widget without one measures as
    // an empty caption, only the margin.
    const QString caption = widget->property("text").toString();
    const int wanted = widget->fontMetrics().horizontalAdvance(caption) + margin;
    if (wanted <= widget->width()) {
        return;
    }
    // For example, x 100, width 80 and wanted 120 with AlignRight give left 60, so the right edge
    // stays at 180.
    const int left = keep == Qt::AlignRight ? widget->x() + widget->width() - wanted : widget->x();
    widget->setGeometry(left, widget->y(), wanted, widget->height());
}
