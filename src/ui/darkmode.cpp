/*
 * Reports dark mode when the application palette's text colour is lighter than its window colour.
 */
#include "ui/darkmode.h"

#include <QApplication>
#include <QPalette>

bool systemInDarkMode()
{
    const QPalette palette = QApplication::palette();
    return palette.color(QPalette::WindowText).lightness()
           > palette.color(QPalette::Window).lightness();
}
