#pragma once

#include "render/gl/RenderMath.h"

#include <QRect>
#include <QSize>

namespace Tarnic::Shading::Render {

// The camera of one frame: the view's angles and eye with the document's projection settings.
// The projection is the one the view control uses to turn pixels into rays, so a point drawn at a
// pixel projects back onto it.
class RenderCamera
{
public:
    float Elevation = 90.0F; // 0 looks down, 90 level, 180 up
    float Direction = 0.0F; // clockwise from +Y seen from above
    Math::PointF Position;
    float FieldOfViewY = 45.0F; // degrees
    float ZNear = 10.0F;
    float ZFar = 1.0e6F;
    QSize Size{1, 1};

    // The view's orientation applied to a vector of the eye frame (x right, y up, -z forward).
    Math::PointF Orient(const Math::PointF& v) const;
    Math::PointF Forward() const { return Orient({0, 0, -1}); }
    Math::PointF Up() const { return Orient({0, 1, 0}); }
    Math::PointF Right() const { return Orient({1, 0, 0}); }

    Mat4 View() const;
    Mat4 Projection() const;
    // The projection of the part tile of the whole picture only (for pictures drawn in tiles).
    Mat4 Projection(const QRect& tile) const;
    Mat4 ViewProjection() const { return Projection() * View(); }

    // Client pixel (x right, y down) and depth 0 (near plane) .. 1 (far plane). A point behind the
    // eye gets a depth below 0 so that it never counts as visible.
    Math::PointF ModelToScreen(const Math::PointF& point) const;
    // Radius in pixels of a sphere at that distance from the eye.
    float PixelRadius(float radius, float distance) const;

    bool operator==(const RenderCamera&) const = default;
};

} // namespace Tarnic::Shading::Render
