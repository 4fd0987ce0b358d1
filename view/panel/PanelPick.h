#pragma once

#include "host/Math.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Tarnic::Shading {

class ShadingDocument;

// What a press found under the cursor: the view keeps it as its current pick for context
// menus, measuring, section cuts and the pivot of orbits and preset turns.
struct PanelPick
{
    static constexpr uint32_t FirstMoveArrowID = 0x80000000u;
    static constexpr uint32_t LastMoveArrowID = 0x80000005u;

    uint32_t ExternalID = 0;
    uint32_t EntityID = 0;
    Math::PointF CenterPoint; // middle of the hit entity along the ray
    Math::PointF CrossPoint; // the hit point
    Math::PointF CrossFaceNormal;
    Math::PointFArray CrossFaces;
    float NearDistance = 0;
    float FarDistance = 0;

    bool IsEntity() const { return EntityID != 0 && EntityID < FirstMoveArrowID; }
    bool IsMoveArrow() const { return EntityID >= FirstMoveArrowID && EntityID <= LastMoveArrowID; }
};

// Picks along a ray from the eye (unit direction); nothing when no entity is hit. The view uses
// FindFirstCrossPoint unless its owner installs the full pick (externals, move arrows, targets).
using PanelPicker = std::function<std::optional<PanelPick>(const Math::PointF& eye, const Math::PointF& ray)>;

// The document's own entities, then each external set in its own coordinates; nearer wins.
std::optional<PanelPick> FindFirstCrossPoint(
    const ShadingDocument& document, const Math::PointF& eye, const Math::PointF& ray);

} // namespace Tarnic::Shading
