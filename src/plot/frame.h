#pragma once
// The drawing frame: the drawing list's positions, the fitted scale and the projection to pixels.
#include "core/model.h"
#include "core/vectors.h"

#include <QSizeF>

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

// A point's distance in front of the eye, view − depth, in Å, kept finite for the perspective
// quotients: a point at or beyond the eye counts as lying a hundredth of the viewing distance in
// front of it. Only for view > 0.
[[nodiscard]] double eyeDistance(Single view, Single distance);

// The number of side-by-side images, 1 or 2, and the image being drawn, 1 to that number: the
// stored values, kept in range so that an unset or damaged setting divides by nothing.
[[nodiscard]] Integer imageCount(const Model& m);
[[nodiscard]] Integer imageIndex(const Model& m);
