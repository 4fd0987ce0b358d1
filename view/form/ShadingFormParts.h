#pragma once

#include "parts/panel/PartsPanelWindow.h"

namespace Tarnic::Shading {

class ShadingForm;
class ShadingFormHost;

// The parts panel's view of the shading window: the view's parts targets, the host's tree
// settings, links and floors, and the property window following the panel's selection.
class ShadingFormPartsWindow final : public ShadingPartsPanelWindow
{
public:
    ShadingFormPartsWindow(ShadingForm& form, ShadingFormHost& host)
        : form(form)
        , host(host)
    { }

    PartsOutlineSettings* PartsSettings() override;
    void SetPartsOutlineTargets(const EntityKeys& targets, bool fit) override;
    void ClearPartsOutlineTargets() override;
    void PartsSerchEntityID(uint32_t externalID, uint32_t entityID) override;
    void PartSelected(uint32_t externalID, uint32_t entityID) override;
    std::optional<Drawing::HyperLinks> EntityHyperLinks(
        uint32_t externalID, uint32_t entityID) const override;
    void OpenHyperLink(const QString& path) override;
    int FloorLevel(const QString& floorName) const override;
    void FocusView() override;
    void StopMovie() override;

private:
    ShadingForm& form;
    ShadingFormHost& host;
};

} // namespace Tarnic::Shading
