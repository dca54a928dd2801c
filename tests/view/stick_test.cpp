#include "view/stick.h"

#include "viewfixture.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int pageWidth = 600;
constexpr int pageHeight = 400;

// A cubic cell, the drawing origin at the cell's centre and a fixed scale of 50 pixels per Å,
// so the origin is drawn at the page centre (300, 200) and 1 Å along screen x is 50 pixels.
Model fixedScaleModel(double edge)
{
    Model m = cellModel(edge, edge, edge, 90, 90, 90);
    for (int k = 1; k <= 3; ++k) {
        m.orgn(k) = 0.5f;
    }
    m.autoscale = 0;
    m.scal1 = 50;
    return m;
}

QImage draw(Model& m, const StickOptions& options)
{
    QImage image(pageWidth, pageHeight, QImage::Format_RGB32);
    image.fill(Qt::red);  // the preview paints its own white page
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, false);
    stick(m, g, QSizeF(pageWidth, pageHeight), options);
    EXPECT_TRUE(g.testRenderHint(QPainter::Antialiasing));
    return image;
}

bool isWhite(QRgb p)
{
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

// Any pixel of the preview's bond colour (51, 51, 255), blended into white at the edges.
bool hasBondColour(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 200 && qRed(p) < 200 && qRed(p) == qGreen(p)) {
                return true;
            }
        }
    }
    return false;
}

// Any dark grey pixel: the colour (1, 1, 1) of axes and names, blended.
bool hasInk(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 160 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(Stick, JoinsAtomsBetweenPoint9And1Point7AngstromOnly)
{
    struct Case {
        double apart;  // Å along a
        bool bond;
    };
    const Case cases[] = {{1.5, true}, {1.8, false}, {0.85, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        Model m = fixedScaleModel(10);
        addSelectedAtom(m, "C1", {0.5, 0.5, 0.5});
        addSelectedAtom(m, "C2", {0.5 + c.apart / 10, 0.5, 0.5});
        const QImage image = draw(m, {false, false});
        // The drawing frame turns +a to the left: atom 2 sits apart · 50 pixels left of centre.
        const int left = static_cast<int>(300 - c.apart * 50);
        EXPECT_EQ(hasBondColour(image, QRect(left + 5, 198, 300 - left - 10, 4)), c.bond);
        // Nothing else is drawn: away from the line the page is white.
        int marked = 0;
        for (int y = 0; y < pageHeight; ++y) {
            for (int x = 0; x < pageWidth; ++x) {
                if (!isWhite(image.pixel(x, y)) && !(std::abs(y - 200) <= 2 && x >= left - 2 &&
                                                     x <= 302)) {
                    ++marked;
                }
            }
        }
        EXPECT_EQ(marked, 0);
    }
}

TEST(Stick, DrawsTheCellAxesAHundredthOfEachEdgeLong)
{
    // An axis is 0.01·a² Å long: 1 Å (50 pixels) for 10 Å, 4 Å (200 pixels) for 20 Å.
    for (double edge : {10.0, 20.0}) {
        SCOPED_TRACE(edge);
        Model m = fixedScaleModel(edge);
        const QImage image = draw(m, {true, false});
        const int reach = static_cast<int>(0.01 * edge * edge * 50);
        EXPECT_TRUE(hasInk(image, QRect(300 - reach + 5, 198, reach - 10, 4)));  // a, leftward
        EXPECT_TRUE(hasInk(image, QRect(298, 200 - reach + 5, 4, reach - 10)));  // b, upward
        EXPECT_FALSE(hasInk(image, QRect(300 - reach - 40, 190, 25, 20)));      // beyond a's tip
        EXPECT_FALSE(hasInk(image, QRect(310, 210, 100, 100)));
        // The letter "a" starts at its tip, above the line.
        EXPECT_TRUE(hasInk(image, QRect(300 - reach, 180, 15, 18)));

        const QImage without = draw(m, {false, false});
        EXPECT_FALSE(hasInk(without, without.rect()));
    }
}

TEST(Stick, NamesTheAtomsBelowTheirPositions)
{
    Model m = fixedScaleModel(10);
    addSelectedAtom(m, "Ca1", {0.3, 0.5, 0.5});  // 2 Å from the origin: drawn at (400, 200)
    const QImage named = draw(m, {false, true});
    EXPECT_TRUE(hasInk(named, QRect(385, 200, 30, 15)));
    EXPECT_FALSE(hasInk(named, QRect(0, 0, pageWidth, 195)));
    const QImage plain = draw(m, {false, false});
    EXPECT_FALSE(hasInk(plain, plain.rect()));  // an atom without a bond partner is invisible
}

TEST(Stick, LeavesTheUserBondInstructionsAndSelectionAsTheyWere)
{
    for (Integer count : {0, 5}) {
        SCOPED_TRACE(count);
        Model m = fixedScaleModel(10);
        addSelectedAtom(m, "C1", {0.5, 0.5, 0.5});
        addSelectedAtom(m, "C2", {0.65, 0.5, 0.5});
        m.nc = count;
        for (int j = 1; j <= 9; ++j) {
            m.c(1, j) = static_cast<Single>(j) / 4;  // would join nothing
        }
        const auto instructions = m.c;
        const QImage image = draw(m, {true, true});
        EXPECT_TRUE(hasBondColour(image, QRect(230, 198, 40, 4)));
        EXPECT_EQ(m.nc, count);
        EXPECT_EQ(m.c, instructions);
        EXPECT_EQ(m.latom, 2);
    }
}

TEST(Stick, IsOneCentredPictureAtTheKeptOrFittedScale)
{
    // After a stereo pair in perspective: still one picture at the page centre, no perspective.
    Model m = fixedScaleModel(10);
    addSelectedAtom(m, "C1", {0.5, 0.5, 0.6});  // 1 Å toward the viewer: no perspective shift
    m.stereo = 2;
    m.istereo = 2;
    m.view = 30;
    (void)draw(m, {false, false});
    EXPECT_EQ(m.stereo, 1);
    EXPECT_EQ(m.istereo, 1);
    EXPECT_EQ(m.view, 0);
    EXPECT_NEAR(m.catom(4, 1), 300, 1e-3);
    EXPECT_NEAR(m.catom(5, 1), 200, 1e-3);
    EXPECT_EQ(m.scal1, 50);  // autoscale 0 keeps the scale

    // Autoscale fits atoms and axes alike, also with no room left in the selected-atom list:
    // 1000 atoms within 0.5 Å of the origin, axes 4 Å long.
    Model full = fixedScaleModel(20);
    full.autoscale = 1;
    addSelectedAtom(full, "C", {0.5, 0.5, 0.5});
    for (Integer i = 2; i <= maxSelected; ++i) {
        full.atomsid(i) = 155501;
        full.atoms(1, i) = 0.5f + 0.025f * static_cast<Single>(i % 2);
        full.atoms(2, i) = 0.5f;
        full.atoms(3, i) = 0.5f;
    }
    full.latom = maxSelected;
    (void)draw(full, {true, false});
    EXPECT_FLOAT_EQ(full.scal1, static_cast<Single>(0.5 * std::min(600.0 / 4, 400.0 / 4)) *
                                    full.scal0);
    // Without the axes the atoms alone set the scale: they reach 0.5 Å across the page.
    (void)draw(full, {false, false});
    EXPECT_NEAR(full.scal1, 0.5 * 600.0 / 0.5 * 0.85, 0.01);
}
