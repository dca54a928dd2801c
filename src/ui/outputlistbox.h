#pragma once
// An output list on screen, the main window's among others: a one-column list box in a
// fixed-pitch font, as OutputList. It holds its rows as TextRows and makes a row into text only
// when it is drawn, so a listing of millions of rows shows at once whatever its length.
#include "core/outputlist.h"
#include "core/textrows.h"

#include <QAbstractItemView>

class OutputRowsModel;

// No Q_OBJECT: it adds no signals, and moc cannot read the model's headers.
class OutputListBox final : public QAbstractItemView, public OutputList {
public:
    explicit OutputListBox(QWidget* parent = nullptr);

    void removeAll() override;
    void addRow(const std::string& text) override;
    void addRows(std::vector<std::string>&& texts) override;
    void takeRows(TextRows&& texts) override;
    Integer listCount() const override;
    std::string cell(Integer row) const override;

    // The selected row counted from 0, -1 when none is.
    [[nodiscard]] int selectedRow() const;
    // Makes row current and the one selected, as a click on it does.
    void setCurrentRow(int row);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Every row is as high as a row of one line in the list's font, as the style lays it out.
    int rowHeight() const;
    int firstShownRow() const;
    // Rows the viewport shows whole, at least 1.
    int wholeRowsShown() const;
    int rowAt(int y) const;
    // After the rows changed: the scroll bar's range, and a repaint.
    void rowsChanged();

    OutputRowsModel* rows_;
    mutable int rowHeight_ = 0;  // 0 until measured in the current font and style
};
