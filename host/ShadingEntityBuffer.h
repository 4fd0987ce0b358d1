#pragma once

#include "host/ShadingMaterialTypes.h"

#include <cstdint>

namespace Tarnic::Shading {

class ShadingEntity;

// One draw batch: entities that draw alike merged into one set of vertex data. The renderer
// component subclasses it.
class ShadingEntityBuffer
{
public:
    virtual ~ShadingEntityBuffer() = default;

    uint32_t LayerID = 0;
    uint32_t DefaultColor = 0;
    int16_t Opacity = 100;
    int32_t CutPlaneFlag = 0;
    ShadingMaterialTypes MaterialType{};
    bool EnabledLineBrightness = false;

    // Adds the entity's geometry to the batch; the entity must outlive the batch's use of it.
    virtual void SetupBuffer(const ShadingEntity& entity) = 0;
    // Builds the merged data from everything set up.
    virtual void CreateBuffer() = 0;
};

} // namespace Tarnic::Shading
