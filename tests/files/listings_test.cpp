/*
 * Checks three listings through rowsOf, which runs one into a fresh RowList and returns its rows:
 * kindlist for atoms, selectedAtomList for selected codes, and bondlist for bond instructions.
 * Each is tried on the opened model, which shows only its headings, and on hand-set entries
 * compared character for character.
 */
#include "files/listings.h"

#include "fixture.h"

#include <gtest/gtest.h>

namespace {

// A plain function pointer: each listing passed must take exactly (const Model&, OutputList&).
std::vector<std::string> rowsOf(void (*listing)(const Model&, OutputList&), const Model& m)
{
    RowList box;
    listing(m, box);
    return box.rows;
}

}  // namespace

TEST(Kindlist, ListsEachAtomWithColourTypeAndComment)
{
    Model m = openedModel();
    // Twelve atoms, of which six are set: the row count covers all twelve, and only the set atoms'
    // rows are compared, at index atom + 1 after the two headings.
    m.natom = 12;
    struct Case {
        Integer atom;
        const char* name;
        float xyz[3];
        float kind;
        const char* comment;
        const char* row;
    };
    // A kind splits into a colour, all but its last digit, and a type, its last digit: 12 gives
    // colour 1 principal, 114 colour 11 hollow, 91 colour 9 shaded quad and 193 colour 19
    // quadrant. Names are cut to their last six characters.
    const Case cases[] = {
        {1, "Fe1", {0.25f, 0, -0.125f}, 12, "",
         "  1)    Fe1  0.25000  0.00000 -0.12500 color 1 principal    "},
        {12, "O12", {0.5f, 0.33333f, 0.125f}, 114, "occupancy 0.5",
         " 12)    O12  0.50000  0.33333  0.12500 color 11 hollow       occupancy 0.5"},
        {2, "Cl12345", {0, 0, 0}, 0, "",  // the last six characters; kind 0 has no colour
         "  2) l12345  0.00000  0.00000  0.00000 color               "},
        {3, "C3", {1, -1, 0.5f}, 91, "",
         "  3)     C3  1.00000 -1.00000  0.50000 color 9 shaded quad  "},
        {4, "C4", {0, 0, 0}, 193, "x",
         "  4)     C4  0.00000  0.00000  0.00000 color 19 quadrant     x"},
        {5, "C5", {0, 0, 0}, 17, "",  // only a file brings type 7; the listing still completes
         "  5)     C5  0.00000  0.00000  0.00000 color 1 type 7       "},
    };
    for (const auto& c : cases) {
        m.chem(c.atom) = c.name;
        for (int k = 1; k <= 3; ++k) {
            m.pp(k, c.atom) = c.xyz[k - 1];
        }
        m.kind(c.atom) = c.kind;
        m.other(c.atom) = c.comment;
    }
    const auto rows = rowsOf(kindlist, m);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], "Atoms:");
    EXPECT_EQ(rows[1], "     name      x        y        z     color    type         comments");
    for (const auto& c : cases) {
        EXPECT_EQ(rows[static_cast<std::size_t>(c.atom) + 1], c.row);
    }
}

TEST(Kindlist, ListsOnlyTheHeadingsWithoutAtoms)
{
    EXPECT_EQ(rowsOf(kindlist, openedModel()),
              (std::vector<std::string>{
                  "Atoms:",
                  "     name      x        y        z     color    type         comments"}));
}

TEST(SelectedAtomList, PutsEightCodesInARow)
{
    Model m = openedModel();
    EXPECT_EQ(rowsOf(selectedAtomList, m), std::vector<std::string>{"Selected atoms:"});

    // Atom i, with no translation, under operator 1.
    for (Integer i = 1; i <= 8; ++i) {
        m.atomsid(i) = i * 100000 + 55501;
    }
    // Atom 12 under operator 4, one cell along b: a ninth code, which opens a second row.
    m.atomsid(9) = 1256504;
    // Each code is right-aligned in eight columns, with ', ' before the next one; a row holds
    // eight.
    const std::string eight = "  155501,   255501,   355501,   455501,   555501,   655501,   "
                              "755501,   855501";
    m.latom = 8;
    EXPECT_EQ(rowsOf(selectedAtomList, m), (std::vector<std::string>{"Selected atoms:", eight}));
    m.latom = 9;
    EXPECT_EQ(rowsOf(selectedAtomList, m),
              (std::vector<std::string>{"Selected atoms:", eight + ", ", " 1256504"}));
    m.latom = 1;
    m.atomsid(1) = 40055501;  // atom 400: eight digits fill the column
    EXPECT_EQ(rowsOf(selectedAtomList, m),
              (std::vector<std::string>{"Selected atoms:", "40055501"}));
}

TEST(Bondlist, ListsTwoRowsPerInstruction)
{
    Model m = openedModel();
    EXPECT_EQ(rowsOf(bondlist, m), std::vector<std::string>{"Bond instructions:"});

    struct Case {
        float c[9];
        const char* first;
        const char* second;
    };
    // Distances below 1 lose their leading zero, a whole 2 is written 2.0, and 0 lines is written
    // as nothing.
    const Case cases[] = {
        {{1, 12, 1, 12, 1.7f, 0.9f, 0.04f, 5, 1},
         "1) From atoms 1 to 12 thru 1 to 12 within .9 thru 1.7\u00C5 (100 pm),",
         "   connected with .04\u00C5 (100 pm) radius bond of 5 lines of color 1."},
        {{123, 123, 123, 123, 9.9f, 9.7f, 0.01f, 0, 4},  // a cell-edge instruction: 0 lines
         "2) From atoms 123 to 123 thru 123 to 123 within 9.7 thru 9.9\u00C5 (100 pm),",
         "   connected with .01\u00C5 (100 pm) radius bond of  lines of color 4."},
        {{1, 3, 4, 6, 2, 0.9f, 0.06f, 2, 15},
         "3) From atoms 1 to 3 thru 4 to 6 within .9 thru 2.0\u00C5 (100 pm),",
         "   connected with .06\u00C5 (100 pm) radius bond of 2 lines of color 15."},
    };
    m.nc = 3;
    for (Integer i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 9; ++k) {
            m.c(i, k) = cases[i - 1].c[k - 1];
        }
    }
    RowList box;
    bondlist(m, box);
    bondlist(m, box);  // appends again; nothing is cleared
    ASSERT_EQ(box.rows.size(), 14u);
    for (std::size_t pass = 0; pass < 2; ++pass) {
        // Each pass adds the heading and two rows per instruction: 1 + 2 * 3 = 7.
        const std::size_t base = pass * 7;
        EXPECT_EQ(box.rows[base], "Bond instructions:");
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(box.rows[base + 1 + 2 * i], cases[i].first);
            EXPECT_EQ(box.rows[base + 2 + 2 * i], cases[i].second);
        }
    }
}
