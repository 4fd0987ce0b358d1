/*
 * Converts pixels to eye-relative offsets and rays, and measures depth along the same view
 * direction.
 */
#include "view/panel/ViewProjection.h"

#include <cmath>
#include <numbers>

namespace Tarnic::Shading {

using Math::PointF;

PointF ViewProjection::GetPoint(const QPointF& p, float distance, const ShadingView& view) const
{
    const double halfHeight = Size.height() / 2.0;
    // Without a height there is no scale to divide by, so every pixel maps straight ahead.
    if (!(halfHeight > 0))
        return view.ViewVector() * distance;
    // Model units per pixel at that depth, from half the angle in radians: 90 degrees, height 200
    // and distance 100 give 1.
    const double f = std::tan(FieldOfViewY * std::numbers::pi / 360.0) * distance / halfHeight;
    const double x = (p.x() - Size.width() / 2.0) * f;
    // Pixel y grows downwards, hence the sign.
    const double y = -(p.y() - halfHeight) * f;
    // R(x, y, -distance): R(1,0,0) = -SkyX, R(0,1,0) = ViewZ, R(0,0,-1) = forward.
    const Math::Point offset = Math::Point(view.SkyXVector()) * -x + Math::Point(view.ViewZVector()) * y
        + Math::Point(view.ViewVector()) * double(distance);
    return PointF(offset);
}

PointF ViewProjection::GetRay(const QPointF& p, const ShadingView& view) const
{
    return GetPoint(p, ZFar, view).Normalize();
}

float ViewProjection::Depth(const PointF& point, const ShadingView& view)
{
    // Negative behind the eye.
    return (point - view.Position).Dot(view.ViewVector());
}

} // namespace Tarnic::Shading
