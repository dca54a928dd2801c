#pragma once
// The thermal-ellipsoid plot of the selected atoms, with bonds, perspective, stereo and labels.
#include "core/model.h"

#include <QSizeF>

class OutputList;
class QPainter;

// The plot window's four check boxes, as the window read them.
struct GraphOptions {
    bool name = false;         // "Name": atom names over the atoms
    bool perspective = false;  // "Perspective": viewing distance 30 Å
    bool stereoPair = false;   // "Stereo pair": two images side by side
    bool code = false;         // "Code": designator codes over the atoms
};

enum class GraphStatus {
    ok,
    bondsDropped,  // some image had more bonds than the table holds; the rest are drawn
};

// What the caller shows once, after painting, when graph returns bondsDropped.
inline constexpr const char* maxBondsMessage = "Maximum number of bonds exceeded.";

// Paints the whole plot on a white page of the given size (the graphics context's width and
// height, in its pixels): for each image the drawing list, its fitted scale and depth order, the
// bonds, then bonds and atoms from back to front, then the labels. Lines use the pen width the
// caller set. Bond-error rows go to list; the first image that has some clears it, and the next
// image or drawing clears it again. With no list they are not written. Leaves view, stereo,
// istereo, autoscale, scal1, wrkv, aawrk, aarev, the drawing list and the bonds as the last image
// set them. Shows no message.
[[nodiscard]] GraphStatus graph(Model& m, QPainter& g, const QSizeF& page,
                                const GraphOptions& options, OutputList* list);
