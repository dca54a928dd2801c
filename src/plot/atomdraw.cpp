#include "plot/atomdraw.h"

#include "core/codes.h"
#include "plot/ellipse.h"
#include "plot/frame.h"
#include "plot/paint.h"

#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// |n·normal| from which a principal plane counts as the outline plane itself (within about 2°),
// where the construction through the planes' line of intersection has no direction.
constexpr double nearlyOutlinePlane = 0.99938;

// Half the spread of the four copies of a semi-axis, in pixels.
constexpr double axisOffset = 0.5 * 0.002;

struct Resolution {
    Integer levels;  // of radial
    Integer step;    // between the points written
};

// Finer outlines for larger ellipsoids, by the mean radius in Å whatever the drawing scale.
// A radius that is not a number draws at the finest.
Resolution resolutionFor(Single radius)
{
    const Single large = 0.5f;
    const Single medium = large * large;
    const Single small = medium * medium;
    if (!(radius < large)) {
        return {5, 1};
    }
    if (radius >= medium) {
        return {4, 2};
    }
    if (radius >= small) {
        return {3, 4};
    }
    return {2, 8};
}

Vec3 scaled(const Vec3& v, Single f)
{
    Vec3 r;
    for (int k = 1; k <= 3; ++k) {
        r(k) = v(k) * f;
    }
    return r;
}

Vec3 qqTimes(const Model& m, const Vec3& v)
{
    Vec3 r;
    for (int l = 1; l <= 3; ++l) {
        r(l) = m.qq(l, 1) * v(1) + m.qq(l, 2) * v(2) + m.qq(l, 3) * v(3);
    }
    return r;
}

Vec3 cross(const Model& m, const Vec3& a, const Vec3& b)
{
    Vec3 c;
    norm(m, a, b, c, 1);
    return c;
}

Vec3 unit(const Model& m, const Vec3& v)
{
    Vec3 u;
    unity(m, v, u, 1);
    return u;
}

// The length that takes a unit direction s to the drawn ellipsoid: sigma / √(sᵀ·qq·s).
Single reachAlong(const Model& m, const Vec3& s, Single sigma)
{
    const double q = vmqqv(m, s, s);
    return q > 0 ? static_cast<Single>(sigma / std::sqrt(q)) : 0.0f;
}

void setPoint(Model& m, Integer n, const Vec3& v)
{
    for (int k = 1; k <= 3; ++k) {
        m.d(k, n) = v(k);
    }
}

// The projected points 1 to 129 lie inside the table: lines between them are read from its rows
// directly.
static_assert(maxOutlinePoints >= 129);

void addProjectedLine(LineBatch& lines, const Model& m, Integer from, Integer to)
{
    const Single* x = &m.dp(1, 0);
    const Single* y = &m.dp(2, 0);
    lines.add(x[from], y[from], x[to], y[to]);
}

// The style part of a kind code: atom type 0 to 9 and colour value 0 to 99 (above 9: filled
// with colour value mod 10, black lines; so 212 is a solid black principal ellipsoid). A code
// outside 0 to 999 (possible only from a file) counts as the nearest end of that range.
struct AtomStyle {
    Integer type = 0;
    Integer colour = 0;
};

AtomStyle atomStyle(Single kind)
{
    const Single clamped = std::isfinite(kind) ? std::clamp(kind, 0.0f, 999.0f) : 0.0f;
    const auto t = static_cast<Integer>(clamped);
    return {t % 10, t / 10};
}

// The unit line of sight from a drawing-frame position to the eye of the projection: (0, 0, 1)
// in parallel projection, toward (0, 0, view) in perspective. The projection, the outline, the
// facing of the axes and the bond cuts all use this one eye.
Vec3 lineOfSight(const Model& m, const Vec3& centre)
{
    Vec3 sight;
    sight(3) = 1;
    if (m.view > 0) {
        Vec3 toEye;
        toEye(1) = -centre(1);
        toEye(2) = -centre(2);
        toEye(3) = m.view - centre(3);
        unity(m, toEye, sight, 1);  // an atom on the eye keeps (0, 0, 1)
    }
    return sight;
}

}  // namespace

