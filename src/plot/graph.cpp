#include "plot/graph.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/outputlist.h"
#include "core/vectors.h"
#include "plot/atomdraw.h"
#include "plot/bonddraw.h"
#include "plot/bonds.h"
#include "plot/frame.h"
#include "plot/paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr Single perspectiveDistance = 30;  // Å from the drawing origin to the eye
constexpr double degree = 0.017453293;      // radians per degree of the stereo rotation

const QColor ink(1, 1, 1);

// wrkv = refv·R, R turning by theta about screen axis 2 (the vertical), then aawrk = aa·wrkv.
void turnForImage(Model& m, Single theta)
{
    const auto c = static_cast<Single>(std::cos(static_cast<double>(theta)));
    const auto s = static_cast<Single>(std::sin(static_cast<double>(theta)));
    Table<Single, 3, 3> R;
    R(1, 1) = c;
    R(3, 3) = c;
    R(3, 1) = s;
    R(1, 3) = -s;
    R(2, 2) = 1;
    copyMatrix(m.refv, m.matrix1);
    copyMatrix(R, m.matrix2);
    mm(m);
    copyMatrix(m.matrix3, m.wrkv);
    copyMatrix(m.aa, m.matrix1);
    copyMatrix(m.wrkv, m.matrix2);
    mm(m);
    copyMatrix(m.matrix3, m.aawrk);
}

// A label's text and its width in the plot's font, made once a drawing for each atom name and
// each designator code: names repeat over the images of an atom, and every label over the two
// images of a stereo pair.
struct Label {
    QString text;
    double width = 0;
};

struct Labels {
    std::unordered_map<Integer, Label> names;  // by parameter atom
    std::unordered_map<Integer, Label> codes;  // by designator code
};

void drawLabels(Model& m, QPainter& g, const GraphOptions& options, Labels& labels)
{
    if (!options.name && !options.code) {
        return;
    }
    g.setPen(QPen(ink));
    const QFontMetricsF metrics(g.font(), g.device());
    const double height = metrics.height();
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    auto labelFor = [&](std::unordered_map<Integer, Label>& known, Integer key,
                        auto text) -> const Label& {
        auto found = known.find(key);
        if (found == known.end()) {
            Label label{QString::fromStdString(text()), 0};
            label.width = metrics.horizontalAdvance(label.text);
            found = known.emplace(key, std::move(label)).first;
        }
        return found->second;
    };
    auto drawCentred = [&](const Label& label, Integer i, double y) {
        g.drawText(QPointF(m.catom(4, i) - label.width / 2, y), label.text);
    };
    // Baselines a third of a line below the centre; with both labels the name goes half a line
    // up and the code half a line down.
    if (options.name) {
        const double shift = height / 3 - (options.code ? height / 2 : 0);
        for (Integer i = 1; i <= rows; ++i) {
            const Integer atom = atomlist(m.catomid(i));
            if (atom >= 0 && atom <= maxAtoms) {
                drawCentred(labelFor(labels.names, atom, [&] { return m.chem(atom); }), i,
                            m.catom(5, i) + shift);
            }
        }
    }
    if (options.code) {
        const double shift = height / 3 + (options.name ? height / 2 : 0);
        for (Integer i = 1; i <= rows; ++i) {
            const Integer code = m.catomid(i);
            drawCentred(labelFor(labels.codes, code,
                                 [&] { return formatNumber(static_cast<double>(code), "########"); }),
                        i, m.catom(5, i) + shift);
        }
    }
}

// Sorts the drawing list by catom(3), farthest first; equal depths keep their selection order.
void sortByDepth(Model& m)
{
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    std::vector<Integer> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), Integer{1});
    std::stable_sort(order.begin(), order.end(),
                     [&m](Integer a, Integer b) { return m.catom(3, a) < m.catom(3, b); });
    std::vector<std::array<Single, 6>> sorted(order.size());
    std::vector<Integer> codes(order.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        for (int k = 1; k <= 5; ++k) {
            sorted[n][static_cast<std::size_t>(k)] = m.catom(k, order[n]);
        }
        codes[n] = m.catomid(order[n]);
    }
    for (Integer i = 1; i <= rows; ++i) {
        const auto n = static_cast<std::size_t>(i - 1);
        for (int k = 1; k <= 5; ++k) {
            m.catom(k, i) = sorted[n][static_cast<std::size_t>(k)];
        }
        m.catomid(i) = codes[n];
    }
}

}  // namespace

GraphStatus graph(Model& m, QPainter& g, const QSizeF& page, const GraphOptions& options,
                  OutputList* list)
{
    const double W = page.width();
    const double H = page.height();
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.fillRect(QRectF(0, 0, W, H), QColor(255, 255, 255));
    g.setPen(QPen(ink, g.pen().widthF(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    g.setFont(labelFont(std::min(W, H) / 40));

    unturnedFrame(m);
    m.view = options.perspective ? perspectiveDistance : 0;
    m.stereo = options.stereoPair ? 2 : 1;

    GraphStatus status = GraphStatus::ok;
    const QPen linePen = g.pen();
    Labels labels;
    for (m.istereo = 1; m.istereo <= m.stereo; ++m.istereo) {
        if (m.stereo == 2) {
            // The left image turned one way about the vertical, the right one the other way.
            const double sign = m.istereo == 1 ? 1.0 : -1.0;
            turnForImage(m, static_cast<Single>(sign * m.stereorotation * degree));
        }
        cartesian(m, 0);
        m.autoscale = 1;
        scale(m, page);
        sortByDepth(m);
        if (findbonds(m) == BondSearch::truncated) {
            status = GraphStatus::bondsDropped;
        }
        if (m.bonderrorflag == 1 && list != nullptr) {
            list->removeAll();
            m.bonderrorflag = 0;
        }

        // A bond is keyed by the mean depth of its atoms: it comes after its farther atom and
        // before its nearer one, and before an atom at exactly its depth.
        g.setPen(linePen);
        const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
        Integer b = 1;
        for (Integer i = 1; i <= rows; ++i) {
            while (b <= m.nbonds && !(m.bonds(b, 1) > m.catom(3, i))) {
                drawbond(m, g, page, b, list);
                ++b;
            }
            Vec3 centre;
            for (int k = 1; k <= 3; ++k) {
                centre(k) = m.catom(k, i);
            }
            drawatom(m, g, page, m.catomid(i), centre, m.scal2);
        }
        for (; b <= m.nbonds; ++b) {
            drawbond(m, g, page, b, list);
        }
        drawLabels(m, g, options, labels);
    }
    m.istereo = m.stereo;
    g.restore();
    return status;
}
