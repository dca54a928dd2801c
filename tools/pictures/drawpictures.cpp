// Draws the three pictures the program loads by name from its resources:
//   radove.png                 the intro window's logo: a small molecule as ellipsoids
//   kindjpg.jpg                the atom style chart: one ellipsoid per atom type
//   VadUzerAlignmentImage.png  the plot window's alignment chart
// and the program's icon in two sizes from the logo. Build and run from the source tree:
//   g++ -std=c++20 -fPIC tools/pictures/drawpictures.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/drawpictures && QT_QPA_PLATFORM=offscreen /tmp/drawpictures resources \
//       packaging/icons/hicolor
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using V3 = std::array<double, 3>;

constexpr double pi = 3.14159265358979323846;

// An ellipsoid seen along -z: axes[m] is its semi-axis m (in pixels, screen frame, z toward
// the viewer).
struct Ellipsoid {
    QPointF centre;
    std::array<V3, 3> axes;
};

V3 rotated(const V3& v, double yaw, double pitch, double roll)
{
    // z, then x, then y rotations; enough to tilt an ellipsoid into a general view.
    double x = v[0] * std::cos(roll) - v[1] * std::sin(roll);
    double y = v[0] * std::sin(roll) + v[1] * std::cos(roll);
    double z = v[2];
    const double y2 = y * std::cos(pitch) - z * std::sin(pitch);
    const double z2 = y * std::sin(pitch) + z * std::cos(pitch);
    const double x3 = x * std::cos(yaw) + z2 * std::sin(yaw);
    const double z3 = -x * std::sin(yaw) + z2 * std::cos(yaw);
    return {x3, y2, z3};
}

Ellipsoid makeEllipsoid(QPointF centre, V3 radii, double yaw, double pitch, double roll)
{
    Ellipsoid e{centre, {}};
    for (int m = 0; m < 3; ++m) {
        V3 axis{0, 0, 0};
        axis[m] = radii[m];
        e.axes[m] = rotated(axis, yaw, pitch, roll);
    }
    return e;
}

// The point of the ellipsoid's surface at unit direction u of its own frame, on screen (y down)
// and its depth.
QPointF onScreen(const Ellipsoid& e, const V3& u, double* depth = nullptr)
{
    double x = 0, y = 0, z = 0;
    for (int m = 0; m < 3; ++m) {
        x += e.axes[m][0] * u[m];
        y += e.axes[m][1] * u[m];
        z += e.axes[m][2] * u[m];
    }
    if (depth) {
        *depth = z;
    }
    return {e.centre.x() + x, e.centre.y() - y};
}

