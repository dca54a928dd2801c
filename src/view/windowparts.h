#pragma once
// Controls built the same way in the view windows: white windows with black text.
#include <QRect>

class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// White background, black text and white text fields, whatever the desktop's palette.
void useWhiteLook(QWidget* window);

// A label at its place; pointSize 0 keeps the system font's size.
QLabel* makeLabel(QWidget* parent, const QString& text, QRect at, double pointSize = 0);

// A single-line text field at its place.
QLineEdit* makeField(QWidget* parent, const QString& text, QRect at);

// A group box at its place; controls inside it are placed in window coordinates with inside().
QGroupBox* makeGroup(QWidget* parent, const QString& title, QRect at);

// A rectangle given in the window's coordinates, moved into the group box's.
[[nodiscard]] QRect inside(const QGroupBox* group, QRect at);

// The font with a bold weight.
[[nodiscard]] QFont boldFont(const QFont& font);

// The width of the first screen; fallback when there is no screen.
[[nodiscard]] int firstScreenWidth(int fallback);

// A label whose text the system font makes wider than its place: it grows up to right (the
// next control's left edge), and where that is not enough its font shrinks, to 7 points at
// the least. A word-wrapped label takes the whole width and keeps its height.
void fitLabel(QLabel* label, int right);
