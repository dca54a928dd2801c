/*
 * Shows an OutputList's rows in a list view that turns a row into text only when it is drawn.
 * OutputRowsModel owns the TextRows and reports each addition as an insert, or as a reset when it
 * clears or takes a whole store. OutputListBox lays out every row at one height, measured once and
 * cached. It scrolls by whole rows, with the vertical scroll bar's value being the first row
 * shown, and paints through the item delegate only the rows in the exposed area. Each OutputList
 * edit goes to the model first; rowsChanged then resets the scroll range and repaints.
 */
#include "ui/outputlistbox.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <utility>

// The rows of a list box as the view reads them: each one made into text only when asked for,
// which the view does for the rows it draws.
class OutputRowsModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Rows hang only from the root; any valid parent has none.
        return parent.isValid() ? 0 : shownRows();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shownRows()) {
            return {};
        }
        // The row is below shownRows, so it lies inside rows_; its text is decoded from UTF-8 each
        // time it is asked for.
        const std::string_view text = rows_[static_cast<std::size_t>(index.row())];
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // No editable flag is given, so rows can only be selected.
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    const TextRows& rows() const { return rows_; }

    void clear()
    {
        beginResetModel();
        rows_.clear();
        endResetModel();
    }

    void add(std::string_view text)
    {
        // Read before the row is added, this is the new row's index.
        const int row = shownRows();
        beginInsertRows(QModelIndex(), row, row);
        rows_.add(text);
        endInsertRows();
    }

    void add(const std::vector<std::string>& texts)
    {
        if (texts.empty()) {
            return;
        }
        const int first = shownRows();
        // The range is inclusive: 5 rows added after 10 give rows 10 to 14.
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
        for (const std::string& text : texts) {
            rows_.add(text);
        }
        endInsertRows();
    }

    void take(TextRows&& texts)
    {
        if (texts.empty()) {
            return;
        }
        // Into an empty store the rows move whole in one reset, so no row is copied.
        if (rows_.empty()) {
            // The rows change hands whole: no row is looked at.
            beginResetModel();
            rows_ = std::move(texts);
            endResetModel();
            return;
        }
        const int first = shownRows();
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
        for (std::size_t row = 0; row < texts.size(); ++row) {
            rows_.add(texts[row]);
        }
        endInsertRows();
        // After copying, the caller's store is left empty, as after the move above.
        texts.clear();
    }

private:
    int shownRows() const
    {
        // Rows past maxShownRows stay stored, but rowCount, and through it listCount and cell, do
        // not count them.
        return static_cast<int>(std::min<std::size_t>(rows_.size(), maxShownRows));
    }

    TextRows rows_;
};

OutputListBox::OutputListBox(QWidget* parent)
    : QAbstractItemView(parent), rows_(new OutputRowsModel(this))
{
    // The model is a child of the view and is deleted with it.
    setModel(rows_);
    // The listings line their columns up with blanks, so the font must be fixed-pitch; where
    // Courier is missing the style hint picks the system's monospace family. Size 14 in pixels,
    // not points: at 96 dpi a 14-point Courier fits only about 70 characters across the list,
    // and the inventory's rows are laid out for about 90.
    QFont font("Courier");
    font.setPixelSize(14);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long rows are cut at the viewport's right edge, without an ellipsis (ElideNone below).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void OutputListBox::removeAll()
{
    // With no rows the scroll bar has no range left, so the rows added next show from their
    // start, not from where the user left the last listing.
    rows_->clear();
    rowsChanged();
}

void OutputListBox::addRow(const std::string& text)
{
    rows_->add(text);
    rowsChanged();
}

void OutputListBox::addRows(std::vector<std::string>&& texts)
{
    rows_->add(texts);
    // Leaves the caller's vector empty.
    texts.clear();
    rowsChanged();
}

void OutputListBox::takeRows(TextRows&& texts)
{
    rows_->take(std::move(texts));
    rowsChanged();
}

Integer OutputListBox::listCount() const
{
    return rows_->rowCount();
}

std::string OutputListBox::cell(Integer row) const
{
    // A negative row, or one at or past listCount, gives an empty string.
    return row >= 0 && row < listCount() ? std::string(rows_->rows()[static_cast<std::size_t>(row)])
                                         : std::string{};
}

int OutputListBox::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Selection is single, so at most one index is selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void OutputListBox::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(rows_->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

int OutputListBox::rowHeight() const
{
    // Measured when first asked for in the current font and style; the cache is mutable so that
    // const callers can fill it.
    if (rowHeight_ == 0) {
        // As the item delegate sizes a row of text, for a row that holds one line.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("X");
        const QSize size =
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
        // At least 1, so that wholeRowsShown and rowAt never divide by zero.
        rowHeight_ = std::max(1, size.height());
    }
    return rowHeight_;
}

int OutputListBox::firstShownRow() const
{
    // The value counts rows, not pixels, as updateGeometries sets a single step of 1 and a page of
    // whole rows.
    return verticalScrollBar()->value();
}

int OutputListBox::wholeRowsShown() const
{
    // A viewport 100 pixels high with 18-pixel rows shows 5 whole rows.
    return std::max(1, viewport()->height() / rowHeight());
}

int OutputListBox::rowAt(int y) const
{
    // Floor division: a point above the viewport lies in the rows scrolled past.
    const int height = rowHeight();
    // With height 18: y 40 gives 2, y -1 and y -18 give -1, and y -19 gives -2, each added to the
    // first row shown.
    return firstShownRow() + (y >= 0 ? y / height : -((height - 1 - y) / height));
}

void OutputListBox::rowsChanged()
{
    updateGeometries();
    viewport()->update();
}

QRect OutputListBox::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != rows_) {
        return {};
    }
    const int height = rowHeight();
    // With row 12, first row shown 10 and height 18, the rectangle's top is at 36.
    return {0, (index.row() - firstShownRow()) * height, viewport()->width(), height};
}

