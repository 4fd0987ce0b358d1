/*
 * Computes how a 3D view is aimed and how it travels, from an eye position, two angles in degrees
 * and a viewing distance. Axes come from turning a fixed vector through Orient, which applies both
 * angles, or Heading, which leaves out the tilt; Shift then moves the eye. Elevation 0 looks
 * straight down, 90 is level and 180 is straight up, while Direction 0 faces +Y and 90 faces +X.
 * The sweep methods and RotateTargetView are called repeatedly, each call going part of the way
 * and returning true on arrival. GetLapTime and GetMovieView instead compare or blend two views
 * without changing them.
 */
#include "view/ShadingView.h"

#include "host/ShadingSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarnic::Shading {

using Math::Point;
using Math::PointF;
namespace Angle = Math::Angle;
namespace Calc = Math::Calc;

namespace {

// Tolerance under which a flight is taken as arrived, in model units.
constexpr double arrivedTolerance = 1.0;

// Fraction of the way from a to b, computed in double so that a float eye does not drift.
PointF Toward(const PointF& a, const PointF& b, double fraction)
{
    return PointF(Point(a) + (Point(b) - Point(a)) * fraction);
}

// Exactly 180 and -180 skip the revision, so each keeps its sign. The result is rounded to three
// decimals.
double ReviseKeepingHalfTurn(double angle, double (*revise)(double))
{
    const double revised = std::abs(angle) == 180.0 ? angle : revise(angle);
    return Calc::Round(revised, 3);
}

} // namespace

ShadingView::SweepSettings ShadingView::SweepSettings::From(const Application::ShadingSettings& settings)
{
    return SweepSettings{settings.SweepDistance(), settings.SweepAngle()};
}

// The tilt about X must come before the turn about Z; in the other order the view would tilt about
// the fixed X axis whatever its heading.
Point ShadingView::Orient(const Point& v) const
{
    return v.RotateX(Elevation).RotateZ(-double(Direction));
}

Point ShadingView::Heading(const Point& v) const
{
    return v.RotateZ(-double(Direction));
}

void ShadingView::Shift(const Point& offset)
{
    Position = PointF(Point(Position) + offset);
}

PointF ShadingView::ViewVector() const
{
    return PointF(Orient(Point(0, 0, -1)));
}

void ShadingView::SetViewVector(const PointF& v)
{
    // AngleXY is 0 for a vertical vector, so looking straight up or down faces +X.
    Direction = float(90.0 - double(v.AngleXY()));
    // For (1, 0, 0) Direction is 90 and Elevation 90; for (0, 0, -1) the pitch is -90 and
    // Elevation 0. A zero vector is given pitch 0, a level view, as atan2 could depend on the
    // signs of the zeros.
    const Point level = Point(v).RotateZ(Direction); // its level part now points along +Y
    const double pitch = (level.Y == 0 && level.Z == 0) ? 0.0 : Angle::ToDegree(std::atan2(level.Z, level.Y));
    Elevation = float(90.0 + pitch);
}

PointF ShadingView::SkyXVector() const
{
    return PointF(Orient(Point(-1, 0, 0)));
}

PointF ShadingView::SkyYVector() const
{
    return PointF(Orient(Point(0, -1, 0)));
}

PointF ShadingView::ViewZVector() const
{
    return PointF(Orient(Point(0, 1, 0)));
}

PointF ShadingView::WalkXVector() const
{
    return PointF(Heading(Point(1, 0, 0)));
}

PointF ShadingView::WalkYVector() const
{
    return PointF(Heading(Point(0, 1, 0)));
}

PointF ShadingView::TargetPoint() const
{
    return PointF(Point(Position) + Orient(Point(0, 0, -double(Distance))));
}

void ShadingView::Move(float moveX, float moveY, float moveZ)
{
    if (moveX != 0)
        Shift(Orient(Point(-1, 0, 0)) * double(moveX));
    if (moveY != 0)
        Shift(Orient(Point(0, -1, 0)) * -double(moveY));
    if (moveZ != 0) {
        // Going forward shortens Distance by the same amount, so the target point stays put: 50
        // becomes 30 after a move of 20. Past the target Distance stops at 0 and the target
        // travels with the eye.
        Shift(Orient(Point(0, 0, -1)) * double(moveZ));
        Distance = std::max(0.0f, Distance - moveZ);
    }
}

void ShadingView::Walk(float moveX, float moveY, float moveZ)
{
    // Steps along the level heading and the world's Z, so looking up or down does not change the
    // height walked at.
    Shift(Heading(Point(1, 0, 0)) * double(moveX) + Heading(Point(0, 1, 0)) * double(moveY)
        + Point(0, 0, moveZ));
}

