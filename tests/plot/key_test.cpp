/*
 * Tests the key drawing: keyLabel trims atom names to their element part, keyStyles picks one atom
 * per distinct non-zero kind, and key paints one sample outline and one label per style on a page.
 * Each test builds a Model from cubicModel and addAtom, draws it on a RecordingDevice and checks
 * the recorded polygons, lines and texts, their order, and the scale, view and stereo fields key
 * leaves in the model. sampleBoxes groups the recorded shapes into one box per sample, so the
 * layout tests can check that samples stay on the page and clear of each other.
 */
#include "plot/key.h"

#include "plotfixture.h"
#include "recorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Draws the key of m on a recording device of the given size, 256 by 515 unless another is passed,
// and returns what was drawn.
Recording render(Model& m, QSize size = QSize(256, 515))
{
    RecordingDevice device(size.width(), size.height());
    {
        // The painter lives in its own block so painting ends before the recording is read.
        QPainter g(&device);
        key(m, g, QSizeF(size));
    }
    return device.recording();
}

// Averages the outline's points, which the tests take as the centre of a sample.
QPointF middleOf(const DrawnPolygon& p)
{
    QPointF sum;
    for (QPointF q : p.points) {
        sum += q;
    }
    return sum / static_cast<double>(p.points.size());
}

// The pixels each sample covers: its outline and every line drawn after it, up to the next
// sample's label.
std::vector<QRectF> sampleBoxes(const Recording& r)
{
    std::vector<QRectF> boxes;
    std::size_t polygon = 0;
    std::size_t lines = 0;
    for (const Recording::Kind kind : r.order) {
        if (kind == Recording::Kind::polygon) {
            QRectF box;
            for (QPoint p : r.polygons[polygon].points) {
                // Each point becomes a tiny rectangle because a zero-size QRectF is null and
                // uniting with a null rectangle leaves the box unchanged.
                box |= QRectF(p, QSizeF(0.01, 0.01));
            }
            boxes.push_back(box);
            ++polygon;
        } else if (kind == Recording::Kind::lines) {
            const DrawnLines& drawn = r.lines[lines++];
            // Lines widen the box by half their pen width, at least half a pixel, so a stroke's
            // edge counts as covered.
            const double half = std::max(1.0, drawn.pen.widthF()) / 2;
            for (const QLineF& line : drawn.lines) {
                // Lines join the box of the latest outline, so a recording must draw a sample's
                // outline before its lines.
                boxes.back() |= QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half,
                                                                                   half, half);
            }
        }
    }
    return boxes;
}

// A structure with the given number of distinct styles, one atom each, all of the same size.
Model styledModel(int styles, Single rms)
{
    Model m = cubicModel();
    for (int k = 0; k < styles; ++k) {
        // The kind is 100·(k/36) + 10·colour + type: k = 5 gives colour 2, type 2, kind 22, and k
        // = 36 wraps to colour 1, type 1, kind 111, so up to 72 kinds stay distinct.
        const int colour = 1 + k / 4 % 9;
        const int type = 1 + k % 4;
        // The middle amplitude is 0.8 of the others so each sample is an ellipsoid, not a sphere.
        addAtom(m, "C" + std::to_string(k + 1), {0, 0, 0}, {rms, rms * 0.8f, rms},
                static_cast<Single>(100 * (k / 36) + 10 * colour + type));
    }
    return m;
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
    // Atoms 1 to 7 get these kinds; zeros are skipped and repeats keep the first atom, leaving
    // atoms 1 (12), 3 (14) and 5 (112).
    for (const Single kind : {12.0f, 0.0f, 14.0f, 12.0f, 112.0f, 14.0f, 0.0f}) {
        addAtom(m, "C", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, kind);
    }
    EXPECT_EQ(keyStyles(m), (std::vector<Integer>{1, 3, 5}));
}

TEST(Key, DrawsEveryDistinctStyleEvenBeyondFifty)
{
    // Every style the atom style window can set: 9 colours, 4 types, plain and solid.
    Model m = cubicModel();
    // 2 × 9 × 4 gives 72 distinct kinds.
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
    // The device is three pages tall and the painter shifted down one page, so anything drawn up
    // to a page above or below the page is still recorded; all 72 outlines and labels arriving
    // shows each was drawn.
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
    // A non-zero view and a stereo of 2 let the test see key reset them to 0 and 1.
    m.view = 30;
    m.stereo = 2;
    addAtom(m, "Fe1", {0.3f, 0.1f, 0.2f}, {0.2f, 0.2f, 0.2f}, 14);
    const Recording r = render(m, QSize(256, 600));
    // For a 600-pixel page this is 51 pixels per Å, so the outline's centre should sit at 102.5,
    // 274.5 and the label's baseline start at x 153.5.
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
    // 30 is the page height over 20.
    EXPECT_EQ(label.font.pixelSize(), 30);
    EXPECT_NEAR(label.baseline.x(), 128 + 0.5 * s, 1e-3);
    // The baseline sits a third of the font's height below the sample's centre, which lines the
    // text up with the sample.
    EXPECT_NEAR(label.baseline.y(), 300 - 0.5 * s + QFontMetricsF(label.font).height() / 3, 1e-3);
    // The label comes first, so a wide ellipsoid covers its start.
    EXPECT_EQ(r.order[1], Recording::Kind::text);
}

