#include "plot/bonddraw.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/outputlist.h"
#include "core/textutil.h"
#include "core/vectors.h"
#include "plot/atomdraw.h"
#include "plot/ellipse.h"
#include "plot/frame.h"
#include "plot/paint.h"

#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// |cos| between the bond and the line of sight above which the tube has no sides to draw.
constexpr double alongSight = 0.9994;

// How much the tube widens at its near end and narrows at its far end, times that |cos|.
constexpr Single taper = 0.375f;

// The smallest ellipsoid scale the tube is sized by; the tube's cross-section is divided by it.
constexpr Single smallestScale = 0.001f;

struct BondEnd {
    Integer code = 0;
    Vec3 p;          // drawing-frame position, Å
    Vec3 e;          // toward the eye
    Single eye2 = 0; // squared length of e, in perspective
};

BondEnd endOf(const Model& m, Integer row)
{
    BondEnd end;
    end.code = m.catomid(row);
    for (int k = 1; k <= 3; ++k) {
        end.p(k) = m.catom(k, row);
    }
    if (m.view > 0) {
        end.e(1) = -end.p(1);
        end.e(2) = -end.p(2);
        end.e(3) = m.view - end.p(3);
        end.eye2 = vv(end.e, end.e);
    } else {
        end.e(3) = 1;
    }
    return end;
}

Vec3 unit(const Model& m, const Vec3& v)
{
    Vec3 u;
    unity(m, v, u, 1);
    return u;
}

// The number of lines of an instruction, 0 to 6: more would join points never computed, and a
// count that is not a number draws as 0.
Single lineCount(Single field)
{
    return std::isfinite(field) ? std::clamp(field, 0.0f, 6.0f) : 0.0f;
}

// The colour value 0 to 99; above 9 the tube is filled with colour value mod 10 and lined in
// black, so 25 is a solid yellow tube.
Integer colourNumber(Single field)
{
    return static_cast<Integer>(std::isfinite(field) ? std::clamp(field, 0.0f, 99.0f) : 0.0f);
}

// The surface a tube end is cut at, in units of 1/sigma: points y with yᵀ·C·y = K.
struct Surface {
    Table<Single, 3, 3> C;
    Single K = 1;
    Vec3 o;  // offset of the atom centre in the equation
};

// aᵀ·C·b in Single, on plain arrays (index 0 to 2): the cut takes it 35 times a bond end.
using Plain3 = std::array<Single, 3>;
using Plain33 = std::array<Plain3, 3>;

Single form(const Plain33& C, const Plain3& a, const Plain3& b)
{
    Single s = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        s = s + a[i] * (C[i][0] * b[0] + C[i][1] * b[1] + C[i][2] * b[2]);
    }
    return s;
}

Surface cuttingSurface(const Model& m, const Vec3& s, const BondEnd& end, Single sigma)
{
    Surface surface;
    if (vmqqv(m, s, end.e) >= 0) {
        // The bond leaves on the half facing the eye: cut at the ellipsoid itself.
        surface.C = m.qq;
        return surface;
    }
    if (m.view <= 0) {
        // Hidden half, parallel projection: the outline's cylinder along the line of sight.
        const Single q33 = m.qq(3, 3);
        for (int a = 1; a <= 2; ++a) {
            for (int b = 1; b <= 2; ++b) {
                surface.C(a, b) = m.qq(a, b) - m.qq(a, 3) * m.qq(b, 3) / q33;
            }
        }
        return surface;
    }
    // Hidden half, perspective: the cone of tangents from the eye, [v]ₓ·D·[v]ₓᵀ + H·qq, with v
    // the centre seen from the eye, D = qq⁻¹ and H = −(sigma·rms1·rms2·rms3)².
    Vec3 v;
    for (int k = 1; k <= 3; ++k) {
        v(k) = -end.e(k);
    }
    Table<Single, 3, 3> D;
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            Single sum = 0;
            for (int c = 1; c <= 3; ++c) {
                sum = sum + m.rms(c) * m.rms(c) * m.pac(a, c) * m.pac(b, c);
            }
            D(a, b) = sum;
        }
    }
    const Single volume = sigma * m.rms(1) * m.rms(2) * m.rms(3);
    const Single H = -(volume * volume);
    for (int a = 1; a <= 3; ++a) {
        const int a1 = a % 3 + 1;
        const int a2 = (a + 1) % 3 + 1;
        for (int b = a; b <= 3; ++b) {
            const int b1 = b % 3 + 1;
            const int b2 = (b + 1) % 3 + 1;
            const Single value = v(a1) * (v(b1) * D(a2, b2) - v(b2) * D(a2, b1)) +
                                 v(a2) * (v(b2) * D(a1, b1) - v(b1) * D(a1, b2)) +
                                 H * m.qq(a, b);
            surface.C(a, b) = value;
            surface.C(b, a) = value;
        }
    }
    surface.K = 0;
    for (int k = 1; k <= 3; ++k) {
        surface.o(k) = v(k) / sigma;
    }
    return surface;
}

