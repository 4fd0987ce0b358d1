#pragma once

#include <QPoint>

class QWidget;

namespace Tarnic::Shading {

class ContextMenuView;
class DropDownWindow;
class ShadingPanelContextMenu;
class ShadingPanelCutPlaneContextMenu;

// The view's context menus: which menu a completed right click opens, in which layout, and which
// view action each of its events runs. The menus delete themselves when they close.
class ShadingPanelMenus
{
public:
    // Where the right click happened, as the view control tells it.
    enum class Kinds
    {
        Section, // on a section-plane icon
        MoveOperation, // while moving entities
        SelectOperation, // while selecting entities
        Entity, // on the picked entity
        Markup, // in the markup measure, pick or entity tools, or while the viewpoint changes
        MeasureEmptyPlace,
        EmptyPlace
    };

    explicit ShadingPanelMenus(ContextMenuView& view)
        : view(view)
    { }

    // Builds the menu for the kind, shows it at the screen point and returns it (null for the
    // markup menu, which the markup interaction shows).
    DropDownWindow* Show(Kinds kind, const QPoint& globalLocation);

    // The menus, wired to the view but not shown.
    ShadingPanelContextMenu* CreateContextMenu(Kinds kind);
    ShadingPanelCutPlaneContextMenu* CreateCutPlaneMenu();

private:
    void Connect(ShadingPanelContextMenu* menu, bool presets);

    ContextMenuView& view;
};

} // namespace Tarnic::Shading
