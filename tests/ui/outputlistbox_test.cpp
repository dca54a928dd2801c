/*
 * Checks the output list: rows appended one at a time, in batches, or taken over from TextRows, in
 * their order. It checks that the list draws exactly like a QListWidget of the same rows. It
 * checks that keys and mouse clicks select and scroll through rows that were taken over. The
 * helpers build numbered rows, wrap them in TextRows and read back every cell.
 */
#include "ui/outputlistbox.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPoint>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows are named start plus index from 0, for example "row 0" to "row 69999" for a count of 70000.
std::vector<std::string> numberedRows(int count, const std::string& start = "row ")
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(start + std::to_string(i));
    }
    return rows;
}

TextRows textRows(const std::vector<std::string>& rows)
{
    TextRows texts;
    for (const std::string& row : rows) {
        texts.add(row);
    }
    return texts;
}

std::vector<std::string> rowsOf(const OutputListBox& box)
{
    std::vector<std::string> rows;
    for (Integer r = 0; r < box.listCount(); ++r) {
        rows.push_back(box.cell(r));
    }
    return rows;
}

// Shown at a known size, as the main window shows its list.
void showAt(OutputListBox& box, int width, int height)
{
    // The list must be exposed before any test reads its viewport or row geometry.
    box.resize(width, height);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
}

}  // namespace

TEST(OutputListBox, AppendsRowsHoweverTheyComeInTheirOrder)
{
    OutputListBox box;
    std::vector<std::string> want = {"first"};
    box.addRow("first");
    const auto many = numberedRows(70000);
    // 70000 rows in one batch, which is more than one chunk.
    box.addRows(std::vector<std::string>(many));
    want.insert(want.end(), many.begin(), many.end());
    // Empty batches and empty takeovers must change nothing.
    box.addRows({});
    // Rows taken over after those the list holds, more than a chunk of them.
    const auto taken = numberedRows(int(TextRows::chunkRows) + 3, "taken ");
    box.takeRows(textRows(taken));
    want.insert(want.end(), taken.begin(), taken.end());
    box.takeRows(TextRows());
    box.addRow("");
    box.addRow("last \u00C5");
    want.insert(want.end(), {"", "last \u00C5"});
    EXPECT_EQ(rowsOf(box), want);
    // Indexes outside 0..listCount()-1 read as an empty string.
    EXPECT_EQ(box.cell(-1), "");
    EXPECT_EQ(box.cell(box.listCount()), "");

    box.removeAll();
    EXPECT_EQ(box.listCount(), 0);
    TextRows texts = textRows(many);
    box.takeRows(std::move(texts));
    EXPECT_EQ(rowsOf(box), many);
    // The moved-from TextRows is asserted to be left empty.
    EXPECT_TRUE(texts.empty());  // the list holds them now
}

TEST(OutputListBox, ShowsTheRowsAfterAClearFromTheirStart)
{
    OutputListBox box;
    showAt(box, 400, 200);
    // The first listing of 300 rows is scrolled to its bottom. The second, shorter listing of 200
    // rows must still start at row 0, so no scroll position carries over.
    for (const int rows : {300, 200}) {
        box.removeAll();
        box.takeRows(textRows(numberedRows(rows)));
        EXPECT_EQ(box.indexAt(QPoint(5, 5)).row(), 0);
        box.scrollToBottom();  // where the user leaves the first listing
    }
}

TEST(OutputListBox, LooksAsAListOfItemsInItsFontAndRowHeight)
{
    // The rows as a list of items shows them, a selected one among them: the same font, rows
    // as high, the same highlight, a scroll bar as long.
    const auto rows = numberedRows(300, "   C1     O1 (  255501)  0.1500,  0.0000 is 1.5000 \u00C5 ");
    OutputListBox box;
    QListWidget items;
    items.setFont(box.font());
    items.setUniformItemSizes(true);
    items.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    items.setTextElideMode(Qt::ElideNone);
    showAt(box, 400, 200);
    items.resize(400, 200);
    items.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&items));
    box.takeRows(textRows(rows));
    for (const std::string& row : rows) {
        items.addItem(QString::fromStdString(row));
    }
    box.setCurrentRow(3);
    items.setCurrentRow(3);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&box),
                                    static_cast<QAbstractItemView*>(&items)}) {
        // Both views are scrolled to the same place so that their images can match pixel for
        // pixel.
        view->verticalScrollBar()->setValue(2);
    }
    // Processing events lets the scroll and selection repaint before grabbing.
    QApplication::processEvents();
    EXPECT_EQ(box.verticalScrollBar()->maximum(), items.verticalScrollBar()->maximum());
    const QImage unfocused = items.grab().toImage();
    EXPECT_EQ(box.grab().toImage(), unfocused);
    // And with the keyboard's focus, in an active window.
    std::vector<QImage> focused;
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&box),
                                    static_cast<QAbstractItemView*>(&items)}) {
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        QApplication::processEvents();
        ASSERT_TRUE(view->hasFocus());
        focused.push_back(view->grab().toImage());
    }
    EXPECT_EQ(focused[0], focused[1]);
    // The unfocused grab comes from the item list, so this checks that focus changes how the box
    // is drawn.
    EXPECT_NE(focused[0], unfocused);  // the focus shows
}

TEST(OutputListBox, ScrollsAndSelectsByKeysAndMouseThroughRowsItTookOver)
{
    // Three chunks, so the navigation crosses chunk boundaries.
    const int count = 3 * int(TextRows::chunkRows);
    OutputListBox box;
    showAt(box, 400, 200);
    box.takeRows(textRows(numberedRows(count)));
    box.setFocus();
    const QRect first = box.visualRect(box.model()->index(0, 0));
    const int shown = box.viewport()->height() / first.height();
    ASSERT_GT(shown, 3);
    // The scroll bar counts rows: its maximum puts the last row at the bottom of a view of shown
    // rows.
    EXPECT_EQ(box.verticalScrollBar()->maximum(), count - shown);
    EXPECT_EQ(box.selectedRow(), -1);

    // The row whose place is pressed is selected, and shows where it was.
    struct Step {
        Qt::Key key;
        int row;  // selected afterwards
    };
    // Page keys move by shown rows, for example from row 1 to row 1 + shown.
    const Step steps[] = {
        {Qt::Key_Down, 0},  // the first key selects the first row
        {Qt::Key_Down, 1},
        {Qt::Key_PageDown, 1 + shown},
        {Qt::Key_End, count - 1},
        {Qt::Key_Up, count - 2},
        {Qt::Key_PageUp, count - 2 - shown},
        {Qt::Key_Home, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row);
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(box.selectedRow(), step.row);
        const QRect at = box.visualRect(box.model()->index(step.row, 0));
        EXPECT_TRUE(box.viewport()->rect().contains(at));
        // The row drawn at that place carries the selected row's text, so the view and the
        // selection agree.
        EXPECT_EQ(box.cell(box.indexAt(at.center()).row()), "row " + std::to_string(step.row));
    }
    box.scrollToBottom();
    // After scrollToBottom the top row is count - shown, so this is the third row visible.
    const QPoint third = box.visualRect(box.model()->index(count - shown + 2, 0)).center();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(box.selectedRow(), count - shown + 2);
    box.setCurrentRow(7);
    EXPECT_EQ(box.selectedRow(), 7);
    box.removeAll();
    // Clearing the list also clears the selection.
    EXPECT_EQ(box.selectedRow(), -1);
}