// Cuts the 17 samples of the tube's cross-section at one end along s; stores the cut points
// (drawing frame, Å, from the atom centre) in d at store + m. False when some line along the
// bond misses the surface.
bool cutEnd(Model& m, const Surface& surface, const Vec3& along, Single f, Integer store,
            Single sigma)
{
    Plain33 C;
    Plain3 s;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            C[i][j] = surface.C(static_cast<int>(i + 1), static_cast<int>(j + 1));
        }
        s[i] = along(static_cast<int>(i + 1));
    }
    const Single A = form(C, s, s);
    // C·s, the inner sums of yᵀ·C·s, the same for every sample.
    Plain3 Cs;
    for (std::size_t i = 0; i < 3; ++i) {
        Cs[i] = C[i][0] * s[0] + C[i][1] * s[1] + C[i][2] * s[2];
    }
    // The 17 samples side by side, each step taken for all of them in one loop the compiler can
    // run on several at once (padded to 20); every sample's arithmetic is the one below, in
    // Single with the square root in double, as for a single sample.
    constexpr std::size_t samples = 17;
    constexpr std::size_t padded = 20;
    alignas(16) std::array<std::array<Single, padded>, 3> P{};
    alignas(16) std::array<std::array<Single, padded>, 3> y{};
    for (std::size_t k = 0; k < 3; ++k) {
        const Single* d = &m.d(static_cast<int>(k + 1), 0);
        for (std::size_t i = 0; i < samples; ++i) {
            P[k][i] = f * d[1 + 4 * i];
        }
        const Single o = surface.o(static_cast<int>(k + 1));
        for (std::size_t i = 0; i < padded; ++i) {
            y[k][i] = o + P[k][i];
        }
    }
    alignas(16) std::array<Single, padded> B;
    alignas(16) std::array<Single, padded> delta;
    for (std::size_t i = 0; i < padded; ++i) {
        Single b = 0;
        b = b + y[0][i] * Cs[0];
        b = b + y[1][i] * Cs[1];
        b = b + y[2][i] * Cs[2];
        Single z = 0;
        for (std::size_t r = 0; r < 3; ++r) {
            z = z + y[r][i] * (C[r][0] * y[0][i] + C[r][1] * y[1][i] + C[r][2] * y[2][i]);
        }
        z = z - surface.K;
        B[i] = b;
        delta[i] = b * b - z * A;
    }
    alignas(16) std::array<Single, padded> t;
    for (std::size_t i = 0; i < padded; ++i) {
        // The root taken of every sample, 0 where there is none, so the loop has no branch.
        const Single square = delta[i] >= 0 ? delta[i] : 0;
        const auto root = static_cast<Single>(std::sqrt(static_cast<double>(square)));
        t[i] = (root - B[i]) / A;
    }
    // The samples up to the first without a cut point, as one by one they would be.
    std::size_t cut = 0;
    while (cut < samples && delta[cut] >= 0 && std::isfinite(t[cut])) {
        ++cut;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        Single* d = &m.d(static_cast<int>(k + 1), 0) + store;
        for (std::size_t i = 0; i < cut; ++i) {
            d[1 + 4 * i] = (s[k] * t[i] + P[k][i]) * sigma;
        }
    }
    // No cut point: a line along the surface, or a cone seen from inside.
    return cut == samples;
}

void reportUndrawable(Model& m, OutputList& box, Integer j, Integer k)
{
    if (m.bonderrorflag == 0) {
        box.removeAll();
        box.addRow(bondErrorHeading);
        m.bonderrorflag = 1;
    }
    auto describe = [&m](Integer row) {
        const Integer code = m.catomid(row);
        const Integer atom = atomlist(code);
        const std::string name = atom >= 0 && atom <= maxAtoms ? m.chem(atom) : std::string{};
        return aright(name, 6) + " (" +
               aright(formatNumber(static_cast<double>(code), "########"), 8) + ")";
    };
    box.addRow(describe(j) + " to " + describe(k));
}

}  // namespace

