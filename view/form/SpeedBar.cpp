/*
 * Maps a whole-number setting to a speed factor and formats that factor as a label.
 */
#include "SpeedBar.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading::SpeedBar {

double Speed(int value)
{
    const int v = std::clamp(value, Minimum, Maximum);
    if (v >= 0)
        return std::round(v + 1.0);
    // Value -3 gives 0.7.
    return std::round((0.1 * v + 1.0) * 10.0) / 10.0;
}

QString Label(double speed)
{
    return QStringLiteral("×") + QString::number(speed, 'g', 3);
}

} // namespace Tarnic::Shading::SpeedBar
