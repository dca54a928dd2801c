#pragma once
// A files header that uses Qt Widgets: the layer check must name it.
#include <QPrinter>
#include <QPushButton>
