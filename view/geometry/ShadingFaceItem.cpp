/*
 * Turns polygons, rectangles, circles and ellipses into triangles of an unlit item. Each shape
 * first checks that all its vertices fit, takes the current vertex count as its base, appends its
 * points and indexes them from that base. Once the room check has passed, the new indices are in
 * range, so the results of the inner calls are not tested.
 */
#include "view/geometry/ShadingFaceItem.h"

namespace Tarnic::Shading {

// The indices are absolute vertex numbers of this item and are not compared with VertexCount().
bool ShadingFaceItem::AddTriangle(int i0, int i1, int i2)
{
    return ItemIndices::AddTriangle(indices, i0, i1, i2);
}
bool ShadingFaceItem::AddTriangleStrip(int s0, int s1, int count)
{
    return ItemIndices::AddTriangleStrip(indices, s0, s1, count);
}
bool ShadingFaceItem::AddTriangleLoop(int s0, int s1, int count)
{
    return ItemIndices::AddTriangleLoop(indices, s0, s1, count);
}
bool ShadingFaceItem::AddTriangleFan(int c, int s, int count)
{
    return ItemIndices::AddTriangleFan(indices, c, s, count);
}
bool ShadingFaceItem::AddTriangleCircle(int c, int s, int count)
{
    return ItemIndices::AddTriangleCircle(indices, c, s, count);
}

bool ShadingFaceItem::AddPrimitive(const Math::Polygon& polygon)
{
    const Math::PointArray& corners = polygon.Points;
    const int n = static_cast<int>(corners.size());
    // Checked for all vertices at once, including the extra centre used from five corners on, so a
    // refusal leaves nothing half added.
    if (!HasRoom(corners.size() + (n >= 5 ? 1 : 0))) {
        return false;
    }
    const int b = VertexCount();
    AddVertex(corners);
    if (n == 3) {
        AddTriangle(b, b + 1, b + 2);
    } else if (n == 4) {
        ItemIndices::AddTriangle(indices, b, b + 1, b + 2, b + 3);
    } else if (n >= 5) {
        AddVertex(polygon.Center());
        // The centre follows the corners: a hexagon takes seven vertices, with the centre at b +
        // 6, and six triangles.
        AddTriangleCircle(b + n, b, n);
    }
    return true;
}

bool ShadingFaceItem::AddPrimitive(const Math::Rectangle& rectangle)
{
    if (!HasRoom(4)) {
        return false;
    }
    const int b = VertexCount();
    AddVertex(rectangle.Edges());
    ItemIndices::AddTriangle(indices, b, b + 1, b + 2, b + 3);
    return true;
}

// Shared by the circle and ellipse overloads. The outline should not repeat its first point,
// because the closing triangle is added here.
bool ShadingFaceItem::AddCentredOutline(const Math::Point& centre, const std::vector<Math::Point>& outline)
{
    const int count = static_cast<int>(outline.size());
    if (count < 3 || !HasRoom(outline.size() + 1)) {
        return false;
    }
    const int b = VertexCount();
    AddVertex(centre);
    AddVertex(outline);
    // The centre is at b and the outline starts at b + 1.
    AddTriangleCircle(b, b + 1, count);
    return true;
}

bool ShadingFaceItem::AddPrimitive(const Math::Circle& circle, int divCount)
{
    return AddCentredOutline(circle.Center, VertexLists::DividedOutline(circle, divCount));
}

bool ShadingFaceItem::AddPrimitive(const Math::Circle& circle, const DivideSetting& divide)
{
    return AddCentredOutline(circle.Center, circle.Divide(divide));
}

bool ShadingFaceItem::AddPrimitive(const Math::Ellipse& ellipse, int divCount)
{
    return AddCentredOutline(ellipse.Center, VertexLists::DividedOutline(ellipse, divCount));
}

bool ShadingFaceItem::AddPrimitive(const Math::Ellipse& ellipse, const DivideSetting& divide)
{
    return AddCentredOutline(ellipse.Center, ellipse.Divide(divide));
}

} // namespace Tarnic::Shading
