#pragma once
// The key of atom styles: one sample ellipsoid per distinct kind code, labelled by element.
#include "core/model.h"

#include <QSizeF>
#include <string>
#include <vector>

class QPainter;

// The first parameter atom of every distinct non-zero kind code, in order of first occurrence.
[[nodiscard]] std::vector<Integer> keyStyles(const Model& m);

// The element part of an atom name: the name cut before its first "(", else before its first
// digit 1 to 9 then 0, and cut so once more; a cut that keeps nothing keeps the name.
// "Fe1" gives "Fe", "C2(1)" gives "C", "1C" stays "1C".
[[nodiscard]] std::string keyLabel(const std::string& name);

// Paints the key on a white page of the given size: one column of samples, each the ellipsoid of
// its style's first atom in the current orientation, at twice the ellipsoid scale, without
// perspective, with its label 1 Å to the right. The column stands 0.5 Å left of the centre,
// from -6.5 to 5.5 Å at page height / 10 · scal0 pixels per Å, where that shows every sample
// whole on the page and clear of the others, and so every label; otherwise the samples shrink
// as far as needed and spread evenly over the height, each row tall enough for its label, and
// labels too many for the height at their usual size shrink to fit their rows. Sets view 0,
// stereo and istereo 1, autoscale 1, scal1 = page height / 10 · scal0, wrkv = refv and
// aawrk = aarev = aa·refv. Lines use the pen width the caller set.
void key(Model& m, QPainter& g, const QSizeF& page);
