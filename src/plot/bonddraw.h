#pragma once
// One bond of the current drawing: a straight line or a shaded tube cut at its two atoms.
#include "core/model.h"

#include <QSizeF>

class OutputList;
class QPainter;

inline constexpr const char* bondErrorHeading =
    "Bond diameter is larger than atom diameter so bond can not be drawn for";

// Draws bond n (1 to nbonds) of the bonds table. One line of its instruction draws a straight
// line between the atom centres; any other number (0 to 6) draws the front half of a tube of the
// instruction's radius, widened at the near end and narrowed at the far end as the bond points
// toward the viewer, cut where it leaves each atom's ellipsoid, or, leaving an atom on its hidden
// side, the atom's outline as seen from the eye; filled white (or in the solid colour) with its
// far end and 1 to 17 lines along it drawn. A tube that cannot be cut at some atom (too wide for
// it) is not drawn and is listed in box: the first such bond of an image clears box and writes
// the heading, and sets bonderrorflag. Without a box the report is skipped. A bond within about
// 2° of the line of sight is skipped. The pen width is the caller's.
void drawbond(Model& m, QPainter& g, const QSizeF& page, Integer n, OutputList* box);