TEST(Key, SizesItsFontByThePageHeightButNeverBelow28)
{
    // The size is max(28, height / 20): 515 gives 25, raised to 28; 600 gives 30; 2400 gives 120.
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
    // Kind 0 gives no style, so the only thing drawn is the page's background rectangle.
    addAtom(m, "C1", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 0);
    const Recording r = render(m);
    EXPECT_EQ(r.order, std::vector<Recording::Kind>{Recording::Kind::rect});
}

TEST(Key, ShowsEverySampleWholeOnThePageAndClearOfTheOthers)
{
    struct Case {
        const char* why;
        int styles;
        Single rms;
        QSize page;
    };
    const Case cases[] = {
        {"sixteen styles: the usual column leaves the top", 16, 0.15f, QSize(256, 515)},
        {"sixteen styles on a short canvas", 16, 0.15f, QSize(256, 200)},
        {"every style the window sets", 72, 0.15f, QSize(256, 515)},
        {"two large ellipsoids: wider than the canvas", 2, 1.0f, QSize(256, 515)},
        {"an export picture", 16, 0.3f, QSize(3200, 2400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = styledModel(c.styles, c.rms);
        const Recording r = render(m, c.page);
        const auto boxes = sampleBoxes(r);
        // One box per style means each style drew exactly one outline.
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.styles));
        const QRectF page(QPointF(0, 0), QSizeF(c.page));
        for (std::size_t z = 0; z < boxes.size(); ++z) {
            EXPECT_TRUE(page.contains(boxes[z])) << z << ": " << boxes[z].top() << " "
                                                 << boxes[z].bottom() << " " << boxes[z].left()
                                                 << " " << boxes[z].right();
            if (z > 0) {
                // In drawing order each sample must lie wholly below the one before it.
                EXPECT_LE(boxes[z - 1].bottom(), boxes[z].top()) << z;
            }
        }
        // Even when samples crowd, the model's scale stays height / 10 · 0.85.
        EXPECT_NEAR(m.scal1, c.page.height() / 10.0 * 0.85, 1e-3);  // the key's usual scale
    }
}

TEST(Key, KeepsEveryLabelWithinItsRowAndOnThePage)
{
    struct Case {
        const char* why;
        int styles;
        QSize page;
        bool usualSize;  // the labels fit the height at their usual size
    };
    const Case cases[] = {
        {"twelve styles: the samples shrink, the labels need not", 12, QSize(256, 600), true},
        {"forty styles", 40, QSize(256, 515), false},
        {"every style the window sets", 72, QSize(256, 515), false},
        {"forty styles on an export picture", 40, QSize(3200, 2400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = styledModel(c.styles, 0.15f);
        const Recording r = render(m, c.page);
        ASSERT_EQ(r.texts.size(), static_cast<std::size_t>(c.styles));
        // The same rule as the font size test: max(28, height / 20).
        const int usual = std::max(28, c.page.height() / 20);
        double above = 0;  // the foot of the label above
        for (std::size_t z = 0; z < r.texts.size(); ++z) {
            const DrawnText& label = r.texts[z];
            // A label keeps the usual size exactly when the case says the labels fit at it.
            EXPECT_EQ(label.font.pixelSize() == usual, c.usualSize) << z;
            const QFontMetricsF metrics(label.font);
            // The label's extent runs from baseline minus ascent to baseline plus descent; each
            // top must not rise above the previous foot, and each foot must stay on the page.
            const double top = label.baseline.y() - metrics.ascent();
            const double foot = label.baseline.y() + metrics.descent();
            EXPECT_GE(top, above) << z;
            EXPECT_LE(foot, c.page.height()) << z;
            above = foot;
        }
    }
}

TEST(Key, KeepsTheUsualColumnWhereItShowsEverySampleWhole)
{
    Model m = cubicModel();
    for (int k = 0; k < 4; ++k) {
        addAtom(m, "O" + std::to_string(k + 1), {0, 0, 0}, {0.1f, 0.1f, 0.1f},
                static_cast<Single>(11 + k));
    }
    const Recording r = render(m, QSize(256, 600));
    const double s = 600.0 / 10 * 0.85;
    ASSERT_EQ(r.polygons.size(), 4u);
    for (std::size_t z = 1; z <= 4; ++z) {
        const QPointF middle = middleOf(r.polygons[z - 1]);
        EXPECT_NEAR(middle.x(), 128 - 0.5 * s, 0.5) << z;
        // Four samples fit the usual column, spaced 2.4 Å: z = 1 gives 300 − 4.1 · 51 = 90.9 and z
        // = 4 gives 300 + 3.1 · 51 = 458.1, all at x 102.5.
        EXPECT_NEAR(middle.y(), 300 + (12.0 * static_cast<double>(z) / 5 - 6.5) * s, 0.5) << z;
    }
}
