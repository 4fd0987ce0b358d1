/*
 * Brings angles in degrees into fixed ranges and converts between degrees and radians.
 */
#include "host/math/Angle.h"

#include <cmath>
#include <numbers>

namespace Tarnic::Math::Angle {

double Revise(double degrees)
{
    // fmod keeps the sign of its input, leaving a value between -360 and 360, so one turn is
    // enough to correct it: 190 gives -170 and -190 gives 170.
    double r = std::fmod(degrees, 360.0);
    if (r > 180.0)
        r -= 360.0;
    else if (r <= -180.0)
        r += 360.0;
    return r;
}

double Revise360(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0)
        r += 360.0;
    if (r >= 360.0) // a tiny negative remainder plus 360 rounds to 360
        r -= 360.0;
    return r;
}

double ReviseHalf180(double degrees)
{
    if (degrees >= 0.0 && degrees <= 180.0)
        return degrees;
    double r = Revise360(degrees);
    return r > 180.0 ? 360.0 - r : r;
}

double ToRadian(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double ToDegree(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace Tarnic::Math::Angle
