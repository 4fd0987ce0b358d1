#pragma once

#include "view/geometry/GeometryTypes.h"
#include "view/geometry/ItemIndices.h"
#include "view/geometry/VertexFormats.h"

#include <QImage>

#include <array>
#include <vector>

namespace Tarnic::Shading {

// A picture on faces: positions with texture coordinates and triangles. The vertex limit and the
// all-or-nothing rule of ShadingItem apply. AddFace and AddCylinder number their indices from the
// item's first vertex, so they are the item's only shape and are refused on a non-empty item.
class ShadingTextureItem
{
public:
    QImage Bitmap;
    bool HideBack = false;
    AlphaTypes AlphaType{};

    const std::vector<POSITION_TEXTURE>& Vertices() const { return vertices; }
    const ItemIndices::List& Indices() const { return indices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int Count() const { return static_cast<int>(indices.size() / 3); }
    bool IsEmpty() const { return vertices.empty(); }

    bool AddRectangle(const Math::Rectangle& rectangle);
    bool AddFace(const Math::Point& rightTop, const Math::Point& leftTop, const Math::Point& leftBottom,
        const Math::Point& rightBottom);
    // Texture coordinates from the picture's frame; false when an axis has zero length.
    bool AddPolyface(const Math::Polyface& polyface, const Math::Point& leftTop, const Math::Point& rightTop,
        const Math::Point& leftBottom);
    // Side of the cylinder swept from the lower circle along its normal by depth; no caps.
    bool AddCylinder(const Math::Circle& shapeOfLower, const DivideSetting& divideSetting, double depth);

    void Move(const Math::PointF& offset);
    void Rotate(const Math::Matrix& matrix);

    ItemMark Mark() const { return {vertices.size(), indices.size(), 0}; }
    void Restore(const ItemMark& mark);

private:
    bool HasRoom(size_t count) const { return vertices.size() + count <= size_t(MaxVertexCount); }
    void PushVertex(const Math::Point& point, float tu, float tv);
    // Right-top, left-top, left-bottom, right-bottom as two triangles.
    bool AddCorners(std::span<const Math::Point, 4> corners);

    std::vector<POSITION_TEXTURE> vertices;
    ItemIndices::List indices;
};

} // namespace Tarnic::Shading
