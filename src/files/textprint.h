#pragma once
// Printing the output list's rows: their layout in blocks, page by page.
#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "files/printfile.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPaintDevice;
class QPrinter;

// The block of text on each page, in the printer's device units from its printable corner:
// 540 wide and 684 high, 36 points (1/72 inch) in from the paper's left and top edges where the
// page has room for that, else as much as leaves 36 points of paper free on every side (an A4
// page's 523 points across, a landscape or A5 page), and never outside the printable area.
// So a row of 72 characters of Courier 12 (518 points), as wide as a Distances row, fits
// across A4 and Letter.
[[nodiscard]] QRectF textBlock(const QPrinter& printer);

// One printed line and the share of the text's font size it is printed in.
struct PrintedLine {
    QString text;
    qreal scale = 1;
};

// The text's rows (ended by line feeds) as lines no wider than width device units on the
// device in the font. A longer row breaks at blanks only, dropping them, so no number or name is
// ever split: on paper a split ".5000" would read as "." and another value 5000. A single word
// wider than the line gets a line of its own, printed as much smaller as makes it fit, down to
// six points (half of Courier 12), which still read clearly; only a word too long even at six
// points, which is no number or name the program writes, is broken where the line ends.
// Blanks at the end of a line print nothing and are left out.
[[nodiscard]] std::vector<PrintedLine> printedLines(const QString& text, const QFont& font,
                                                    const QPaintDevice& device, qreal width);

// Prints the list's rows one textBlock per page, straight from the list, so that a listing of
// any length needs memory for a page and not for its whole text: each row and m.CR, the text
// broken into lines as plain text is (at line feeds, carriage returns and paragraph
// separators), each line printed as printedLines says, placed as a text document places its
// lines. The font is the given one, the hidden text area's, where the widest row fits the
// block, so rows of up to 72 characters, as wide as Distances rows, print in Courier 12 on A4 as
// on Letter. Else the whole text is printed in that font at the largest size, down in steps of
// half a point, at which its widest row fits (the selected-atom list's rows of 79 characters,
// the out-of-plane listing's of 84), but no smaller than 8 points; only a row too wide even at
// 8 points breaks into lines. Measuring the rows and printing go in steps with a report to
// progress before each, and each page is laid out only as it is printed, so a listing of any
// length keeps the program answering. At a Cancel it stops and draws no more pages: before the
// first page nothing reaches the printer, later the job ends with the pages drawn so far (of
// which printWhole keeps no file). Where memory runs out (std::bad_alloc) it stops as at a
// Cancel and returns outOfMemory. An empty list prints one empty page. Nothing of the print is
// kept once it returns.
[[nodiscard]] PrintStatus printText(QPrinter& printer, const QFont& font, const Model& m,
                                    const OutputList& box, Progress& progress);