void drawatom(Model& m, QPainter& g, const QSizeF& page, Integer code, const Vec3& centre,
              Single sigma)
{
    if (!paxes(m, code)) {
        return;
    }
    const AtomStyle style = atomStyle(m.kind(atomlist(code)));
    const bool solid = style.colour > 9;
    const QColor fillColour = solid ? toQColor(m.kolor(style.colour % 10)) : QColor(255, 255, 255);
    const QColor lineColour = toQColor(solid ? m.kolor(1) : m.kolor(style.colour % 10));

    // Face every principal axis toward the eye; a perpendicular one stays as it is.
    const Vec3 sight = lineOfSight(m, centre);
    for (int c = 1; c <= 3; ++c) {
        if (vv(column(m.pac, c), sight) < 0) {
            for (int k = 1; k <= 3; ++k) {
                m.pac(k, c) = -m.pac(k, c);
                m.pat(k, c) = -m.pat(k, c);
            }
        }
    }
    // The outline is the section through the centre whose tangent planes contain the sight line.
    const Vec3 n = unit(m, qqTimes(m, sight));

    const Single r1 = m.rms(1), r2 = m.rms(2), r3 = m.rms(3);
    const auto sum = static_cast<Single>(std::sqrt(static_cast<double>(r1 * r2)) +
                                         std::sqrt(static_cast<double>(r2 * r3)) +
                                         std::sqrt(static_cast<double>(r1 * r3)));
    const auto meanRadius = static_cast<Single>(static_cast<double>(sigma) * sum / 3.0);
    const Resolution res = resolutionFor(meanRadius);
    const Integer a = res.step;

    const DrawingArea area(g, page);
    LineBatch lines(g, area);  // every line of the atom, in the line colour
    const Integer lastEllipse = style.type == 4 ? 4 : 1;
    for (Integer e = 4; e >= lastEllipse; --e) {
        const Integer A = (e + 2) % 3 + 1;
        const Integer B = e % 3 + 1;
        const Integer C = (e + 1) % 3 + 1;
        const Vec3 pA = column(m.pac, A);
        const Vec3 pB = column(m.pac, B);
        Vec3 u;
        Vec3 v;
        if (std::fabs(static_cast<double>(vv(n, column(m.pac, C)))) >= nearlyOutlinePlane) {
            u = scaled(pA, m.rms(A) * sigma);
            v = scaled(pB, m.rms(B) * sigma);
        } else {
            // Start where the principal plane meets the outline plane, so a principal ellipse
            // touches the outline there; the second semi-diameter is conjugate to the first.
            const Vec3 q = cross(m, pA, pB);
            const Vec3 s1 = unit(m, cross(m, q, n));
            const Vec3 w = qqTimes(m, s1);
            const Vec3 s2 = unit(m, cross(m, w, e == 4 ? n : q));
            u = scaled(s1, reachAlong(m, s1, sigma));
            v = scaled(s2, reachAlong(m, s2, sigma));
        }
        setColumn(m.da, 1, u);
        setColumn(m.da, 2, v);
        if (e == 4) {
            radial(m, res.levels);
            proj(m, 0, 0, centre, 1, 129, a, page);
            QVarLengthArray<QPoint, 128> outline;
            for (Integer i = 1 + a; i <= 129; i += a) {
                outline.append(QPoint(polygonVertex(m.dp(1, i)), polygonVertex(m.dp(2, i))));
            }
            fillPolygon(g, area, fillColour, outline);
            useLineColour(g, lineColour);
            lines.addPath(&m.dp(1, 0), &m.dp(2, 0), 1 + a, 129, a);
            addProjectedLine(lines, m, 129, 1 + a);
            continue;
        }

        // The half from +u through +v to −u faces the eye, since v·n > 0.
        radialHalf(m, res.levels);
        proj(m, 0, 0, centre, 1, 65, a, page);
        lines.addPath(&m.dp(1, 0), &m.dp(2, 0), 1, 65, a);

        const Vec3 a1 = scaled(pA, m.rms(A) * sigma);
        const Vec3 b1 = scaled(pB, m.rms(B) * sigma);
        setPoint(m, 1, a1);
        setPoint(m, 2, b1);
        setPoint(m, 3, Vec3{});
        setColumn(m.da, 1, a1);
        setColumn(m.da, 2, b1);
        if (style.type == 1 || style.type == 3) {
            proj(m, 0, 0, centre, 1, 3, 1, page);
            // Drawn four times a hair apart: the semi-axes come out heavier than the ellipses.
            const double offsets[4][2] = {{axisOffset, axisOffset},
                                          {-axisOffset, axisOffset},
                                          {axisOffset, -axisOffset},
                                          {-axisOffset, -axisOffset}};
            for (const auto& o : offsets) {
                lines.addSeparateStroke(m.dp(1, 1) + o[0], m.dp(2, 1) + o[1], m.dp(1, 3) + o[0],
                                        m.dp(2, 3) + o[1]);
            }
        }
        if (style.type == 1) {
            // Five lines parallel to semi-axis B at sixths of semi-axis A, alternating in
            // direction.
            for (Integer line = 1; line <= 5; ++line) {
                const Single f = static_cast<Single>(line) / 6.0f;
                const auto r6 = static_cast<Single>(std::sqrt(1.0 - static_cast<double>(f * f)));
                Vec3 inner = scaled(a1, f);
                Vec3 outer;
                for (int k = 1; k <= 3; ++k) {
                    outer(k) = inner(k) + r6 * b1(k);
                }
                const bool odd = line % 2 == 1;
                setPoint(m, 2 * line - 1, odd ? outer : inner);
                setPoint(m, 2 * line, odd ? inner : outer);
            }
            proj(m, 0, 0, centre, 1, 10, 1, page);
            for (Integer line = 1; line <= 5; ++line) {
                addProjectedLine(lines, m, 2 * line - 1, 2 * line);
            }
        }
    }
}