void drawbond(Model& m, QPainter& g, const QSizeF& page, Integer n, OutputList* box)
{
    if (n < 1 || n > std::min(m.nbonds, maxBonds)) {
        return;
    }
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    const auto j = static_cast<Integer>(m.bonds(n, 2));
    const auto k = static_cast<Integer>(m.bonds(n, 3));
    const auto i = static_cast<Integer>(m.bonds(n, 4));
    if (j < 1 || j > rows || k < 1 || k > rows || i < 1 || i > maxBondInstructions) {
        return;
    }
    const Single r = std::fabs(m.c(i, 7));  // a negative radius from a file: its size
    const auto L = static_cast<Integer>(static_cast<double>(lineCount(m.c(i, 8))) - 1.0);
    const Integer colour = colourNumber(m.c(i, 9));
    const Integer index = colour % 10;
    const bool solid = colour > 9;

    const DrawingArea area(g, page);
    if (L == 0) {
        useLineColour(g, toQColor(m.kolor(index)));
        LineBatch(g, area).add(m.catom(4, j), m.catom(5, j), m.catom(4, k), m.catom(5, k));
        return;
    }
    const Integer step = L < 0 ? 256 : 128 >> L;
    const Single sigma = std::max(std::fabs(m.scal2), smallestScale);

    BondEnd nearEnd = endOf(m, j);
    BondEnd farEnd = endOf(m, k);
    const bool swap = m.view > 0 ? nearEnd.eye2 > farEnd.eye2 : farEnd.p(3) > nearEnd.p(3);
    if (swap) {
        std::swap(nearEnd, farEnd);
    }
    if (!drawableCode(nearEnd.code) || !drawableCode(farEnd.code)) {
        return;
    }

    Vec3 along;
    difv(farEnd.p, nearEnd.p, along);
    if (vv(along, along) == 0) {
        return;  // two rows at one place have no bond direction
    }
    const Vec3 u = unit(m, along);

    // Seen from the eye of this image: along z, or toward the eye from the bond's midpoint.
    Vec3 w;
    w(3) = 1;
    if (m.view > 0) {
        for (int c = 1; c <= 3; ++c) {
            w(c) = m.view * w(c) - (nearEnd.p(c) + farEnd.p(c)) * 0.5f;
        }
    }
    w = unit(m, w);
    auto g1 = static_cast<Single>(std::fabs(static_cast<double>(vv(u, w))));
    if (g1 > alongSight) {
        Vec3 both;
        for (int c = 1; c <= 3; ++c) {
            both(c) = nearEnd.e(c) + farEnd.e(c);
        }
        w = unit(m, both);
        g1 = static_cast<Single>(std::fabs(static_cast<double>(vv(u, w))));
        if (g1 > alongSight) {
            return;
        }
    }

    // e2 across the bond in the picture plane, e3 away from the viewer; the samples run over the
    // front half of the cross-section, from −e2 through −e3 (facing the viewer) to +e2.
    Vec3 p = u;
    Vec3 q = w;
    axes(m, p, q, 1);
    for (int c = 1; c <= 3; ++c) {
        m.da(c, 1) = -m.matrix1(c, 2) * r / sigma;
        m.da(c, 2) = -m.matrix1(c, 3) * r / sigma;
    }
    radialHalf(m, 3);

    for (int endIndex = 0; endIndex < 2; ++endIndex) {
        const bool nearer = endIndex == 0;
        const BondEnd& end = nearer ? nearEnd : farEnd;
        if (!paxes(m, end.code)) {
            return;
        }
        // s points from the atom along the bond.
        Vec3 s = u;
        if (!nearer) {
            for (int c = 1; c <= 3; ++c) {
                s(c) = -u(c);
            }
        }
        const Single f = nearer ? 1 + taper * g1 : 1 - taper * g1;
        const Surface surface = cuttingSurface(m, s, end, sigma);
        if (!cutEnd(m, surface, s, f, nearer ? 2 : 0, sigma)) {
            if (box != nullptr) {
                reportUndrawable(m, *box, j, k);
            }
            return;
        }
        if (nearer) {
            proj(m, 2, 0, end.p, 1, 65, 4, page);
        } else {
            proj(m, 0, 1, end.p, 1, 65, 4, page);
        }
    }

    // Near arc N(m) = dp(m), far arc F(m) = dp(m + 1), for m = 1, 5, ..., 65.
    auto nearX = [&m](Integer s) { return m.dp(1, s); };
    auto nearY = [&m](Integer s) { return m.dp(2, s); };
    auto farX = [&m](Integer s) { return m.dp(1, s + 1); };
    auto farY = [&m](Integer s) { return m.dp(2, s + 1); };

    QVarLengthArray<QPoint, 34> outline;
    for (Integer s = 1; s <= 65; s += 4) {
        outline.append(QPoint(polygonVertex(nearX(s)), polygonVertex(nearY(s))));
    }
    for (Integer s = 65; s >= 1; s -= 4) {
        outline.append(QPoint(polygonVertex(farX(s)), polygonVertex(farY(s))));
    }
    fillPolygon(g, area, solid ? toQColor(m.kolor(index)) : QColor(255, 255, 255), outline);

    useLineColour(g, toQColor(solid ? m.kolor(1) : m.kolor(index)));
    LineBatch lines(g, area);
    lines.addPath(&m.dp(1, 1), &m.dp(2, 1), 1, 65, 4);  // the far arc
    for (Integer s = 1; s <= 65; s += step) {
        lines.add(nearX(s), nearY(s), farX(s), farY(s));
    }
}
