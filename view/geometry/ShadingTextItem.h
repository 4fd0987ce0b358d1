#pragma once

#include "view/geometry/GeometryTypes.h"

#include <cstdint>
#include <memory>

namespace Tarnic::Drawing {
// The host's text drawing data (font, text, alignment), defined in host/TextDrawingData.h;
// items only carry it to the renderer.
class TextDrawingData;
} // namespace Tarnic::Drawing

namespace Tarnic::Shading {

// A text placed in model space on the frame Point, XVector, YVector.
class ShadingTextItem
{
public:
    uint32_t Color = 0;
    AlphaTypes AlphaType = AlphaTypes::Normal;
    std::shared_ptr<const Drawing::TextDrawingData> DrawingData;
    Math::Point Point{};
    Math::Point XVector{};
    Math::Point YVector{};
    float Scale = 1.0F;
    bool Vertical = false;

    void Move(const Math::PointF& offset);
    // Point by the whole matrix, the two direction vectors by it without the translation.
    void Rotate(const Math::Matrix& matrix);
};

} // namespace Tarnic::Shading
