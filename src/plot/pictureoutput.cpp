#include "plot/pictureoutput.h"

#include "core/dialogs.h"
#include "core/numtext.h"
#include "files/filetypes.h"
#include "files/filewrite.h"
#include "files/printsetup.h"
#include "plot/key.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <cmath>

double penWidth(Single width)
{
    return std::isfinite(width) && width > 0 ? static_cast<double>(width) : 0.0;
}

GraphStatus drawPicture(Model& m, QPainter& g, const QSizeF& page, Integer which,
                        const GraphOptions& options, OutputList* list)
{
    const Single width = m.pf * m.scal3;
    g.setPen(QPen(QColor(0, 0, 0), penWidth(width)));
    if (which == 1) {
        return graph(m, g, page, options, list);
    }
    key(m, g, page);
    return GraphStatus::ok;
}

QSize pictureSize(QSize plotWindow, Single pf)
{
    const auto factor = static_cast<double>(pf);
    if (!std::isfinite(factor) || factor <= 0) {
        return {};
    }
    double width = std::trunc(plotWindow.width() * factor);
    double height = std::trunc(plotWindow.height() * factor);
    if (width < 1 || height < 1) {
        return {};
    }
    const double shrink = std::min({1.0, maxPictureSide / width, maxPictureSide / height,
                                    std::sqrt(maxPicturePixels / (width * height))});
    if (shrink < 1) {
        width = std::max(1.0, std::floor(width * shrink));
        height = std::max(1.0, std::floor(height * shrink));
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

std::string pngFileName(const std::string& chosen)
{
    const auto slash = chosen.find_last_of('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A leading dot starts a hidden name, not a suffix.
    const auto dot = chosen.find('.', nameStart + 1);
    return dot == std::string::npos ? chosen + ".png" : chosen;
}

std::optional<std::string> writePng(const QImage& picture, const std::string& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        return "the picture could not be encoded as PNG";
    }
    return writeWholeFile(path,
                          std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

void print(Model& m, Integer which, const GraphOptions& options, OutputList* list)
{
    // High resolution: the printer's own, without a limit.
    QPrinter printer(QPrinter::HighResolution);
    if (!setUpPrinter(m, printer)) {
        return;
    }
    GraphStatus status = GraphStatus::ok;
    {
        QPainter g;
        if (!g.begin(&printer)) {
            dialogs().message("The printer could not be started. Nothing was printed.");
            return;
        }
        status = drawPicture(m, g, QSizeF(printer.width(), printer.height()), which, options,
                             list);
    }
    if (status == GraphStatus::bondsDropped) {
        dialogs().message(maxBondsMessage);
    }
}

void saveplot(Model& m, Integer which, QSize plotWindow, const GraphOptions& options,
              OutputList* list)
{
    const QSize size = pictureSize(plotWindow, m.pf);
    if (size.isEmpty()) {
        dialogs().message("The picture size multiplier " + generalForm(m.pf) +
                          " leaves no pixels to save. Nothing was saved.");
        return;
    }
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull()) {
        dialogs().message("There is not enough memory for a picture of " +
                          std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                          " pixels. Nothing was saved.");
        return;
    }
    GraphStatus status = GraphStatus::ok;
    {
        QPainter g(&picture);
        status = drawPicture(m, g, QSizeF(size), which, options, list);
    }
    if (status == GraphStatus::bondsDropped) {
        dialogs().message(maxBondsMessage);
    }
    const auto chosen = dialogs().saveFile(which == 1 ? "Dadovuzevaz.png" : "Radovekey.png",
                                           {FileTypes::image()});
    if (!chosen) {
        return;
    }
    const std::string path = pngFileName(*chosen);
    if (const auto failure = writePng(picture, path)) {
        dialogs().message("The picture could not be written to '" + path + "': " + *failure +
                          ". Nothing was saved.");
    }
}
