#include "files/textprint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <new>

namespace {

// The text is printed in the area's size where its widest row fits the block; else as much
// smaller, in these steps, as makes it fit, but no smaller than the floor, where Courier still
// reads clearly and where a row too wide even so breaks into lines.
constexpr qreal printSizeStep = 0.5;
constexpr qreal smallestPrintSize = 8;
// The smallest size in points a single word too wide for a line is shrunk to before it is
// broken: half of Courier 12.
constexpr qreal smallestWordSize = 6;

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

// The share of the font's size that is smallestWordSize; half where the size is not in points.
qreal smallestScaleOf(const QFont& font)
{
    return font.pointSizeF() > 0 ? std::min<qreal>(1, smallestWordSize / font.pointSizeF())
                                 : 0.5;
}

// The largest scale from 1 down to smallestScale at which the text fits the width; 0 when it
// fits at none.
qreal fittingScale(const QString& text, const QFont& font, const QPaintDevice& device,
                   qreal width, qreal smallestScale)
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
                                const QPaintDevice& device, qreal width, qreal smallestScale)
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

// Breaks rows into printed lines for one font, device and line width.
class LineBreaker {
public:
    LineBreaker(const QFont& font, const QPaintDevice& device, qreal width)
        : font_(font), device_(device), width_(width), smallest_(smallestScaleOf(font)),
          metrics_(font, &device)
    {
    }

    void addRow(const QString& row, std::vector<PrintedLine>& lines) const
    {
        // Most rows fit whole; then every break the loop below could take fits as well.
        const QString shown = withoutTrailingBlanks(row);
        if (metrics_.horizontalAdvance(shown) <= width_) {
            lines.push_back({shown, 1});
            return;
        }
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
            if (metrics_.horizontalAdvance(candidate) <= width_) {
                line = candidate;
            } else {
                // Break at the blanks before the word; a row's own indentation goes too when
                // its first word does not fit behind it.
                if (!line.isEmpty()) {
                    addLine(line, lines);
                }
                line = row.mid(wordStart, wordEnd - wordStart);
            }
            at = wordEnd;
        }
        addLine(line, lines);
    }

private:
    void addLine(const QString& line, std::vector<PrintedLine>& lines) const
    {
        const QString shown = withoutTrailingBlanks(line);
        if (metrics_.horizontalAdvance(shown) <= width_) {
            lines.push_back({shown, 1});
            return;
        }
        // A single word wider than the line.
        if (const qreal scale = fittingScale(shown, font_, device_, width_, smallest_);
            scale > 0) {
            lines.push_back({shown, scale});
            return;
        }
        for (const QString& piece : brokenWord(shown, font_, device_, width_, smallest_)) {
            lines.push_back({piece, smallest_});
        }
    }

    const QFont& font_;
    const QPaintDevice& device_;
    qreal width_;
    qreal smallest_;
    QFontMetricsF metrics_;
};

// A part of a command's progress: this stage's fractions from 0 to 1 go to the whole as from
// to to.
class ProgressPart final : public Progress {
public:
    ProgressPart(Progress& whole, double from, double to) : whole_(whole), from_(from), to_(to) {}
    bool cancelled(double fraction) override
    {
        return whole_.cancelled(from_ + (to_ - from_) * fraction);
    }

private:
    Progress& whole_;
    double from_;
    double to_;
};

// The share of Print Text's progress that finding the widest row takes: a pass over the rows
// that takes a few per cent of the time.
constexpr double measuringShare = 0.03;

// Rows are read from the list and measured a thousand at a time, with a report before each.
constexpr Integer pieceRows = 1000;

// The widest of the rows given, as printed in a font on a device (without the blanks at their
// ends). Each character's advance is taken once from the font's metrics, so the rows of a long
// listing are measured without shaping each of them a second time. A row holding a control
// character, or one from the combining marks on, whose advance may depend on its neighbours, is
// measured whole.
class WidestRow {
public:
    WidestRow(const QFont& font, const QPaintDevice& device) : metrics_(font, &device)
    {
        advances_.fill(-1);
    }

    // Takes rows ended by line feeds.
    void add(const QString& text)
    {
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf(u'\n', start);
            if (end < 0) {
                end = text.size();
            }
            measure(text, start, end);
            start = end + 1;
        }
    }

    // Empty when no row has anything to print.
    const QString& row() const { return row_; }

