#include "files/textprint.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// The smallest share of the font size a word is shrunk to before it is broken.
constexpr qreal smallestScale = 0.5;

QFont scaledFont(const QFont& font, qreal scale)
{
    QFont scaled = font;
    if (scale != 1) {
        if (font.pointSizeF() > 0) {
            scaled.setPointSizeF(font.pointSizeF() * scale);
        } else {
            scaled.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
        }
    }
    return scaled;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    text.truncate(end);
    return text;
}

qreal advance(const QString& text, const QFont& font, const QPaintDevice& device, qreal scale)
{
    return QFontMetricsF(scaledFont(font, scale), &device).horizontalAdvance(text);
}

// The largest scale from 1 down to smallestScale at which the text fits the width; 0 when it
// fits at none.
qreal fittingScale(const QString& text, const QFont& font, const QPaintDevice& device,
                   qreal width)
{
    const qreal full = advance(text, font, device, 1);
    if (full <= width) {
        return 1;
    }
    // Type does not shrink quite in proportion to its size (hinting, whole device units), so
    // the proportional scale is stepped down until the text fits.
    for (qreal scale = width / full; scale > smallestScale; scale *= 0.98) {
        if (advance(text, font, device, scale) <= width) {
            return scale;
        }
    }
    return advance(text, font, device, smallestScale) <= width ? smallestScale : 0;
}

// A word too long for the line even at the smallest scale, in pieces that fit at that scale.
std::vector<QString> brokenWord(const QString& word, const QFont& font,
                                const QPaintDevice& device, qreal width)
{
    const QFontMetricsF metrics(scaledFont(font, smallestScale), &device);
    std::vector<QString> pieces;
    QString piece;
    for (qsizetype at = 0; at < word.size();) {
        // A character outside the basic plane stays whole.
        const qsizetype length =
            word[at].isHighSurrogate() && at + 1 < word.size() ? 2 : 1;
        const QString next = piece + word.mid(at, length);
        if (!piece.isEmpty() && metrics.horizontalAdvance(next) > width) {
            pieces.push_back(piece);
            piece = word.mid(at, length);
        } else {
            piece = next;
        }
        at += length;
    }
    pieces.push_back(piece);
    return pieces;
}

}  // namespace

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

std::vector<PrintedLine> printedLines(const QString& text, const QFont& font,
                                     const QPaintDevice& device, qreal width)
{
    const QFontMetricsF metrics(font, &device);
    std::vector<PrintedLine> lines;
    const auto addLine = [&](const QString& line) {
        const QString shown = withoutTrailingBlanks(line);
        if (metrics.horizontalAdvance(shown) <= width) {
            lines.push_back({shown, 1});
            return;
        }
        // A single word wider than the line.
        if (const qreal scale = fittingScale(shown, font, device, width); scale > 0) {
            lines.push_back({shown, scale});
            return;
        }
        for (const QString& piece : brokenWord(shown, font, device, width)) {
            lines.push_back({piece, smallestScale});
        }
    };
    for (const QString& row : text.split(u'\n')) {
        QString line;
        qsizetype at = 0;
        while (at < row.size()) {
            const qsizetype wordStart = std::find_if_not(row.begin() + at, row.end(), isBlank) -
                                        row.begin();
            if (wordStart == row.size()) {
                break;  // blanks at the end of the row print nothing
            }
            const qsizetype wordEnd = std::find_if(row.begin() + wordStart, row.end(), isBlank) -
                                      row.begin();
            const QString candidate = line + row.mid(at, wordEnd - at);
            if (metrics.horizontalAdvance(candidate) <= width) {
                line = candidate;
            } else {
                // Break at the blanks before the word; a row's own indentation goes too when
                // its first word does not fit behind it.
                if (!line.isEmpty()) {
                    addLine(line);
                }
                line = row.mid(wordStart, wordEnd - wordStart);
            }
            at = wordEnd;
        }
        addLine(line);
    }
    return lines;
}

bool printTextBlocks(QPrinter& printer, const QTextDocument& text)
{
    const QRectF area = textBlock(printer);
    const QPointF corner = area.topLeft();
    const QSizeF block = area.size();

    // The text laid out anew for the printer, so the fonts take the printer's resolution, the
    // rows break where printedLines breaks them, and the caller's document keeps its own layout.
    const QFont font = text.defaultFont();
    auto pages = std::make_unique<QTextDocument>();
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDefaultFont(font);
    pages->setDocumentMargin(0);
    QTextOption option = text.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);  // the lines are broken already
    pages->setDefaultTextOption(option);
    pages->setPageSize(block);
    QTextCursor cursor(pages.get());
    const QTextCharFormat plain;
    bool first = true;
    for (const PrintedLine& line : printedLines(text.toPlainText(), font, printer,
                                                block.width())) {
        if (!first) {
            cursor.insertBlock(QTextBlockFormat(), plain);
        }
        first = false;
        QTextCharFormat format;
        if (line.scale != 1) {
            format.setFont(scaledFont(font, line.scale));
        }
        cursor.insertText(line.text, format);
    }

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
