/*
 * Checks that inventoryReport lists a whole structure into a RowList, section after section. The
 * fixture's structure, the opened model without atoms, and a model of 100 operators cover the row
 * order, the headings that stay without data, and how operators are numbered.
 */
#include "files/inventory.h"

#include "fixture.h"

#include <gtest/gtest.h>

TEST(InventoryReport, ListsTheWholeStructureInOrder)
{
    RowList box;
    // The row count is compared with want alone, so this earlier row must be gone: inventoryReport
    // starts the list afresh, whereas bondlist only appends.
    box.addRow("an earlier listing");
    inventoryReport(smallStructure(), box);
    // This differs from the saved text in small ways: operator parts are separated by blanks
    // instead of commas, and the line thickness reads 1.0 instead of 1.
    const std::vector<std::string> want = {
        "Cell parameters:",
        "10.2, 12.5, 7.8, 90, 105.3, 90",
        "Origin for projection axis in crystal coordinates:  0.50000,   0.00000,   -0.25000",
        "Orthonormal reference vectors based on crystal axes:",
        " x vector,    y vector,    z vector",
        " 0.10000000,  0.00000000,  0.03638127",
        " 0.00000000,  0.08000000,  0.00000000",
        " 0.00000000,  0.00000000,  0.13298945",
        "Symmetry matrices for space group P 21/c",
        "      T1  R11 R12 R13     T2  R21 R22 R23     T3  R31 R32 R33",
        " 1) .0000  1x  0y  0z   .0000  0x  1y  0z   .0000  0x  0y  1z   ",
        " 2) .0000 -1x  0y  0z   .5000  0x  1y  0z   .5000  0x  0y -1z   ",
        " 3) .0000 -1x  0y  0z   .0000  0x -1y  0z   .0000  0x  0y -1z   ",
        " 4) .0000  1x  0y  0z   .5000  0x -1y  0z   .5000  0x  0y  1z   ",
        "Atoms:",
        "     name      x        y        z     color    type         comments",
        "  1)    Fe1  0.25000  0.00000 -0.12500 color 1 principal    ",
        "  2)     O1  0.25000  0.50000 -0.12500 color 11 hollow       calc",
        "  3)     C1  0.10000  0.20000  0.30000 color 1 principal    ",
        "Selected atoms:",
        "  155501,   255502,   356504",
        "Bond instructions:",
        "1) From atoms 1 to 3 thru 1 to 3 within .9 thru 1.7\u00C5 (100 pm),",
        "   connected with .04\u00C5 (100 pm) radius bond of 5 lines of color 1.",
        "2) From atoms 1 to 1 thru 2 to 3 within 1.2 thru 2.5\u00C5 (100 pm),",
        "   connected with .02\u00C5 (100 pm) radius bond of 2 lines of color 14.",
        "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)",
        "1.538, .850, 1.000, 4.0, 1.0, 1",
    };
    ASSERT_EQ(box.rows.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(box.rows[i], want[i]) << "row " << i;
    }
}

TEST(InventoryReport, KeepsEveryHeadingForAnEmptyStructure)
{
    RowList box;
    inventoryReport(openedModel(), box);
    // Only headings and the fixed-size rows (cell, origin, matrix, scale factors) remain; the rows
    // of operators, atoms, selections and bonds vanish with their zero counts.
    const std::vector<std::string> want = {
        "Cell parameters:",
        "0, 0, 0, 0, 0, 0",
        "Origin for projection axis in crystal coordinates:  0.00000,   0.00000,   0.00000",
        "Orthonormal reference vectors based on crystal axes:",
        " x vector,    y vector,    z vector",
        " 0.00000000,  0.00000000,  0.00000000",
        " 0.00000000,  0.00000000,  0.00000000",
        " 0.00000000,  0.00000000,  0.00000000",
        "Symmetry matrices for space group ",
        "      T1  R11 R12 R13     T2  R21 R22 R23     T3  R31 R32 R33",
        "Atoms:",
        "     name      x        y        z     color    type         comments",
        "Selected atoms:",
        "Bond instructions:",
        "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)",
        "1.538, .850, 1.000, 4.0, 1.0, 1",
    };
    EXPECT_EQ(box.rows, want);
}

TEST(InventoryReport, NumbersOperatorsInTwoColumns)
{
    Model m = openedModel();
    // The opened model's operators are all zeros, so only the shift set on operator 9 shows in its
    // row.
    m.nsym = 100;
    m.ts(1, 9) = -0.25f;
    // Ten rows come before the operators, ending with the symmetry heading and the column heading,
    // so operator n is row 9 + n. Each call lists the current m into a fresh box.
    const auto row = [&](std::size_t n) {
        RowList box;
        inventoryReport(m, box);
        return box.rows[9 + n];
    };
    // -0.25 is written as -.2500, with no leading zero, and a one-digit number gets a leading
    // blank.
    EXPECT_EQ(row(9), " 9) -.2500  0x  0y  0z   .0000  0x  0y  0z   .0000  0x  0y  0z   ");
    EXPECT_EQ(row(10).substr(0, 4), "10) ");
    EXPECT_EQ(row(100).substr(0, 4), "00) ");  // operator 100 keeps its last two digits
}
