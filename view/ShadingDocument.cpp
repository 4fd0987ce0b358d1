/*
 * Holds a drawing's own entities and those of its external references, together with the batches
 * built from them for drawing. Batches are made on demand, dropped when cleared and tied to their
 * store; highlight sets inside them are reset and rebuilt separately. Most operations treat the
 * own store first, under ID 0, and then walk the externals. Overlay entities and texts are
 * collected from the measure items and the base lines.
 */
#include "view/ShadingDocument.h"

#include "host/ShadingEntity.h"
#include "measure/MeasureOverlay.h"

namespace Tarnic::Shading {

namespace {

// An existing set is kept even if highlights changed since, so
// ResetHighlightOfShadingEntitiesBuffer must come first for a change to show. An empty set also
// counts as built.
void buildHighlights(const ShadingEntities& store, ShadingEntitiesBuffer& batches)
{
    if (batches.HighlightEntities)
        return;
    batches.HighlightEntities = store.CreateReference();
    for (ShadingEntity* entity : store.Values()) {
        if (entity->Highlight())
            batches.HighlightEntities->Add(*entity);
    }
}

} // namespace

ShadingDocument::ShadingDocument()
{
    WatchFloorName(*this, archiBaseLines);
}

ShadingDocument::~ShadingDocument()
{
    // Drops the outside links first, then clears batches and stores while the members are still
    // alive.
    shadingPanel = nullptr;
    settings.reset();
    document = nullptr;
    movieScenes = nullptr;
    partsOutlines = nullptr;
    ClearShadingEntities();
}

void ShadingDocument::SetFloorName(const QString& name)
{
    // An unchanged name raises no callback, so a handler that sets the same name again does not
    // recurse.
    if (name == floorName)
        return;
    // Stored before the callback runs, so a handler that reads the document sees the new name.
    floorName = name;
    if (FloorNameChanged)
        FloorNameChanged(floorName);
}

const Tools::ShadingSettings& ShadingDocument::Settings() const
{
    // Shared by documents without settings of their own, and static so that the returned reference
    // stays valid.
    static const Tools::ShadingSettings defaults;
    return settings ? *settings : defaults;
}

ShadingEntity* ShadingDocument::FindShadingEntity(uint32_t externalID, uint32_t entityID) const
{
    // ID 0 stands for this drawing's own store; an unknown external ID yields null.
    if (externalID == 0)
        return entities.Item(entityID);
    const Tarnic::Shading::ShadingEntities* store = FindExternalShadingEntities(externalID);
    return store ? store->Item(entityID) : nullptr;
}

void ShadingDocument::ClearShadingEntities()
{
    // Batches go before the stores, since their highlight sets were filled with entities from
    // those stores.
    ClearShadingEntitiesBuffer(true);
    entities.Clear();
    for (auto& external : externals)
        external.ShadingEntities->Clear();
    externals.clear();
}

void ShadingDocument::AddExternalShadingEntities(
    const ExternalReferenceItem& settingItem, std::unique_ptr<Tarnic::Shading::ShadingEntities> store)
{
    // The new reference has no batches until CreateShadingEntitiesBuffer runs again.
    externals.emplace_back(settingItem, std::move(store));
}

// The first match wins if IDs repeat. The document keeps ownership, and the pointer survives
// growth of the list, because moving an element moves its unique_ptr and not the store.
Tarnic::Shading::ShadingEntities* ShadingDocument::FindExternalShadingEntities(uint32_t id) const
{
    for (const auto& external : externals) {
        if (external.SettingItem.ID == id)
            return external.ShadingEntities.get();
    }
    return nullptr;
}

// Null means either an unknown ID or batches that are not built yet.
Tarnic::Shading::ShadingEntitiesBuffer* ShadingDocument::FindExternalShadingEntitiesBuffer(uint32_t id) const
{
    for (const auto& external : externals) {
        if (external.SettingItem.ID == id)
            return external.ShadingEntitiesBuffer.get();
    }
    return nullptr;
}

// Fills in the missing batches and keeps the others, so after one external was cleared, that one
// alone is rebuilt.
void ShadingDocument::CreateShadingEntitiesBuffer()
{
    if (!entitiesBuffer)
        entitiesBuffer = entities.CreateShadingEntitiesBuffer(shadingPanel);
    for (auto& external : externals) {
        if (!external.ShadingEntitiesBuffer)
            external.ShadingEntitiesBuffer
                = external.ShadingEntities->CreateShadingEntitiesBuffer(shadingPanel);
    }
    // Without a panel nothing could be built.
    enableVertexBuffer = entitiesBuffer != nullptr;
}

// With false, the externals keep their batches and the next creation has just the own ones to
// rebuild. The flag drops in both cases.
void ShadingDocument::ClearShadingEntitiesBuffer(bool includeExternal)
{
    if (entitiesBuffer) {
        entitiesBuffer->Clear();
        entitiesBuffer.reset();
    }
    if (includeExternal) {
        for (auto& external : externals) {
            if (external.ShadingEntitiesBuffer) {
                external.ShadingEntitiesBuffer->Clear();
                external.ShadingEntitiesBuffer.reset();
            }
        }
    }
    enableVertexBuffer = false;
}

void ShadingDocument::ClearShadingEntitiesBuffer(uint32_t externalID)
{
    for (auto& external : externals) {
        if (external.SettingItem.ID == externalID && external.ShadingEntitiesBuffer) {
            external.ShadingEntitiesBuffer->Clear();
            external.ShadingEntitiesBuffer.reset();
            // Lowered when batches were really dropped; an ID without batches leaves the flag as
            // it was.
            enableVertexBuffer = false;
        }
    }
}

void ShadingDocument::ResetHighlightOfShadingEntitiesBuffer()
{
    if (entitiesBuffer)
        entitiesBuffer->HighlightEntities.reset();
    for (auto& external : externals) {
        if (external.ShadingEntitiesBuffer)
            external.ShadingEntitiesBuffer->HighlightEntities.reset();
    }
}

void ShadingDocument::UpdateHighlightOfShadingEntitiesBuffer()
{
    if (entitiesBuffer)
        buildHighlights(entities, *entitiesBuffer);
    for (auto& external : externals) {
        if (external.ShadingEntitiesBuffer)
            buildHighlights(*external.ShadingEntities, *external.ShadingEntitiesBuffer);
    }
}

void ShadingDocument::UpdateCutPlaneFlag()
{
    // Entities and existing batches both get the flags, under the same drawing ID, so the two stay
    // in step.
    entities.UpdateCutPlaneFlag(0, cutPlanes);
    if (entitiesBuffer)
        entitiesBuffer->UpdateCutPlaneFlag(0, cutPlanes);
    for (auto& external : externals) {
        external.ShadingEntities->UpdateCutPlaneFlag(external.SettingItem.ID, cutPlanes);
        if (external.ShadingEntitiesBuffer)
            external.ShadingEntitiesBuffer->UpdateCutPlaneFlag(external.SettingItem.ID, cutPlanes);
    }
}

void ShadingDocument::UpdateRange(const ShadingEntity& entity)
{
    // Can only widen the range, and applies no base point, so it suits entities in this drawing's
    // coordinates. After a removal the full UpdateRange is needed.
    range.Update(entity.GetRange());
}

void ShadingDocument::UpdateRange()
{
    range = entities.GetRange();
    for (const auto& external : externals) {
        Math::RangeF moved = external.ShadingEntities->GetRange();
        // External ranges are in their own coordinates: X from 0 to 1000 with a base point at X
        // 5000 becomes 5000 to 6000 here.
        moved.Move(external.SettingItem.BasePoint);
        range.Update(moved);
    }
}

std::optional<SearchCrossPointInfo> ShadingDocument::SearchCrossPoint(const Math::PointF& point,
    const Math::PointF& vector, const MoveEntityManager* moveEntityManager,
    const SearchTargets* sceneCommentTargets) const
{
    return Tarnic::Shading::SearchCrossPoint(*this, point, vector, moveEntityManager, sceneCommentTargets);
}

std::unique_ptr<ShadingEntity> ShadingDocument::CreateMeasureBasePointsEntity(
    const Math::PointF& position) const
{
    return measure.CreateMeasureBasePointsEntity(position);
}

void ShadingDocument::AddArchiBaseLineItem(uint32_t id, const ArchiBaseLineItem& item)
{
    archiBaseLines.AddArchiBaseLineItem(id, item);
}

void ShadingDocument::RemoveArchiBaseLineItem(uint32_t id)
{
    archiBaseLines.RemoveArchiBaseLineItem(id);
}

bool ShadingDocument::ReSizeArchiBaseLine()
{
    return Tarnic::Shading::ReSizeArchiBaseLine(archiBaseLines, Settings(), floorName, floorLevel);
}

// The pointers belong to the measure items and this document. A later call replaces the base
// points entity and may replace the lines, so the list should be used before calling again.
std::vector<const ShadingEntity*> ShadingDocument::OverlayEntities(const Math::PointF& position)
{
    std::vector<const ShadingEntity*> overlay;
    for (const auto& item : measure.MeasureItems())
        if (item->ShadingEntity())
            overlay.push_back(item->ShadingEntity());
    basePointsEntity = measure.CreateMeasureBasePointsEntity(position);
    if (basePointsEntity)
        overlay.push_back(basePointsEntity.get());

    // The lines are rebuilt only when they were resized (which every change asks for).
    const bool resized = archiBaseLines.NeedsReSize();
    if (!ReSizeArchiBaseLine())
        archiBaseLinesEntity.reset();
    else if (resized || !archiBaseLinesEntity)
        archiBaseLinesEntity
            = CreateArchiBaseLinesEntity(archiBaseLines, Settings().DivideSetting(), shadingPanel);
    if (archiBaseLinesEntity)
        overlay.push_back(archiBaseLinesEntity.get());
    return overlay;
}

std::vector<IShadingPanel::OverlayText> ShadingDocument::OverlayTexts() const
{
    std::vector<IShadingPanel::OverlayText> texts = MeasureItemTexts(measure.MeasureItems());
    // Line texts are left out while the base lines are disabled; the measure texts come first
    // either way.
    if (archiBaseLines.Enabled()) {
        for (IShadingPanel::OverlayText& text : ArchiBaseLineTexts(archiBaseLines))
            texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace Tarnic::Shading
