#pragma once

#include "view/geometry/IndexedItem.h"

#include <QImage>

#include <array>
#include <vector>

namespace Tarnic::Shading {

// A picture on faces: positions with texture coordinates and triangles. The vertex limit and the
// all-or-nothing rule of ShadingItem apply. AddFace and AddCylinder number their indices from the
// item's first vertex, so they are the item's only shape and are refused on a non-empty item.
class ShadingTextureItem : public IndexedItem<POSITION_TEXTURE, 3>
{
public:
    QImage Bitmap;
    bool HideBack = false;
    // Shaded by the light like the model's faces (a material's picture); else shown as it is.
    bool Lit = false;
    AlphaTypes AlphaType = AlphaTypes::Normal;

    bool AddRectangle(const Math::Rectangle& rectangle);
    bool AddFace(const Math::Point& rightTop, const Math::Point& leftTop, const Math::Point& leftBottom,
        const Math::Point& rightBottom);
    // Texture coordinates from the picture's frame; false when an axis has zero length or a
    // triangle names a point the polyface lacks.
    bool AddPolyface(const Math::Polyface& polyface, const Math::Point& leftTop, const Math::Point& rightTop,
        const Math::Point& leftBottom);
    // A mesh with its own texture coordinates (u right, v down the picture) and triangles of three
    // indices into the given points; all or nothing (false when the room or an index is wanting).
    bool AddMesh(std::span<const Math::PointF> points, std::span<const std::array<float, 2>> coordinates,
        std::span<const uint32_t> triangles);
    // Side of the cylinder swept from the lower circle along its normal by depth; no caps.
    bool AddCylinder(const Math::Circle& shapeOfLower, const DivideSetting& divideSetting, double depth);

private:
    void PushVertex(const Math::Point& point, float tu, float tv);
    // Right-top, left-top, left-bottom, right-bottom as two triangles.
    bool AddCorners(std::span<const Math::Point, 4> corners);
};

} // namespace Tarnic::Shading
