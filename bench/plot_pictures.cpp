// Writes pictures of the bench structures as PNG files, to look at: plot_pictures <folder>
#include "structures.h"

#include "core/outputlist.h"
#include "plot/graph.h"
#include "plot/key.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

bool save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    const bool ok = image.save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

bool plot(Model m, const GraphOptions& options, QSize size, double pen, const QString& folder,
          const char* name)
{
    QImage image(size, QImage::Format_RGB32);
    RowList list;
    {
        QPainter g(&image);
        g.setPen(QPen(Qt::black, pen));
        if (graph(m, g, QSizeF(size), options, &list) == GraphStatus::bondsDropped) {
            std::printf("%s: %s\n", name, maxBondsMessage);
        }
    }
    for (const std::string& row : list.rows) {
        std::printf("  %s\n", row.c_str());
    }
    return save(image, folder, name);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: plot_pictures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const Model molecule = nitrobenzene();
    bool ok = plot(molecule, {}, QSize(800, 600), 1, folder, "nitrobenzene.png");
    ok &= plot(molecule, {.name = true, .code = true}, QSize(800, 600), 1, folder,
               "nitrobenzene-labels.png");
    ok &= plot(molecule, {.stereoPair = true}, QSize(800, 600), 1, folder,
               "nitrobenzene-stereo.png");
    ok &= plot(molecule, {.perspective = true}, QSize(800, 600), 1, folder,
               "nitrobenzene-perspective.png");
    ok &= plot(molecule, {}, QSize(3200, 2400), 4, folder, "nitrobenzene-export.png");
    ok &= plot(capacityStructure(0.22f), {}, QSize(800, 600), 1, folder, "capacity.png");
    ok &= plot(capacityStructure(0.22f), {}, QSize(3200, 2400), 4, folder, "capacity-export.png");

    Model styles = nitrobenzene();
    QImage keyImage(QSize(256, 515), QImage::Format_RGB32);
    {
        QPainter g(&keyImage);
        key(styles, g, QSizeF(keyImage.size()));
    }
    ok &= save(keyImage, folder, "key.png");
    return ok ? 0 : 1;
}
