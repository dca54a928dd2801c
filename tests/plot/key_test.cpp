#include "plot/key.h"

#include "plotfixture.h"
#include "recorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

Recording render(Model& m, QSize size = QSize(256, 515))
{
    RecordingDevice device(size.width(), size.height());
    {
        QPainter g(&device);
        key(m, g, QSizeF(size));
    }
    return device.recording();
}

QPointF middleOf(const DrawnPolygon& p)
{
    QPointF sum;
    for (QPointF q : p.points) {
        sum += q;
    }
    return sum / static_cast<double>(p.points.size());
}

}  // namespace

TEST(KeyLabel, KeepsTheElementPartOfTheName)
{
    struct Case {
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {"Fe1", "Fe"}, {"C12", "C"}, {"H1A", "H"}, {"Fe(3)", "Fe"},
        {"C2(1)", "C"},  // cut at "(", then at "2"
        {"Fe", "Fe"},    {"Origin", "Origin"},
        {"1C", "1C"},    // the cut keeps nothing, so the name stays
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyLabel(c.name), c.label) << c.name;
    }
}

TEST(KeyStyles, TakesTheFirstAtomOfEachDistinctNonZeroKind)
{
    Model m = cubicModel();
    for (const Single kind : {12.0f, 0.0f, 14.0f, 12.0f, 112.0f, 14.0f, 0.0f}) {
        addAtom(m, "C", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, kind);
    }
    EXPECT_EQ(keyStyles(m), (std::vector<Integer>{1, 3, 5}));
}

TEST(Key, DrawsEveryDistinctStyleEvenBeyondFifty)
{
    // Every style the atom style window can set: 9 colours, 4 types, plain and solid.
    Model m = cubicModel();
    for (int solid = 0; solid <= 1; ++solid) {
        for (int colour = 1; colour <= 9; ++colour) {
            for (int type = 1; type <= 4; ++type) {
                addAtom(m, "C", {0, 0, 0}, {0.1f, 0.1f, 0.1f},
                        static_cast<Single>(100 * solid + 10 * colour + type));
            }
        }
    }
    // On a device with room around the page: samples drawn off the page are left out.
    const QSize page(256, 515);
    RecordingDevice device(page.width(), 3 * page.height());
    {
        QPainter g(&device);
        g.translate(0, page.height());
        key(m, g, QSizeF(page));
    }
    const Recording& r = device.recording();
    EXPECT_EQ(r.polygons.size(), 72u);
    EXPECT_EQ(r.texts.size(), 72u);
}

TEST(Key, PlacesOneSampleHalfAnAngstromLeftOfAndAboveTheCentre)
{
    Model m = cubicModel();
    m.view = 30;
    m.stereo = 2;
    addAtom(m, "Fe1", {0.3f, 0.1f, 0.2f}, {0.2f, 0.2f, 0.2f}, 14);
    const Recording r = render(m, QSize(256, 600));
    const double s = 600.0 / 10 * 0.85;  // pixels per Å
    EXPECT_NEAR(m.scal1, s, 1e-4);
    EXPECT_EQ(m.view, 0.0f);
    EXPECT_EQ(m.stereo, 1);
    EXPECT_EQ(m.istereo, 1);
    EXPECT_EQ(m.autoscale, 1);
    ASSERT_EQ(r.polygons.size(), 1u);
    const QPointF middle = middleOf(r.polygons.front());
    EXPECT_NEAR(middle.x(), 128 - 0.5 * s, 0.5);
    EXPECT_NEAR(middle.y(), 300 - 0.5 * s, 0.5);
    ASSERT_EQ(r.texts.size(), 1u);
    const DrawnText& label = r.texts.front();
    EXPECT_EQ(label.text, "Fe");
    EXPECT_EQ(label.font.pixelSize(), 30);
    EXPECT_NEAR(label.baseline.x(), 128 + 0.5 * s, 1e-3);
    EXPECT_NEAR(label.baseline.y(), 300 - 0.5 * s + QFontMetricsF(label.font).height() / 3, 1e-3);
    // The label comes first, so a wide ellipsoid covers its start.
    EXPECT_EQ(r.order[1], Recording::Kind::text);
}

TEST(Key, SizesItsFontByThePageHeightButNeverBelow28)
{
    for (const auto& [height, size] : {std::pair{515, 28}, {600, 30}, {2400, 120}}) {
        Model m = cubicModel();
        addAtom(m, "C1", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 12);
        const Recording r = render(m, QSize(256, height));
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_EQ(r.texts.front().font.pixelSize(), size) << height;
    }
}

TEST(Key, PaintsAWhitePageWithoutStyles)
{
    Model m = cubicModel();
    addAtom(m, "C1", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 0);
    const Recording r = render(m);
    EXPECT_EQ(r.order, std::vector<Recording::Kind>{Recording::Kind::rect});
}
