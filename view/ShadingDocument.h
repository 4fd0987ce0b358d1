#pragma once

#include "host/Math.h"
#include "host/ShadingSettings.h"
#include "measure/CutPlanes.h"
#include "view/ExternalShadingEntities.h"
#include "view/ShadingEntities.h"
#include "view/ShadingEntitiesBuffer.h"
#include "view/ShadingView.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Tarnic::Drawing {
class Document;
}

namespace Tarnic::Shading {

class IShadingPanel;
class MovieScenes;
class PartsOutlines;
class Scenes;
class ShadingEntity;

// What one 3D view shows: the drawing's renderer entities and those of each externally
// referenced drawing, their draw batches, the camera and the section planes, with references to
// the host drawing and to the scene, movie and parts models (owned by the host).
class ShadingDocument
{
public:
    ShadingDocument();
    ~ShadingDocument();
    ShadingDocument(const ShadingDocument&) = delete;
    ShadingDocument& operator=(const ShadingDocument&) = delete;

    // The drawing's own entities (owning store).
    ShadingEntities& Entities() { return entities; }
    const ShadingEntities& Entities() const { return entities; }
    // True while draw batches exist.
    bool EnableVertexBuffer() const { return enableVertexBuffer; }
    // Batches of the own entities, or null.
    Tarnic::Shading::ShadingEntitiesBuffer* EntitiesBuffer() const { return entitiesBuffer.get(); }
    const std::vector<Tarnic::Shading::ExternalShadingEntities>& ExternalShadingEntitiesList() const
    {
        return externals;
    }

    Tarnic::Shading::CutPlanes& CutPlanes() { return cutPlanes; }
    const Tarnic::Shading::CutPlanes& CutPlanes() const { return cutPlanes; }

    const QString& FloorName() const { return floorName; }
    // A change is announced to FloorNameChanged (the grid lines resize to the floor).
    void SetFloorName(const QString& name);
    std::function<void(const QString&)> FloorNameChanged;

    // Model extent; disabled when empty.
    const Math::RangeF& Range() const { return range; }
    void SetRange(const Math::RangeF& value) { range = value; }

    bool IsViewportBar() const { return isViewportBar; }
    void SetIsViewportBar(bool value) { isViewportBar = value; }
    IShadingPanel* ShadingPanel() const { return shadingPanel; }
    void SetShadingPanel(IShadingPanel* panel) { shadingPanel = panel; }
    uint32_t ViewportID() const { return viewportID; }
    void SetViewportID(uint32_t id) { viewportID = id; }
    // Per-document settings; a document without its own uses the defaults.
    const Tools::ShadingSettings& Settings() const;
    void SetSettings(std::shared_ptr<Tools::ShadingSettings> settings)
    {
        this->settings = std::move(settings);
    }
    const ShadingView& View() const { return view; }
    ShadingView& View() { return view; }
    void SetView(const ShadingView& value) { view = value; }
    float OrthoH() const { return orthoH; }
    void SetOrthoH(float value) { orthoH = value; }
    bool UpdateShadingEntity() const { return updateShadingEntity; }
    void SetUpdateShadingEntity(bool value) { updateShadingEntity = value; }
    bool UpdateShadingEntityByLayer() const { return updateShadingEntityByLayer; }
    void SetUpdateShadingEntityByLayer(bool value) { updateShadingEntityByLayer = value; }
    bool UpdateShadingEntityBuffer() const { return updateShadingEntityBuffer; }
    void SetUpdateShadingEntityBuffer(bool value) { updateShadingEntityBuffer = value; }
    bool NotFitInActive() const { return notFitInActive; }
    void SetNotFitInActive(bool value) { notFitInActive = value; }

    // Host objects, not owned.
    Drawing::Document* Document() const { return document; }
    void SetDocument(Drawing::Document* value) { document = value; }
    Tarnic::Shading::Scenes* Scenes() const { return scenes; }
    void SetScenes(Tarnic::Shading::Scenes* value) { scenes = value; }
    Tarnic::Shading::MovieScenes* MovieScenes() const { return movieScenes; }
    void SetMovieScenes(Tarnic::Shading::MovieScenes* value) { movieScenes = value; }
    Tarnic::Shading::PartsOutlines* PartsOutlines() const { return partsOutlines; }
    void SetPartsOutlines(Tarnic::Shading::PartsOutlines* value) { partsOutlines = value; }

    // externalID 0: the own store; otherwise the store of the first external set with that ID.
    ShadingEntity* FindShadingEntity(uint32_t externalID, uint32_t entityID) const;
    void ClearShadingEntities();
    // Appends a set without batches.
    void AddExternalShadingEntities(
        const ExternalReferenceItem& settingItem, std::unique_ptr<Tarnic::Shading::ShadingEntities> entities);
    Tarnic::Shading::ShadingEntities* FindExternalShadingEntities(uint32_t id) const;
    Tarnic::Shading::ShadingEntitiesBuffer* FindExternalShadingEntitiesBuffer(uint32_t id) const;

    // Builds the missing batches (own and external) through the document's panel.
    void CreateShadingEntitiesBuffer();
    void ClearShadingEntitiesBuffer(bool includeExternal);
    void ClearShadingEntitiesBuffer(uint32_t externalID);
    void ResetHighlightOfShadingEntitiesBuffer();
    void UpdateHighlightOfShadingEntitiesBuffer();

    void UpdateCutPlaneFlag();
    // Widens Range by the entity's range.
    void UpdateRange(const ShadingEntity& entity);
    // Range of the own store and of every external store moved by its base point.
    void UpdateRange();

private:
    ShadingEntities entities;
    bool enableVertexBuffer = false;
    std::unique_ptr<Tarnic::Shading::ShadingEntitiesBuffer> entitiesBuffer;
    std::vector<Tarnic::Shading::ExternalShadingEntities> externals;
    Tarnic::Shading::CutPlanes cutPlanes;
    QString floorName;
    Math::RangeF range;
    bool isViewportBar = false;
    IShadingPanel* shadingPanel = nullptr;
    uint32_t viewportID = 0;
    std::shared_ptr<Tools::ShadingSettings> settings;
    ShadingView view;
    float orthoH = 0;
    bool updateShadingEntity = false;
    bool updateShadingEntityByLayer = false;
    bool updateShadingEntityBuffer = false;
    bool notFitInActive = false;
    Drawing::Document* document = nullptr;
    Tarnic::Shading::Scenes* scenes = nullptr;
    Tarnic::Shading::MovieScenes* movieScenes = nullptr;
    Tarnic::Shading::PartsOutlines* partsOutlines = nullptr;
};

} // namespace Tarnic::Shading
