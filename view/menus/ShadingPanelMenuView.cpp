/*
 * Connects the panel to its menus: a context-menu request from the panel is translated into the
 * menus' own kind and shown, and the menus' questions and commands are answered from the panel,
 * its window and the document. The window may be null, which reads as no markup tool.
 */
#include "view/menus/ShadingPanelMenuView.h"

#include "view/ShadingDocument.h"
#include "view/panel/PanelWindow.h"

namespace Tarnic::Shading {

ShadingPanelMenuView::ShadingPanelMenuView(
    ShadingPanel& panel, ShadingPanelWindow* window, ContextMenuDrawing* drawing)
    : panel(panel)
    , window(window)
    , drawing(drawing)
{
    // The panel is the connection's context, so the connection would outlive this object while the
    // lambda still holds its pointer; the destructor therefore cuts it by the saved handle.
    requested = QObject::connect(&panel, &ShadingPanel::ContextMenuRequested, &panel,
        [this](ShadingPanel::ContextMenuKinds kind, const QPoint& location) {
            menus.Show(KindOf(kind), location);
        });
}

ShadingPanelMenuView::~ShadingPanelMenuView()
{
    QObject::disconnect(requested);
}

// Maps kind by kind, so the two enums need not share numbers. A kind without a case of its own
// ends up as EmptyPlace.
ShadingPanelMenus::Kinds ShadingPanelMenuView::KindOf(ShadingPanel::ContextMenuKinds kind)
{
    using From = ShadingPanel::ContextMenuKinds;
    using To = ShadingPanelMenus::Kinds;
    switch (kind) {
    case From::Section:
        return To::Section;
    case From::MoveOperation:
        return To::MoveOperation;
    case From::SelectOperation:
        return To::SelectOperation;
    case From::Entity:
        return To::Entity;
    case From::Markup:
        return To::Markup;
    case From::MeasureEmptyPlace:
        return To::MeasureEmptyPlace;
    case From::EmptyPlace:
        break;
    }
    return To::EmptyPlace;
}

// Null when the panel has no picked point.
const SearchCrossPointInfo* ShadingPanelMenuView::Pick() const
{
    const auto& pick = panel.SearchCrossPointInfo();
    return pick ? &*pick : nullptr;
}

// A panel without a document counts as having no cut planes.
int ShadingPanelMenuView::CutPlaneCount() const
{
    const Tarnic::Shading::ShadingDocument* document = panel.ShadingDocument();
    return document ? document->CutPlanes().Count() : 0;
}

MenuMarkupTool ShadingPanelMenuView::MarkupTool() const
{
    // Modes without a counterpart in the menus become Other, so a new markup mode needs no change
    // here unless a menu has to tell it apart.
    switch (window ? window->MarkupTool() : MarkupMode::Non) {
    case MarkupMode::Non:
        return MenuMarkupTool::Non;
    case MarkupMode::Measure:
        return MenuMarkupTool::Measure;
    case MarkupMode::Spuit:
        return MenuMarkupTool::Spuit;
    case MarkupMode::SelectEntities:
        return MenuMarkupTool::SelectEntities;
    default:
        return MenuMarkupTool::Other;
    }
}

bool ShadingPanelMenuView::CanEnterMarkup() const
{
    return window && window->CanEnterMarkup();
}

void ShadingPanelMenuView::MenuEnter()
{
    // In the markup measure tool Enter takes the measurement into the markup.
    if (window && MarkupTool() == MenuMarkupTool::Measure)
        window->EnterMarkup();
    else
        panel.MenuEnter();
}

void ShadingPanelMenuView::MenuSection(MenuSectionKinds kind)
{
    using Kinds = ShadingPanel::SectionKinds;
    // Anything but All and ByLayer becomes the default section.
    panel.MenuSection(kind == MenuSectionKinds::All ? Kinds::All
            : kind == MenuSectionKinds::ByLayer     ? Kinds::ByLayer
                                                    : Kinds::Default);
}

void ShadingPanelMenuView::ShowMarkupMenu(const QPoint& globalLocation)
{
    // The handler is optional; without one the request is dropped.
    if (MarkupMenu)
        MarkupMenu(globalLocation);
}

} // namespace Tarnic::Shading
