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

// A label's text and its width in the plot's font. Labels are kept from drawing to drawing on
// each thread while the font and the device's resolution stay the same: names repeat over the
// images of an atom, every label over the two images of a stereo pair, and a window draws the
// same labels again at every turn of the structure.
struct Label {
    std::string name;  // the atom name the text was made from; empty for a code
    QString text;
    double width = 0;
};

struct Labels {
    QString font;  // the key of the font: no font object outlives the application
    int dpiX = 0;
    int dpiY = 0;
    std::unordered_map<Integer, Label> names;  // by parameter atom
    std::unordered_map<Integer, Label> codes;  // by designator code

    // Forgets everything made for another font or resolution, and keeps the store bounded.
    void use(const QFont& f, const QPaintDevice* device)
    {
        const int x = device != nullptr ? device->logicalDpiX() : 0;
        const int y = device != nullptr ? device->logicalDpiY() : 0;
        constexpr std::size_t most = 4 * maxSelected;
        const QString key = f.key();
        if (key != font || x != dpiX || y != dpiY || codes.size() > most) {
            font = key;
            dpiX = x;
            dpiY = y;
            names.clear();
            codes.clear();
        }
    }
};

void drawLabels(Model& m, QPainter& g, const GraphOptions& options)
{
    if (!options.name && !options.code) {
        return;
    }
    thread_local Labels labels;
    labels.use(g.font(), g.device());
    g.setPen(QPen(ink));
    const QFontMetricsF metrics(g.font(), g.device());
    const double height = metrics.height();
    const Integer rows = std::clamp<Integer>(m.latom, 0, maxSelected);
    auto measured = [&](Label label) {
        label.width = metrics.horizontalAdvance(label.text);
        return label;
    };
    auto nameLabel = [&](Integer atom) -> const Label& {
        const std::string& name = m.chem(atom);
        auto found = labels.names.find(atom);
        if (found == labels.names.end()) {
            found = labels.names.emplace(atom, Label{}).first;
        } else if (found->second.name == name) {
            return found->second;
        }
        found->second = measured({name, QString::fromStdString(name), 0});
        return found->second;
    };
    auto codeLabel = [&](Integer code) -> const Label& {
        auto found = labels.codes.find(code);
        if (found == labels.codes.end()) {
            const std::string text = formatNumber(static_cast<double>(code), "########");
            found = labels.codes.emplace(code, measured({{}, QString::fromStdString(text), 0})).first;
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
                drawCentred(nameLabel(atom), i, m.catom(5, i) + shift);
            }
        }
    }
    if (options.code) {
        const double shift = height / 3 + (options.name ? height / 2 : 0);
        for (Integer i = 1; i <= rows; ++i) {
            drawCentred(codeLabel(m.catomid(i)), i, m.catom(5, i) + shift);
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
        drawLabels(m, g, options);
    }
    m.istereo = m.stereo;
    g.restore();
    return status;
}
