#include "plot/graph.h"

#include "core/cell.h"
#include "core/outputlist.h"
#include "core/therm.h"
#include "core/vectors.h"
#include "files/structurefile.h"
#include "plotfixture.h"
#include "plotstructures.h"
#include "recorder.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

const Frame crystal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

struct Drawn {
    Recording recording;
    GraphStatus status;
};

Drawn render(Model& m, const GraphOptions& options, OutputList* list = nullptr,
             QSize size = QSize(800, 600))
{
    RecordingDevice device(size.width(), size.height());
    GraphStatus status;
    {
        QPainter g(&device);
        status = graph(m, g, QSizeF(size), options, list);
    }
    return {device.recording(), status};
}

// Selects an atom placed at a drawing-frame position (Å) of the default frame of a 10 Å cell.
Integer place(Model& m, const std::string& name, const Triple& at, Single kind, Single rms = 0.1f)
{
    const Integer atom =
        addAtom(m, name, fractionalOf(m, {-at[0], -at[1], -at[2]}), {rms, rms, rms}, kind);
    select(m, atom);
    return atom;
}

void addInstruction(Model& m, const std::array<Single, 9>& row)
{
    const Integer i = ++m.nc;
    for (int f = 1; f <= 9; ++f) {
        m.c(i, f) = row[static_cast<std::size_t>(f - 1)];
    }
}

// Atoms whose tensors leave some of their axes free, and one that does not, in an orthorhombic
// cell (9, 11, 8 Å), where Uij are the Cartesian tensor: interpreted in the default view, as an
// import leaves it, then shown in a view the user turned.
Model freeAxesStructure()
{
    struct Atom {
        const char* name;
        Triple at;  // fractional
        Single type;
        std::array<Single, 6> tp;
    };
    const Atom atoms[] = {
        {"Iso", {0.1f, 0.1f, 0.2f}, 6, {0.03f, 0, 0, 0, 0, 0}},
        {"Equal", {0.25f, 0.15f, 0.25f}, 8, {0.025f, 0.025f, 0.025f, 0, 0, 0}},
        {"Axial", {0.4f, 0.2f, 0.3f}, 8, {0.03f, 0.03f, 0.02f, 0.01f, 0, 0}},  // distinct: x + y
        {"Oblate", {0.55f, 0.25f, 0.35f}, 8, {0.02f, 0.05f, 0.05f, 0, 0, 0}},  // distinct: x
        {"Npd", {0.7f, 0.3f, 0.4f}, 8, {0.02f, 0.03f, -0.01f, 0, 0.005f, 0}},
        {"Aniso", {0.85f, 0.35f, 0.45f}, 8, {0.021f, 0.034f, 0.027f, 0.004f, -0.006f, 0.002f}},
    };
    Model m;
    setOpeningValues(m);
    const Single cell[] = {9, 11, 8};
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = cell[k - 1];
        m.a(k + 6) = 90;
        m.fs(k, k, 1) = 1;
    }
    m.nsym = 1;
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    for (const Atom& a : atoms) {
        const Integer n = ++m.natom;
        m.chem(n) = a.name;
        m.kind(n) = 11;  // Shaded: outline, principal ellipses, semi-axes and octants
        for (int k = 1; k <= 3; ++k) {
            m.pp(k, n) = a.at[static_cast<std::size_t>(k - 1)];
        }
        for (int k = 1; k <= 6; ++k) {
            m.tp(k, n) = a.tp[static_cast<std::size_t>(k - 1)];
        }
        m.tp(7, n) = a.type;
    }
    therm(m);
    for (Integer n = 1; n <= m.natom; ++n) {
        select(m, n);
    }
    for (int k = 1; k <= 3; ++k) {
        m.orgn(k) = 0.5f;
    }
    rotate(m, 1, 50 * 0.017453293f);
    rotate(m, 2, -25 * 0.017453293f);
    return m;
}

QPointF centreOf(const DrawnText& t)
{
    const QFontMetricsF metrics(t.font);
    return {t.baseline.x() + metrics.horizontalAdvance(t.text) / 2, t.baseline.y()};
}

}  // namespace

