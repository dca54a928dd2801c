#include "plot/pictureoutput.h"

#include "core/dialogs.h"
#include "core/numtext.h"
#include "files/filetypes.h"
#include "files/filewrite.h"
#include "files/printfile.h"
#include "files/printsetup.h"
#include "plot/key.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Each thread of an export takes bands one after another, so a thread whose band held little
// takes another; a band is not cut thinner than this many rows.
constexpr int bandsPerThread = 3;
constexpr int thinnestBand = 64;

// The processors the program may run on, at most 8: every band draws the whole geometry again,
// which more bands would spend faster than they save.
int exportThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

// Qt takes a PNG quality q as the zlib level (100 − q)·9/91: 85 gives level 1.
constexpr int fastestPngQuality = 85;

// The pixels of a picture, taken once on the calling thread: the threads must not call the
// picture's own accessors, which count each access in the shared picture.
struct PictureRows {
    uchar* bits;
    qsizetype bytesPerLine;
    QSize size;
    QImage::Format format;
};

// Rows top to top + height of the picture drawn on an image of their own that shares the
// picture's pixels, through a painter moved up by top: what shows there is what shows in those
// rows when the whole picture is drawn.
GraphStatus drawBand(Model& m, const PictureRows& picture, int top, int height, Integer which,
                     const GraphOptions& options, OutputList* list)
{
    QImage band(picture.bits + picture.bytesPerLine * top, picture.size.width(), height,
                picture.bytesPerLine, picture.format);
    QPainter g(&band);
    g.translate(0, -top);
    return drawPicture(m, g, QSizeF(picture.size), which, options, list);
}

}  // namespace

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

GraphStatus drawPictureInBands(Model& m, QImage& picture, Integer which,
                               const GraphOptions& options, OutputList* list, int threads)
{
    const int height = picture.height();
    const int bands = std::min(std::max(threads, 1) * bandsPerThread, height / thinnestBand);
    // Lines of a pixel or less the painter fits to the device it draws on, so they would come
    // out otherwise in a band than in the whole picture; they are cheap to draw in one go.
    const bool thinLines = penWidth(m.pf * m.scal3) <= 1;
    if (threads <= 1 || bands <= 1 || thinLines) {
        QPainter g(&picture);
        return drawPicture(m, g, QSizeF(picture.size()), which, options, list);
    }
    auto top = [&](int band) { return static_cast<int>(std::int64_t{height} * band / bands); };
    const PictureRows rows{picture.bits(), picture.bytesPerLine(), picture.size(),
                           picture.format()};

    // Band 0 is the calling thread's, on the model itself and with the list, so both end as a
    // drawing in one go leaves them; the other bands go to whichever thread is free, each
    // thread on a copy of the model, since drawing writes the model's scratch tables.
    std::atomic<int> next{1};
    auto drawTheRest = [&](Model& own) {
        for (int band = next++; band < bands; band = next++) {
            (void)drawBand(own, rows, top(band), top(band + 1) - top(band), which, options,
                           nullptr);
        }
    };
    std::vector<std::unique_ptr<Model>> copies;
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(threads, bands); ++t) {
        // No memory for another copy, or no more threads to be had: the threads started and
        // the calling thread draw what is left.
        try {
            copies.push_back(std::make_unique<Model>(m));
            helpers.emplace_back(drawTheRest, std::ref(*copies.back()));
        } catch (const std::bad_alloc&) {
            break;
        } catch (const std::system_error&) {
            break;
        }
    }
    const GraphStatus status = drawBand(m, rows, 0, top(1), which, options, list);
    drawTheRest(m);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return status;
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

std::optional<std::string> writePng(const QImage& picture, const std::string& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return "the picture could not be encoded as PNG";
    }
    QImageWriter writer(&buffer, "png");
    writer.setQuality(fastestPngQuality);
    if (!writer.write(picture)) {
        return "the picture could not be encoded as PNG";
    }
    const auto failure = writeWholeFile(
        path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    if (failure) {
        return failure->cause;
    }
    return std::nullopt;
}

void print(Model& m, Integer which, const GraphOptions& options, OutputList* list)
{
    // High resolution: the printer's own, without a limit.
    QPrinter printer(QPrinter::HighResolution);
    if (!setUpPrinter(m, printer)) {
        return;
    }
    GraphStatus status = GraphStatus::ok;
    const auto failure = printWhole(printer, [&](QPrinter& chosen) {
        QPainter g;
        if (!g.begin(&chosen)) {
            return PrintStatus::notStarted;
        }
        status = drawPicture(m, g, QSizeF(chosen.width(), chosen.height()), which, options,
                             list);
        g.end();
        return PrintStatus::printed;
    });
    if (failure) {
        dialogs().message(*failure);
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
    const GraphStatus status =
        drawPictureInBands(m, picture, which, options, list, exportThreads());
    if (status == GraphStatus::bondsDropped) {
        dialogs().message(maxBondsMessage);
    }
    // A name typed without a suffix gets ".png" in the dialog, before it asks whether to replace
    // the file: the file it asked about is the one written.
    const auto path = dialogs().saveFile(which == 1 ? "Dadovuzevaz.png" : "Radovekey.png",
                                         {FileTypes::image()}, "png");
    if (!path) {
        return;
    }
    if (const auto failure = writePng(picture, *path)) {
        dialogs().message("The picture could not be written to '" + *path + "': " + *failure +
                          ". Nothing was saved.");
    }
}
