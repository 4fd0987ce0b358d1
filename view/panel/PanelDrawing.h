#pragma once

#include "view/MoveEntityManager.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Tarnic::Shading {

// What the view control asks of the host drawing it shows. Every answer has a neutral default.
class ShadingPanelDrawing
{
public:
    virtual ~ShadingPanelDrawing() = default;

    // The drawing is in check mode: external colours are not used.
    virtual bool IsCheckMode() const { return false; }
    virtual bool IsLayerSettingsDialogOpen() const { return false; }
    virtual bool IsParallelProcessing() const { return false; }
    // Rebuild the document's entities from the drawing (UpdateShadingEntity), or by layer.
    virtual void UpdateShadingEntity() { }
    virtual void UpdateShadingEntityByLayer() { }
    // Host drawing command ("Cmd.Operation.Enter", ...).
    virtual void OnCommand(const QString& text) { }
    // Route information of an entity for the markup pick tool; empty when there is none.
    virtual QString GetShadingRouteInfomationText(uint32_t externalID, uint32_t entityID) const { return {}; }
    // Selects (or with 0, 0 deselects) the entity in the drawing while its menu is open.
    virtual void SelectEntity(uint32_t externalID, uint32_t entityID) { }
    // How the entity may be moved; none when it cannot.
    virtual std::optional<MoveEntityInfo> GetMoveEntityInfo(const ShadingEntity& entity) const { return {}; }
    // The movies were edited: the drawing saves them again.
    virtual void SetDirtyOfShadingMovie() { }
    // The host's clash list selects that clash (a movie frame that shows it was selected).
    virtual void SelectInterferenceList(uint32_t interferenceID) { }
    // The plan windows redraw to show the eye.
    virtual void RedrawWindows() { }

    // The host parts search bar.
    virtual QString PartsSearchKey() const { return {}; }
    virtual void SetPartsSearchKey(const QString& key) { }
    virtual void CheckAllPartsSearchResults() { }
    virtual void ClearPartsSearch() { }
};

} // namespace Tarnic::Shading
