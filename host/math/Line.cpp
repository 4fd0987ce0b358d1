/*
 * Finds crossings and perpendicular feet as a parameter t, 0 at S and 1 at E, which is not
 * clamped.
 */
#include "host/math/Line.h"

#include <cmath>

namespace Tarnic::Math {

bool Line::GetCrossPoint(const Line& other, Point& result) const
{
    const Point d1 = E - S, d2 = other.E - other.S, r = S - other.S;
    const double a = d1.Dot(d1), b = d1.Dot(d2), c = d2.Dot(d2);
    const double denominator = a * c - b * b; // |d1|^2 |d2|^2 sin^2 of the angle between
    // The limit is relative to the lengths and applies to the squared sine, so lines within about
    // 1e-6 radians count as parallel.
    if (!(a > 0) || !(c > 0) || denominator <= 1e-12 * a * c)
        return false;
    const double t = (b * d2.Dot(r) - c * d1.Dot(r)) / denominator;
    result = S + d1 * t;
    return true;
}

bool Line::GetCrossPointXY(const Line& other, Point& result) const
{
    const Point2D s(S), d1 = Point2D(E) - s, d2 = Point2D(other.E) - Point2D(other.S);
    const double cross = d1.Cross(d2);
    if (!(std::abs(cross) > 1e-12 * d1.Length() * d2.Length()))
        return false;
    // For (0,0)-(10,0) and (4,-1)-(4,1) this is 8 / 20 = 0.4, giving X = 4.
    const double t = (Point2D(other.S) - s).Cross(d2) / cross;
    result = S + (E - S) * t;
    return true;
}

Point Line::Project(const Point& p) const
{
    const Point d = E - S;
    const double a = d.Dot(d);
    if (!(a > 0))
        return S;
    return S + d * ((p - S).Dot(d) / a);
}

Point Line::ProjectXY(const Point& p) const
{
    const Point2D d = Point2D(E) - Point2D(S);
    const double a = d.Dot(d);
    // A vertical line has no direction in plan, so S is returned.
    if (!(a > 0))
        return S;
    return S + (E - S) * ((Point2D(p) - Point2D(S)).Dot(d) / a);
}

} // namespace Tarnic::Math
