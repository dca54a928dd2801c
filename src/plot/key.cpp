#include "plot/key.h"

#include "core/textutil.h"
#include "core/vectors.h"
#include "plot/atomdraw.h"
#include "plot/frame.h"
#include "plot/paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

const QColor ink(1, 1, 1);

// The column's centre line, Å from the page centre: samples stand half an Ångström left of it.
constexpr double sampleX = -0.5;

// The text before the first of "(", "1", ..., "9", "0" that it holds, taken in that order of
// preference; nothing when it holds none of them.
std::string cut(const std::string& text)
{
    const Integer at = cpos(text, "(1234567890", 0);
    return at > 0 ? text.substr(0, static_cast<std::size_t>(at)) : std::string{};
}

// How far a sample reaches from its centre, in Å at the key's ellipsoid scale.
struct Reach {
    double up = 0, down = 0, left = 0, right = 0;
};

// Measured by drawing the sample where nobody sees it, so the reach is that of every line the
// atom drawing makes, whatever its style.
Reach sampleReach(Model& m, const QSizeF& page, Integer atom, Single sigma)
{
    QPicture picture;
    {
        QPainter probe(&picture);
        probe.setPen(QPen(ink, 0));
        drawatom(m, probe, page, atom, Vec3{}, sigma);
    }
    const QRect box = picture.boundingRect();
    if (box.isEmpty() || !(m.scal1 > 0)) {
        return {};
    }
    const double s = m.scal1;
    const QPointF centre(page.width() / 2, page.height() / 2);
    return {std::max(0.0, centre.y() - box.top()) / s,
            std::max(0.0, box.bottom() - centre.y()) / s,
            std::max(0.0, centre.x() - box.left()) / s,
            std::max(0.0, box.right() - centre.x()) / s};
}

struct Column {
    double scale = 0;            // pixels per Å
    std::vector<Single> centres;  // y of each sample centre, Å from the page centre, downwards
};

// The pixels a label's line takes above and below its sample's centre: its baseline lies a
// third of the line's height below the centre.
struct LabelExtent {
    double up = 0, down = 0;
};

LabelExtent labelExtent(const QFont& font, const QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    const double third = metrics.height() / 3;
    return {metrics.ascent() - third, metrics.descent() + third};
}

// The label font, shrunk where need be so that count lines of it fit the height.
QFont labelFontFor(double pixels, double height, std::size_t count, const QPaintDevice* device)
{
    QFont font = labelFont(pixels);
    const double lineHeight = QFontMetricsF(font, device).height();
    const double most = height / static_cast<double>(std::max<std::size_t>(count, 1));
    if (lineHeight <= most) {
        return font;
    }
    // Type does not shrink quite in proportion, so the proportional size is stepped down.
    int size = std::max(1, static_cast<int>(pixels * most / lineHeight));
    font = labelFont(size);
    while (size > 1 && QFontMetricsF(font, device).height() > most) {
        font = labelFont(--size);
    }
    return font;
}

// The column as it stands: samples at 12 Z / (n + 1) - 6.5 Å at H / 10 scal0 pixels per Å.
Column usualColumn(std::size_t count, double scale)
{
    Column column{scale, {}};
    for (std::size_t z = 1; z <= count; ++z) {
        column.centres.push_back(static_cast<Single>(
            12.0 * static_cast<double>(z) / (static_cast<double>(count) + 1) - 6.5));
    }
    return column;
}

// True when every sample and every label lies whole on the page, each clear of its
// neighbours; pad is the pixels a line reaches beyond its mathematical edge.
bool showsEverySampleWhole(const Column& c, const std::vector<Reach>& reach, QSizeF page,
                           double pad, const LabelExtent& label)
{
    const double s = c.scale;
    const double midX = page.width() / 2;
    const double midY = page.height() / 2;
    double above = 0;       // lowest pixel of the sample above
    double labelAbove = 0;  // lowest pixel of the label above
    for (std::size_t z = 0; z < reach.size(); ++z) {
        const double y = midY + c.centres[z] * s;
        const double top = y - reach[z].up * s - pad;
        const double bottom = y + reach[z].down * s + pad;
        const double left = midX + (sampleX - reach[z].left) * s - pad;
        const double right = midX + (sampleX + reach[z].right) * s + pad;
        if (top < above || bottom > page.height() || left < 0 || right > page.width()) {
            return false;
        }
        if (y - label.up < labelAbove || y + label.down > page.height()) {
            return false;
        }
        above = bottom;
        labelAbove = y + label.down;
    }
    return true;
}

// The pixels a sample takes above and below its centre at a scale: the sample with its lines,
// and its label.
struct Slot {
    double up = 0, down = 0;
};

Slot slotOf(const Reach& r, double scale, double pad, const LabelExtent& label)
{
    return {std::max(r.up * scale + pad, label.up), std::max(r.down * scale + pad, label.down)};
}

// Pixels at least between two rows of the fitted column, and above and below it.
constexpr double gap = 2;

// The height a fitted column has for its rows.
double roomOf(std::size_t count, QSizeF page)
{
    return page.height() - (static_cast<double>(count) + 1) * gap;
}