void OutputListBox::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid()) {
        return;
    }
    const int row = index.row();
    const int first = firstShownRow();
    const int shown = wholeRowsShown();
    int top = first;
    switch (hint) {
    case EnsureVisible:
        if (row < first) {
            top = row;
        } else if (row >= first + shown) {
            // With first row 10 and 5 rows shown, row 20 gives top 16, so row 20 becomes the last
            // whole row.
            top = row - shown + 1;
        }
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    }
    verticalScrollBar()->setValue(top);  // held within its range
}

QModelIndex OutputListBox::indexAt(const QPoint& point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) {
        return {};
    }
    const int row = rowAt(point.y());
    // A point below the last row gives no index; negative coordinates are rejected above.
    return row < rows_->rowCount() ? rows_->index(row, 0) : QModelIndex();
}

QModelIndex OutputListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows_->rowCount();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // With no current row, any key moves to the first row.
        return rows_->index(0, 0);
    }
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= wholeRowsShown();
        break;
    case MovePageDown:
        row += wholeRowsShown();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Page moves near either end land on the first or last row.
    return rows_->index(std::clamp(row, 0, count - 1), 0);
}

int OutputListBox::horizontalOffset() const
{
    return 0;
}

int OutputListBox::verticalOffset() const
{
    // The base class works in pixels, so the row offset is scaled by the row height.
    return firstShownRow() * rowHeight();
}

bool OutputListBox::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void OutputListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect area = rect.normalized();
    const int last = rows_->rowCount() - 1;
    // The rows are clamped to those that exist. A rectangle wholly below the last row gives from
    // greater than to, and so an empty selection, which still carries the command.
    const int from = std::max(0, rowAt(area.top()));
    const int to = std::min(last, rowAt(area.bottom()));
    QItemSelection selection;
    if (from <= to && area.right() >= 0 && area.left() < viewport()->width()) {
        selection.select(rows_->index(from, 0), rows_->index(to, 0));
    }
    selectionModel()->select(selection, command);
}

QRegion OutputListBox::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid() && range.model() == rows_) {
            // Rows are full width and equal in height, so the union of the first and last
            // rectangles covers the whole range.
            region += visualRect(range.topLeft()).united(visualRect(range.bottomRight()));
        }
    }
    return region.intersected(viewport()->rect());
}

void OutputListBox::updateGeometries()
{
    const int shown = wholeRowsShown();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    // The highest value puts the last row at the bottom: 100 rows with 5 shown give the range 0 to
    // 95.
    verticalScrollBar()->setRange(0, std::max(0, rows_->rowCount() - shown));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void OutputListBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The view's base state, applied to each row again before its own flags are set.
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const bool focus = (hasFocus() || viewport()->hasFocus()) && currentIndex().isValid();
    const QRect area = event->rect();
    // From the first row shown, or the exposed area's top if lower, to its bottom or the last row.
    const int from = std::max(firstShownRow(), rowAt(area.top()));
    const int to = std::min(rows_->rowCount() - 1, rowAt(area.bottom()));
    for (int row = from; row <= to; ++row) {
        const QModelIndex index = rows_->index(row, 0);
        option.rect = visualRect(index);
        option.state = state;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
        option.state.setFlag(QStyle::State_HasFocus, focus && index == currentIndex());
        if (enabled) {
            // While the view is enabled, rows are drawn in the active colours even when the window
            // is inactive.
            option.palette.setCurrentColorGroup(QPalette::Normal);
        }
        itemDelegate()->paint(&painter, option, index);
    }
}

void OutputListBox::changeEvent(QEvent* event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // A new font or style makes the cached height wrong; clearing it makes rowsChanged measure
        // again before it resets the page step and range.
        rowHeight_ = 0;
        rowsChanged();
    }
}
