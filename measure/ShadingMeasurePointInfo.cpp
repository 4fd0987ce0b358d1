/*
 * Works out the axis and side faces of a prism from its rectangle, normal and depth. SideVector,
 * SideCenter and SideFace share one side numbering that wraps modulo 4, so k + 2 is the side
 * opposite k.
 */
#include "measure/ShadingMeasurePointInfo.h"

#include <array>
#include <cmath>

namespace Tarnic::Shading {

std::shared_ptr<ShadingMeasurePointInfo> ShadingMeasurePointInfo::Clone(const Math::PointF& offset) const
{
    // Only the copy moves; other holders of this section keep their position.
    auto copy = std::make_shared<ShadingMeasurePointInfo>(*this);
    copy->Rectangle.Move(Math::Point(offset));
    return copy;
}

bool ShadingMeasurePointInfo::IsSideFace(const Math::PointF& faceNormal) const
{
    // For unit normals the limit of 0.01 allows about 0.6 degrees off a right angle.
    return std::abs(Rectangle.Normal.Dot(Math::Point(faceNormal))) < 0.01;
}

Math::Point ShadingMeasurePointInfo::ProjectOnAxis(const Math::Point& p) const
{
    return Math::Line(Rectangle.Center, Rectangle.Center + Rectangle.Normal).Project(p);
}

Math::Point ShadingMeasurePointInfo::SideVector(int k) const
{
    // The mask maps negative numbers too: -1 becomes side 3.
    switch (k & 3) {
    case 0:
        return Rectangle.Vector;
    case 1:
        return Rectangle.YVector();
    case 2:
        return -Rectangle.Vector;
    default:
        return -Rectangle.YVector();
    }
}

Math::Point ShadingMeasurePointInfo::SideCenter(const Math::Point& c, int k) const
{
    // Even sides lie half the width from the axis, odd ones half the height.
    const double half = (k & 1) == 0 ? Rectangle.Width / 2 : Rectangle.Height / 2;
    return c + SideVector(k) * half;
}

Math::PointFArray ShadingMeasurePointInfo::SideFace(int k) const
{
    static constexpr std::array<std::array<int, 2>, 4> Corners = {{{0, 3}, {1, 0}, {2, 1}, {3, 2}}};
    const auto& [ia, ib] = Corners[size_t(k & 3)];
    const Math::Point a = Rectangle.Edge(ia), b = Rectangle.Edge(ib);
    const Math::Point along = Rectangle.Normal * Depth;
    return {Math::PointF(a), Math::PointF(a + along), Math::PointF(b + along), Math::PointF(b + along),
        Math::PointF(b), Math::PointF(a)};
}

} // namespace Tarnic::Shading
