#pragma once

#include "view/controller/ControllerView.h"

#include <functional>

namespace Tarnic::Shading {

class ShadingPanel;

// The pad's view: the view control's camera and shared height lock, the document's floor name,
// and the floors of the drawing's floor-height setting as the window reads them.
class ShadingPanelControllerView : public ControllerView
{
public:
    explicit ShadingPanelControllerView(ShadingPanel& panel)
        : panel(panel)
    { }

    ShadingView View() const override;
    void SetView(const ShadingView& view) override;
    void UpdateNow() override;
    bool IsHeightLock() const override;
    void SetIsHeightLock(bool value) override;
    std::vector<ControllerFloor> Floors() const override
    {
        return FloorList ? FloorList() : std::vector<ControllerFloor>();
    }
    QString FloorName() const override;
    void SetFloorName(const QString& name) override;

    std::function<std::vector<ControllerFloor>()> FloorList;

private:
    ShadingPanel& panel;
};

} // namespace Tarnic::Shading
