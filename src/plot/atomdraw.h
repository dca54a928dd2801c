#pragma once
// One atom drawn as a thermal ellipsoid in the style of its kind code.
#include "core/model.h"
#include "core/vectors.h"

#include <QSizeF>

class QPainter;

// Draws the atom of a designator code at centre (its drawing-frame position, Å) as the rms
// ellipsoid times sigma: the filled outline as seen from the eye, then for each principal plane
// (axes 3-1, 2-3, 1-2) the half of its ellipse that faces the eye, with the front semi-axis and
// five shading lines of the quadrant as the atom type asks. The pen width is the caller's; the
// colours come from the kind code and the colour table. Projects with the view, scale and image
// settings as the caller left them. A code outside the tables draws nothing.
void drawatom(Model& m, QPainter& g, const QSizeF& page, Integer code, const Vec3& centre,
              Single sigma);
