#include "host/math/Calc.h"

#include "host/math/Rectangle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Tarnic::Math::Calc {

bool IsNearValue(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

bool IsNearZero(double value, double tolerance)
{
    return std::abs(value) <= tolerance;
}

double Round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 15);
    const double scale = std::pow(10.0, decimals); // exact for 0..15
    const double scaled = value * scale;
    const double magnitude = std::abs(scaled);
    if (!std::isfinite(scaled) || magnitude >= 4503599627370496.0) // 2^52: no fraction left
        return value;
    const double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    // value * scale carries the binary error of value and of the product: a few units in the
    // last place. Within that a fraction counts as the decimal half it stands for.
    const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
    const double rounded = fraction >= 0.5 - 4 * ulp ? whole + 1 : whole;
    return std::copysign(rounded, value) / scale;
}

double Revise(double value, double pitch)
{
    if (!(pitch > 0) || !std::isfinite(pitch) || !std::isfinite(value))
        return value;
    return std::round(value / pitch) * pitch;
}

namespace {

struct DivideLevel
{
    double tolerance; // largest gap between chord and curve, mm
    int minimum; // chords per full turn
    int maximum;
};

constexpr DivideLevel divideLevels[] = {
    {8.0, 8, 32},
    {4.0, 12, 48},
    {2.0, 16, 64},
    {1.0, 24, 96},
    {0.5, 32, 128},
};

} // namespace

int GetDivideCount(const DivideSetting& setting, double angle, double radius)
{
    const DivideLevel& level = divideLevels[std::clamp(setting.Level, 1, 5) - 1];
    int perTurn = level.minimum;
    if (radius > level.tolerance / 2 && std::isfinite(radius)) {
        double step = 2 * std::acos(1 - level.tolerance / radius); // chord angle with that sagitta
        double count = std::ceil(2 * std::numbers::pi / step);
        perTurn = int(std::clamp(count, double(level.minimum), double(level.maximum)));
    }
    perTurn = (perTurn + 3) / 4 * 4;
    double span = std::abs(angle);
    if (!std::isfinite(span))
        return perTurn;
    span = std::min(span, 360.0);
    return std::max(1, int(std::ceil(perTurn * span / 360.0 - 1e-9)));
}

bool Intersects(const RectangleF& rectangle, const PointF& s, const PointF& e)
{
    const RectangleF r = rectangle.Normalized();
    const double values[] = {r.X, r.Y, r.Width, r.Height, s.X, s.Y, e.X, e.Y};
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    // Liang-Barsky clipping of the segment against the closed rectangle.
    const double dx = double(e.X) - s.X, dy = double(e.Y) - s.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4]
        = {double(s.X) - r.X, double(r.X) + r.Width - s.X, double(s.Y) - r.Y, double(r.Y) + r.Height - s.Y};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace Tarnic::Math::Calc