void ShadingView::Rotate(float rotateXY, float rotateZ)
{
    if (rotateXY != 0)
        Direction = float(Angle::Revise(double(Direction) + rotateXY));
    // The tilt stops at straight down and straight up instead of turning over: from 10, a rotateZ
    // of 30 gives 0.
    if (rotateZ != 0)
        Elevation = std::clamp(Elevation - rotateZ, 0.0f, 180.0f);
}

void ShadingView::RotateTarget(float rotateXY, float rotateZ)
{
    // Must be read before Rotate, since it depends on the angles. SetTarget then puts the eye back
    // at the same Distance from it.
    const PointF target = TargetPoint();
    Rotate(rotateXY, rotateZ);
    SetTarget(target);
}

void ShadingView::SetTarget(const PointF& point)
{
    Position = PointF(Point(point) + Orient(Point(0, 0, Distance)));
}

bool ShadingView::RotateHorizon()
{
    // From 80 it takes four calls: 83, 86, 89, 90. The clamp lands on 90 itself, so the exact
    // comparison below holds.
    constexpr float step = 3;
    if (Elevation < 90)
        Elevation = std::min(90.0f, Elevation + step);
    else if (Elevation > 90)
        Elevation = std::max(90.0f, Elevation - step);
    return Elevation == 90;
}

void ShadingView::Round()
{
    constexpr double tolerance = 5;
    if (Calc::IsNearValue(Elevation, 90, tolerance))
        Elevation = 90;
    for (float snap : {0.0f, 90.0f, 180.0f, -90.0f, -180.0f}) {
        if (Calc::IsNearValue(Direction, snap, tolerance)) {
            Direction = snap;
            break;
        }
    }
}

void ShadingView::Revise()
{
    Direction = float(Angle::Revise(Direction));
    Elevation = float(Angle::ReviseHalf180(Elevation));
}

double ShadingView::GetReviseAngle(double angle)
{
    return ReviseKeepingHalfTurn(angle, &Angle::Revise);
}

double ShadingView::GetReviseHalf180Angle(double angle)
{
    return ReviseKeepingHalfTurn(angle, &Angle::ReviseHalf180);
}

ShadingViewPoint ShadingView::GetViewPoint() const
{
    return ShadingViewPoint{Position, ViewVector()};
}

bool ShadingView::SweepMove(const ShadingView& sweepPoint, float moveLength, const SweepSettings& settings)
{
    const PointF goal = sweepPoint.Position;
    const double d = Position.Distance(goal);
    if (Calc::IsNearZero(d, arrivedTolerance)) {
        Position = goal;
    } else {
        double step = moveLength;
        // The quarter is taken of what remains, so steps shrink: with SweepDistance 100 and 1000
        // to go, 250 and then 187.5. Near the goal moveLength takes over.
        if (d > 2.0 * settings.SweepDistance)
            step = std::max(step, d * 0.25); // long flights take about four ticks
        Position = step < d ? Toward(Position, goal, step / d) : goal;
    }
    // Exact comparison works because arrival assigns the goal itself.
    return Position == goal;
}

bool ShadingView::SweepWalk(const ShadingView& sweepPoint, float moveLength, const SweepSettings& settings)
{
    const PointF g0 = sweepPoint.Position;
    const double dz = std::abs(double(g0.Z) - Position.Z);
    // An angle of 0 would make the tangent and sine below divide by zero.
    const double a = settings.SweepAngle == 0 ? 0.001 : double(settings.SweepAngle);
    const double radians = Angle::ToRadian(a);

    // How far short of the goal, measured on the level, the walk stops so that the goal is seen at a.
    double h = dz / std::tan(radians);
    // Length of the sight line from the stopping point to the goal: a height difference of 100 at
    // 45 degrees gives h 100 and s about 141.
    const double s = dz / std::sin(radians);
    bool close = false;
    const double goalDistance = g0.Distance(Position);
    if (s < settings.SweepDistance) {
        // The stop would be nearer than SweepDistance, so it is moved back: at 30 degrees and a
        // SweepDistance of 100, h is 86.6.
        h = std::cos(radians) * settings.SweepDistance;
        close = true;
    } else if (s > goalDistance) {
        h = goalDistance;
        close = true;
    }

    // Starts at the goal, takes this eye's height and walks backward along the goal's heading,
    // which gives the level stopping point.
    ShadingView walkGoal = sweepPoint;
    walkGoal.Position.Z = Position.Z;
    walkGoal.Walk(0, -float(std::abs(h)), 0);
    const PointF g = walkGoal.Position;

    const double d2 = Position.Distance(g);
    double ratio = 1;
    if (Calc::IsNearZero(d2, arrivedTolerance)) {
        Position = g;
    } else {
        double step = moveLength;
        if (d2 > 2.0 * settings.SweepDistance)
            step = std::max(step, d2 * 0.25);
        if (step < d2) {
            ratio = step / d2;
            Position = Calc::IsNearValue(ratio, 1) ? g : Toward(Position, g, ratio);
        } else {
            Position = g;
        }
    }

    // With the eye at the goal itself there is no direction to tilt toward.
    if (!Position.IsNear(g0)) {
        // The tilt runs ahead of the walk: a step covering 0.25 of the way closes 0.45 of the
        // angle.
        ratio = std::min(1.0, ratio + 0.2);
        // A goal above is seen at 90 + a, one below at 90 - a. When the stopping distance was
        // adjusted, a no longer fits and the angle is measured from the eye to the goal.
        double e = g0.Z > Position.Z ? 90 + a : 90 - a;
        if (close)
            e = 180.0 - (g0 - Position).Normalize().AngleTo(PointF(0, 0, 1));
        if (ratio == 1)
            Elevation = float(e);
        else
            Elevation = float(Elevation + (e - Elevation) * ratio);
    }
    return Position == g;
}

