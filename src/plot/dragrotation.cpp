#include "plot/dragrotation.h"

#include "core/vectors.h"

namespace {

// d / extent · π · 0.5 in double, handed on as a Single: a full extent turns 90 degrees.
Single dragAngle(Integer d, Integer extent)
{
    constexpr double pi = 3.141592653589793;
    return static_cast<Single>(static_cast<double>(d) / static_cast<double>(extent) * pi * 0.5);
}

}  // namespace

std::vector<DragTurn> dragTurns(Integer downx, Integer downy, bool downz, Integer x, Integer y,
                                Integer width, Integer height)
{
    // A canvas squeezed to nothing would divide by zero.
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<DragTurn> turns;
    if (!downz) {
        if (x != downx) {
            turns.push_back({2, dragAngle(x - downx, width)});
        }
        if (y != downy) {
            turns.push_back({1, dragAngle(downy - y, height)});
        }
        return turns;
    }
    // Twice the drag's mean against the extent tells the half; the middle line counts as the
    // lower (right) half.
    turns.push_back({3, y + downy < height ? dragAngle(x - downx, width)
                                           : dragAngle(downx - x, width)});
    turns.push_back({3, downx + x < width ? dragAngle(downy - y, height)
                                          : dragAngle(y - downy, height)});
    return turns;
}

void dragPress(Model& m, Integer x, Integer y, bool shift)
{
    m.downx = x;
    m.downy = y;
    m.downz = shift;
}

void dragRelease(Model& m, Integer x, Integer y, Integer width, Integer height)
{
    for (const DragTurn& turn : dragTurns(m.downx, m.downy, m.downz, x, y, width, height)) {
        rotate(m, turn.axis, turn.angle);
    }
}
