#pragma once
// Printing the output list's text: the text itself and its layout in blocks, page by page.
#include "core/model.h"
#include "core/outputlist.h"

#include <QRectF>

#include <string>

class QPrinter;
class QTextDocument;

// Every row of the list, from the first to the last, each followed by m.CR.
[[nodiscard]] std::string outputListText(const Model& m, const OutputList& box);

// The block of text on each page, in the printer's device units from its printable corner:
// 540 wide and 684 high at 36, 36 in points (1/72 inch) where the page has room for that, else
// as much of the printable area as leaves those 36 points free on every side (on a landscape
// or A5 page, say), so no row falls off the paper.
[[nodiscard]] QRectF textBlock(const QPrinter& printer);

// Prints the document in its own font, one textBlock per page; a line longer than the block
// wraps. An empty document prints no text. False when the printer could not be started.
[[nodiscard]] bool printTextBlocks(QPrinter& printer, const QTextDocument& text);
