#include "plot/bonddraw.h"

#include "core/outputlist.h"
#include "plot/frame.h"
#include "plotfixture.h"
#include "recorder.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const QSizeF page(800, 600);
constexpr Single pixelsPerAngstrom = 50;

struct Scene {
    Triple first = {-1, 0, 0};  // drawing-frame positions of rows 1 and 2, Å
    Triple second = {1, 0, 0};
    Single rms = 0.3f;          // both atoms are spheres
    Single radius = 0.1f;       // of the bond
    Single lines = 6;
    Single colour = 1;
    Single view = 0;
};

// Two rows, atom 1 "C12" (code 155501) and atom 2 "O1" (code 255501), joined by bond 1.
Model bondModel(const Scene& s)
{
    Model m = cubicModel();
    for (const Triple& at : {s.first, s.second}) {
        const Integer atom = addAtom(m, m.natom == 0 ? "C12" : "O1", {0, 0, 0},
                                     {s.rms, s.rms, s.rms}, 14);
        const Integer row = ++m.latom;
        m.catomid(row) = atom * 100000 + 55501;
        for (int k = 1; k <= 3; ++k) {
            m.catom(k, row) = at[static_cast<std::size_t>(k - 1)];
        }
    }
    m.view = s.view;
    m.stereo = 1;
    m.istereo = 1;
    m.autoscale = 0;
    m.scal1 = pixelsPerAngstrom;
    scale(m, page);
    m.nc = 1;
    const Single row[9] = {1, 2, 1, 2, 3, 0.5f, s.radius, s.lines, s.colour};
    for (int f = 1; f <= 9; ++f) {
        m.c(1, f) = row[f - 1];
    }
    m.nbonds = 1;
    m.bonds(1, 1) = (s.first[2] + s.second[2]) / 2;
    m.bonds(1, 2) = 1;
    m.bonds(1, 3) = 2;
    m.bonds(1, 4) = 1;
    return m;
}

Recording draw(Model& m, OutputList* box, Integer bond = 1)
{
    RecordingDevice device(800, 600);
    {
        QPainter g(&device);
        drawbond(m, g, page, bond, box);
    }
    return device.recording();
}

QPointF pixelOf(const Triple& at)
{
    return {400 + at[0] * pixelsPerAngstrom, 300 + at[1] * pixelsPerAngstrom};
}

// Lines running from near the first point to near the second: the lines along the tube.
std::vector<QLineF> linesAlong(const Recording& r, QPointF nearCentre, QPointF farCentre)
{
    std::vector<QLineF> along;
    for (const QLineF& l : r.allLines()) {
        if (QLineF(l.p1(), nearCentre).length() < QLineF(l.p1(), farCentre).length() &&
            QLineF(l.p2(), farCentre).length() < QLineF(l.p2(), nearCentre).length()) {
            along.push_back(l);
        }
    }
    return along;
}

}  // namespace

TEST(Drawbond, DrawsOneLineBetweenTheCentresForALineCountOfOne)
{
    for (const Single lines : {1.0f, 0.5f, 1.9f}) {
        SCOPED_TRACE(lines);
        Model m = bondModel({.lines = lines, .colour = 14});
        const Recording r = draw(m, nullptr);
        ASSERT_EQ(r.lineCount(), 1u);
        EXPECT_TRUE(r.polygons.empty());
        EXPECT_EQ(r.allLines().front(), QLineF(pixelOf({-1, 0, 0}), pixelOf({1, 0, 0})));
        EXPECT_EQ(r.lines.front().colour, QColor(51, 51, 255));  // entry 4, also when solid
    }
}