// A column that shows every sample and label whole: the largest scale, no larger than the usual
// one, at which the samples stand one below the other and inside the width, the labels clear of
// each other (their font fits roomOf); the room left over is shared out evenly above, between
// and below them.
Column fittedColumn(const std::vector<Reach>& reach, QSizeF page, double usualScale, double pad,
                    const LabelExtent& label)
{
    const auto count = static_cast<double>(reach.size());
    double widest = usualScale;
    for (const Reach& r : reach) {
        const double half = page.width() / 2 - pad;
        widest = std::min(widest, half / (r.left - sampleX));
        if (r.right + sampleX > 0) {
            widest = std::min(widest, half / (r.right + sampleX));
        }
    }
    const double room = roomOf(reach.size(), page);
    auto height = [&](double scale) {
        double sum = 0;
        for (const Reach& r : reach) {
            const Slot slot = slotOf(r, scale, pad, label);
            sum += slot.up + slot.down;
        }
        return sum;
    };
    // The column's height grows with the scale; the largest scale that fits is found by halving.
    double scale = std::max(widest, 1e-3);
    if (height(scale) > room) {
        double fits = 0;
        double over = scale;
        for (int step = 0; step < 60; ++step) {
            const double middle = (fits + over) / 2;
            (height(middle) > room ? over : fits) = middle;
        }
        scale = std::max(fits, 1e-3);  // a page without room still draws, however small
    }

    const double between = std::max(0.0, page.height() - height(scale)) / (count + 1);
    Column column{scale, {}};
    double top = between;
    for (const Reach& r : reach) {
        const Slot slot = slotOf(r, scale, pad, label);
        const double centre = top + slot.up;
        column.centres.push_back(static_cast<Single>((centre - page.height() / 2) / scale));
        top = centre + slot.down + between;
    }
    return column;
}

}  // namespace

std::vector<Integer> keyStyles(const Model& m)
{
    std::vector<Integer> styles;
    const Integer atoms = std::clamp<Integer>(m.natom, 0, maxAtoms);
    for (Integer a = 1; a <= atoms; ++a) {
        const Single kind = m.kind(a);
        if (kind == 0) {
            continue;
        }
        const bool seen = std::any_of(styles.begin(), styles.end(),
                                      [&](Integer s) { return m.kind(s) == kind; });
        if (!seen) {
            styles.push_back(a);
        }
    }
    return styles;
}

std::string keyLabel(const std::string& name)
{
    std::string first = cut(name);
    if (first.empty()) {
        first = name;
    }
    const std::string second = cut(first);
    return second.empty() ? first : second;
}

void key(Model& m, QPainter& g, const QSizeF& page)
{
    const double W = page.width();
    const double H = page.height();
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.fillRect(QRectF(0, 0, W, H), QColor(255, 255, 255));
    const QPen linePen(ink, g.pen().widthF(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    const double fontPixels = std::max(28.0, H / 20);
    g.setFont(labelFont(fontPixels));

    const std::vector<Integer> styles = keyStyles(m);

    unturnedFrame(m);
    m.view = 0;
    m.stereo = 1;
    m.istereo = 1;
    m.autoscale = 1;
    const auto keyScale = static_cast<Single>(H / 10 * static_cast<double>(m.scal0));
    m.scal1 = keyScale;
    const Single sigma = 2 * m.scal2;

    // The usual column, between −6.5 Å and 5.5 Å, is not fitted to the page: with many styles
    // or large ellipsoids its ends leave the page and samples cover each other. Then the
    // samples shrink and spread over the height instead.
    std::vector<Reach> reach;
    for (const Integer atom : styles) {
        reach.push_back(sampleReach(m, page, atom, sigma));
    }
    const double pad = std::max(1.0, linePen.widthF()) / 2 + 1;
    Column column = usualColumn(styles.size(), keyScale);
    if (!showsEverySampleWhole(column, reach, page, pad, labelExtent(g.font(), g.device()))) {
        // Labels too many for the height at their usual size shrink to their rows.
        g.setFont(labelFontFor(fontPixels, roomOf(styles.size(), page), styles.size(),
                               g.device()));
        column = fittedColumn(reach, page, keyScale, pad, labelExtent(g.font(), g.device()));
    }
    m.scal1 = static_cast<Single>(column.scale);
    const double textHeight = QFontMetricsF(g.font(), g.device()).height();

    for (std::size_t z = 1; z <= styles.size(); ++z) {
        const Integer atom = styles[z - 1];
        Vec3 centre;
        centre(1) = static_cast<Single>(sampleX);
        centre(2) = column.centres[z - 1];

        g.setPen(QPen(ink));
        const QString label = QString::fromStdString(keyLabel(m.chem(atom)));
        g.drawText(QPointF(W / 2 + (centre(1) + 1) * m.scal1,
                           H / 2 + centre(2) * m.scal1 + textHeight / 3),
                   label);
        g.setPen(linePen);
        drawatom(m, g, page, atom, centre, sigma);
    }
    // Later drawings that read the scale without setting it see the key's usual one.
    m.scal1 = keyScale;
    g.restore();
}
