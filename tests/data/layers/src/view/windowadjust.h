#pragma once
// A view header that plot's may not include; it may include plot's.
#include "plot/backedge.h"