TEST(Graph, PaintsAWhitePageForAnEmptySelection)
{
    Model m = cubicModel();
    RowList list;
    const Drawn d = render(m, {}, &list);
    EXPECT_EQ(d.status, GraphStatus::ok);
    ASSERT_EQ(d.recording.rects.size(), 1u);
    EXPECT_EQ(d.recording.rects.front().rect, QRectF(0, 0, 800, 600));
    EXPECT_EQ(d.recording.rects.front().brush.color(), QColor(255, 255, 255));
    EXPECT_EQ(d.recording.lineCount(), 0u);
    EXPECT_TRUE(d.recording.polygons.empty());
    EXPECT_TRUE(std::isfinite(m.scal1));
    EXPECT_GT(m.scal1, 0);
    EXPECT_EQ(m.autoscale, 1);
}

TEST(Graph, InterleavesBondsWithAtomsFromBackToFront)
{
    Model m = cubicModel();
    place(m, "C1", {-1, 0, -1}, 122);  // red, farthest
    place(m, "C3", {1, 0, 0}, 142);    // blue, selected before the green one at the same depth
    place(m, "C2", {0, 0, 0}, 132);    // green
    addInstruction(m, {1, 3, 1, 3, 1.7f, 0.5f, 0.03f, 2, 15});  // yellow tubes
    const Drawn d = render(m, {});
    std::vector<QColor> fills;
    for (const DrawnPolygon& p : d.recording.polygons) {
        fills.push_back(p.colour);
    }
    const QColor red(255, 51, 51), green(0, 200, 0), blue(51, 51, 255), yellow(255, 255, 0);
    // The red-green bond lies between them; the blue-green one at their depth comes before both.
    const std::vector<QColor> want = {red, yellow, yellow, blue, green};
    EXPECT_EQ(fills, want);
}

