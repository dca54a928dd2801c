#include "plot/viewrefresh.h"

// The plot, key and orientation windows hook their canvases in here as they are built.
void refreshViews()
{
}