TEST(Drawbond, DrawsTheFarEndAndTheLinesAlongTheTube)
{
    struct Case {
        Single lines;
        std::size_t along;
    };
    const Case cases[] = {
        {2, 2}, {3, 3}, {4, 5}, {5, 9}, {6, 17}, {0, 1},
        {-3, 1},   // from a file: as 0
        {7, 17},   // from a file: as 6
        {1e6f, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Model m = bondModel({.lines = c.lines});
        const Recording r = draw(m, nullptr);
        EXPECT_EQ(r.polygons.size(), 1u);
        EXPECT_EQ(r.lineCount(), 16 + c.along);
        EXPECT_EQ(linesAlong(r, pixelOf({-1, 0, 0}), pixelOf({1, 0, 0})).size(), c.along);
    }
}

TEST(Drawbond, FillsAndLinesTheTubeInItsColours)
{
    struct Case {
        Single colour;
        QColor fill;
        QColor line;
    };
    const QColor white(255, 255, 255), black(0, 0, 0);
    const Case cases[] = {
        {4, white, QColor(51, 51, 255)},
        {14, QColor(51, 51, 255), black},
        {10, black, black},                     // entry 0
        {-2, white, black},                     // from a file: as 0
        {35, QColor(255, 255, 0), black},       // from a file: solid colour 5
        {1e9f, QColor(125, 125, 125), black},   // as 99
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        Model m = bondModel({.colour = c.colour});
        const Recording r = draw(m, nullptr);
        ASSERT_EQ(r.polygons.size(), 1u);
        EXPECT_EQ(r.polygons.front().colour, c.fill);
        ASSERT_FALSE(r.lines.empty());
        for (const DrawnLines& batch : r.lines) {
            EXPECT_EQ(batch.colour, c.line);
        }
        EXPECT_EQ(r.order.front(), Recording::Kind::polygon);
    }
}

TEST(Drawbond, CutsATubeInThePicturePlaneWhereItLeavesEachSphere)
{
    // Both ends leave the spheres sideways, on their front halves: each line along the tube
    // starts and ends on a sphere, √(R² − r²) from its centre along the bond and r·cos θ across.
    const Scene s{.rms = 0.3f, .radius = 0.15f, .lines = 6};
    Model m = bondModel(s);
    const double R = s.rms * m.scal2;
    const double t = std::sqrt(R * R - s.radius * s.radius);
    const Recording r = draw(m, nullptr);
    const std::vector<QLineF> along = linesAlong(r, pixelOf(s.first), pixelOf(s.second));
    ASSERT_EQ(along.size(), 17u);
    for (int n = 0; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const double across = s.radius * std::cos(n * std::numbers::pi / 16);
        const QLineF want(400 + (-1 + t) * pixelsPerAngstrom, 300 + across * pixelsPerAngstrom,
                          400 + (1 - t) * pixelsPerAngstrom, 300 + across * pixelsPerAngstrom);
        const bool found = std::any_of(along.begin(), along.end(), [&](const QLineF& l) {
            return QLineF(l.p1(), want.p1()).length() < 1e-3 &&
                   QLineF(l.p2(), want.p2()).length() < 1e-3;
        });
        EXPECT_TRUE(found);
    }
}

TEST(Drawbond, CutsAtTheOutlineWhereTheTubeLeavesBehindAnAtom)
{
    // Row 1 in front; the bond runs back to row 2 and leaves row 1 on its hidden half, so its
    // near ends lie on row 1's outline. It leaves row 2 toward the viewer, on row 2's ellipsoid.
    const Scene s{.first = {-1, 0, 0.8f}, .second = {1, 0, -0.8f}, .rms = 0.3f,
                  .radius = 0.1f, .lines = 6};
    Model m = bondModel(s);
    const double R = s.rms * m.scal2;
    const Recording r = draw(m, nullptr);
    const std::vector<QLineF> along = linesAlong(r, pixelOf(s.first), pixelOf(s.second));
    ASSERT_EQ(along.size(), 17u);

    const double ux = 2 / std::hypot(2.0, 1.6), uz = -1.6 / std::hypot(2.0, 1.6);
    const double farTaper = 1 - 0.375 * std::fabs(uz);
    for (const QLineF& l : along) {
        EXPECT_NEAR(QLineF(l.p1(), pixelOf(s.first)).length(), R * pixelsPerAngstrom, 1e-3);

        // Lift the far end back onto its line along the tube: offset f·r·(ŷ cos θ − e3 sin θ)
        // from row 2, with e3 = (uz, 0, −ux) pointing away from the viewer, and then back
        // along the bond by t.
        const double qx = (l.p2().x() - 400) / pixelsPerAngstrom;
        const double qy = (l.p2().y() - 300) / pixelsPerAngstrom;
        const double cosTheta = std::clamp(qy / (farTaper * s.radius), -1.0, 1.0);
        const double sinTheta = std::sqrt(1 - cosTheta * cosTheta);
        const double ox = -farTaper * s.radius * sinTheta * uz;
        const double oz = farTaper * s.radius * sinTheta * ux;
        const double t = (s.second[0] + ox - qx) / ux;
        const double x = ox - t * ux;
        const double z = oz - t * uz;
        EXPECT_NEAR(std::sqrt(x * x + qy * qy + z * z), R, 1e-4);
    }
}

TEST(Drawbond, CutsAtTheSilhouetteFromTheEyeInPerspective)
{
    // Seen from the eye at (0, 0, 30), the near ends of a tube running back from an off-axis atom
    // lie on that atom's silhouette: the ray to each grazes the sphere.
    const Scene s{.first = {4, -2, 2}, .second = {5, -1, 0.5f}, .rms = 0.3f, .radius = 0.1f,
                  .lines = 6, .view = 30};
    Model m = bondModel(s);
    const double R = s.rms * m.scal2;
    const Recording r = draw(m, nullptr);
    EXPECT_TRUE(r.allFinite());
    const std::vector<QLineF> along =
        linesAlong(r, {m.catom(4, 1), m.catom(5, 1)}, {m.catom(4, 2), m.catom(5, 2)});
    ASSERT_EQ(along.size(), 17u);
    for (const QLineF& l : along) {
        const double dir[3] = {(l.p1().x() - 400) / pixelsPerAngstrom,
                               (l.p1().y() - 300) / pixelsPerAngstrom, -30};
        const double toC[3] = {s.first[0], s.first[1], s.first[2] - 30};
        const double k = (dir[0] * toC[0] + dir[1] * toC[1] + dir[2] * toC[2]) /
                         (dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        double d2 = 0;
        for (int i = 0; i < 3; ++i) {
            d2 += (toC[i] - k * dir[i]) * (toC[i] - k * dir[i]);
        }
        EXPECT_NEAR(std::sqrt(d2), R, 1e-3 * R);
    }
}

TEST(Drawbond, ListsATubeTooWideForItsAtoms)
{
    Model m = bondModel({.rms = 0.05f, .radius = 0.2f});
    // A third atom and a second bond, as wide, in the same image.
    const Integer third = addAtom(m, "N3", {0, 0, 0}, {0.05f, 0.05f, 0.05f}, 14);
    m.latom = 3;
    m.catomid(3) = third * 100000 + 65502;
    m.catom(1, 3) = 0;
    m.catom(2, 3) = 1;
    m.catom(3, 3) = 0;
    scale(m, page);
    m.nbonds = 2;
    m.bonds(2, 2) = 2;
    m.bonds(2, 3) = 3;
    m.bonds(2, 4) = 1;
    RowList list;
    list.addRow("rows of an earlier listing");

    const Recording first = draw(m, &list, 1);
    EXPECT_TRUE(first.polygons.empty());
    EXPECT_EQ(first.lineCount(), 0u);
    EXPECT_EQ(m.bonderrorflag, 1);
    const Recording second = draw(m, &list, 2);
    EXPECT_EQ(second.lineCount(), 0u);
    const std::vector<std::string> want = {
        "Bond diameter is larger than atom diameter so bond can not be drawn for",
        "   C12 (  155501) to     O1 (  255501)",
        "    O1 (  255501) to     N3 (  365502)",
    };
    EXPECT_EQ(list.rows, want);
}

TEST(Drawbond, SkipsTheReportWithoutAList)
{
    Model m = bondModel({.rms = 0.05f, .radius = 0.2f});
    const Recording r = draw(m, nullptr);
    EXPECT_EQ(r.lineCount(), 0u);
    EXPECT_TRUE(r.polygons.empty());
    EXPECT_EQ(m.bonderrorflag, 0);
}

TEST(Drawbond, DrawsNothingForABondAlongTheLineOfSight)
{
    for (const Single view : {0.0f, 30.0f}) {
        SCOPED_TRACE(view);
        Model m = bondModel({.first = {0, 0, 1}, .second = {0, 0, -1}, .view = view});
        RowList list;
        const Recording r = draw(m, &list);
        EXPECT_EQ(r.lineCount(), 0u);
        EXPECT_TRUE(r.polygons.empty());
        EXPECT_TRUE(list.rows.empty());
    }
}

TEST(Drawbond, ListsATubeWhoseConeCannotBeFormedBecauseTheEyeIsInsideTheAtom)
{
    // The near atom's ellipsoid (2 Å) holds the eye at 30 Å in front of the origin.
    Model m = bondModel({.first = {0.5f, 0, 29}, .second = {1.5f, 0, 27.5f}, .rms = 1.3f,
                         .radius = 0.1f, .view = 30});
    RowList list;
    const Recording r = draw(m, &list);
    EXPECT_TRUE(r.allFinite());
    EXPECT_EQ(r.lineCount(), 0u);
    EXPECT_EQ(list.rows.size(), 2u);
}
