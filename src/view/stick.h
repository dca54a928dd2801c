#pragma once
// The stick preview of the orientation window: bonds as thin lines, the cell axes, atom names.
#include "core/model.h"

#include <QSizeF>

class QPainter;

// The orientation window's two display check boxes, as the window read them.
struct StickOptions {
    bool cellAxes = true;  // "Show unit cell vectors a, b, c at origin."
    bool labels = true;    // "Label atoms"
};

// Paints the preview on a white page of the given size (the graphics context's), antialiased:
// the current orientation as one picture without perspective (stereo, istereo 1, view 0,
// wrkv = refv, aarev = aawrk = aa·refv), fitted to the page while autoscale is 1, else at the
// kept scal1. Optionally lines from the drawing origin 0.01·a(m) along each cell axis with
// their letters, and the atom names centred a third of a line below the atoms, all in the
// colour (1, 1, 1); then every pair of atoms 0.9 to 1.7 Å apart joined by a line in colour 4.
// The user's bond instructions play no part and are as they were afterwards. Leaves the
// drawing list, the bonds and scal1 as this drawing set them; sets no font or pen width.
void stick(Model& m, QPainter& g, const QSizeF& page, const StickOptions& options);
