/*
 * Computes the plan geometry of a grid line: its crossings with other lines, whether a frame
 * misses it, and its trimmed ends and bubble positions. One set of fields serves two shapes, so
 * most methods branch on IsArc first. For a straight line S and E are the ends that ReSize
 * rewrites; for an arc they are centre and reference direction, and its bubbles are derived on
 * demand.
 */
#include "measure/ArchiBaseLineItem.h"

#include <cmath>

namespace Tarnic::Shading {

namespace {

using Math::Point;
using Math::Point2D;

// Whether a point seen from p lies within the angle of d or of -d.
bool withinShallowAngle(const Point2D& p, const Point2D& d, const Point& end)
{
    const Point2D v = Point2D(end) - p;
    const double length = v.Length();
    if (!(length > 0))
        return false;
    // The absolute value folds both directions of d together. With the 46 degree limit the
    // threshold is about 0.695: lines crossing at 30 degrees give 0.866 and count as shallow,
    // perpendicular ones give 0 and do not.
    const double cosine = std::abs(v.Dot(d)) / length;
    return cosine > std::cos(ArchiBaseLineItem::MinimumCrossAngle * std::numbers::pi / 180);
}

} // namespace

Math::Arc ArchiBaseLineItem::Arc() const
{
    return Math::Arc(Point(S), Point(0, 0, 1), Point(E), Radius, StartAngle, SweepAngle);
}

Math::Circle ArchiBaseLineItem::Circle() const
{
    return Math::Circle(Point(), Point(0, 0, 1), Point(1, 0, 0), BubbleRadius);
}

Math::PointF ArchiBaseLineItem::CircleSPoint() const
{
    // Arcs ignore the stored CircleS and CircleE, so their bubbles follow any change of radius or
    // angles without a ReSize.
    if (!IsArc())
        return CircleS;
    const Math::Arc arc = Arc();
    return Math::PointF(arc.StartPoint() + arc.GetStartTangentLineVector() * ArcBubbleDistance);
}

Math::PointF ArchiBaseLineItem::CircleEPoint() const
{
    if (!IsArc())
        return CircleE;
    const Math::Arc arc = Arc();
    return Math::PointF(arc.EndPoint() + arc.GetEndTangentLineVector() * ArcBubbleDistance);
}

std::optional<Math::PointF> ArchiBaseLineItem::GetCrossPointsXY(const ArchiBaseLineItem& item) const
{
    Point cross;
    if (IsArc() && item.IsArc()) {
        if (Arc().GetCrossPointXY(item.Arc(), cross))
            return Math::PointF(cross);
        return std::nullopt;
    }
    if (IsArc() || item.IsArc()) {
        const ArchiBaseLineItem& arc = IsArc() ? *this : item;
        const ArchiBaseLineItem& line = IsArc() ? item : *this;
        if (arc.Arc().GetCrossPointXY(line.Line(), cross))
            return Math::PointF(cross);
        return std::nullopt;
    }
    if (!Line().GetCrossPointXY(item.Line(), cross))
        return std::nullopt;
    // Lines meeting at a shallow angle give no crossing.
    const Point2D p(cross);
    const Point2D toStart = Point2D(S) - p;
    // If the crossing falls on S, the vector to S has no direction, so E supplies it instead. Both
    // ends of the other line are tested below for the same reason: one of them may be the crossing
    // itself.
    const Point2D d = (toStart.Length() > 0 ? toStart : Point2D(E) - p).Normalize();
    if (withinShallowAngle(p, d, Point(item.S)) || withinShallowAngle(p, d, Point(item.E)))
        return std::nullopt;
    return Math::PointF(cross);
}

bool ArchiBaseLineItem::IsExpand(const Math::Rectangle& rectangle, Math::PointF& point) const
{
    if (IsArc())
        return false;
    if (!rectangle.GetCrossPointOnEdgeLineProlongationSegmentXY(Line()).empty())
        return false;
    point = Math::PointF(Line().ProjectXY(rectangle.Center));
    return true;
}

void ArchiBaseLineItem::ReSize(const Math::Rectangle& rectangle1, const Math::Rectangle& rectangle2, double z)
{
    if (!IsArc()) {
        // Anything but two crossings leaves the ends as they were. The bubbles first take the new
        // ends, so they still sit on the line if rectangle2 does not give two points.
        const Math::PointArray ends = rectangle1.GetCrossPointOnEdgeLineProlongationSegmentXY(Line());
        if (ends.size() == 2) {
            S = CircleS = Math::PointF(ends[0]);
            E = CircleE = Math::PointF(ends[1]);
        }
        const Math::PointArray bubbles = rectangle2.GetCrossPointOnEdgeLineProlongationSegmentXY(Line());
        if (bubbles.size() == 2) {
            CircleS = Math::PointF(bubbles[0]);
            CircleE = Math::PointF(bubbles[1]);
        }
        // Only straight lines reach this. An arc's E is a direction, and giving it a height would
        // tilt the arc's angle reference.
        E.Z = CircleS.Z = CircleE.Z = float(z);
    }
    S.Z = float(z);
}

} // namespace Tarnic::Shading
