#include "styles/kindcode.h"

#include "files/listings.h"
#include "files/structureio.h"
#include "plot/graph.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The example structure with every atom in one kind code and no bonds, drawn on a white page.
QImage drawnInKind(Single code)
{
    Model m;
    setOpeningValues(m);
    EXPECT_TRUE(loadStructureFile(m, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    for (Integer i = 1; i <= m.natom; ++i) {
        m.kind(i) = code;
    }
    m.nc = 0;
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter g(&page);
    (void)graph(m, g, QSizeF(page.size()), GraphOptions{}, nullptr);
    return page;
}

int pixelsOf(const QImage& picture, QColor colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST(ColourTable, HoldsNineColourNumbersBlackAtZeroAndWhiteAtTen)
{
    Model m;
    setOpeningValues(m);
    const Color want[] = {{0, 0, 0},       {0, 0, 0},      {255, 51, 51},   {0, 200, 0},
                          {51, 51, 255},   {255, 255, 0},  {255, 125, 0},   {153, 0, 153},
                          {0, 225, 225},   {125, 125, 125}, {255, 255, 255}};
    for (Integer k = 0; k <= 10; ++k) {
        EXPECT_EQ(m.kolor(k), want[k]) << k;
    }
}

TEST(KindCode, IsTenTimesTheColourValuePlusTheAtomType)
{
    struct Case {
        Integer colour;
        bool solid;
        AtomType type;
        Integer want;
    };
    const Case cases[] = {
        {1, false, AtomType::principal, 12},  // the default style
        {3, true, AtomType::hollow, 134},
        {9, false, AtomType::shaded, 91},
        {9, true, AtomType::shaded, 191},
        {9, true, AtomType::hollow, 194},    // the largest code the window writes
        {2, false, AtomType::quadrant, 23},
        {1, false, AtomType::shaded, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindCode(colourValue(c.colour, c.solid), c.type), c.want) << c.want;
    }
}

TEST(KindCode, ListsItsColourValueAndTypeNameAsTheAtomListingDecodesIt)
{
    struct Case {
        Single code;
        const char* columns;  // colour value and type name, as the listing shows them
    };
    const Case cases[] = {
        {12, " color 1 principal    "},
        {134, " color 13 hollow       "},
        {191, " color 19 shaded quad  "},
        {23, " color 2 quadrant     "},
        {212, " color 21 principal    "},  // from a file: solid as well
        {12.7f, " color 1 principal    "},  // the fraction is dropped
        {102, " color 10 principal    "},  // colour number 0
        {0, " color               "},     // "##" writes no digit for 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Model m;
        m.natom = 1;
        m.chem(1) = "C1";
        m.kind(1) = c.code;
        RowList list;
        kindlist(m, list);
        ASSERT_EQ(list.rows.size(), 3u);
        EXPECT_NE(list.rows[2].find(c.columns), std::string::npos) << list.rows[2];
    }
}

TEST(KindCode, FillsSolidEllipsoidsWithTheColourAndLinesTheOthersInIt)
{
    // Code 12 draws black lines on white; a solid code fills, so its colour covers far more.
    const int lines12 = pixelsOf(drawnInKind(12), Qt::black);
    ASSERT_GT(lines12, 0);
    const QColor black(0, 0, 0), yellow(255, 255, 0), green(0, 200, 0);
    struct Case {
        Single code;
        QColor main;  // the fill when filled, else the lines
        bool filled;
        bool blackLines;
    };
    const Case cases[] = {
        {52, yellow, false, false},
        {152, yellow, true, true},
        {112, black, true, true},
        {102, black, true, true},  // colour number 0 draws as black
        {2, black, false, true},
        {17, black, false, true},  // type 7 draws as principal
        {212, black, true, true},  // from a file: solid black
        {134, green, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QImage picture = drawnInKind(c.code);
        const int main = pixelsOf(picture, c.main);
        EXPECT_GT(main, 0);
        EXPECT_EQ(main > 3 * lines12, c.filled) << main << " against " << lines12;
        EXPECT_EQ(pixelsOf(picture, black) > 0, c.blackLines);
    }
}

TEST(ShownColour, TicksSolidAboveNineAndSelectsTheUnitsDigitFromOneToNine)
{
    struct Case {
        Single value;
        ShownColour want;
    };
    const Case cases[] = {
        {1, {false, 1}},
        {9, {false, 9}},
        {15, {true, 5}},
        {10, {true, std::nullopt}},  // colour 0: the selection stays at colour 1
        {0, {false, std::nullopt}},
        {25, {true, 5}},  // from a file
        {7.9f, {false, 7}},
        {19.5f, {true, 9}},
        {-3, {false, std::nullopt}},
        {std::numeric_limits<Single>::quiet_NaN(), {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(shownColour(c.value), c.want);
    }
}
