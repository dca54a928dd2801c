#include "view/stick.h"

#include "core/codes.h"
#include "plot/bonddraw.h"
#include "plot/bonds.h"
#include "plot/frame.h"
#include "plot/paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// The preview's one bond instruction: every atom with every atom, 0.9 to 1.7 Å, radius 0.01 Å,
// one line, colour 4.
std::array<Single, 9> previewBond(const Model& m)
{
    const auto last = static_cast<Single>(m.natom);
    return {1, last, 1, last, 1.7f, 0.9f, 0.01f, 1, 4};
}

// Four points in the drawing list of a scratch model: the drawing origin and the tips of the
// cell axes, 0.01 of each edge (in fractional units) along its axis. A fifth row holds the
// largest |x| and |y| of the selected atoms, so fitting the scratch list fits atoms and axes
// alike. The selected-atom list itself has no room for them once it is nearly full.
std::unique_ptr<Model> cellAxisPoints(const Model& m)
{
    auto s = std::make_unique<Model>();
    s->aawrk = m.aawrk;
    s->orgn = m.orgn;
    s->stereo = m.stereo;
    s->istereo = m.istereo;
    s->view = m.view;
    s->autoscale = m.autoscale;
    s->scal0 = m.scal0;
    s->scal1 = m.scal1;
    s->latom = 4;
    for (Integer row = 1; row <= 4; ++row) {
        for (int k = 1; k <= 3; ++k) {
            s->atoms(k, row) = m.orgn(k);
        }
    }
    for (int axis = 1; axis <= 3; ++axis) {
        s->atoms(axis, axis + 1) = static_cast<Single>(static_cast<double>(m.orgn(axis)) +
                                                       0.01 * static_cast<double>(m.a(axis)));
    }
    cartesian(*s, 0);

    Single mx = 0;
    Single my = 0;
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    for (Integer i = 1; i <= rows; ++i) {
        mx = std::max(mx, std::fabs(m.catom(1, i)));
        my = std::max(my, std::fabs(m.catom(2, i)));
    }
    s->latom = 5;
    s->catom(1, 5) = mx;
    s->catom(2, 5) = my;
    s->catom(3, 5) = 0;
    return s;
}

void drawCellAxes(const Model& s, QPainter& g)
{
    const char* letters[] = {"a", "b", "c"};
    for (int axis = 1; axis <= 3; ++axis) {
        const Integer tip = axis + 1;
        g.drawText(QPointF(s.catom(4, tip), s.catom(5, tip)), letters[axis - 1]);
        g.drawLine(QPointF(s.catom(4, 1), s.catom(5, 1)),
                   QPointF(s.catom(4, tip), s.catom(5, tip)));
    }
}

void drawNames(const Model& m, QPainter& g)
{
    const QFontMetricsF metrics(g.font());
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    for (Integer i = 1; i <= rows; ++i) {
        const Integer atom = atomlist(m.catomid(i));
        if (!m.chem.contains(atom)) {
            continue;
        }
        const QString name = QString::fromStdString(m.chem(atom));
        g.drawText(QPointF(m.catom(4, i) - 0.5 * metrics.horizontalAdvance(name),
                           m.catom(5, i) + metrics.height() / 3),
                   name);
    }
}

}  // namespace

void stick(Model& m, QPainter& g, const QSizeF& page, const StickOptions& options)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    g.fillRect(QRectF(QPointF(0, 0), page), QColor(255, 255, 255));
    useLineColour(g, QColor(1, 1, 1));

    m.istereo = 1;
    m.stereo = 1;
    m.view = 0;
    unturnedFrame(m);

    const Integer keptCount = m.nc;
    std::array<Single, 9> keptRow;
    const std::array<Single, 9> bond = previewBond(m);
    for (int j = 1; j <= 9; ++j) {
        keptRow[j - 1] = m.c(1, j);
        m.c(1, j) = bond[j - 1];
    }
    m.nc = 1;

    cartesian(m, 0);
    if (options.cellAxes) {
        const auto axes = cellAxisPoints(m);
        scale(*axes, page);
        // The atoms at the scale fitted to atoms and axes together.
        m.scal1 = axes->scal1;
        const Integer autoscale = m.autoscale;
        m.autoscale = 0;
        scale(m, page);
        m.autoscale = autoscale;
        drawCellAxes(*axes, g);
    } else {
        scale(m, page);
    }
    if (options.labels) {
        drawNames(m, g);
    }

    (void)findbonds(m);  // a full bond table still shows the bonds it holds
    for (Integer n = 1; n <= m.nbonds; ++n) {
        drawbond(m, g, page, n, nullptr);
    }

    m.nc = keptCount;
    for (int j = 1; j <= 9; ++j) {
        m.c(1, j) = keptRow[j - 1];
    }
}
