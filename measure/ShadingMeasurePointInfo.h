#pragma once

#include "host/Math.h"

#include <memory>

namespace Tarnic::Shading {

// The rectangular section the host attaches to items such as rectangular ducts: the prism is
// Rectangle swept from its Center along its Normal by Depth. Measuring starts from and ends at
// the centres of its side faces.
//
// Side k (0: +X, 1: +Y, 2: -X, 3: -Y of the rectangle) is bounded by the corners
// (0, 3), (1, 0), (2, 1), (3, 2).
class ShadingMeasurePointInfo
{
public:
    ShadingMeasurePointInfo() = default;
    ShadingMeasurePointInfo(const Math::Rectangle& rectangle, double depth)
        : Rectangle(rectangle)
        , Depth(depth)
    { }

    Math::Rectangle Rectangle;
    double Depth = 0;

    // A copy with the rectangle moved by offset.
    std::shared_ptr<ShadingMeasurePointInfo> Clone(const Math::PointF& offset) const;

    // True when a face of that normal runs along the prism (a side face).
    bool IsSideFace(const Math::PointF& faceNormal) const;
    // The point of the prism's axis nearest to p.
    Math::Point ProjectOnAxis(const Math::Point& p) const;
    // Outward direction of side k.
    Math::Point SideVector(int k) const;
    // Centre of side k at the position of c along the prism (c on the axis).
    Math::Point SideCenter(const Math::Point& c, int k) const;
    // Side k as two triangles: a, a + N*Depth, b + N*Depth, b + N*Depth, b, a.
    Math::PointFArray SideFace(int k) const;
};

} // namespace Tarnic::Shading
