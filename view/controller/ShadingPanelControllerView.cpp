/*
 * Each call goes straight through to the wrapped panel or its document, so no camera, lock or
 * floor name is kept here that could go stale.
 */
#include "view/controller/ShadingPanelControllerView.h"

#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"

namespace Tarnic::Shading {

ShadingView ShadingPanelControllerView::View() const
{
    return panel.View();
}
void ShadingPanelControllerView::SetView(const ShadingView& view)
{
    panel.SetView(view);
}
void ShadingPanelControllerView::UpdateNow()
{
    panel.RefreshAndRedraw(true);
}
bool ShadingPanelControllerView::IsHeightLock() const
{
    // A static call, so the lock belongs to no single panel and changing it affects them all.
    return ShadingPanel::IsHeightLock();
}
void ShadingPanelControllerView::SetIsHeightLock(bool value)
{
    ShadingPanel::SetIsHeightLock(value);
}

QString ShadingPanelControllerView::FloorName() const
{
    const Tarnic::Shading::ShadingDocument* document = panel.ShadingDocument();
    return document ? document->FloorName() : QString();
}

void ShadingPanelControllerView::SetFloorName(const QString& name)
{
    // Without a document the name is dropped.
    if (Tarnic::Shading::ShadingDocument* document = panel.ShadingDocument())
        document->SetFloorName(name);
}

} // namespace Tarnic::Shading
