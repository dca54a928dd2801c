#pragma once
// View refresh: deferred repaints of the open plot, key and orientation canvases, in that order.
#include <functional>

// The canvases the view refresh repaints, in its order.
enum class ViewCanvas { plot, key, orient };

// Sets how a canvas asks for its deferred repaint; each window sets it as it opens and clears it
// (with an empty function) as it goes. Returns the one set before.
std::function<void()> setViewRepaint(ViewCanvas canvas, std::function<void()> repaint);

// Asks for a repaint of the plot canvas while Module1.graphopen is set, then of the key canvas
// while keyopen is set, then of the orientation preview while orientopen is set. The paints run
// later, never inside the caller.
void refreshViews();
