#include "view/panel/ViewFits.h"

#include "host/ShadingEntity.h"
#include "view/ShadingDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Tarnic::Shading::ViewFits {

using Math::Point;
using Math::PointF;

namespace {

double HalfFovTangent(float fieldOfViewY)
{
    return std::tan(fieldOfViewY * std::numbers::pi / 360.0);
}

// Eye at the centre with the current angles, then backed off.
ShadingView BackOff(const ShadingView& current, const PointF& center, float backOff)
{
    ShadingView goal = current;
    // The centre becomes the target, the pivot of orbiting.
    goal.Distance = 0;
    goal.Position = center;
    goal.Move(0, 0, -backOff);
    return goal;
}

// The sphere point farthest along axis (the first sphere wins unless another reaches as far).
PointF Extreme(const std::vector<Sphere>& spheres, const PointF& axis)
{
    PointF best = spheres.front().Center + axis * spheres.front().Radius;
    for (const Sphere& s : spheres) {
        const PointF p = s.Center + axis * s.Radius;
        if (p.Dot(axis) >= best.Dot(axis))
            best = p;
    }
    return best;
}

// The lateral eye position on one axis (0: x, 1: y) at depth eye from which the model's extreme
// sight lines lean out equally to both sides, so the picture is centred.
double CentreOnAxis(const std::vector<Point>& points, int axis, double eye)
{
    auto coordinate = [axis](const Point& p) { return axis == 0 ? p.X : p.Y; };
    double lo = coordinate(points.front()), hi = lo;
    for (const Point& p : points) {
        lo = std::min(lo, coordinate(p));
        hi = std::max(hi, coordinate(p));
    }
    // max + min of the sight slopes falls as the eye moves toward +u.
    for (int i = 0; i < 50 && hi - lo > 1e-6 * std::max(1.0, std::abs(hi)); ++i) {
        const double c = (lo + hi) / 2;
        double most = -std::numeric_limits<double>::infinity(), least = -most;
        for (const Point& p : points) {
            const double slope = (coordinate(p) - c) / std::max(p.Z - eye, 1e-9);
            most = std::max(most, slope);
            least = std::min(least, slope);
        }
        (most + least > 0 ? lo : hi) = c;
    }
    return (lo + hi) / 2;
}

} // namespace

Sphere SphereOf(const Math::Box& box)
{
    return Sphere{PointF(box.MiddlePoint()), float(std::max({box.Width, box.Height, box.Depth}) * 0.5)};
}

ShadingView FitBox(const ShadingView& current, const Math::Box& box, float distance, float fieldOfViewY)
{
    const Sphere s = SphereOf(box);
    const double b = s.Radius / HalfFovTangent(fieldOfViewY) + s.Radius + distance;
    return BackOff(current, s.Center, float(b));
}

std::optional<ShadingView> FitBoxes(
    const ShadingView& current, const std::vector<Math::Box>& boxes, float distance, float fieldOfViewY)
{
    if (boxes.empty())
        return std::nullopt;
    std::vector<Sphere> spheres;
    spheres.reserve(boxes.size());
    for (const Math::Box& box : boxes)
        spheres.push_back(SphereOf(box));
    const PointF axes[3] = {current.WalkXVector(), current.WalkYVector(), current.WalkZVector()};
    double half[3];
    PointF center;
    for (int i = 0; i < 3; ++i) {
        const PointF high = Extreme(spheres, axes[i]), low = Extreme(spheres, -axes[i]);
        half[i] = (high - low).Dot(axes[i]) * 0.5;
        center += axes[i] * ((high + low) * 0.5f).Dot(axes[i]);
    }
    const double b = std::max(half[0], half[2]) / HalfFovTangent(fieldOfViewY) + half[1] + distance;
    return BackOff(current, center, float(b));
}

ShadingView FitPoint(const ShadingView& current, const PointF& point, float distance)
{
    ShadingView goal = current;
    goal.Position = point;
    goal.Move(0, 0, -distance);
    return goal;
}

std::optional<ShadingView> FitModel(
    const ShadingDocument& document, const ShadingView& view, const ViewProjection& projection)
{
    const Point origin;
    const Math::Matrix toView = Math::Matrix::ToPlane(origin, view.SkyZVector(), view.SkyXVector());
    // Every point in the view frame (z along the view direction), section planes applied.
    std::vector<Point> points;
    const CutPlanes& cutPlanes = document.CutPlanes();
    auto take = [&](const ShadingEntities& store, const PointF& offset) {
        for (const ShadingEntity* entity : store.Values())
            for (const PointF& point : entity->GetPoints())
                points.push_back(toView.Transform(Point(cutPlanes.ProjectPoint(point + offset))));
    };
    take(document.Entities(), PointF());
    for (const ExternalShadingEntities& external : document.ExternalShadingEntitiesList())
        if (external.ShadingEntities)
            take(*external.ShadingEntities, external.SettingItem.BasePoint);
    if (points.empty())
        return std::nullopt;

    // The frame's half-angle tangents: the real field of view with a margin, or the 30-degree
    // frame where that is tighter.
    const QSize size = projection.Size;
    const double halfV = std::tan(projection.FieldOfViewY * std::numbers::pi / 360.0);
    const double aspect = size.height() > 0 ? double(size.width()) / size.height() : 1.0;
    const double t30 = std::tan(30 * std::numbers::pi / 180);
    const double tangent[2] = {std::min(t30, halfV * aspect * FitMargin), std::min(t30, halfV * FitMargin)};

    double nearest = points.front().Z, farthest = nearest;
    for (const Point& p : points) {
        nearest = std::min(nearest, p.Z);
        farthest = std::max(farthest, p.Z);
    }
    // Per axis, the farthest forward eye depth whose frame holds every point:
    // |u - c| <= t (z - e) for all points gives e <= -(max(u - t z) + max(-u - t z)) / 2t.
    const float zNear = document.Settings().ZNear();
    double eye = nearest - zNear;
    for (int axis = 0; axis < 2; ++axis) {
        double high = -std::numeric_limits<double>::infinity(), low = high;
        for (const Point& p : points) {
            const double u = axis == 0 ? p.X : p.Y;
            high = std::max(high, u - tangent[axis] * p.Z);
            low = std::max(low, -u - tangent[axis] * p.Z);
        }
        eye = std::min(eye, -(high + low) / (2 * tangent[axis]));
    }
    eye = std::max(eye, nearest - zNear - double(MaxModelFitBackOff));

    // Centred: on each axis the eye sits where the extreme sight lines lean out equally.
    double centre[2];
    for (int axis = 0; axis < 2; ++axis)
        centre[axis] = CentreOnAxis(points, axis, eye);

    ShadingView goal = view;
    const Math::Matrix fromView = Math::Matrix::FromPlane(origin, view.SkyZVector(), view.SkyXVector());
    goal.Position = PointF(fromView.Transform(Point(centre[0], centre[1], eye)));
    // The pivot of orbiting: the model's middle depth straight ahead.
    goal.Distance = float(std::max((nearest + farthest) / 2 - eye, double(zNear)));
    return goal;
}

} // namespace Tarnic::Shading::ViewFits
