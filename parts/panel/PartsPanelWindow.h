#pragma once

#include "host/HyperLinks.h"
#include "view/panel/EntityKeys.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Tarnic::Shading {

class PartsOutlineSettings;

// What the parts panel asks of the window that holds it: the host drawing's tree settings, the
// view's parts targets, the host entities' links and floors. Every answer has a neutral default.
class ShadingPartsPanelWindow
{
public:
    virtual ~ShadingPartsPanelWindow() = default;

    // Null: the categories of the outline in key order, no custom order, nothing remembered.
    virtual PartsOutlineSettings* PartsSettings() { return nullptr; }
    // Replaces the view's parts-outline targets, fitted into the view when asked.
    virtual void SetPartsOutlineTargets(const EntityKeys& targets, bool fit) { }
    virtual void ClearPartsOutlineTargets() { }
    // "Doc.PartsSerchEntity" for the part the panel selected.
    virtual void PartsSerchEntityID(uint32_t externalID, uint32_t entityID) { }
    // The panel selected one part (the property window follows it).
    virtual void PartSelected(uint32_t externalID, uint32_t entityID) { }
    // The host entity's links; none when the host has no such entity.
    virtual std::optional<Drawing::HyperLinks> EntityHyperLinks(uint32_t externalID, uint32_t entityID) const
    {
        return std::nullopt;
    }
    virtual void OpenHyperLink(const QString& path) { }
    // The floor's level index in the drawing's floor-height setting; -1 when not found.
    virtual int FloorLevel(const QString& floorName) const { return -1; }
    virtual void FocusView() { }
    virtual void StopMovie() { }
};

} // namespace Tarnic::Shading
