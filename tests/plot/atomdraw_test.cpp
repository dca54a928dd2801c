#include "plot/atomdraw.h"

#include "plotfixture.h"
#include "recorder.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QSizeF page(800, 600);
constexpr Single pixelsPerAngstrom = 50;
const Frame crystal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// A drawing set up as the renderer leaves it for one image of the given projection.
Model drawingModel(const Frame& screen = crystal, Single view = 0)
{
    Model m = cubicModel(10, screen);
    m.scal1 = pixelsPerAngstrom;
    m.view = view;
    m.stereo = 1;
    m.istereo = 1;
    return m;
}

// On a device larger than the page, so that no line of the atoms here is left out as off it.
Recording draw(Model& m, Integer code, const Triple& centre, Single sigma)
{
    RecordingDevice device(2000, 2000);
    {
        QPainter g(&device);
        drawatom(m, g, page, code, vec(centre), sigma);
    }
    return device.recording();
}

QPointF pixelOf(const Triple& centre)
{
    return {400 + centre[0] * pixelsPerAngstrom, 300 + centre[1] * pixelsPerAngstrom};
}

// The lines whose both ends lie on a curve. toCircle takes a point relative to the curve's
// centre to one whose length is 1 on the curve (for an ellipse the linear map onto the unit
// circle, where evenly sampled points are evenly spread in angle).
struct OnCurve {
    int segments = 0;      // lines with both ends on the curve
    double largest = 0;    // the largest length of all line ends
    double widestGap = 0;  // radians between neighbouring ends on the curve
};

template <class ToCircle>
OnCurve onCurve(const Recording& r, QPointF centre, ToCircle toCircle, double tolerance)
{
    OnCurve result;
    std::vector<double> angles;
    for (const QLineF& l : r.allLines()) {
        const QPointF a = toCircle(l.p1() - centre);
        const QPointF b = toCircle(l.p2() - centre);
        const double la = std::hypot(a.x(), a.y());
        const double lb = std::hypot(b.x(), b.y());
        result.largest = std::max({result.largest, la, lb});
        if (std::fabs(la - 1) < tolerance && std::fabs(lb - 1) < tolerance) {
            ++result.segments;
            angles.push_back(std::atan2(a.y(), a.x()));
            angles.push_back(std::atan2(b.y(), b.x()));
        }
    }
    std::sort(angles.begin(), angles.end());
    if (!angles.empty()) {
        result.widestGap = angles.front() + 2 * std::numbers::pi - angles.back();
        for (std::size_t i = 1; i < angles.size(); ++i) {
            result.widestGap = std::max(result.widestGap, angles[i] - angles[i - 1]);
        }
    }
    return result;
}

}  // namespace

TEST(Drawatom, DrawsASphereAsACircleOfItsScaledRadiusWhateverItsAxes)
{
    const Frame tilted = turned(turned(crystal, 1, 35), 3, 10);
    const Frame views[] = {crystal, turned(crystal, 2, 40), turned(turned(crystal, 1, 70), 2, 15)};
    for (const Frame& screen : views) {
        Model m = drawingModel(screen);
        const Integer atom = addAtom(m, "O1", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, 11, tilted);
        const Triple centre = {1, -2, 0.5f};
        const Recording r = draw(m, atom, centre, m.scal2);

        const double radius = 0.4 * m.scal2 * pixelsPerAngstrom;
        auto relative = [radius](QPointF p) { return p / radius; };
        const OnCurve outline = onCurve(r, pixelOf(centre), relative, 1e-4);
        EXPECT_GE(outline.segments, 128);
        EXPECT_LE(outline.widestGap, 2 * std::numbers::pi / 128 + 1e-4);
        EXPECT_LE(outline.largest, 1 + 1e-4);
        ASSERT_FALSE(r.polygons.empty());
        for (QPointF p : r.polygons.front().points) {
            // Integer vertices: the outline's points rounded to whole pixels.
            EXPECT_NEAR(std::hypot(p.x() - pixelOf(centre).x(), p.y() - pixelOf(centre).y()),
                        radius, 0.71);
        }
    }
}

