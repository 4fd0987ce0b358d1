#pragma once

#include "measure/SearchCrossPointInfo.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class QWidget;

namespace Tarnic::Shading {

class ContextMenuDrawing;

// The markup tools that change which menu a right click opens.
enum class MenuMarkupTool
{
    Non,
    Measure,
    Spuit,
    SelectEntities,
    Other
};

// The section a menu asks for at the picked face: with the default layers, every layer, or layers
// the user picks.
enum class MenuSectionKinds
{
    Default,
    All,
    ByLayer
};

// What the view's context menus read of the view and the actions they ask it to run. The view
// control implements the actions (and the host commands they send).
class ContextMenuView
{
public:
    virtual ~ContextMenuView() = default;

    // State at the right click.
    virtual const SearchCrossPointInfo* Pick() const = 0; // null when nothing was hit
    virtual int EditCutPlaneIndex() const = 0;
    virtual int CutPlaneCount() const = 0;
    virtual MenuMarkupTool MarkupTool() const = 0;
    virtual bool MeasureMode() const = 0;
    // Back would change something: a move step, a measure step or a selected key.
    virtual bool CanMenuBack() const = 0;
    // The markup measurement can be entered now.
    virtual bool CanEnterMarkup() const = 0;
    // The host is a viewer: no editing commands in the menus.
    virtual bool IsViewer() const { return false; }
    virtual ContextMenuDrawing* Drawing() const = 0;
    // The widget that owns the pop-ups.
    virtual QWidget* MenuParent() const = 0;

    // Menu actions.
    virtual void MenuEnter() = 0;
    virtual void MenuBack() = 0;
    virtual void MenuEnd() = 0;
    virtual void MenuMove() = 0;
    virtual void MenuProperty() = 0;
    virtual void MenuViewPreset(const QString& viewName, bool isLookUp) = 0;
    virtual void MenuHyperlinkSetting() = 0;
    virtual void MenuSection(MenuSectionKinds kind) = 0;
    virtual void MenuColor(bool layer, uint32_t color) = 0;
    virtual void MenuOpacity(bool layerGroup, int opacity) = 0;
    virtual void MenuClosed() = 0;
    virtual void SectionMenuLayer(int index) = 0;
    virtual void SectionMenuDelete(int index) = 0;
    virtual void SectionMenuDeleteAll() = 0;
    // The markup command menu of the markup interaction.
    virtual void ShowMarkupMenu(const QPoint& globalLocation) { }
};

} // namespace Tarnic::Shading