private:
    void measure(const QString& text, qsizetype start, qsizetype end)
    {
        qreal width = 0;
        qreal shownWidth = 0;
        qsizetype shownEnd = start;
        for (qsizetype at = start; at < end; ++at) {
            const char16_t c = text[at].unicode();
            if (c < u' ' || c >= advances_.size()) {
                const QString shown = withoutTrailingBlanks(text.mid(start, end - start));
                offer(metrics_.horizontalAdvance(shown), shown);
                return;
            }
            qreal& advance = advances_[c];
            if (advance < 0) {
                advance = metrics_.horizontalAdvance(QChar(c));
            }
            width += advance;
            if (c != u' ') {
                shownWidth = width;
                shownEnd = at + 1;
            }
        }
        if (shownWidth > widest_) {
            offer(shownWidth, text.mid(start, shownEnd - start));
        }
    }

    void offer(qreal width, const QString& shown)
    {
        if (width > widest_) {
            widest_ = width;
            row_ = shown;
        }
    }

    QFontMetricsF metrics_;
    // Each character's advance up to the combining marks (U+0300); -1 until measured.
    std::array<qreal, 0x300> advances_;
    qreal widest_ = 0;
    QString row_;
};

// Row row of the list as it is printed: its text and m.CR.
QString rowText(const Model& m, const OutputList& box, Integer row)
{
    std::string text = box.cell(row);
    text += m.CR;
    return QString::fromStdString(text);
}

// Calls line with each line of a text taken as plain text: a line ends at a line feed, a
// carriage return (one before a line feed ends the line with it), a paragraph separator and
// the two marks of a text frame (U+FDD0, U+FDD1), which it does not hold. Text after the last
// such end makes no line.
template <typename Line>
void forEachLine(const QString& text, Line&& line)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'\n' || c == u'\r' || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1') {
            line(text.mid(start, at - start));
            if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
                ++at;
            }
            start = at + 1;
        }
    }
}

// Offers every row of the list to widest, a piece of rows at a time with a report before each,
// so that a listing of a million rows keeps the program answering. False at a Cancel.
bool findWidest(const Model& m, const OutputList& box, Progress& progress, WidestRow& widest)
{
    const Integer count = box.listCount();
    for (Integer row = 0; row < count; ++row) {
        if (row % pieceRows == 0 && progress.cancelled(static_cast<double>(row) / count)) {
            return false;
        }
        widest.add(rowText(m, box, row));
    }
    return true;
}

// Qt's PDF writer, behind every print, takes two buffers of 10 MB for each page it writes and
// frees them again. glibc gives the free top of its heap back to the system once it outgrows the
// trim threshold, by default twice the largest block freed so far: 20 MB here, so every page
// shrank the heap and grew it anew, 3 ms a page and half the time of a long print. Fixed at the
// highest values the default thresholds reach (32 and 64 MB, mallopt(3)), they keep the buffers
// for the next page; they stay so for the rest of the run, as after any freed block of 32 MB.
void keepPageBuffers()
{
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
}

// One printed line, laid out for the printer as the text document lays out a line of a
// block: as high as its fonts' ascent, descent and leading, rounded up to whole device units.
class LaidOutLine {
public:
    LaidOutLine(const PrintedLine& line, const QFont& font, QPaintDevice& device, qreal width)
        : layout_(line.text, scaledFont(font, line.scale), &device)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);  // the lines are broken already
        layout_.setTextOption(option);
        layout_.beginLayout();
        QTextLine laid = layout_.createLine();
        laid.setLeadingIncluded(true);
        laid.setLineWidth(width);
        layout_.endLayout();
        height_ = laid.height();
        width_ = laid.naturalTextWidth();
    }

    qreal height() const { return height_; }
    qreal width() const { return width_; }
    void draw(QPainter& painter, QPointF topLeft) const { layout_.draw(&painter, topLeft); }

private:
    QTextLayout layout_;
    qreal height_ = 0;
    qreal width_ = 0;
};

// The font the text is printed in: the area's font where the widest row fits the width as a
// printed line, else that font at the largest size, from its own down in printSizeStep, at
// which the row fits, but never below smallestPrintSize. So every row of a listing prints on
// one line wherever the floor allows. A font whose size is not in points stays as it is.
QFont printFont(const QFont& font, QPaintDevice& device, qreal width, const QString& widest)
{
    QFont sized = font;
    for (qreal size = font.pointSizeF(); size > smallestPrintSize; size -= printSizeStep) {
        sized.setPointSizeF(size);
        if (LaidOutLine({widest, 1}, sized, device, width).width() <= width) {
            return sized;
        }
    }
    if (font.pointSizeF() > smallestPrintSize) {
        sized.setPointSizeF(smallestPrintSize);
    }
    return sized;
}

