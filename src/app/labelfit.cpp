/*
 * Shrinks a label's font in half-point steps until its widest line fits the given pixel width or
 * another step would pass below 7 points.
 */
#include "app/labelfit.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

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
    constexpr double smallestSize = 7;
    // A step is taken only while the result stays at 7 points or more: from 7.4 points none is
    // taken, since 6.9 is below the floor.
    while (widest() > width && font.pointSizeF() - 0.5 >= smallestSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}
