// The window's parts panel: the outline and properties the host hands over, the search it
// forwards, and what the panel asks of the view and the host.
#include "view/form/ShadingFormParts.h"

#include "movie/MoviePlayer.h"
#include "parts/panel/ShadingPartsPanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/PropertyForm.h"
#include "view/form/ShadingFormHost.h"
#include "view/menus/ContextMenuDrawing.h"

#include <QLayout>
#include <QToolButton>

namespace Tarnic::Shading {

PartsOutlineSettings* ShadingFormPartsWindow::PartsSettings()
{
    return host.PartsSettings();
}

void ShadingFormPartsWindow::SetPartsOutlineTargets(const EntityKeys& targets, bool fit)
{
    // The view may be null, and the request is then dropped; the other calls to the view in this
    // class follow the same rule.
    if (ShadingPanel* panel = form.ShadingPanel())
        panel->AddPartsOutlineTargets(targets, fit);
}

void ShadingFormPartsWindow::ClearPartsOutlineTargets()
{
    if (ShadingPanel* panel = form.ShadingPanel())
        panel->ClearPartsOutlineTargets();
}

void ShadingFormPartsWindow::PartsSerchEntityID(uint32_t externalID, uint32_t entityID)
{
    form.PartsSerchEntityID(externalID, entityID);
}

void ShadingFormPartsWindow::PartSelected(uint32_t externalID, uint32_t entityID)
{
    // The cast gives null when no property window is open or the widget is of another type, and
    // the host is then not asked for the rows at all.
    if (auto* properties = qobject_cast<ShadingPropertyForm*>(form.PropertyForm()))
        properties->SetProperties(host.EntityProperties(externalID, entityID));
}

std::optional<Drawing::HyperLinks> ShadingFormPartsWindow::EntityHyperLinks(
    uint32_t externalID, uint32_t entityID) const
{
    ContextMenuDrawing* drawing = host.MenuDrawing();
    // No value means that the host has no menu drawing to ask, which is distinct from the answer
    // the drawing gives for an entity.
    if (!drawing)
        return std::nullopt;
    MenuEntity entity;
    entity.ExternalID = externalID;
    entity.EntityID = entityID;
    return drawing->GetHyperLinks(entity);
}

void ShadingFormPartsWindow::OpenHyperLink(const QString& path)
{
    if (ContextMenuDrawing* drawing = host.MenuDrawing())
        drawing->OpenHyperLink(path);
}

// The level is the position in the host's floor list: with 1F, 2F and 3F, "2F" gives 1. Names must
// match exactly, the first of equal names wins, and an unknown name gives -1.
int ShadingFormPartsWindow::FloorLevel(const QString& floorName) const
{
    const auto floors = host.FloorHeights();
    for (size_t i = 0; i < floors.size(); ++i)
        if (floors[i].Name == floorName)
            return int(i);
    return -1;
}

void ShadingFormPartsWindow::FocusView()
{
    if (ShadingPanel* panel = form.ShadingPanel())
        panel->setFocus();
}

void ShadingFormPartsWindow::StopMovie()
{
    // Stop is called only on a player that is running.
    if (ShadingPanel* panel = form.ShadingPanel(); panel && panel->MoviePlayer().IsPlaying())
        panel->MoviePlayer().Stop();
}

// ---- the window's side ----

void ShadingForm::CreatePartsPanel()
{
    // Created before the panel, which gets a bare pointer to it; the window keeps ownership, so
    // this object has to outlive the panel's use of it.
    partsWindow = std::make_unique<ShadingFormPartsWindow>(*this, *host);
    partsPanel = new ShadingPartsPanel(partsWindow.get());
    PartsPanel()->layout()->setContentsMargins(0, 0, 0, 0);
    PartsPanel()->layout()->addWidget(partsPanel);
    connect(
        shadingPanel, &ShadingPanel::PanelContextMenuShow, this, [this](const SearchCrossPointInfo& pick) {
            // Context menus opened on empty space or while the parts panel is switched off leave
            // the outline alone.
            if (parameters.ShowPartsPanel && pick.IsEntity())
                partsPanel->OnPanelContextMenuShow(pick.ExternalID, pick.EntityID);
        });
}

// The argument is ignored and the panel is passed false. The overload without an argument is the
// one that hands over a new outline.
void ShadingForm::UpdatePartsOutline(bool)
{
    // The view rebuilt its entities; the outline is the host's and stays as it is.
    if (partsPanel)
        partsPanel->UpdatePartsOutline(false);
}

void ShadingForm::UpdatePartsOutline()
{
    // Without a document the panel is given null in place of an outline.
    if (partsPanel)
        partsPanel->SetPartsOutlines(shadingDocument ? shadingDocument->PartsOutlines() : nullptr);
}

void ShadingForm::UpdatePartsOutlineProperties(const PartsProperties& properties)
{
    if (partsPanel)
        partsPanel->UpdatePartsOutlineProperties(properties);
}

void ShadingForm::PartsSearch(const QString& key)
{
    // ShowMarkupChrome hides this button, so a search during markup editing is ignored and cannot
    // push the markup panel aside.
    if (!buttonParts->isVisible() || !partsPanel)
        return;
    SetShowPartsPanel(true);
    partsPanel->Search(key);
}

} // namespace Tarnic::Shading