// Prints the list's rows with painter, which it begins on the printer and ends, as printText
// says.
PrintStatus printPages(QPrinter& printer, QPainter& painter, const QFont& areaFont,
                       const Model& m, const OutputList& box, Progress& progress)
{
    ProgressPart measuring(progress, 0, measuringShare);
    WidestRow widest(areaFont, printer);
    if (!findWidest(m, box, measuring, widest)) {
        return PrintStatus::cancelled;
    }
    ProgressPart printing(progress, measuringShare, 1);

    const QRectF block = textBlock(printer);
    const QFont font = printFont(areaFont, printer, block.width(), widest.row());
    const LineBreaker breaker(font, printer, block.width());
    // Nothing reaches the printer before this report; a Cancel here leaves no job.
    if (printing.cancelled(0)) {
        return PrintStatus::cancelled;
    }
    keepPageBuffers();
    if (!painter.begin(&printer)) {
        return PrintStatus::notStarted;
    }
    painter.setPen(Qt::black);
    painter.setClipRect(block);

    const Integer rows = box.listCount();
    bool cancelled = false;
    // As the text document pages its lines: a line that would reach past the block's bottom
    // begins the next page, unless it is the page's first.
    qreal y = 0;
    bool pageUsed = false;
    Integer r = 0;
    const auto place = [&](const LaidOutLine& laid) {
        if (pageUsed && y + laid.height() > block.height()) {
            cancelled = printing.cancelled(static_cast<double>(r) / rows);
            if (cancelled) {
                return;
            }
            printer.newPage();
            painter.setClipRect(block);
            y = 0;
        }
        laid.draw(painter, block.topLeft() + QPointF(0, y));
        y += laid.height();
        pageUsed = true;
    };
    std::vector<PrintedLine> lines;
    for (; r < rows && !cancelled; ++r) {
        forEachLine(rowText(m, box, r), [&](const QString& line) {
            if (cancelled) {
                return;
            }
            // Most lines fit whole, and are laid out once.
            const LaidOutLine whole({withoutTrailingBlanks(line), 1}, font, printer,
                                    block.width());
            if (whole.width() <= block.width()) {
                place(whole);
                return;
            }
            lines.clear();
            breaker.addRow(line, lines);
            for (std::size_t i = 0; i < lines.size() && !cancelled; ++i) {
                place(LaidOutLine(lines[i], font, printer, block.width()));
            }
        });
    }
    painter.end();
    return cancelled ? PrintStatus::cancelled : PrintStatus::printed;
}

}  // namespace

QRectF textBlock(const QPrinter& printer)
{
    // The margins are measured from the paper's edge: taken inside the printer's own margins
    // they would count twice, and A4 with Qt's 10 points would leave 503 points, too few for a
    // 72-character row of Courier 12 (518 points). Worked out in points from the paper's corner,
    // then given in device units from the printable corner, where the painter starts.
    const QRectF paper = printer.paperRect(QPrinter::Point);
    const QRectF printable = printer.pageRect(QPrinter::Point);
    const qreal unit = printer.resolution() / 72.0;
    // Each edge 36 points in from the paper's, or at the printable area's where that lies
    // further in. A page too small to keep the margins and an inch of text gives the text all
    // of its printable area.
    QRectF area(QPointF(std::max(paper.left() + 36, printable.left()),
                        std::max(paper.top() + 36, printable.top())),
                QPointF(std::min(paper.right() - 36, printable.right()),
                        std::min(paper.bottom() - 36, printable.bottom())));
    if (area.width() < 72 || area.height() < 72) {
        area = printable;
    }
    const qreal width = std::min<qreal>(540, area.width());
    const qreal height = std::min<qreal>(684, area.height());
    return {(area.left() - printable.left()) * unit, (area.top() - printable.top()) * unit,
            std::max<qreal>(width, 1) * unit, std::max<qreal>(height, 1) * unit};
}

std::vector<PrintedLine> printedLines(const QString& text, const QFont& font,
                                     const QPaintDevice& device, qreal width)
{
    const LineBreaker breaker(font, device, width);
    std::vector<PrintedLine> lines;
    for (const QString& row : text.split(u'\n')) {
        breaker.addRow(row, lines);
    }
    return lines;
}

PrintStatus printText(QPrinter& printer, const QFont& font, const Model& m,
                      const OutputList& box, Progress& progress)
{
    // Outside the pages' own work, so that it can still end the job when that throws.
    QPainter painter;
    try {
        return printPages(printer, painter, font, m, box, progress);
    } catch (const std::bad_alloc&) {
        // The pages drawn so far end the job, as at a Cancel; ending it may want memory too.
        try {
            if (painter.isActive()) {
                painter.end();
            }
        } catch (const std::bad_alloc&) {
        }
        return PrintStatus::outOfMemory;
    }
}
