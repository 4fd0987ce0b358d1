#pragma once

namespace Tarnic::Math::Angle {

// Degrees into the half-open range (-180, 180]: 180 and -180 both give 180. Callers that
// must keep an exact -180 test for it before revising.
double Revise(double degrees);
// Degrees into [0, 360).
double Revise360(double degrees);
// Folds an elevation into 0..180: values already inside are returned unchanged; others are
// taken round the full turn and reflected at 180 (190 -> 170, -10 -> 10, 540 -> 180).
double ReviseHalf180(double degrees);

double ToRadian(double degrees);
double ToDegree(double radians);

} // namespace Tarnic::Math::Angle
