#include "files/textprint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <memory>

std::string outputListText(const Model& m, const OutputList& box)
{
    std::string text;
    for (Integer row = 0; row < box.listCount(); ++row) {
        text += box.cell(row) + m.CR;
    }
    return text;
}

QRectF textBlock(const QPrinter& printer)
{
    // The block is given in points; the printer's device units follow its resolution.
    const qreal unit = printer.resolution() / 72.0;
    const QSizeF printable(printer.width() / unit, printer.height() / unit);
    qreal margin = 36;
    // A page too small to keep the margins and an inch of text gives the text all of it.
    if (printable.width() < 2 * margin + 72 || printable.height() < 2 * margin + 72) {
        margin = 0;
    }
    const qreal width = std::min<qreal>(540, printable.width() - 2 * margin);
    const qreal height = std::min<qreal>(684, printable.height() - 2 * margin);
    return {margin * unit, margin * unit, std::max<qreal>(width, 1) * unit,
            std::max<qreal>(height, 1) * unit};
}

bool printTextBlocks(QPrinter& printer, const QTextDocument& text)
{
    const QRectF area = textBlock(printer);
    const QPointF corner = area.topLeft();
    const QSizeF block = area.size();

    // A copy laid out for the printer, so the fonts take the printer's resolution and the
    // caller's document keeps its own layout.
    std::unique_ptr<QTextDocument> pages(text.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    pages->setPageSize(block);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    if (pages->isEmpty()) {
        return true;
    }
    const int count = pages->pageCount();
    for (int page = 0; page < count; ++page) {
        if (page > 0) {
            printer.newPage();
        }
        const QRectF visible(QPointF(0, page * block.height()), block);
        painter.save();
        painter.translate(corner - visible.topLeft());
        painter.setClipRect(visible);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = visible;
        context.palette.setColor(QPalette::Text, Qt::black);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return true;
}
