#pragma once

#include "host/Math.h"

#include <cstdint>
#include <memory>

namespace Tarnic::Shading {

class ShadingEntities;
class ShadingEntitiesBuffer;

// The host's external-reference item, as far as the view reads it.
struct ExternalReferenceItem
{
    uint32_t ID = 0;
    // Where the referenced drawing's origin lies in this drawing.
    Math::PointF BasePoint;
};

// The entities of one externally referenced drawing, in its own coordinates.
struct ExternalShadingEntities
{
    ExternalShadingEntities(
        const ExternalReferenceItem& settingItem, std::unique_ptr<ShadingEntities> entities);
    ~ExternalShadingEntities();
    ExternalShadingEntities(ExternalShadingEntities&&) noexcept;
    ExternalShadingEntities& operator=(ExternalShadingEntities&&) noexcept;

    ExternalReferenceItem SettingItem;
    std::unique_ptr<Tarnic::Shading::ShadingEntities> ShadingEntities;
    // Null until built.
    std::unique_ptr<Tarnic::Shading::ShadingEntitiesBuffer> ShadingEntitiesBuffer;
};

} // namespace Tarnic::Shading
