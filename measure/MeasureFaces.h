#pragma once

#include "host/Math.h"
#include "view/geometry/ShadingFaceItem.h"

#include <vector>

namespace Tarnic::Shading {

class ShadingEntity;

// Adds the triangles (three points each) to the entity as face items of that colour, seen from
// both sides. Picked coplanar faces can be many, so the items are split at the vertex limit.
void AddBothSidesFaces(ShadingEntity& entity, const Math::PointFArray& triangles, uint32_t color);

} // namespace Tarnic::Shading
