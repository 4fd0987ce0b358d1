#pragma once

#include "host/math/Point.h"

namespace Tarnic::Math {

struct RectangleF;

// How finely curves are divided into chords: the user's division level, 1 (coarse) to
// 5 (fine); values outside are clamped.
struct DivideSetting
{
    static constexpr int DefaultLevel = 3;
    int Level = DefaultLevel;
};

namespace Calc {

constexpr double DefaultTolerance = 1e-6;

bool IsNearValue(double a, double b, double tolerance = DefaultTolerance);
bool IsNearZero(double value, double tolerance = DefaultTolerance);

// Rounds to the given number of decimals (clamped to 0..15), halves away from zero
// (2.5 -> 3, -2.5 -> -3, 10.12345 to 3 decimals -> 10.123). A value whose decimal form ends
// in 5 at the first dropped place counts as a half even when its binary form lies a hair
// below it (2.675 -> 2.68). Non-finite values are returned unchanged.
double Round(double value, int decimals = 0);

// Snaps a value to the nearest multiple of pitch (halves away from zero); a pitch that is
// not positive leaves the value unchanged.
double Revise(double value, double pitch);

// Number of chords for a curve of the given radius spanning angle degrees: enough that no
// chord strays further from the curve than the level's tolerance, bounded per full turn by
// the level's minimum and maximum (so 360 degrees give a multiple of 4), and at least 1.
// A radius that is not positive gives the minimum.
int GetDivideCount(const DivideSetting& setting, double angle, double radius);

// True when the segment s-e touches or crosses the rectangle (edges included), in X and Y.
// A degenerate segment is a point test. A rectangle with a negative size is taken as its
// normalised form.
bool Intersects(const RectangleF& rectangle, const PointF& s, const PointF& e);

} // namespace Calc
} // namespace Tarnic::Math
