// A published structure drawn, saved and loaded: the picture comes back. The CIF import, the
// structure file and the plot meet here, above the folders that hold them.
#include "core/codes.h"
#include "core/model.h"
#include "core/vectors.h"
#include "files/structurefile.h"
#include "params/cifimport.h"
#include "params/paraminterpret.h"
#include "params/thermaltext.h"
#include "plot/graph.h"
#include "scripteddialogs.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file imported as the parameter window imports it, its thermal rows committed as the
// thermal window commits them, every parameter atom selected, and the view turned.
Model importedAndTurned(const std::string& path)
{
    Model m;
    setOpeningValues(m);
    ParamFields f;
    f.positions = "x, y, z";
    f.matrices = matrixExplanation();
    const CifStructure cif = readCif(fileText(path), [](int, const CifStructure&) {
        return false;
    });
    const ParamOutcome imported = importCif(m, f, cif, "file.cif");
    EXPECT_TRUE(imported.ok) << imported.message;
    const ThermalOutcome committed =
        interpretThermal(m, m.thermal, m.aniso == swappedOrder, "9");
    EXPECT_TRUE(committed.ok) << committed.message;
    for (Integer atom = 1; atom <= m.natom; ++atom) {
        const Integer i = ++m.latom;
        m.atomsid(i) = atom;  // operator 1, no translation
        Vec3 xyz;
        atomcoord(m, atom, xyz);
        for (int k = 1; k <= 3; ++k) {
            m.atoms(k, i) = xyz(k);
        }
    }
    rotate(m, 1, 50 * 0.017453293f);
    rotate(m, 2, -25 * 0.017453293f);
    return m;
}

QImage picture(Model m)
{
    QImage image(QSize(1600, 1200), QImage::Format_RGB32);
    QPainter g(&image);
    g.setPen(QPen(Qt::black, 2));
    EXPECT_EQ(graph(m, g, QSizeF(image.size()), {}, nullptr), GraphStatus::ok);
    return image;
}

// Antialiased lines moved by the file's rounding, a small part of a pixel, shade their edge
// pixels a few levels differently; a line drawn elsewhere differs by far more.
bool alike(QRgb a, QRgb b)
{
    constexpr int levels = 32;
    return std::abs(qRed(a) - qRed(b)) <= levels && std::abs(qGreen(a) - qGreen(b)) <= levels &&
           std::abs(qBlue(a) - qBlue(b)) <= levels;
}

// Pixels of either picture that no pixel of the other within one pixel of it matches.
int pixelsBeyondAPixel(const QImage& a, const QImage& b)
{
    const auto matchesNear = [](const QImage& in, int x, int y, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (in.valid(x + dx, y + dy) && alike(in.pixel(x + dx, y + dy), colour)) {
                    return true;
                }
            }
        }
        return false;
    };
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!alike(a.pixel(x, y), b.pixel(x, y)) &&
                (!matchesNear(b, x, y, a.pixel(x, y)) || !matchesNear(a, x, y, b.pixel(x, y)))) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

// Isotropic hydrogen atoms and an axially symmetric water site (weddellite), three atoms on a
// threefold axis (skutterudite) and a calcium tensor that is not positive definite (gypsum):
// axes their tensors leave free, drawn in the view they were interpreted in and again after a
// load in the view that was saved.
TEST(SavedPicture, APublishedStructureDrawsAlikeAfterASaveAndALoad)
{
    for (const char* file : {"weddellite.cif", "skutterudite.cif", "gypsum.cif"}) {
        SCOPED_TRACE(file);
        ScriptedDialogs noMessages;
        const Model drawn = importedAndTurned(std::string(ZEZEZUZ_TEST_DATA "/") + file);
        Model loaded;
        ASSERT_EQ(readStructure(loaded, structureText(drawn)).status, ReadStatus::ok);
        EXPECT_EQ(pixelsBeyondAPixel(picture(drawn), picture(loaded)), 0);
    }
}
