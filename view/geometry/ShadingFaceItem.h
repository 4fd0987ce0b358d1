#pragma once

#include "view/geometry/GeometryTypes.h"
#include "view/geometry/ItemIndices.h"
#include "view/geometry/VertexFormats.h"

#include <cstdint>
#include <vector>

namespace Tarnic::Shading {

// Unlit faces: positions and triangles. The vertex limit and the all-or-nothing rule of ShadingItem
// apply: an operation that would not fit changes nothing and returns false.
class ShadingFaceItem
{
public:
    uint32_t Color = 0;
    AlphaTypes AlphaType{};

    const std::vector<POSITION_ONLY>& Vertices() const { return vertices; }
    const ItemIndices::List& Indices() const { return indices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int Count() const { return static_cast<int>(indices.size() / 3); }
    bool IsEmpty() const { return vertices.empty(); }

    bool AddVertex(const Math::Point& point);
    bool AddVertex(PointList points);
    bool AddVertex(std::span<const Math::PointF> points);

    bool AddTriangle(int i0, int i1, int i2);
    bool AddTriangleStrip(int s0, int s1, int count);
    bool AddTriangleLoop(int s0, int s1, int count);
    bool AddTriangleFan(int c, int s, int count);
    bool AddTriangleCircle(int c, int s, int count);

    bool AddPrimitive(const Math::Polygon& polygon);
    bool AddPrimitive(const Math::Rectangle& rectangle);
    // A divCount below 3 is refused.
    bool AddPrimitive(const Math::Circle& circle, int divCount);
    bool AddPrimitive(const Math::Circle& circle, const DivideSetting& divide);
    bool AddPrimitive(const Math::Ellipse& ellipse, int divCount);
    bool AddPrimitive(const Math::Ellipse& ellipse, const DivideSetting& divide);

    void Move(const Math::PointF& offset);
    void Rotate(const Math::Matrix& matrix);

    ItemMark Mark() const { return {vertices.size(), indices.size(), 0}; }
    void Restore(const ItemMark& mark);

private:
    bool HasRoom(size_t count) const { return vertices.size() + count <= size_t(MaxVertexCount); }
    bool AddCentredOutline(const Math::Point& centre, const std::vector<Math::Point>& outline);

    std::vector<POSITION_ONLY> vertices;
    ItemIndices::List indices;
};

} // namespace Tarnic::Shading
