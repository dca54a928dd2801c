#include "ui/outputlistbox.h"

#include <QPoint>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(OutputListBox, AddsRowsInOneGoAfterThoseItHolds)
{
    OutputListBox box;
    box.addRow("first");
    // More rows than one batch holds, so that batches follow one another in order.
    std::vector<std::string> rows;
    for (int i = 0; i < 70000; ++i) {
        rows.push_back("row " + std::to_string(i));
    }
    box.addRows(std::move(rows));
    box.addRows({});
    box.addRow("last");
    ASSERT_EQ(box.listCount(), 70002);
    EXPECT_EQ(box.cell(0), "first");
    EXPECT_EQ(box.cell(1), "row 0");
    EXPECT_EQ(box.cell(65536), "row 65535");
    EXPECT_EQ(box.cell(65537), "row 65536");
    EXPECT_EQ(box.cell(70000), "row 69999");
    EXPECT_EQ(box.cell(70001), "last");
}

TEST(OutputListBox, ShowsTheRowsAfterAClearFromTheirStart)
{
    OutputListBox box;
    box.resize(400, 200);
    for (const int rows : {300, 200}) {
        std::vector<std::string> listing;
        for (int i = 0; i < rows; ++i) {
            listing.push_back("row " + std::to_string(i));
        }
        box.removeAll();
        box.addRows(std::move(listing));
        EXPECT_EQ(box.indexAt(QPoint(5, 5)).row(), 0);
        box.scrollToBottom();  // where the user leaves the first listing
    }
}
