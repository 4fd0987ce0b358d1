#pragma once

#include "host/Math.h"

#include <cstdint>
#include <memory>

namespace Tarnic::Shading {

class ShadingMeasurePointInfo;

// Result of one entity's ray test. One record is reused across entities, so a test writes
// every field each time.
struct HitTestInfo
{
    // Opacity rank of the hit; higher wins.
    int16_t Alpha = 0;
    bool NearHit = false;
    bool FarHit = false;
    // Distances along the ray where the entity is entered and left.
    float NearDist = 0;
    float FarDist = 0;
    Math::PointF NearNormal;
    int32_t NearItemIndex = -1;
    int32_t NearTriangleIndex = -1;
    std::shared_ptr<ShadingMeasurePointInfo> MeasurePointInfo;
};

} // namespace Tarnic::Shading
