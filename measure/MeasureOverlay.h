#pragma once

#include "host/IShadingPanel.h"
#include "host/Math.h"

#include <memory>
#include <vector>

namespace Tarnic::Shading {

class ArchiBaseLineItems;
class MeasureItem;
class ShadingEntity;

// What the measuring side has the renderer draw over the model besides the items' own entities.

// The grid lines as one renderer entity: each straight line from S to E, each arc along its
// angles, and a bubble circle at both ends. Null when the panel makes no entity.
std::unique_ptr<ShadingEntity> CreateArchiBaseLinesEntity(
    const ArchiBaseLineItems& items, const Math::DivideSetting& divide, IShadingPanel* panel);
// The grid lines' names, one in each bubble.
std::vector<IShadingPanel::OverlayText> ArchiBaseLineTexts(const ArchiBaseLineItems& items);
// The measured value of each item, halfway along its dimension.
std::vector<IShadingPanel::OverlayText> MeasureItemTexts(
    const std::vector<std::unique_ptr<MeasureItem>>& items);

} // namespace Tarnic::Shading