TEST(Drawatom, OutlinesAProlateEllipsoidByItsProjectedShape)
{
    struct Case {
        const char* what;
        Frame axes;       // axis 3 is the long one
        double wide;      // semi-axes of the outline in Å, along screen x and y
        double high;
    };
    const double s = 0.1, l = 0.4;
    const double tilt = 30 * std::numbers::pi / 180;
    const Case cases[] = {
        {"along the long axis", crystal, s, s},
        {"across it", Frame{{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}}, l, s},
        {"30 degrees off the line of sight", turned(crystal, 2, 30),
         std::sqrt(s * s * std::cos(tilt) * std::cos(tilt) + l * l * std::sin(tilt) * std::sin(tilt)),
         s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = drawingModel();
        const Integer atom = addAtom(m, "N1", {0, 0, 0}, {0.1f, 0.1f, 0.4f}, 12, c.axes);
        const Single sigma = 4;  // a mean radius of 0.67 Å: 128 segments
        const Recording r = draw(m, atom, {0, 0, 0}, sigma);
        const double a = c.wide * sigma * pixelsPerAngstrom;
        const double b = c.high * sigma * pixelsPerAngstrom;
        auto relative = [a, b](QPointF p) { return QPointF(p.x() / a, p.y() / b); };
        const OnCurve outline = onCurve(r, pixelOf({0, 0, 0}), relative, 1e-4);
        EXPECT_GE(outline.segments, 128);
        EXPECT_LE(outline.widestGap, 2 * std::numbers::pi / 128 + 1e-3);
        EXPECT_LE(outline.largest, 1 + 1e-4);
    }
}

TEST(Drawatom, OutlinesAnOffAxisSphereInPerspectiveByItsSilhouetteFromTheEye)
{
    // The eye sits at (0, 0, 30) in the drawing frame and the page shows the plane z = 0. A ray
    // from the eye through an outline point must graze the sphere.
    const Single view = 30;
    const double radius = 0.5 * 1.5;
    for (const Triple& centre : {Triple{6, 0, 0}, Triple{-4, 5, 8}, Triple{0, 0, 0}}) {
        SCOPED_TRACE(centre[0]);
        Model m = drawingModel(turned(crystal, 1, 25), view);
        const Integer atom = addAtom(m, "C1", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 11);
        const Recording r = draw(m, atom, centre, 1.5f);
        auto grazing = [&](QPointF p) {
            // The ray E + t·(q − E), q = (x, y, 0) on the page plane, and the sphere centre C.
            const double qx = p.x() / pixelsPerAngstrom;
            const double qy = p.y() / pixelsPerAngstrom;
            const double dir[3] = {qx, qy, -view};
            const double toC[3] = {centre[0], centre[1], centre[2] - view};
            const double along = (dir[0] * toC[0] + dir[1] * toC[1] + dir[2] * toC[2]) /
                                 (dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
            double d2 = 0;
            for (int k = 0; k < 3; ++k) {
                d2 += (toC[k] - along * dir[k]) * (toC[k] - along * dir[k]);
            }
            // Only the length counts here: how far the ray passes from the centre, in radii.
            return QPointF(std::sqrt(d2) / radius, 0);
        };
        // Distances relative to the page centre: the projection centres the image there.
        const OnCurve outline = onCurve(r, QPointF(400, 300), grazing, 2e-3);
        EXPECT_GE(outline.segments, 128);
        EXPECT_LE(outline.largest, 1 + 2e-3);
    }
}

TEST(Drawatom, ChoosesTheSegmentCountByTheMeanRadius)
{
    struct Case {
        Single rms;
        std::size_t segments;
    };
    const Case cases[] = {
        {0.5f, 128}, {0.25f, 64}, {0.0625f, 32}, {0.06f, 16}, {0.49f, 64}, {0.8f, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rms);
        Model m = drawingModel();
        const Integer atom = addAtom(m, "C1", {0, 0, 0}, {c.rms, c.rms, c.rms}, 14);
        EXPECT_EQ(draw(m, atom, {0, 0, 0}, 1).lineCount(), c.segments);
    }
    // A negative amplitude leaves the mean radius without a value: the finest outline.
    Model m = drawingModel();
    const Integer odd = addAtom(m, "C1", {0, 0, 0}, {-0.05f, 0.05f, 0.05f}, 14);
    const Recording r = draw(m, odd, {0, 0, 0}, 1);
    EXPECT_EQ(r.lineCount(), 128u);
    EXPECT_TRUE(r.allFinite());
}

TEST(Drawatom, DrawsWhatTheKindCodeAsks)
{
    // A sphere of mean radius 0.3 Å: a 64-segment outline and 32-segment front halves.
    struct Case {
        Single kind;
        std::size_t lines;
        QColor fill;
        QColor line;
    };
    const QColor white(255, 255, 255), black(0, 0, 0);
    const Case cases[] = {
        {11, 64 + 3 * (32 + 4 + 5), white, black},              // Shaded: axes ×4, 5 shading lines
        {12, 64 + 3 * 32, white, black},                        // Principal
        {13, 64 + 3 * (32 + 4), white, black},                  // Quadrant
        {14, 64, white, black},                                 // Hollow
        {10, 64 + 3 * 32, white, black},                        // no type: as Principal
        {17, 64 + 3 * 32, white, black},
        {2, 64 + 3 * 32, white, black},                         // colour 0: entry 0, black
        {42, 64 + 3 * 32, white, QColor(51, 51, 255)},
        {122, 64 + 3 * 32, QColor(255, 51, 51), black},         // solid red
        {181.7f, 64 + 3 * (32 + 4 + 5), QColor(0, 225, 225), black},
        {-7, 64 + 3 * 32, white, black},                        // from a file: as 0
        {212, 64 + 3 * 32, black, black},                       // from a file: solid colour 1
        {1e9f, 64 + 3 * 32, QColor(125, 125, 125), black},      // as 999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Model m = drawingModel();
        const Integer atom = addAtom(m, "C1", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, c.kind,
                                     turned(turned(crystal, 1, 30), 2, 20));
        const Recording r = draw(m, atom, {0, 0, 0}, 1);
        EXPECT_EQ(r.lineCount(), c.lines);
        ASSERT_EQ(r.polygons.size(), 1u);
        EXPECT_EQ(r.polygons.front().colour, c.fill);
        for (const DrawnLines& batch : r.lines) {
            EXPECT_EQ(batch.colour, c.line);
        }
        EXPECT_EQ(r.order.front(), Recording::Kind::polygon);  // outline filled first
    }
}

TEST(Drawatom, FacesTheSemiAxesTowardTheViewer)
{
    // Axes along the screen axes, pointing away from the viewer as stored; drawn in front, so
    // the drawn semi-axes end on the near side, where z grows toward the viewer.
    Model m = drawingModel(turned(crystal, 1, 40));
    const Integer atom = addAtom(m, "C1", {0, 0, 0}, {0.2f, 0.3f, 0.4f}, 13,
                                 Frame{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}});
    ASSERT_FALSE(draw(m, atom, {0, 0, 0}, 1).lines.empty());
    for (int c = 1; c <= 3; ++c) {
        EXPECT_GE(m.pac(3, c), 0) << c;
    }
}
