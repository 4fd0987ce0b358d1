/*
 * Turns a right click of a given kind into a popup menu: the menu is built, set up from the view's
 * current state, wired to ContextMenuView calls, then placed and shown. State is read from the
 * view while the menu is being built, and the user's choices come back later as calls on the same
 * view. ShadingPanelMenus keeps no record of an open menu; the signal handlers carry what they
 * need themselves. They hold a bare pointer to the view, so the view must outlive an open menu.
 */
#include "view/menus/ShadingPanelMenus.h"

#include "view/menus/ContextMenuView.h"
#include "view/menus/ShadingPanelContextMenu.h"
#include "view/menus/ShadingPanelCutPlaneContextMenu.h"

#include <QCoreApplication>

namespace Tarnic::Shading {

DropDownWindow* ShadingPanelMenus::Show(Kinds kind, const QPoint& globalLocation)
{
    DropDownWindow* menu = nullptr;
    if (kind == Kinds::Markup) {
        view.ShowMarkupMenu(globalLocation);
        return nullptr;
    }
    // Section and Markup are both routed away before CreateContextMenu, whose switch sets up
    // nothing for them.
    if (kind == Kinds::Section)
        menu = CreateCutPlaneMenu();
    else
        menu = CreateContextMenu(kind);
    menu->UpdateBounds(globalLocation);
    menu->show();
    return menu;
}

ShadingPanelCutPlaneContextMenu* ShadingPanelMenus::CreateCutPlaneMenu()
{
    auto* menu = new ShadingPanelCutPlaneContextMenu(view.MenuParent());
    // Closing the menu also deletes it, so a pointer returned by Show must not be used after the
    // close.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The plane is fixed when the menu is built: the layer and delete entries act on this index
    // even if the view's EditCutPlaneIndex has changed by the time they are clicked.
    const int index = view.EditCutPlaneIndex();
    ContextMenuView* target = &view;
    QObject::connect(menu, &ShadingPanelCutPlaneContextMenu::LayerButtonClick, menu,
        [target, index] { target->SectionMenuLayer(index); });
    QObject::connect(menu, &ShadingPanelCutPlaneContextMenu::DeleteButtonClick, menu,
        [target, index] { target->SectionMenuDelete(index); });
    QObject::connect(menu, &ShadingPanelCutPlaneContextMenu::DeleteAllButtonClick, menu,
        [target] { target->SectionMenuDeleteAll(); });
    QObject::connect(menu, &DropDownWindow::Closed, menu, [target] { target->MenuClosed(); });
    return menu;
}

ShadingPanelContextMenu* ShadingPanelMenus::CreateContextMenu(Kinds kind)
{
    auto* menu = new ShadingPanelContextMenu(view.MenuParent());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Set ahead of the layout because the Entity case reads it back through Document(). It can be
    // null when the host supplies no drawing data.
    menu->SetDocument(view.Drawing());
    switch (kind) {
    case Kinds::MoveOperation:
        menu->SetMoveEntityMode();
        menu->SetEnabledBackButton(view.CanMenuBack());
        break;
    case Kinds::SelectOperation:
        menu->SetSelectEntityMode();
        break;
    case Kinds::MeasureEmptyPlace:
        menu->SetNoneSelectMode();
        menu->HideEnterButton();
        menu->SetEnabledBackButton(view.CanMenuBack());
        break;
    case Kinds::EmptyPlace:
        menu->SetNoneSelectMode();
        menu->HideOperationButtons();
        break;
    case Kinds::Entity: {
        const SearchCrossPointInfo* pick = view.Pick();
        // With nothing picked, the setters below still run, on a default MenuEntity. The pick
        // pointer itself is not used after this line.
        const MenuEntity entity = pick ? MenuEntity{pick->ExternalID, pick->EntityID} : MenuEntity();
        menu->SetEnabledCutDeleteAllButton(view.CutPlaneCount() > 0);
        menu->SetColorAndOpacity(entity);
        menu->SetHyperLinks(entity);
        menu->SetDrawingList(entity);
        // Without drawing data there is nobody to ask, so the move entry is left as it is.
        if (menu->Document() && !menu->Document()->CanMove(entity))
            menu->DisableMove(
                QCoreApplication::translate("ShadingPanelContextMenu", "This element cannot be moved."));
        // Viewer mode takes precedence: an entity with ExternalID 7 gets the external layout in an
        // editor but the viewer layout in a viewer.
        if (view.IsViewer())
            menu->SetViewerMode();
        else if (entity.ExternalID != 0)
            menu->SetExternalMode();
        else
            menu->SetNormalMode();
        // The first match decides the operation buttons, and a markup tool is tested before plain
        // measuring. With the Measure tool active, Enter follows CanEnterMarkup even if
        // MeasureMode() is also true; in plain measuring it is hidden.
        const MenuMarkupTool tool = view.MarkupTool();
        if (tool == MenuMarkupTool::Measure) {
            menu->SetEnabledEnterButton(view.CanEnterMarkup());
            menu->SetEnabledBackButton(view.CanMenuBack());
            menu->HideMeasureSetting();
        } else if (tool == MenuMarkupTool::Spuit) {
            menu->HideEnterButton();
        } else if (view.MeasureMode()) {
            menu->HideEnterButton();
            menu->SetEnabledBackButton(view.CanMenuBack());
        } else {
            menu->HideOperationButtons();
        }
        break;
    }
    case Kinds::Section:
    case Kinds::Markup:
        break;
    }
    // The empty places have no picked point to turn about, so their presets are greyed out.
    const bool presets = kind == Kinds::Entity;
    if (!presets)
        menu->DisableViewPresets(QCoreApplication::translate(
            "ShadingPanelContextMenu", "Right-click an element to turn the view round it."));
    // Wiring comes last, so a signal emitted while the setters above fill in the menu cannot run
    // an action on the view.
    Connect(menu, presets);
    return menu;
}

void ShadingPanelMenus::Connect(ShadingPanelContextMenu* menu, bool presets)
{
    using Menu = ShadingPanelContextMenu;
    ContextMenuView* target = &view;
    // The menu is also the context object of each connection, so Qt drops the handlers together
    // with the menu.
    QObject::connect(menu, &Menu::EnterButtonClick, menu, [target] { target->MenuEnter(); });
    QObject::connect(menu, &Menu::BackButtonClick, menu, [target] { target->MenuBack(); });
    QObject::connect(menu, &Menu::EndButtonClick, menu, [target] { target->MenuEnd(); });
    QObject::connect(menu, &Menu::MoveButtonClick, menu, [target] { target->MenuMove(); });
    QObject::connect(menu, &Menu::PropertyButtonClick, menu, [target] { target->MenuProperty(); });
    if (presets) {
        QObject::connect(menu, &Menu::ViewButtonClick, menu,
            [target, menu] { target->MenuViewPreset(menu->ViewName(), menu->IsLookUp()); });
    }
    QObject::connect(
        menu, &Menu::HyperLinkSettingButtonClick, menu, [target] { target->MenuHyperlinkSetting(); });
    QObject::connect(
        menu, &Menu::CutButtonClick, menu, [target] { target->MenuSection(MenuSectionKinds::Default); });
    QObject::connect(
        menu, &Menu::AllCutButtonClick, menu, [target] { target->MenuSection(MenuSectionKinds::All); });
    QObject::connect(
        menu, &Menu::LayerCutButtonClick, menu, [target] { target->MenuSection(MenuSectionKinds::ByLayer); });
    QObject::connect(
        menu, &Menu::CutDeleteAllButtonClick, menu, [target] { target->SectionMenuDeleteAll(); });
    // The handler takes nothing from the signal itself; it reads the value, and whether it applies
    // to the layer, from the menu at that moment.
    QObject::connect(menu, &Menu::ColorChanged, menu,
        [target, menu] { target->MenuColor(menu->IsLayerColorChanged(), menu->Color()); });
    QObject::connect(menu, &Menu::OpacityChanged, menu,
        [target, menu] { target->MenuOpacity(menu->IsLayerGroupOpacityChanged(), menu->Opacity()); });
    QObject::connect(menu, &DropDownWindow::Closed, menu, [target] { target->MenuClosed(); });
}

} // namespace Tarnic::Shading
