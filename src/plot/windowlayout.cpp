/*
 * Plain size arithmetic for the plot and key windows. It holds a table of eight preset plot sizes
 * and rules that place the canvas, buttons and hint from a content size.
 */
#include "plot/windowlayout.h"

#include <algorithm>
#include <array>

std::optional<QSize> graphPresetSize(Integer iw)
{
    static constexpr std::array<QSize, 8> presets = {
        QSize(640, 480),  QSize(800, 600),  QSize(1024, 768),  QSize(1200, 800),
        QSize(1440, 900), QSize(1280, 720), QSize(1920, 1080), QSize(1200, 600)};
    // Checked before the cast, where a negative iw would wrap to a huge index.
    if (iw < 0 || iw >= static_cast<Integer>(presets.size())) {
        return std::nullopt;
    }
    return presets[static_cast<std::size_t>(iw)];
}

GraphLayout graphLayout(QSize content)
{
    const bool wide = content.width() > 749;
    const int canvasTop = wide ? 39 : 64;
    return {QRect(0, canvasTop, content.width(), std::max(0, content.height() - canvasTop)),
            wide ? 2 : 23, wide ? 20 : 45};
}

KeyLayout keyLayout(QSize content)
{
    // Heights below 85 give a zero-height canvas rather than a negative one.
    return {QRect(0, 85, content.width(), std::max(0, content.height() - 85)),
            content.width() >= 501 ? 6 : 62};
}
