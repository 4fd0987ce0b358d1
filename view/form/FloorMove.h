#pragma once

#include <cstdint>

namespace Tarnic::Shading {

// The eye's climb or descent to a chosen floor, in steps of the window's 50 ms timer: each tick
// covers ControllerSecLength·(dt·5)·Speed, never more than what is left.
class FloorMove
{
public:
    static constexpr int IntervalMs = 50;

    // Starts a move from the eye height to the floor's base height.
    void Start(double eyeHeight, double baseHeight, int64_t nowMs);
    void Stop() { moveHeight = 0; }
    bool IsRunning() const { return moveHeight > 0; }
    bool Up() const { return up; }
    double Remaining() const { return moveHeight; }
    // The signed height to walk at this tick (0 when stopped).
    double Tick(int64_t nowMs, double secLength, double speed);

private:
    double moveHeight = 0;
    bool up = false;
    int64_t lastTime = 0;
};

} // namespace Tarnic::Shading
