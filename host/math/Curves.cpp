/*
 * Evaluates points on circles, arcs, ellipses and cubic Beziers, divides them into chord points
 * and finds where an arc crosses another arc or a line in plan. The round curves get their points
 * from FramePoint, and the count-based divisions all end in DividePoints, which takes the curve as
 * a callback. Both crossing methods compute two candidate points and leave the choice to
 * FirstAlongSweep, which drops those outside the sweep and keeps the one nearest the arc's start.
 */
#include "host/math/Curves.h"

#include "host/math/Angle.h"
#include "host/math/Plane.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Math {
namespace {

// Point of the curve frame at radii (rx, ry) and angle in degrees.
Point FramePoint(
    const Point& center, const Point& normal, const Point& vector, double rx, double ry, double angle)
{
    // Plane makes the axes unit length and perpendicular, so rx and ry are true lengths even when
    // normal and vector are not normalised.
    const Plane frame(center, normal, vector);
    const double a = Angle::ToRadian(angle);
    return center + frame.XVector * (rx * std::cos(a)) + frame.YVector() * (ry * std::sin(a));
}

// count + 1 points from start over sweep (closed curves drop the last).
template <class At> PointArray DividePoints(double start, double sweep, int count, bool closed, At at)
{
    PointArray points;
    if (count < 1)
        return points;
    const int n = closed ? count : count + 1;
    points.reserve(size_t(n));
    // Each parameter is computed from i rather than accumulated, so rounding does not build up. A
    // sweep of 90 in 3 chords gives 0, 30, 60 and 90; a closed 360 in 4 stops at 270.
    for (int i = 0; i < n; ++i)
        points.push_back(at(start + sweep * i / count));
    return points;
}

} // namespace

Point Circle::PointAt(double angle) const
{
    return FramePoint(Center, Normal, Vector, Radius, Radius, angle);
}

PointArray Circle::Divide(int count) const
{
    return DividePoints(0, 360, count, true, [this](double a) { return PointAt(a); });
}

PointArray Circle::Divide(const DivideSetting& setting) const
{
    return Divide(Calc::GetDivideCount(setting, 360, Radius));
}

Point Arc::PointAt(double angle) const
{
    return FramePoint(Center, Normal, Vector, Radius, Radius, angle);
}

Point Arc::GetStartTangentLineVector() const
{
    // The direction of travel on a circle is the radius direction 90 degrees further on, and
    // radius 1 about the origin makes it a unit vector. For start 0 and sweep 90 onward is +Y, so
    // the tangent leaving the arc is -Y.
    const Point onward = FramePoint(Point(), Normal, Vector, 1, 1, StartAngle + 90);
    return SweepAngle < 0 ? onward : -onward;
}

Point Arc::GetEndTangentLineVector() const
{
    const Point onward = FramePoint(Point(), Normal, Vector, 1, 1, StartAngle + SweepAngle + 90);
    return SweepAngle < 0 ? -onward : onward;
}

namespace {

// How far along the sweep the direction of p lies, in degrees from the start (0..360).
double SweepPosition(const Arc& arc, const Point& p)
{
    const Plane frame(arc.Center, arc.Normal, arc.Vector);
    const Point v = p - arc.Center;
    // Only the components along the two frame axes count, so the distance of p and its offset
    // along the normal drop out. With a negative sweep the difference is reversed: from start 90,
    // a point at 30 degrees lies 60 along.
    const double angle = Angle::ToDegree(std::atan2(frame.YVector().Dot(v), frame.XVector.Dot(v)));
    return Angle::Revise360(arc.SweepAngle < 0 ? arc.StartAngle - angle : angle - arc.StartAngle);
}

constexpr double angleTolerance = 1e-7;

// The candidate that comes first along this arc's sweep among those on both curves.
template <class OnOther>
bool FirstAlongSweep(const Arc& arc, const PointArray& candidates, OnOther onOther, Point& result)
{
    bool found = false;
    double best = 0;
    for (const Point& p : candidates) {
        if (!arc.ContainsAngle(p) || !onOther(p))
            continue;
        double position = SweepPosition(arc, p);
        // A point at the start can come out just under 360 through rounding; without this wrap it
        // would rank last instead of first.
        if (position > 360 - angleTolerance)
            position = 0;
        if (!found || position < best) {
            best = position;
            result = p;
            found = true;
        }
    }
    return found;
}

} // namespace

