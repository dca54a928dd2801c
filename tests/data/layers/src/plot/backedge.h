#pragma once
// A plot header that reaches up into view: the layer check must name it.
#include "core/model.h"
#include "ui/toolwindow.h"
#include "view/windowadjust.h"