// The silhouette: the image of the unit sphere under the 2x3 projection A is the ellipse
// (A·Aᵀ)^½ applied to the unit circle.
QPainterPath outline(const Ellipsoid& e)
{
    double sxx = 0, sxy = 0, syy = 0;
    for (int m = 0; m < 3; ++m) {
        sxx += e.axes[m][0] * e.axes[m][0];
        sxy += e.axes[m][0] * e.axes[m][1];
        syy += e.axes[m][1] * e.axes[m][1];
    }
    const double mean = (sxx + syy) / 2;
    const double spread = std::sqrt((sxx - syy) * (sxx - syy) / 4 + sxy * sxy);
    const double l1 = mean + spread;
    const double l2 = mean - spread;
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    QPainterPath path;
    for (int i = 0; i <= 128; ++i) {
        const double t = 2 * pi * i / 128;
        const double a = std::sqrt(l1) * std::cos(t);
        const double b = std::sqrt(l2) * std::sin(t);
        const QPointF p(e.centre.x() + a * std::cos(angle) - b * std::sin(angle),
                        e.centre.y() - (a * std::sin(angle) + b * std::cos(angle)));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Draws the front part (depth >= 0) of the curve u(t), t from 0 to 1.
template <class F>
void frontCurve(QPainter& p, const Ellipsoid& e, F u, int steps = 96)
{
    QPainterPath path;
    bool drawing = false;
    for (int i = 0; i <= steps; ++i) {
        double depth = 0;
        const QPointF point = onScreen(e, u(double(i) / steps), &depth);
        if (depth >= -1e-9) {
            drawing ? path.lineTo(point) : path.moveTo(point);
            drawing = true;
        } else {
            drawing = false;
        }
    }
    p.drawPath(path);
}

enum class AtomType { shaded = 1, principal = 2, quadrant = 3, hollow = 4 };

void drawEllipsoid(QPainter& p, const Ellipsoid& e, AtomType type, QColor line, QColor fill,
                   double width)
{
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(outline(e));
    p.setBrush(Qt::NoBrush);
    if (type == AtomType::hollow) {
        return;
    }
    for (int m = 0; m < 3; ++m) {
        const int a = (m + 1) % 3;
        const int b = (m + 2) % 3;
        frontCurve(p, e, [&](double t) {
            V3 u{0, 0, 0};
            u[a] = std::cos(2 * pi * t);
            u[b] = std::sin(2 * pi * t);
            return u;
        });
    }
    if (type == AtomType::principal) {
        return;
    }
    // The front octant: the signs that turn every semi-axis toward the viewer.
    V3 sign{};
    for (int m = 0; m < 3; ++m) {
        sign[m] = e.axes[m][2] >= 0 ? 1 : -1;
        V3 tip{0, 0, 0};
        tip[m] = sign[m];
        p.drawLine(e.centre, onScreen(e, tip));
    }
    if (type == AtomType::quadrant) {
        return;
    }
    for (int s = 1; s <= 4; ++s) {
        const double theta = pi / 2 * s / 5;
        frontCurve(p, e, [&](double t) {
            const double phi = pi / 2 * t;
            return V3{sign[0] * std::sin(theta) * std::cos(phi),
                      sign[1] * std::sin(theta) * std::sin(phi), sign[2] * std::cos(theta)};
        }, 32);
    }
}

// A bond as a thin rod: two parallel lines from surface to surface, drawn behind the atoms.
void drawBond(QPainter& p, QPointF from, QPointF to, double halfWidth, QColor line, double width)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 1) {
        return;
    }
    const QPointF n(-d.y() / length * halfWidth, d.x() / length * halfWidth);
    QPolygonF rod({from + n, to + n, to - n, from - n});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(rod);
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from + n, to + n);
    p.drawLine(from - n, to - n);
}

