// Writes pictures of the bench structures, and of any structure files named, as PNG files to
// look at: plot_pictures <folder> [structure.dvk ...]
#include "plotstructures.h"

#include "core/outputlist.h"
#include "files/structureio.h"
#include "plot/graph.h"
#include "plot/key.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

bool save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const bool ok = image.save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

bool plot(Model m, const GraphOptions& options, QSize size, double pen, const QString& folder,
          const QString& name)
{
    QImage image(size, QImage::Format_RGB32);
    RowList list;
    {
        QPainter g(&image);
        g.setPen(QPen(Qt::black, pen));
        if (graph(m, g, QSizeF(size), options, &list) == GraphStatus::bondsDropped) {
            std::printf("%s: %s\n", qPrintable(name), maxBondsMessage);
        }
    }
    for (const std::string& row : list.rows) {
        std::printf("  %s\n", row.c_str());
    }
    return save(image, folder, name);
}

// The plot in its four variants and the key.
bool pictures(const Model& m, const QString& folder, const QString& stem)
{
    bool ok = plot(m, {}, QSize(800, 600), 1, folder, stem + ".png");
    ok &= plot(m, {.name = true, .code = true}, QSize(800, 600), 1, folder, stem + "-labels.png");
    ok &= plot(m, {.stereoPair = true}, QSize(800, 600), 1, folder, stem + "-stereo.png");
    ok &= plot(m, {.perspective = true}, QSize(800, 600), 1, folder, stem + "-perspective.png");
    ok &= plot(m, {}, QSize(3200, 2400), 4, folder, stem + "-export.png");
    Model styles = m;
    QImage keyImage(QSize(256, 515), QImage::Format_RGB32);
    {
        QPainter g(&keyImage);
        key(styles, g, QSizeF(keyImage.size()));
    }
    return ok && save(keyImage, folder, stem + "-key.png");
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plot_pictures <folder> [structure.dvk ...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = pictures(nitrobenzene(), folder, "nitrobenzene");
    ok &= plot(capacityStructure(0.22f), {}, QSize(800, 600), 1, folder, "capacity.png");
    ok &= plot(capacityStructure(0.22f), {}, QSize(3200, 2400), 4, folder, "capacity-export.png");
    ok &= plot(capacityStructure(0.35f), {.stereoPair = true}, QSize(800, 600), 1, folder,
               "capacity-large.png");
    // The worst repaint: every bond instruction, names, codes and the stereo pair.
    const GraphOptions worst = {.name = true, .stereoPair = true, .code = true};
    ok &= plot(capacityWithAllInstructions(0.22f), worst, QSize(800, 600), 1, folder, "worst.png");
    ok &= plot(capacityWithAllInstructions(0.22f), worst, QSize(3200, 2400), 4, folder,
               "worst-export.png");
    ok &= plot(hugeEllipsoid(), {}, QSize(800, 600), 3, folder, "huge.png");
    ok &= plot(hugeEllipsoid(), {}, QSize(3200, 2400), 12, folder, "huge-export.png");
    for (int i = 2; i < argc; ++i) {
        Model m;
        setOpeningValues(m);
        if (!loadStructureFile(m, argv[i])) {
            std::fprintf(stderr, "could not read %s\n", argv[i]);
            ok = false;
            continue;
        }
        ok &= pictures(m, folder, QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName());
    }
    return ok ? 0 : 1;
}