TEST(Graph, LabelsAtomsWithNamesAndCodesAboutTheirCentres)
{
    struct Case {
        GraphOptions options;
        QSize size;
        int fontSize;
    };
    const Case cases[] = {
        {{.name = true}, QSize(800, 560), 14},
        {{.code = true}, QSize(800, 560), 14},
        {{.name = true, .code = true}, QSize(1024, 708), 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        Model m = cubicModel();
        place(m, "Fe1", {2, -1, 0}, 14);
        place(m, "O12", {-2, 1, 0.5f}, 14);
        const Drawn d = render(m, c.options, nullptr, c.size);
        const std::size_t perKind = 2;
        ASSERT_EQ(d.recording.texts.size(), perKind * (c.options.name + c.options.code));
        for (const DrawnText& t : d.recording.texts) {
            EXPECT_EQ(t.font.pixelSize(), c.fontSize);
            EXPECT_EQ(t.colour, QColor(1, 1, 1));
            const double line = QFontMetricsF(t.font).height();
            const bool isName = t.text == "Fe1" || t.text == "O12";
            const Integer row = t.text == "Fe1" || t.text == "1" ? 1 : 2;  // Fe1 lies behind
            double shift = line / 3;
            if (c.options.name && c.options.code) {
                shift += isName ? -line / 2 : line / 2;
            }
            EXPECT_NEAR(centreOf(t).x(), m.catom(4, row), 0.02);  // text lands on 1/64 pixel
            EXPECT_NEAR(centreOf(t).y(), m.catom(5, row) + shift, 0.02);
        }
        // Atom 1 was selected by its plain number.
        if (c.options.code) {
            EXPECT_TRUE(std::any_of(d.recording.texts.begin(), d.recording.texts.end(),
                                    [](const DrawnText& t) { return t.text == "1"; }));
        }
        EXPECT_EQ(d.recording.order.back(), Recording::Kind::text);  // labels over everything
    }
}

// A redraw labels with the names and the font of that drawing, each centred by its own width,
// whatever an earlier drawing measured.
TEST(Graph, LabelsARedrawWithItsOwnNamesAndFont)
{
    Model m = cubicModel();
    const Integer fe = place(m, "Fe1", {2, -1, 0}, 14);
    place(m, "O12", {-2, 1, 0.5f}, 14);
    const GraphOptions options = {.name = true, .code = true};
    render(m, options);
    struct Step {
        const char* name;
        QSize size;
        int fontSize;
    };
    const Step steps[] = {
        {"W", QSize(800, 600), 15},
        {"Mo1234", QSize(800, 600), 15},
        {"Mo1234", QSize(1024, 708), 18},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m.chem(fe) = step.name;
        const Drawn d = render(m, options, nullptr, step.size);
        ASSERT_EQ(d.recording.texts.size(), 4u);
        EXPECT_TRUE(std::none_of(d.recording.texts.begin(), d.recording.texts.end(),
                                 [](const DrawnText& t) { return t.text == "Fe1"; }));
        for (const DrawnText& t : d.recording.texts) {
            EXPECT_EQ(t.font.pixelSize(), step.fontSize);
            const Integer row = t.text == step.name || t.text == "1" ? 1 : 2;  // atom 1 behind
            EXPECT_NEAR(centreOf(t).x(), m.catom(4, row), 0.02);
        }
    }
}

TEST(Graph, DrawsAStereoPairTurnedEachWayAboutTheVertical)
{
    Model m = cubicModel();
    place(m, "C1", {0, 0, 3}, 14);
    place(m, "C2", {2, 1, 0}, 14);
    const Drawn d = render(m, {.name = true, .stereoPair = true});
    EXPECT_EQ(m.stereo, 2);
    EXPECT_EQ(m.autoscale, 1);
    ASSERT_EQ(d.recording.texts.size(), 4u);
    ASSERT_EQ(d.recording.polygons.size(), 4u);

    // An atom 3 Å in front of the origin moves by 3·sin θ, right in the left image.
    const double theta = 1 * 0.017453293;
    const double fit = 0.5 * std::min(400 / (2 * std::cos(theta)), 600.0) * 0.85;
    std::vector<double> front;
    for (const DrawnText& t : d.recording.texts) {
        if (t.text == "C1") {
            front.push_back(centreOf(t).x());
        }
    }
    ASSERT_EQ(front.size(), 2u);
    EXPECT_NEAR(front[0], 200 + 3 * std::sin(theta) * fit, 0.05);
    EXPECT_NEAR(front[1], 600 - 3 * std::sin(theta) * fit, 0.05);
    EXPECT_NEAR(m.scal1, fit, 0.05);
    // The model keeps the right image: the screen axes turned by −θ.
    EXPECT_NEAR(m.wrkv(1, 1), std::cos(theta) / 10, 1e-7);
    EXPECT_NEAR(m.wrkv(3, 1), -std::sin(theta) / 10, 1e-7);
    EXPECT_NEAR(m.refv(3, 1), 0, 1e-9);
}

// The free axes of spheres and double roots, interpreted in the default view, and again by a
// load in the turned view that was saved: the principal ellipses and octants stay put.
TEST(Graph, DrawsAStructureAlikeAfterASaveAndALoadInAnotherView)
{
    Model m = freeAxesStructure();
    Model loaded;
    ASSERT_EQ(readStructure(loaded, structureText(m)).status, ReadStatus::ok);
    const Drawn before = render(m, {});
    const Drawn after = render(loaded, {});
    const Recording& a = before.recording;
    const Recording& b = after.recording;
    ASSERT_EQ(a.order, b.order);
    const auto linesA = a.allLines();
    const auto linesB = b.allLines();
    ASSERT_EQ(linesA.size(), linesB.size());
    // The file keeps the view to 8 decimals and the tensors to 5: within a pixel.
    double farthest = 0;
    for (std::size_t i = 0; i < linesA.size(); ++i) {
        farthest = std::max({farthest, QLineF(linesA[i].p1(), linesB[i].p1()).length(),
                             QLineF(linesA[i].p2(), linesB[i].p2()).length()});
    }
    EXPECT_LT(farthest, 1.0);
    int farthestVertex = 0;  // whole pixels, as the fill is given them
    for (std::size_t i = 0; i < a.polygons.size(); ++i) {
        const auto& pa = a.polygons[i].points;
        const auto& pb = b.polygons[i].points;
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t k = 0; k < pa.size(); ++k) {
            const QPoint d = pa[k] - pb[k];
            farthestVertex = std::max({farthestVertex, std::abs(d.x()), std::abs(d.y())});
        }
    }
    EXPECT_LE(farthestVertex, 1);
}

