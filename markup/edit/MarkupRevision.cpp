/*
 * Converts points between model space, markup space and pixels, and corrects the dragged end of a
 * line or rectangle so that it keeps a snapped direction or equal sides. A line end is projected
 * onto a direction through its start, chosen on screen or in the model, where the vertical is
 * tried before the horizontal plane. The unheld calls store the angles they choose and the hold
 * calls reuse them, so an unheld call has to come first for a hold to follow the drag.
 */
#include "markup/edit/MarkupRevision.h"

#include "view/panel/ViewProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarnic::Shading {

using Math::PointF;
namespace Calc = Math::Calc;

namespace {

constexpr double nearZero = 1e-06;

double screenAngle(const PointF& v)
{
    return double(PointF(v.X, v.Y, 0).AngleXY());
}

// The point nearest to s + v on the line through s along u, with Z dropped. u must have length 1;
// u and -u give the same point. For s (0, 0), u (1, 0) and v (3, 4) it is (3, 0).
PointF project(const PointF& s, const PointF& u, const PointF& v)
{
    const float along = u.X * v.X + u.Y * v.Y;
    return PointF(s.X + u.X * along, s.Y + u.Y * along, 0);
}

} // namespace

PointF MarkupProjection::GetRay(const QPointF& pixel) const
{
    return ViewProjection{Size, FieldOfViewY}.GetRay(pixel, View);
}

std::optional<PointF> MarkupProjection::ToMarkup(const PointF& model) const
{
    const Math::Point c = (Math::Point(model) - Math::Point(View.Position))
                              .RotateZ(double(View.Direction))
                              .RotateX(-double(View.Elevation));
    // At or behind the eye the perspective division has no meaning.
    if (!(-c.Z > 0))
        return std::nullopt;
    // Half the visible height at the point's depth; dividing by 360 halves the angle while turning
    // degrees into radians. With a 90 degree field and depth 10, t is 10, so c.X = 5 becomes 0.5.
    const double t = std::tan(double(FieldOfViewY) * std::numbers::pi / 360.0) * -c.Z;
    if (!(t > 0))
        return std::nullopt;
    return PointF(float(c.X / t), float(-c.Y / t), 0);
}

QPointF MarkupProjection::ToPixel(const PointF& markup) const
{
    // Both axes scale by half the height, so shapes keep their proportions at any width: in 800 x
    // 600, markup (1, 0) is pixel (700, 300).
    const double half = Size.height() / 2.0;
    return QPointF(markup.X * half + Size.width() / 2.0, markup.Y * half + half);
}

PointF MarkupRevision::Unit(double degrees)
{
    return PointF(1, 0, 0).RotateZ(degrees);
}

// The axis is the snapped line folded towards the right half, the direction the same line pointing
// the way of the drag. If a is 130 and Revise turns 50 into 45, the axis is -45 and the direction
// 135.
void MarkupRevision::SnapAngle(double a, double pitch, double& axis, double& direction)
{
    if (a > 90) {
        const double folded = Calc::Revise(180 - a, pitch);
        axis = -folded;
        direction = 180 - folded;
    } else if (a < -90) {
        const double folded = Calc::Revise(-180 - a, pitch);
        axis = -folded;
        direction = -180 - folded;
    } else {
        axis = direction = Calc::Revise(a, pitch);
    }
}

PointF MarkupRevision::ReviseMarkupLine(const PointF& s, const PointF& e, int mode, bool hold,
    double pitchAngle, const MarkupProjection& projection)
{
    if (mode == 1)
        return hold ? ReviseMarkupPointByHoldAngle3D(s, e, projection)
                    : ReviseMarkupPointByPitchAngle3D(s, e, pitchAngle, projection);
    return hold ? ReviseMarkupPointByHoldAngle(s, e) : ReviseMarkupPointByPitchAngle(s, e, pitchAngle);
}

PointF MarkupRevision::ReviseMarkupPointByPitchAngle(const PointF& s, const PointF& e, double pitch)
{
    const PointF v = e - s;
    double axis = 0, direction = 0;
    SnapAngle(screenAngle(v), pitch, axis, direction);
    markupHoldAngle = axis;
    return project(s, Unit(direction), v);
}

PointF MarkupRevision::ReviseMarkupPointByHoldAngle(const PointF& s, const PointF& e) const
{
    return project(s, Unit(markupHoldAngle), e - s);
}

