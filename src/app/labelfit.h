#pragma once
// Fitting a label's lines into room that its neighbours fix, for fonts wider than the windows
// were laid out for.
class QLabel;

// Lowers the label's font size in half points, down to 7 points at the least, until each of
// its lines is at most width pixels wide.
void shrinkFontToFit(QLabel* label, int width);
