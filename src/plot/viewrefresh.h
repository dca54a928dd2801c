#pragma once
// View refresh: deferred repaints of the open plot, key and orientation canvases, in that order.

void refreshViews();
