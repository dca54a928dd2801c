// Draws whatever a structure file loads: the plot as the plot window paints it, then with every
// option as an exported picture, then the key, each on a small image so that runs stay fast.
#include "core/outputlist.h"
#include "files/structurefile.h"
#include "fuzzsupport.h"
#include "plot/graph.h"
#include "plot/pictureoutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: the process ends with the fuzzer.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    if (readStructure(Module1, inputText(data, size)).status != ReadStatus::ok) {
        return 0;
    }
    static QImage image(96, 72, QImage::Format_ARGB32_Premultiplied);
    const QSizeF page(image.size());
    RowList list;
    {
        QPainter g(&image);
        g.setPen(QPen(QColor(0, 0, 0), penWidth(Module1.scal3)));
        (void)graph(Module1, g, page, {}, &list);
    }
    {
        QPainter g(&image);
        (void)drawPicture(Module1, g, page, 1, {true, true, true, true}, &list);
    }
    {
        QPainter g(&image);
        (void)drawPicture(Module1, g, page, 2, {}, &list);
    }
    return 0;
}
