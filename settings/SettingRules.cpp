/*
 * Converts and limits setting values between their stored and displayed forms, and lets
 * SettingWriter mark in the status which kind of refresh a written value needs.
 */
#include "settings/SettingRules.h"

#include <QtGlobal>

#include <cmath>

namespace Tarnic::Shading::SettingRules {

double ScaleFromDenominator(int denominator)
{
    return 1.0 / double(denominator <= 0 ? 1 : denominator);
}

int ScaleDenominator(double stored)
{
    // Written as a negation so that NaN is caught too.
    if (!(stored > 0) || !std::isfinite(stored))
        return 1;
    const double d = std::round(1.0 / stored);
    // Limited before the cast, as a larger double would not fit an int. A stored 0.01 gives 100,
    // and 5 rounds to 0 and becomes 1.
    return d < 1 ? 1 : d > 1e9 ? 1000000000 : int(d);
}

std::optional<double> Positive(double value)
{
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> InRange(double value, double low, double high)
{
    return value >= low && value <= high ? std::optional<double>(value) : std::nullopt;
}

int ClampPercent(int value)
{
    return qBound(0, value, 100);
}

int ShadePercent(int storedShade)
{
    // A stored 40 gives 100 - 70 = 30, and StoredShade(30) gives 40 again. Odd shades do not
    // survive the round trip: -35 gives 68, which goes back as -36.
    const int s = qBound(-100, storedShade, 100);
    return 100 - int(std::trunc((s + 100) * 0.5));
}

int StoredShade(int percent)
{
    return (50 - ClampPercent(percent)) * 2;
}

int InterruptTimeMilliseconds(double seconds)
{
    // The small addend keeps a product such as 289.9999999 from being cut to 289.
    const double ms = std::trunc(seconds * 1000.0 + 1e-6);
    return ms < 0 ? 0 : ms > 3600000 ? 3600000 : int(ms);
}

} // namespace Tarnic::Shading::SettingRules

namespace Tarnic::Shading {

void SettingWriter::Raise(SettingFlag flag)
{
    switch (flag) {
    case SettingFlag::Update:
        status.AllShadingUpdate = true;
        break;
    case SettingFlag::Redraw:
        status.AllShadingRedraw = true;
        break;
    case SettingFlag::BufferUpdate:
        status.AllShadingBufferUpdate = true;
        break;
    case SettingFlag::None:
        break;
    }
}

} // namespace Tarnic::Shading
