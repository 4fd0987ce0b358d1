#include "view/panel/ViewFits.h"

#include "host/ShadingEntity.h"
#include "view/ShadingDocument.h"

#include <algorithm>
#include <cmath>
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
    goal.Distance = center.Distance(current.Position);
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
    const double t = std::tan(30 * std::numbers::pi / 180); // 0.5773502691896257
    bool any = false;
    Point nearest, L, R, B, T;
    const CutPlanes& cutPlanes = document.CutPlanes();
    auto take = [&](const ShadingEntities& store, const PointF& offset) {
        for (const ShadingEntity* entity : store.Values()) {
            for (const PointF& point : entity->GetPoints()) {
                const Point p = toView.Transform(Point(cutPlanes.ProjectPoint(point + offset)));
                if (!any) {
                    any = true;
                    nearest = L = R = B = T = p;
                    continue;
                }
                if (p.Z < nearest.Z)
                    nearest = p;
                if (p.X < L.X - (p.Z - L.Z) * t)
                    L = p;
                if (p.X > R.X + (p.Z - R.Z) * t)
                    R = p;
                if (p.Y < B.Y - (p.Z - B.Z) * t)
                    B = p;
                if (p.Y > T.Y + (p.Z - T.Z) * t)
                    T = p;
            }
        }
    };
    take(document.Entities(), PointF());
    for (const ExternalShadingEntities& external : document.ExternalShadingEntitiesList())
        if (external.ShadingEntities)
            take(*external.ShadingEntities, external.SettingItem.BasePoint);
    if (!any)
        return std::nullopt;

    // Along the 30-degree lines onto the nearest plane.
    const double z = nearest.Z;
    const double left = L.X + (L.Z - z) * t, right = R.X - (R.Z - z) * t;
    const double bottom = B.Y + (B.Z - z) * t, top = T.Y - (T.Z - z) * t;

    ShadingView goal = view;
    goal.Position = PointF(Math::Matrix::FromPlane(origin, view.SkyZVector(), view.SkyXVector())
                               .Transform(Point((left + right) / 2, (bottom + top) / 2, z)));
    const float zNear = document.Settings().ZNear();
    goal.Move(0, 0, -zNear);

    const QSize size = projection.Size;
    const Point a = toView.TransformVector(Point(projection.GetPoint(QPointF(0, 0), zNear, goal)));
    const Point c = toView.TransformVector(
        Point(projection.GetPoint(QPointF(size.width(), size.height()), zNear, goal)));
    const double width = std::abs(c.X - a.X), height = std::abs(c.Y - a.Y);
    double k = 0;
    for (double ratio :
        {width > 0 ? (right - left) / width : 0.0, height > 0 ? (top - bottom) / height : 0.0})
        if (ratio > 1)
            k = std::max(k, ratio);
    if (k > 1)
        goal.Move(0, 0, -float(std::min(double(zNear) * k, double(MaxModelFitBackOff))));
    return goal;
}

} // namespace Tarnic::Shading::ViewFits
