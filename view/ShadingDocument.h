#pragma once

#include "host/IShadingPanel.h"
#include "host/Math.h"
#include "host/ShadingSettings.h"
#include "measure/ArchiBaseLineItems.h"
#include "measure/CutPlanes.h"
#include "measure/MeasureState.h"
#include "measure/SearchCrossPoint.h"
#include "view/ExternalShadingEntities.h"
#include "view/ShadingEntities.h"
#include "view/ShadingEntitiesBuffer.h"
#include "view/ShadingView.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Tarnic::Drawing {
class Document;
}

namespace Tarnic::Shading {

class MoveEntityManager;
class MovieScenes;
class PartsOutlines;
class Scenes;
class ShadingEntity;

// What one 3D view shows: the drawing's renderer entities and those of each externally
// referenced drawing, their draw batches, the camera, the section planes, the measuring state and
// the grid lines, with references to the host drawing and to the scene, movie and parts models
// (owned by the host).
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
    // A change is announced to FloorNameChanged; the grid lines then resize to the floor.
    void SetFloorName(const QString& name);
    std::function<void(const QString&)> FloorNameChanged;
    // The host's level of a floor by name, for the grid lines' height; none: level 0.
    void SetFloorLevelProvider(FloorLevelProvider provider) { floorLevel = std::move(provider); }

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

    // Picking and measuring. The pick runs along the ray from point (the eye) in the unit
    // direction vector; the move manager and the targets may be null.
    std::optional<SearchCrossPointInfo> SearchCrossPoint(const Math::PointF& point,
        const Math::PointF& vector, const MoveEntityManager* moveEntityManager,
        const SearchTargets* sceneCommentTargets) const;
    void SetMeasureBasePoints(const SearchCrossPointInfo& info) { measure.SetMeasureBasePoints(info); }
    bool AddMeasureItem(const SearchCrossPointInfo& info) { return measure.AddMeasureItem(info); }
    bool ProcessNextOfMeasure() { return measure.ProcessNextOfMeasure(); }
    bool ProcessBackOfMeasure() { return measure.ProcessBackOfMeasure(); }
    bool ProcessResetOfMeasure() { return measure.ProcessResetOfMeasure(); }
    bool ProcessEnterOfMeasure() { return measure.ProcessEnterOfMeasure(); }
    bool IsEndProcessNextOfMeasure() const { return measure.IsEndProcessNextOfMeasure(); }
    bool IsEnableProcessBackOfMeasure() const { return measure.IsEnableProcessBackOfMeasure(); }
    std::unique_ptr<ShadingEntity> CreateMeasureBasePointsEntity(const Math::PointF& position) const;
    const Tarnic::Shading::MeasureBasePoints* MeasureBasePoints() const
    {
        return measure.MeasureBasePoints();
    }
    const std::vector<std::unique_ptr<MeasureItem>>& MeasureItems() const { return measure.MeasureItems(); }
    // The whole measuring state, for the view's measuring input.
    MeasureState& Measure() { return measure; }
    const MeasureState& Measure() const { return measure; }

    // Grid lines by id. Adding, an effective removal and a floor change make a resize pending.
    const std::map<uint32_t, ArchiBaseLineItem>& ArchiBaseLineItems() const { return archiBaseLines.Items(); }
    const Tarnic::Shading::ArchiBaseLineItems& ArchiBaseLines() const { return archiBaseLines; }
    void AddArchiBaseLineItem(uint32_t id, const ArchiBaseLineItem& item);
    void RemoveArchiBaseLineItem(uint32_t id);
    // Before drawing the grid lines: runs a pending resize at the floor's level; whether they are
    // to be drawn (never with the setting CreateGridLineMark off, which discards them).
    bool ReSizeArchiBaseLine();

    // What the renderer draws over the model for the document: the measure items, the armed base
    // points as seen from position (the eye) and the grid lines with their bubbles. The entities
    // stay valid until the next call or the next change of the measuring state.
    std::vector<const ShadingEntity*> OverlayEntities(const Math::PointF& position);
    // The measured values and the grid lines' names.
    std::vector<IShadingPanel::OverlayText> OverlayTexts() const;

private:
    ShadingEntities entities;
    bool enableVertexBuffer = false;
    std::unique_ptr<Tarnic::Shading::ShadingEntitiesBuffer> entitiesBuffer;
    std::vector<Tarnic::Shading::ExternalShadingEntities> externals;
    MeasureState measure{*this};
    Tarnic::Shading::ArchiBaseLineItems archiBaseLines;
    FloorLevelProvider floorLevel;
    // Built for the renderer: the base points of the last frame, the grid lines until they resize.
    std::unique_ptr<ShadingEntity> basePointsEntity;
    std::unique_ptr<ShadingEntity> archiBaseLinesEntity;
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
