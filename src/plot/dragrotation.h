#pragma once
// Turning the view by a mouse drag on a drawing canvas: only the press and the release count.
#include "core/model.h"

#include <vector>

// One turn of the view about a screen axis (1 horizontal, 2 vertical, 3 toward the viewer).
struct DragTurn {
    Integer axis = 0;
    Single angle = 0;  // radians
    bool operator==(const DragTurn&) const = default;
};

// The turns of a drag pressed at (downx, downy), with Shift held at the press when downz, and
// released at (x, y) on a canvas of width × height pixels (y grows downwards; the release may
// lie outside the canvas). A drag over the whole width or height is a quarter turn, beyond it
// more. Plain: about axis 2 by the horizontal move, then about axis 1 by the upward move, each
// only when that coordinate changed. Shift: two turns about axis 3, whose signs follow the half
// of the canvas the drag lies in, so that circling the centre clockwise turns one way. None on a
// canvas without width or height.
[[nodiscard]] std::vector<DragTurn> dragTurns(Integer downx, Integer downy, bool downz,
                                              Integer x, Integer y, Integer width,
                                              Integer height);

// A press on a drag canvas: keeps its position and the Shift state in downx, downy, downz.
void dragPress(Model& m, Integer x, Integer y, bool shift);

// The release on the same canvas: turns refv by the drag from the kept press. The caller then
// refreshes the open views.
void dragRelease(Model& m, Integer x, Integer y, Integer width, Integer height);