TEST(Graph, DrawsNearerAtomsLargerInPerspective)
{
    Model m = cubicModel();
    place(m, "C1", {-2, 0, -6}, 14);
    place(m, "C2", {2, 0, 6}, 14);
    const Drawn d = render(m, {.perspective = true});
    EXPECT_EQ(m.view, 30.0f);
    ASSERT_EQ(d.recording.polygons.size(), 2u);
    auto width = [](const DrawnPolygon& p) {
        auto [lo, hi] = std::minmax_element(p.points.begin(), p.points.end(),
                                            [](QPointF a, QPointF b) { return a.x() < b.x(); });
        return static_cast<double>(hi->x() - lo->x());
    };
    // Drawn back to front: 30/36 against 30/24 of the plain size.
    const double ratio = width(d.recording.polygons[1]) / width(d.recording.polygons[0]);
    EXPECT_NEAR(ratio, 36.0 / 24, 0.1);
}

TEST(Graph, KeepsEveryPointFiniteWithAtomsAtOrBeyondTheEye)
{
    // The eye sits 30 Å in front of the drawing origin; these atoms reach it and pass it.
    Model m = cubicModel(100);
    place(m, "C1", {0.5f, 0, 28.8f}, 11, 0.3f);
    place(m, "C2", {1, 0.2f, 30}, 11, 0.3f);
    place(m, "C3", {1.5f, 0, 31.2f}, 11, 0.3f);
    place(m, "C4", {-1, 0.5f, -20}, 11, 0.3f);
    addInstruction(m, {1, 4, 1, 4, 1.7f, 0.5f, 0.05f, 5, 1});
    RowList list;
    const Drawn d = render(m, {.name = true, .perspective = true}, &list);
    EXPECT_TRUE(d.recording.allFinite());
    EXPECT_TRUE(std::isfinite(m.scal1));
    for (Integer i = 1; i <= m.latom; ++i) {
        EXPECT_TRUE(std::isfinite(m.catom(4, i)) && std::isfinite(m.catom(5, i))) << i;
    }
}

TEST(Graph, ReportsDroppedBondsButNotAFullTable)
{
    for (const Integer targets : {30, 31}) {
        SCOPED_TRACE(targets);
        Model m = cubicModel();
        for (Integer a = 1; a <= 40 + targets; ++a) {
            place(m, "C", {static_cast<Single>(a % 5) * 0.2f, static_cast<Single>(a % 3) * 0.2f,
                           static_cast<Single>(a) * -0.01f},
                  14, 0.02f);
        }
        addInstruction(m, {1, 40, 41, static_cast<Single>(40 + targets), 1.5f, 0, 0.001f, 1, 1});
        const Drawn d = render(m, {});
        EXPECT_EQ(d.status, targets == 30 ? GraphStatus::ok : GraphStatus::bondsDropped);
        EXPECT_EQ(m.nbonds, 1200);
        EXPECT_EQ(d.recording.lineCount(), 1200 + (40 + targets) * 16u);
    }
}

TEST(Graph, KeepsTheBondErrorRowsOfTheLastImageOnly)
{
    Model m = cubicModel();
    place(m, "C1", {-0.6f, 0, 0}, 14, 0.02f);
    place(m, "C2", {0.6f, 0, 0.1f}, 14, 0.02f);
    addInstruction(m, {1, 2, 1, 2, 1.7f, 0.5f, 0.2f, 2, 1});  // far too wide for the atoms
    RowList list;
    list.addRow("an earlier listing");
    (void)render(m, {.stereoPair = true}, &list);
    ASSERT_EQ(list.rows.size(), 2u);  // the heading and one row, of the right image
    EXPECT_EQ(list.rows.front(),
              "Bond diameter is larger than atom diameter so bond can not be drawn for");
    EXPECT_EQ(m.bonderrorflag, 1);

    m.c(1, 7) = 0.001f;  // now it fits
    (void)render(m, {}, &list);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(m.bonderrorflag, 0);

    list.addRow("a listing of another command");
    (void)render(m, {}, &list);
    EXPECT_EQ(list.rows.size(), 1u);
}