// The colour mixed with white, so ellipsoid lines stay readable on it.
QColor pastel(QColor c)
{
    auto mix = [](int v) { return int(0.4 * v + 0.6 * 255); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

QImage logo()
{
    // A tetrahedral centre with four ligands, seen slightly from above.
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor black(0, 0, 0);
    const QPointF centre(128, 128);
    struct Ligand { V3 direction; QColor colour; };
    const double s = 1 / std::sqrt(3.0);
    std::vector<Ligand> ligands = {
        {{s, s, s}, QColor(255, 51, 51)},
        {{-s, -s, s}, QColor(51, 51, 255)},
        {{-s, s, -s}, QColor(0, 200, 0)},
        {{s, -s, -s}, QColor(255, 125, 0)},
    };
    struct Placed { QPointF at; double depth; QColor colour; int index; };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < ligands.size(); ++i) {
        // Nearly along the fourfold inversion axis, tilted enough to show depth.
        const V3 d = rotated(ligands[i].direction, 0.3, -0.25, 0.6);
        placed.push_back({{centre.x() + 92 * d[0], centre.y() - 92 * d[1]}, d[2],
                          ligands[i].colour, int(i)});
    }
    // Centre the molecule's extent in the picture.
    QRectF extent(centre - QPointF(36, 36), QSizeF(72, 72));
    for (const auto& l : placed) {
        extent |= QRectF(l.at - QPointF(30, 30), QSizeF(60, 60));
    }
    p.translate(QPointF(128, 128) - extent.center());
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    auto ligandEllipsoid = [&](const Placed& l) {
        return makeEllipsoid(l.at, {27, 21, 17}, 0.6 + l.index, 0.4 * l.index, 0.3);
    };
    const Ellipsoid middle = makeEllipsoid(centre, {36, 29, 25}, 0.5, 0.7, 0.4);
    // Back ligands and their bonds first, then the centre, then the front ones.
    for (const auto& l : placed) {
        if (l.depth < 0) {
            drawBond(p, centre, l.at, 5, black, 3);
            drawEllipsoid(p, ligandEllipsoid(l), AtomType::principal, black, pastel(l.colour), 3);
        }
    }
    drawEllipsoid(p, middle, AtomType::shaded, black, QColor(255, 255, 255), 3.5);
    for (const auto& l : placed) {
        if (l.depth >= 0) {
            const QPointF d = l.at - centre;
            const double length = std::hypot(d.x(), d.y());
            drawBond(p, centre + d * (28 / length), l.at, 5, black, 3);
            drawEllipsoid(p, ligandEllipsoid(l), AtomType::quadrant, black, pastel(l.colour), 3);
        }
    }
    return image;
}

QImage styleChart()
{
    // 318 x 80, the four types above the buttons Hollow, Principal, Quadrant and Shaded.
    QImage image(318, 80, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const std::array<std::pair<double, AtomType>, 4> types = {{{36, AtomType::hollow},
                                                               {113, AtomType::principal},
                                                               {199, AtomType::quadrant},
                                                               {282, AtomType::shaded}}};
    for (const auto& [x, type] : types) {
        const Ellipsoid e = makeEllipsoid({x, 40}, {22, 30, 17}, 0.55, 0.5, 0.45);
        drawEllipsoid(p, e, type, QColor(0, 0, 0), QColor(255, 255, 255), 1.4);
    }
    return image;
}

QImage alignmentChart()
{
    // Large enough for the biggest plot window; drawn from the top-left corner.
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    for (int x = 0; x < image.width(); x += 10) {
        p.setPen(QColor(x % 100 == 0 ? 150 : x % 50 == 0 ? 195 : 228,
                        x % 100 == 0 ? 170 : x % 50 == 0 ? 205 : 234, 240));
        p.drawLine(x, 0, x, image.height());
    }
    for (int y = 0; y < image.height(); y += 10) {
        p.setPen(QColor(y % 100 == 0 ? 150 : y % 50 == 0 ? 195 : 228,
                        y % 100 == 0 ? 170 : y % 50 == 0 ? 205 : 234, 240));
        p.drawLine(0, y, image.width(), y);
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(60, 70, 110));
    for (int x = 100; x < image.width(); x += 100) {
        p.drawText(QRectF(x + 3, 2, 60, 14), Qt::AlignLeft, QString::number(x));
    }
    for (int y = 100; y < image.height(); y += 100) {
        p.drawText(QRectF(3, y + 2, 60, 14), Qt::AlignLeft, QString::number(y));
    }
    // Centre marks of the common canvas sizes: 800 x 560 and the full picture.
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPointF c : {QPointF(400, 280), QPointF(960, 540)}) {
        p.setPen(QPen(QColor(200, 40, 40), 1.5));
        p.drawLine(c + QPointF(-30, 0), c + QPointF(30, 0));
        p.drawLine(c + QPointF(0, -30), c + QPointF(0, 30));
        p.setBrush(Qt::NoBrush);
        for (int r : {10, 60, 120}) {
            p.drawEllipse(c, r, r);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QImage mark = logo();
    bool ok = mark.save(out.filePath("radove.png"))
              && styleChart().save(out.filePath("kindjpg.jpg"), "JPG", 92)
              && alignmentChart().save(out.filePath("VadUzerAlignmentImage.png"));
    if (argc > 2) {
        const QDir icons(QString::fromLocal8Bit(argv[2]));
        for (int size : {64, 256}) {
            const QString name = QString("%1x%1/apps/zezezuz.png").arg(size);
            ok = ok && mark.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .save(icons.filePath(name));
        }
    }
    return ok ? 0 : 1;
}
