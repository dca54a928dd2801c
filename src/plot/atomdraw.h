#pragma once
// One atom drawn as a thermal ellipsoid in the style of its kind code.
#include "core/model.h"
#include "core/vectors.h"

#include <QSizeF>

class QPainter;

// The style part of a kind code: atom type 0 to 9 and colour number 0 to 19 (above 9: filled
// with the colour, black lines). A code outside 0 to 199 (possible only from a file) counts as
// the nearest end of that range.
struct AtomStyle {
    Integer type = 0;
    Integer colour = 0;
};
[[nodiscard]] AtomStyle atomStyle(Single kind);

// The unit line of sight from a drawing-frame position to the eye of the projection: (0, 0, 1)
// in parallel projection, toward (0, 0, view) in perspective. The projection, the outlines, the
// facing of the axes and the bond cuts all use this one eye.
[[nodiscard]] Vec3 lineOfSight(const Model& m, const Vec3& centre);

// Draws the atom of a designator code at centre (its drawing-frame position, Å) as the rms
// ellipsoid times sigma: the filled outline as seen from the eye, then for each principal plane
// (axes 3-1, 2-3, 1-2) the half of its ellipse that faces the eye, with the front semi-axis and
// five shading lines of the quadrant as the atom type asks. The pen width is the caller's; the
// colours come from the kind code and the colour table. Projects with the view, scale and image
// settings as the caller left them. A code outside the tables draws nothing.
void drawatom(Model& m, QPainter& g, const QSizeF& page, Integer code, const Vec3& centre,
              Single sigma);
