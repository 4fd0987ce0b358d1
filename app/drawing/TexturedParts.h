#pragma once

#include "app/drawing/DrawingModel.h"
#include "view/geometry/ShadingTextureItem.h"

#include <memory>

namespace Tarnic::Drawing {

// The renderer item of a part with a base-colour picture, shifted by offset; null when the part
// has no picture, lacks coordinates for its positions or is too large for one item (it is then
// drawn in its colour).
std::unique_ptr<Shading::ShadingTextureItem> TexturedItem(const MeshPart& part, const Math::PointF& offset);

} // namespace Tarnic::Drawing
