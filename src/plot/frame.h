#pragma once
// The drawing frame: the drawing list's positions, the fitted scale and the projection to pixels.
#include "core/model.h"
#include "core/vectors.h"

#include <QSizeF>

// The drawing frame of an image without stereo rotation: wrkv = refv and aawrk = aarev = aa·refv,
// formed by mm (so matrix1..3 are left as aa, refv and the product).
void unturnedFrame(Model& m);

// Fills the drawing list from the selected atoms: catomid(i) = atomsid(i) and catom(1..3, i) the
// offset of atom i from the drawing origin in Å along the screen axes, negated, so that catom(3)
// grows toward the viewer. The screen axes are aarev (flag above 0) or aawrk (flag 0 or below).
void cartesian(Model& m, Integer flag);

// Fits scal1 (pixels per Å) to the page when autoscale is 1, then writes every row's pixel
// position to catom(4..5, i). page is the width and height of the graphics context.
void scale(Model& m, const QSizeF& page);

// Projects points d(·, dOffset + c) around centre (a drawing-frame position) into
// dp(·, dpOffset + c), for c = first to last in steps of step (downward when step is negative).
void proj(Model& m, Integer dOffset, Integer dpOffset, const Vec3& centre, Integer first,
          Integer last, Integer step, const QSizeF& page);