bool ShadingView::RotateTargetView(
    const ShadingView& sweepPoint, const PointF& targetPoint, float length, float angle)
{
    const ShadingView previous = *this;

    if (std::abs(Elevation - sweepPoint.Elevation) <= angle)
        Elevation = sweepPoint.Elevation;
    else
        Elevation += sweepPoint.Elevation > Elevation ? angle : -angle;

    double d1 = Angle::Revise360(Direction);
    double d0 = Angle::Revise360(sweepPoint.Direction);
    // From 350 to 10 the difference is 340, so both are shifted to 170 and 190; the turn then goes
    // up through 0 by the short way.
    if (std::abs(d1 - d0) > 180) { // compare on the side of the circle where they do not wrap
        d1 = Angle::Revise360(d1 + 180);
        d0 = Angle::Revise360(d0 + 180);
    }
    if (std::abs(d1 - d0) <= angle)
        Direction = sweepPoint.Direction;
    else if (d1 > d0)
        Direction = float(Angle::Revise(double(Direction) - angle));
    else
        Direction = float(Angle::Revise(double(Direction) + angle));

    // Back off from the pivot to halfway between the current and the goal distance, approaching
    // the goal distance from the side the eye is on, so the eye never passes the pivot.
    const double r = targetPoint.Distance(sweepPoint.Position);
    const double cur = targetPoint.Distance(Position);
    // Works on a copy because Move also changes Distance; only the position is taken over.
    ShadingView trial = *this;
    trial.Position = targetPoint;
    trial.Move(0, 0, -float(r));
    // With the eye at 100 and the goal at 60, it backs off 20 more, to 80.
    if (std::abs(cur - r) > length)
        trial.Move(0, 0, -float((cur - r) * 0.5));
    Position = trial.Position;

    // Let the point the previous view looked at catch up with the pivot by at most length a step.
    ShadingView focus = previous;
    focus.Move(0, 0, previous.Position.Distance(targetPoint));
    const PointF w = focus.Position - targetPoint;
    // An offset of 30 with a length of 10 leaves 20 after this step; at or below length the view
    // centers on the pivot.
    if (w.Length() > length)
        Shift(Point(w) - Point(w.Normalize()) * double(length));

    constexpr float snapTolerance = 10;
    if (Position.IsNear(sweepPoint.Position, snapTolerance))
        Position = sweepPoint.Position;
    return Position == sweepPoint.Position && Elevation == sweepPoint.Elevation
        && Direction == sweepPoint.Direction;
}

double ShadingView::GetLapTime(
    const ShadingView& nextView, double distancePerSecond, double anglePerSecond) const
{
    // No change costs no time, even at zero speed; a needed change at a speed of zero or less
    // takes forever.
    auto seconds = [](double change, double perSecond) {
        if (change == 0)
            return 0.0;
        return perSecond > 0 ? change / perSecond : std::numeric_limits<double>::infinity();
    };
    const double move = Position.Distance(nextView.Position);
    const double tilt = std::abs(double(nextView.Elevation) - Elevation);
    const double turn = std::abs(Angle::Revise(double(nextView.Direction) - Direction));
    // The three changes run side by side, so the slowest sets the time.
    return std::max(
        {seconds(move, distancePerSecond), seconds(tilt, anglePerSecond), seconds(turn, anglePerSecond)});
}

ShadingView ShadingView::GetMovieView(const ShadingView& nextView, double ratio) const
{
    ShadingView view = *this;
    view.Position = Toward(Position, nextView.Position, ratio);
    view.Elevation = float(Elevation + (double(nextView.Elevation) - Elevation) * ratio);
    // Turns the short way: halfway from 170 to -170 is 180. The sum is not wrapped, so the end
    // reads 190, the same heading as -170.
    view.Direction = float(Direction + Angle::Revise(double(nextView.Direction) - Direction) * ratio);
    return view;
}

} // namespace Tarnic::Shading
