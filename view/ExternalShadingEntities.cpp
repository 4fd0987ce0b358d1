/*
 * Gives an external drawing an empty store when it is handed none, and defines the destructor and
 * moves here, where the included headers complete the types its unique_ptr members own.
 */
#include "view/ExternalShadingEntities.h"

#include "view/ShadingEntities.h"
#include "view/ShadingEntitiesBuffer.h"

namespace Tarnic::Shading {

ExternalShadingEntities::ExternalShadingEntities(
    const ExternalReferenceItem& settingItem, std::unique_ptr<Tarnic::Shading::ShadingEntities> entities)
    : SettingItem(settingItem)
    , ShadingEntities(entities ? std::move(entities) : std::make_unique<Tarnic::Shading::ShadingEntities>())
{ }

ExternalShadingEntities::~ExternalShadingEntities() = default;
ExternalShadingEntities::ExternalShadingEntities(ExternalShadingEntities&&) noexcept = default;
ExternalShadingEntities& ExternalShadingEntities::operator=(ExternalShadingEntities&&) noexcept = default;

} // namespace Tarnic::Shading
