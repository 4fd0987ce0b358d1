#pragma once

#include "DrawingModel.h"

namespace Tarnic::Drawing {

// The generated building-services sample as a drawing: its layers, entities (with GUID, floor,
// kind and a few properties) and floors. entityCount as in the sample generator.
DrawingModel BuildSampleDrawing(int entityCount, uint32_t seed = 1);

} // namespace Tarnic::Drawing
