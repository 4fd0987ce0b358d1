/*
 * Turns points, outlines and polygons into vertices and line index pairs. Curves are first divided
 * into points and pass through AddOutline as one connected loop or strip, whereas polygons and
 * rectangles become separate segments that share no vertices. Room for a shape is checked before
 * its first vertex, so the results of the inner calls can be ignored.
 */
#include "view/geometry/ShadingLineItem.h"

#include <array>

namespace Tarnic::Shading {

bool ShadingLineItem::AddLine(int i0, int i1)
{
    return ItemIndices::AddLine(indices, i0, i1);
}
bool ShadingLineItem::AddLineStrip(int s, int count)
{
    return ItemIndices::AddLineStrip(indices, s, count);
}
bool ShadingLineItem::AddLineLoop(int s, int count)
{
    return ItemIndices::AddLineLoop(indices, s, count);
}

bool ShadingLineItem::AddPrimitive(const Math::Point& s, const Math::Point& e)
{
    if (!HasRoom(2)) {
        return false;
    }
    const int b = VertexCount();
    const std::array<Math::Point, 2> ends{s, e};
    AddVertex(ends);
    AddLine(b, b + 1);
    return true;
}

bool ShadingLineItem::AddPrimitive(const Math::Line& line)
{
    return AddPrimitive(line.S, line.E);
}

bool ShadingLineItem::AddPrimitive(PointList points, bool closed)
{
    if (!HasRoom(points.size())) {
        return false;
    }
    // Taken before the points are added, since the indices count from the first of them.
    const int b = VertexCount();
    const int count = static_cast<int>(points.size());
    AddVertex(points);
    if (closed) {
        AddLineLoop(b, count);
    } else {
        AddLineStrip(b, count);
    }
    return true;
}

// Refuses fewer than two points, which form no line. AddPrimitive on a point list has no such
// test.
bool ShadingLineItem::AddOutline(const std::vector<Math::Point>& outline, bool closed)
{
    return outline.size() >= 2 && AddPrimitive(outline, closed);
}

bool ShadingLineItem::AddPrimitive(const Math::Circle& circle, int divCount)
{
    return AddOutline(VertexLists::DividedOutline(circle, divCount), true);
}

bool ShadingLineItem::AddPrimitive(const Math::Circle& circle, const DivideSetting& divide)
{
    return AddOutline(circle.Divide(divide), true);
}

bool ShadingLineItem::AddPrimitive(const Math::Ellipse& ellipse, int divCount)
{
    return AddOutline(VertexLists::DividedOutline(ellipse, divCount), true);
}

bool ShadingLineItem::AddPrimitive(const Math::Ellipse& ellipse, const DivideSetting& divide)
{
    return AddOutline(ellipse.Divide(divide), true);
}

bool ShadingLineItem::AddPrimitive(const Math::Arc& arc, const DivideSetting& divide)
{
    return AddOutline(arc.Divide(divide), false);
}

bool ShadingLineItem::AddPrimitive(const Math::EllipseArc& arc, const DivideSetting& divide)
{
    return AddOutline(arc.Divide(divide), false);
}

bool ShadingLineItem::AddSegments(std::span<const Math::Point> corners)
{
    const size_t n = corners.size();
    if (n == 0) {
        return true;
    }
    // Two vertices per side: three corners need six and give the segments c2-c0, c0-c1 and c1-c2.
    // Checking the total here prevents stopping halfway through the outline.
    if (!HasRoom(2 * n)) {
        return false;
    }
    // The closing side first, then each corner to the next.
    AddPrimitive(corners[n - 1], corners[0]);
    for (size_t k = 0; k + 1 < n; ++k) {
        AddPrimitive(corners[k], corners[k + 1]);
    }
    return true;
}

bool ShadingLineItem::AddPrimitive(const Math::Polygon& polygon)
{
    return AddSegments(polygon.Points);
}

bool ShadingLineItem::AddPrimitive(const Math::Rectangle& rectangle)
{
    const Math::PointArray c = rectangle.Edges();
    // Four sides with two vertices each.
    if (!HasRoom(8)) {
        return false;
    }
    for (size_t k = 0; k < c.size(); ++k) {
        // The closing side comes last here, unlike in AddSegments: for k = 3 the modulo pairs c[3]
        // with c[0].
        AddPrimitive(c[k], c[(k + 1) % c.size()]);
    }
    return true;
}

} // namespace Tarnic::Shading