TEST(Graph, LeavesTheListAloneWithoutOne)
{
    Model m = cubicModel();
    place(m, "C1", {-0.6f, 0, 0}, 14, 0.02f);
    place(m, "C2", {0.6f, 0, 0.1f}, 14, 0.02f);
    addInstruction(m, {1, 2, 1, 2, 1.7f, 0.5f, 0.2f, 2, 1});
    const Drawn d = render(m, {}, nullptr);
    EXPECT_EQ(d.status, GraphStatus::ok);
    EXPECT_EQ(m.bonderrorflag, 0);
    EXPECT_EQ(d.recording.polygons.size(), 2u);  // the atoms only
}

namespace {

QImage paint(Model m, const GraphOptions& options, QSize size, double pen)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter g(&image);
    g.setPen(QPen(Qt::black, pen));
    (void)graph(m, g, QSizeF(size), options, nullptr);
    return image;
}

// The painter calls of a drawing on a device that shows everything of the page and far around
// it, played back on a picture of the page: the picture with nothing left out.
QImage paintEverything(Model m, const GraphOptions& options, QSize size, double pen)
{
    const int around = 4 * std::max(size.width(), size.height());
    RecordingDevice device(size.width() + 2 * around, size.height() + 2 * around);
    {
        QPainter g(&device);
        g.translate(around, around);
        g.setPen(QPen(Qt::black, pen));
        (void)graph(m, g, QSizeF(size), options, nullptr);
    }
    QImage image(size, QImage::Format_RGB32);
    QPainter g(&image);
    device.recording().replay(g);
    return image;
}

}  // namespace

TEST(Graph, LeavesOutOnlyWhatCannotShow)
{
    // Blown up so that atoms lie wholly or partly off the page: every pixel is that of drawing
    // everything.
    struct Case {
        const char* what;
        Single overall;
        GraphOptions options;
        double pen;
    };
    const Case cases[] = {
        {"three times the page", 3, {}, 1},
        {"three times, wide pen, stereo pair", 3, {.stereoPair = true}, 4},
        {"twice, perspective", 2, {.perspective = true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = nitrobenzene();
        m.scal0 = c.overall;
        const QImage drawn = paint(m, c.options, QSize(800, 600), c.pen);
        EXPECT_TRUE(drawn == paintEverything(m, c.options, QSize(800, 600), c.pen));
    }
}

TEST(Graph, DrawsAHugeEllipsoidWithinReachOfThePage)
{
    // Thermal values of 1e8 Å², an ellipsoid of some ten thousand Å, with the thickest line, in
    // the window and exported: what reaches the painter stays within a page's size of the page,
    // and every other atom is still drawn.
    struct Case {
        QSize size;
        double pen;
    };
    for (const Case& c : {Case{{800, 600}, 3}, Case{{3200, 2400}, 12}}) {
        SCOPED_TRACE(c.size.width());
        Model m = hugeEllipsoid();
        RecordingDevice device(c.size.width(), c.size.height());
        {
            QPainter g(&device);
            g.setPen(QPen(Qt::black, c.pen));
            EXPECT_EQ(graph(m, g, QSizeF(c.size), {}, nullptr), GraphStatus::ok);
        }
        const Recording& r = device.recording();
        EXPECT_TRUE(r.allFinite());
        const double beyond = std::max(c.size.width(), c.size.height());
        const QRectF reach(-beyond, -beyond, c.size.width() + 2 * beyond,
                           c.size.height() + 2 * beyond);
        for (const QLineF& l : r.allLines()) {
            ASSERT_TRUE(reach.contains(l.p1()) && reach.contains(l.p2()));
        }
        for (const DrawnPolygon& p : r.polygons) {
            for (const QPoint& v : p.points) {
                ASSERT_TRUE(reach.contains(QPointF(v)));
            }
        }
        // An outline for each of the other atoms, all on the page, besides the bond tubes.
        EXPECT_GE(r.polygons.size(), static_cast<std::size_t>(m.latom - 1));
    }
}
