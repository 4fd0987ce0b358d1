#pragma once

#include "view/geometry/IndexedItem.h"

#include <cstdint>
#include <vector>

namespace Tarnic::Shading {

// Unlit faces: positions and triangles. The vertex limit and the all-or-nothing rule of ShadingItem
// apply: an operation that would not fit changes nothing and returns false.
class ShadingFaceItem : public IndexedItem<POSITION_ONLY, 3>
{
public:
    uint32_t Color = 0;
    AlphaTypes AlphaType = AlphaTypes::Normal;

    using IndexedItem::AddVertex;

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

private:
    bool AddCentredOutline(const Math::Point& centre, const std::vector<Math::Point>& outline);
};

} // namespace Tarnic::Shading
