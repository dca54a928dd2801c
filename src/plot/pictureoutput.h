#pragma once
// The plot or the key sent elsewhere than a window: printed on one page, or saved as a PNG
// picture of the plot window's size times the picture size multiplier.
#include "core/model.h"
#include "plot/graph.h"

#include <QSize>
#include <QSizeF>

#include <optional>
#include <string>

class OutputList;
class QImage;
class QPainter;

// A pen width from a line thickness setting: a negative or non-finite one draws hairlines.
[[nodiscard]] double penWidth(Single width);

// Draws the plot (which = 1) or else the key on the whole page with the pen width pf · scal3,
// multiplied in single precision. The key never drops bonds.
[[nodiscard]] GraphStatus drawPicture(Model& m, QPainter& g, const QSizeF& page, Integer which,
                                      const GraphOptions& options, OutputList* list);

// Draws the plot (which = 1) or else the key on the whole picture, as drawPicture does on a
// painter of the picture, with the picture cut into bands of rows that up to `threads` threads
// draw at the same time, each on a copy of the model and only what shows in its band. The
// pixels are those of drawing the picture in one go; the model, the list and the status are
// left as that leaves them. The threads end before it returns. A pen of a pixel or less
// draws in one go.
[[nodiscard]] GraphStatus drawPictureInBands(Model& m, QImage& picture, Integer which,
                                             const GraphOptions& options, OutputList* list,
                                             int threads);

// Limits of a saved picture, so that a multiplier read from a file cannot take all memory; the
// largest preset window at the largest multiplier (9600 × 5400) stays whole.
inline constexpr int maxPictureSide = 32000;
inline constexpr double maxPicturePixels = 67108864;  // 2^26, 256 MB at four bytes a pixel

// trunc(W · pf) × trunc(H · pf) pixels for a plot window of W × H, the products in double;
// shrunk, keeping its shape, to the limits above. Empty when pf is not a positive number or a
// side comes out below one pixel.
[[nodiscard]] QSize pictureSize(QSize plotWindow, Single pf);

// Writes the picture as PNG through a temporary file renamed into place, so a failure leaves an
// existing file as it was, and only over a regular file (see writeWholeFile); compressed at the
// fastest zlib level, which keeps every pixel and takes a fraction of the default's time for a
// fifth more bytes. Empty on success, else why it could not be written.
[[nodiscard]] std::optional<std::string> writePng(const QImage& picture, const std::string& path);

// Prints the plot (which = 1) or else the key on one page at the printer's full resolution,
// after the page-setup and printer dialogs; cancelling either ends it quietly. A print to a file
// is whole or nothing (printWhole). Reports a printer that cannot start, a file that could not be
// printed to, and the bond limit after drawing.
void print(Model& m, Integer which, const GraphOptions& options, OutputList* list);

// Draws the plot (which = 1) or else the key into a picture of pictureSize(plotWindow, pf), in
// bands on as many threads as there are processors to run on (at most 8), reports the bond
// limit, then offers "Dadovuzevaz.png" or "Radovekey.png" in the save dialog for images, which
// adds ".png" to a name typed without a suffix, and writes the picture as PNG to the file it
// returns. Cancelled: nothing is written. Every failure is reported, and nothing is saved then.
void saveplot(Model& m, Integer which, QSize plotWindow, const GraphOptions& options,
              OutputList* list);