// Takes sp at 1000 times the ray through s and cuts the ray through e with the horizontal plane at
// that height, so both points share one Z. If ahead.Z is -500 and re.Z is -0.25, re is scaled by
// 2000.
bool MarkupRevision::GetModelPointOnXY(
    const PointF& s, const PointF& e, const MarkupProjection& projection, PointF& sp, PointF& ep)
{
    const PointF eye = projection.View.Position;
    const PointF rs = projection.GetRay(projection.ToPixel(s));
    const QPointF ePixel = projection.ToPixel(e);
    PointF re = projection.GetRay(ePixel);
    const PointF ahead = rs * 1000.0f;
    const double h = ahead.Z;
    double d = re.Z;
    if (Calc::IsNearZero(d, nearZero)) {
        // A level ray never meets the plane, so the ray one pixel lower is tried before giving up.
        re = projection.GetRay(ePixel + QPointF(0, 1));
        d = re.Z;
        if (Calc::IsNearZero(d, nearZero))
            return false;
    }
    // A plane met only behind the eye gives no point seen under e.
    if (!(h / d > 0))
        return false;
    sp = eye + ahead;
    ep = PointF(Math::Point(eye) + Math::Point(re) * (h / d));
    return true;
}

// Finds how the model's vertical through s runs on screen and accepts it only if e lies close to
// it. It overwrites markupHoldAngle even when it then returns nothing, so the caller has to
// restore the angle.
std::optional<PointF> MarkupRevision::ReviseMarkupPointByZ(
    const PointF& s, const PointF& e, const MarkupProjection& projection)
{
    const PointF q = projection.View.Position + projection.GetRay(projection.ToPixel(s)) * 1000.0f;
    const std::optional<PointF> z = projection.ToMarkup(q + PointF(0, 0, 1000));
    if (!z)
        return std::nullopt;
    markupHoldAngle = screenAngle(*z - s);
    const PointF p = project(s, Unit(markupHoldAngle), e - s);
    const QPointF sPixel = projection.ToPixel(s), ePixel = projection.ToPixel(e),
                  pPixel = projection.ToPixel(p);
    const double length = std::hypot(ePixel.x() - sPixel.x(), ePixel.y() - sPixel.y());
    // A fifth of the drag length in pixels, kept within 20 to 60: a 200 pixel drag may stray 40.
    const double tolerance = std::clamp(length / 5, 20.0, 60.0);
    if (std::hypot(pPixel.x() - ePixel.x(), pPixel.y() - ePixel.y()) <= tolerance)
        return p;
    return std::nullopt;
}

PointF MarkupRevision::ReviseMarkupPointByPitchAngle3D(
    const PointF& s, const PointF& e, double pitch, const MarkupProjection& projection)
{
    const double held = markupHoldAngle;
    if (const std::optional<PointF> vertical = ReviseMarkupPointByZ(s, e, projection)) {
        markupHoldAngleZ = true;
        return *vertical;
    }
    // Not vertical: the angle held before stays the one a failed plane falls back on.
    markupHoldAngle = held;
    markupHoldAngleZ = false;
    PointF sp, ep;
    if (!GetModelPointOnXY(s, e, projection, sp, ep))
        return ReviseMarkupPointByHoldAngle(s, e);
    const PointF v(ep.X - sp.X, ep.Y - sp.Y, 0);
    double axis = 0, direction = 0;
    SnapAngle(double(v.AngleXY()), pitch, axis, direction);
    markupHoldAngle3D = axis;
    const PointF m = project(sp, Unit(direction), v);
    const std::optional<PointF> result = projection.ToMarkup(PointF(m.X, m.Y, sp.Z));
    if (!result)
        return ReviseMarkupPointByHoldAngle(s, e);
    // The snapped model direction as seen on screen, kept for the hold calls that cannot use the
    // plane.
    markupHoldAngle = screenAngle(*result - s);
    return *result;
}

PointF MarkupRevision::ReviseMarkupPointByHoldAngle3D(
    const PointF& s, const PointF& e, const MarkupProjection& projection)
{
    // A vertical has no direction in the horizontal plane, so its stored screen angle is held
    // instead.
    if (markupHoldAngleZ)
        return ReviseMarkupPointByHoldAngle(s, e);
    PointF sp, ep;
    if (!GetModelPointOnXY(s, e, projection, sp, ep))
        return ReviseMarkupPointByHoldAngle(s, e);
    const PointF m = project(sp, Unit(markupHoldAngle3D), PointF(ep.X - sp.X, ep.Y - sp.Y, 0));
    const std::optional<PointF> result = projection.ToMarkup(PointF(m.X, m.Y, sp.Z));
    return result ? *result : ReviseMarkupPointByHoldAngle(s, e);
}

// Shortens the longer side to the shorter one and keeps the drag's quadrant: from (0, 0), an end
// at (5, -3) becomes (3, -3). A purely horizontal or vertical drag collapses onto s.
PointF MarkupRevision::ReviseMarkupRectangle(const PointF& s, const PointF& e)
{
    const float dx = std::abs(e.X - s.X), dy = std::abs(e.Y - s.Y);
    PointF r = e;
    if (dx > dy)
        r.X = e.X < s.X ? s.X - dy : s.X + dy;
    else
        r.Y = e.Y < s.Y ? s.Y - dx : s.Y + dx;
    return r;
}

} // namespace Tarnic::Shading
