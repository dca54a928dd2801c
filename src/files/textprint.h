#pragma once
// Printing the output list's text: the text itself and its layout in blocks, page by page.
#include "core/model.h"
#include "core/outputlist.h"

#include <string>

class QPrinter;
class QTextDocument;

// Every row of the list, from the first to the last, each followed by m.CR.
[[nodiscard]] std::string outputListText(const Model& m, const OutputList& box);

// Prints the document in its own font, one block per page: 540 wide and 684 high at 36, 36,
// in points (1/72 inch) from the page's printable corner; a line longer than the block wraps.
// An empty document prints no text. False when the printer could not be started.
[[nodiscard]] bool printTextBlocks(QPrinter& printer, const QTextDocument& text);
