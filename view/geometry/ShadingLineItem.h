#pragma once

#include "view/geometry/IndexedItem.h"

#include <cstdint>
#include <vector>

namespace Tarnic::Shading {

// Lines: positions and index pairs. The vertex limit and the all-or-nothing rule of ShadingItem
// apply: an operation that would not fit changes nothing and returns false.
class ShadingLineItem : public IndexedItem<POSITION_ONLY, 2>
{
public:
    uint32_t Color = 0;
    AlphaTypes AlphaType = AlphaTypes::Normal;

    using IndexedItem::AddVertex;

    bool AddLine(int i0, int i1);
    bool AddLineStrip(int s, int count);
    bool AddLineLoop(int s, int count);

    bool AddPrimitive(const Math::Point& s, const Math::Point& e);
    bool AddPrimitive(const Math::Line& line);
    // A loop when closed, else a strip.
    bool AddPrimitive(PointList points, bool closed);
    // Closed outlines; a divCount below 3 is refused.
    bool AddPrimitive(const Math::Circle& circle, int divCount);
    bool AddPrimitive(const Math::Circle& circle, const DivideSetting& divide);
    bool AddPrimitive(const Math::Ellipse& ellipse, int divCount);
    bool AddPrimitive(const Math::Ellipse& ellipse, const DivideSetting& divide);
    // Open outlines.
    bool AddPrimitive(const Math::Arc& arc, const DivideSetting& divide);
    bool AddPrimitive(const Math::EllipseArc& arc, const DivideSetting& divide);
    // Each side as a separate segment with its own two vertices.
    bool AddPrimitive(const Math::Polygon& polygon);
    bool AddPrimitive(const Math::Rectangle& rectangle);

private:
    // The closing side, then each corner to the next, each segment with two vertices of its own.
    bool AddSegments(std::span<const Math::Point> corners);
    bool AddOutline(const std::vector<Math::Point>& outline, bool closed);
};

} // namespace Tarnic::Shading
