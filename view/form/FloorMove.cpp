/*
 * Walks a height difference down to zero in signed steps that grow with the time since the
 * previous tick.
 */
#include "FloorMove.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading {

void FloorMove::Start(double eyeHeight, double baseHeight, int64_t nowMs)
{
    moveHeight = std::abs(baseHeight - eyeHeight);
    up = baseHeight > eyeHeight;
    lastTime = nowMs;
}

double FloorMove::Tick(int64_t nowMs, double secLength, double speed)
{
    if (moveHeight <= 0)
        return 0;
    const double dt = double(nowMs - lastTime) / 1000.0;
    lastTime = nowMs;
    // With secLength 1000, speed 1 and 50 ms elapsed this gives 250, or the remainder if smaller.
    const double step = std::min(moveHeight, secLength * (dt * 5) * speed);
    if (step <= 0)
        return 0;
    moveHeight -= step;
    if (moveHeight < 1e-9)
        moveHeight = 0;
    return up ? step : -step;
}

} // namespace Tarnic::Shading
