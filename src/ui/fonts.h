#pragma once
// Fonts and text colours of controls, and the fitting of captions for fonts wider than the
// windows were laid out for.
#include <Qt>

class QFont;
class QLabel;
class QWidget;

// Black text, for labels, while the desktop's palette is light; under a dark palette the label
// keeps the palette's text colour, as black would hardly show on the dark window behind it.
// Follows later changes of the palette.
void useBlackText(QWidget* label);
// Black text on white, for text fields.
void useBlackOnWhite(QWidget* field);

// The widget's font at that size, or in bold.
void setPointSize(QWidget* widget, double points);
void setBold(QWidget* widget);
// Courier, or the system's fixed-pitch family where it is missing, so that columns of text line
// up; -1 for the default size.
[[nodiscard]] QFont fixedPitchFont(int pointSize = -1);

// Lowers the label's font size in half points, down to 7 points at the least, until each of
// its lines is at most width pixels wide.
void shrinkFontToFit(QLabel* label, int width);

// A label whose text the font makes wider than its place: it grows up to right (the next
// control's left edge), and where that is not enough its font shrinks, to 7 points at the least.
// A word-wrapped label takes the whole width and keeps its height.
void fitLabel(QLabel* label, int right);

// A label or button whose one-line caption is wider than it, plus margin, grows to it: to the
// right, or to the left keeping its right edge.
void growToCaption(QWidget* widget, int margin, Qt::AlignmentFlag keep = Qt::AlignLeft);