bool Arc::ContainsAngle(const Point& p) const
{
    const double sweep = std::abs(SweepAngle);
    if (sweep >= 360)
        return true;
    const double position = SweepPosition(*this, p);
    // The second test accepts a point a hair before the start, whose position has wrapped to
    // nearly 360.
    return position <= sweep + angleTolerance || position >= 360 - angleTolerance;
}

PointArray Arc::Divide(int count) const
{
    return DividePoints(StartAngle, SweepAngle, count, false, [this](double a) { return PointAt(a); });
}

PointArray Arc::Divide(const DivideSetting& setting) const
{
    return Divide(Calc::GetDivideCount(setting, SweepAngle, Radius));
}

bool Arc::GetCrossPointXY(const Arc& other, Point& result) const
{
    const Point2D c1(Center), c2(other.Center);
    const double r1 = std::abs(Radius), r2 = std::abs(other.Radius), d = (c2 - c1).Length();
    const double tolerance = 1e-9 * std::max(1.0, r1 + r2);
    // Rejects, in turn, concentric circles, circles too far apart and one circle inside the other.
    // The negated comparison also rejects a NaN distance.
    if (!(d > tolerance) || d > r1 + r2 + tolerance || d < std::abs(r1 - r2) - tolerance)
        return false;
    // a is the distance from c1 to the common chord and h is half that chord: radii 5 and 5 with d
    // = 6 give a = 3 and h = 4. The clamp keeps the root real when touching circles round to a
    // slightly negative value.
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const Point2D u = (c2 - c1) / d, base = c1 + u * a, across(-u.Y, u.X);
    const PointArray candidates
        = {(base + across * h).ToPoint(Center.Z), (base - across * h).ToPoint(Center.Z)};
    return FirstAlongSweep(
        *this, candidates, [&other](const Point& p) { return other.ContainsAngle(p); }, result);
}

bool Arc::GetCrossPointXY(const Line& line, Point& result) const
{
    const Point2D s(line.S), d = Point2D(line.E) - s, f = s - Point2D(Center);
    // Coefficients of |f + d * t|^2 = Radius^2 in t. For a unit circle at the origin and the line
    // (-1,1) to (1,1) they are 4, -4 and 1, so the discriminant is 0 and t = 0.5 gives the
    // touching point (0,1).
    const double a = d.Dot(d), b = 2 * f.Dot(d), c = f.Dot(f) - Radius * Radius;
    if (!(a > 0))
        return false;
    double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) {
        if (discriminant < -1e-12 * b * b)
            return false;
        discriminant = 0; // tangent within rounding
    }
    const double root = std::sqrt(discriminant);
    const PointArray candidates = {(s + d * ((-b - root) / (2 * a))).ToPoint(Center.Z),
        (s + d * ((-b + root) / (2 * a))).ToPoint(Center.Z)};
    return FirstAlongSweep(
        *this, candidates, [](const Point&) { return true; }, result);
}

Point Ellipse::PointAt(double angle) const
{
    return FramePoint(Center, Normal, Vector, RadiusX, RadiusY, angle);
}

PointArray Ellipse::Divide(int count) const
{
    return DividePoints(0, 360, count, true, [this](double a) { return PointAt(a); });
}

PointArray Ellipse::Divide(const DivideSetting& setting) const
{
    return Divide(
        std::max(Calc::GetDivideCount(setting, 360, RadiusX), Calc::GetDivideCount(setting, 360, RadiusY)));
}

PointArray EllipseArc::Divide(int count) const
{
    return DividePoints(StartAngle, SweepAngle, count, false, [this](double a) { return Shape.PointAt(a); });
}

PointArray EllipseArc::Divide(const DivideSetting& setting) const
{
    return Divide(std::max(Calc::GetDivideCount(setting, SweepAngle, Shape.RadiusX),
        Calc::GetDivideCount(setting, SweepAngle, Shape.RadiusY)));
}

Point Bezier::PointAt(double t) const
{
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1 - t;
    return P0 * (u * u * u) + P1 * (3 * u * u * t) + P2 * (3 * u * t * t) + P3 * (t * t * t);
}

PointArray Bezier::Divide(int count) const
{
    // The steps are equal in t, not in length along the curve.
    return DividePoints(0, 1, count, false, [this](double t) { return PointAt(t); });
}

} // namespace Tarnic::Math
