#include "plot/key.h"

#include "core/textutil.h"
#include "core/vectors.h"
#include "plot/atomdraw.h"
#include "plot/frame.h"
#include "plot/paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

const QColor ink(1, 1, 1);

// The text before the first of "(", "1", ..., "9", "0" that it holds, taken in that order of
// preference; nothing when it holds none of them.
std::string cut(const std::string& text)
{
    const Integer at = cpos(text, "(1234567890", 0);
    return at > 0 ? text.substr(0, static_cast<std::size_t>(at)) : std::string{};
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

    g.setFont(labelFont(std::max(28.0, H / 20)));
    const double textHeight = QFontMetricsF(g.font(), g.device()).height();

    const std::vector<Integer> styles = keyStyles(m);

    unturnedFrame(m);
    m.view = 0;
    m.stereo = 1;
    m.istereo = 1;
    m.autoscale = 1;
    m.scal1 = static_cast<Single>(H / 10 * static_cast<double>(m.scal0));
    const Single sigma = 2 * m.scal2;

    // The column is centred 0.5 Å left of the page centre, between −6.5 Å and 5.5 Å.
    const auto count = static_cast<double>(styles.size());
    for (std::size_t z = 1; z <= styles.size(); ++z) {
        const Integer atom = styles[z - 1];
        Vec3 centre;
        centre(1) = -0.5f;
        centre(2) = static_cast<Single>(12.0 * static_cast<double>(z) / (count + 1) - 6.5);

        g.setPen(QPen(ink));
        const QString label = QString::fromStdString(keyLabel(m.chem(atom)));
        g.drawText(QPointF(W / 2 + (centre(1) + 1) * m.scal1,
                           H / 2 + centre(2) * m.scal1 + textHeight / 3),
                   label);
        g.setPen(linePen);
        drawatom(m, g, page, atom, centre, sigma);
    }
    g.restore();
}
