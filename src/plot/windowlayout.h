#pragma once
// Size presets and resize rules of the plot and key windows, in content pixels.
#include "core/model.h"

#include <QRect>
#include <QSize>

#include <optional>

// The plot window's size for the preset iw: 0 640 × 480, 1 800 × 600, 2 1024 × 768,
// 3 1200 × 800, 4 1440 × 900, 5 1280 × 720, 6 1920 × 1080, 7 1200 × 600; none for other values.
[[nodiscard]] std::optional<QSize> graphPresetSize(Integer iw);

// Where the plot window's resize rule puts things. Wider than 749 the buttons sit beside the
// check boxes; narrower they drop below them and the canvas starts lower.
struct GraphLayout {
    QRect canvas;
    int buttonTop = 0;
    int hintTop = 0;
};
[[nodiscard]] GraphLayout graphLayout(QSize content);

// The key window's resize rule: the canvas below both button rows; from 501 wide the hint moves
// up beside the buttons.
struct KeyLayout {
    QRect canvas;
    int hintTop = 0;
};
[[nodiscard]] KeyLayout keyLayout(QSize content);

// The smallest content sizes; both keep at least one pixel row of canvas.
inline constexpr QSize graphMinimumSize{64, 65};
inline constexpr QSize keyMinimumSize{256, 86};
