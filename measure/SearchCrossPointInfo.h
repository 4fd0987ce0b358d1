#pragma once

#include "host/Math.h"

#include <cstdint>
#include <memory>

namespace Tarnic::Shading {

class ShadingMeasurePointInfo;

// What a pick found under the cursor, in the drawing's coordinates.
struct SearchCrossPointInfo
{
    // Move arrows carry these entity IDs (face i of the moved entity's box: FirstMoveArrowID + i).
    static constexpr uint32_t FirstMoveArrowID = 0x80000000u;
    static constexpr uint32_t LastMoveArrowID = 0x80000005u;

    // 0: the drawing itself, else the external reference that was hit.
    uint32_t ExternalID = 0;
    uint32_t EntityID = 0;
    // Middle of the hit entity along the ray.
    Math::PointF CenterPoint;
    Math::PointF CrossPoint;
    Math::PointF CrossFaceNormal;
    // Triangles (three points each) coplanar with the hit one; empty when none.
    Math::PointFArray CrossFaces;
    // Rectangular section of the hit item, or null.
    std::shared_ptr<ShadingMeasurePointInfo> MeasurePointInfo;
    float NearDistance = 0;
    float FarDistance = 0;

    bool IsEntity() const { return EntityID != 0 && EntityID < FirstMoveArrowID; }
    bool IsMoveArrow() const { return EntityID >= FirstMoveArrowID && EntityID <= LastMoveArrowID; }
};

} // namespace Tarnic::Shading
