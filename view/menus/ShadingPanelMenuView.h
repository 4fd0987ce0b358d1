#pragma once

#include "view/ShadingPanel.h"
#include "view/menus/ContextMenuView.h"
#include "view/menus/ShadingPanelMenus.h"

#include <QMetaObject>

#include <functional>

namespace Tarnic::Shading {

class ShadingPanelWindow;

// The context menus of a view control: opens the menu the control asks for at each completed
// right click and runs the chosen action on the control (which sends the host commands). The
// window owns one for as long as the control lives.
class ShadingPanelMenuView : public ContextMenuView
{
public:
    // window and drawing may be null (no markup tools, no host drawing data in the menus).
    ShadingPanelMenuView(ShadingPanel& panel, ShadingPanelWindow* window, ContextMenuDrawing* drawing);
    ~ShadingPanelMenuView() override;
    ShadingPanelMenuView(const ShadingPanelMenuView&) = delete;
    ShadingPanelMenuView& operator=(const ShadingPanelMenuView&) = delete;

    static ShadingPanelMenus::Kinds KindOf(ShadingPanel::ContextMenuKinds kind);
    ShadingPanelMenus& Menus() { return menus; }
    // The markup interaction's command menu.
    std::function<void(const QPoint& globalLocation)> MarkupMenu;

    const SearchCrossPointInfo* Pick() const override;
    int EditCutPlaneIndex() const override { return panel.EditCutPlaneIndex(); }
    int CutPlaneCount() const override;
    MenuMarkupTool MarkupTool() const override;
    bool MeasureMode() const override { return panel.MeasureMode(); }
    bool CanMenuBack() const override { return panel.CanMenuBack(); }
    bool CanEnterMarkup() const override;
    ContextMenuDrawing* Drawing() const override { return drawing; }
    QWidget* MenuParent() const override { return &panel; }

    void MenuEnter() override;
    void MenuBack() override { panel.MenuBack(); }
    void MenuEnd() override { panel.MenuEnd(); }
    void MenuMove() override { panel.MenuMove(); }
    void MenuProperty() override { panel.MenuProperty(); }
    void MenuViewPreset(const QString& viewName, bool isLookUp) override
    {
        panel.RotateTargetView(viewName, isLookUp);
    }
    void MenuHyperlinkSetting() override { panel.MenuHyperlinkSetting(); }
    void MenuSection(MenuSectionKinds kind) override;
    void MenuColor(bool layer, uint32_t color) override { panel.MenuColor(layer, color); }
    void MenuOpacity(bool layerGroup, int opacity) override { panel.MenuOpacity(layerGroup, opacity); }
    void MenuClosed() override { panel.MenuClosed(); }
    void SectionMenuLayer(int index) override { panel.SectionMenuLayer(index); }
    void SectionMenuDelete(int index) override { panel.SectionMenuDelete(index); }
    void SectionMenuDeleteAll() override { panel.SectionMenuDeleteAll(); }
    void ShowMarkupMenu(const QPoint& globalLocation) override;

private:
    ShadingPanel& panel;
    ShadingPanelWindow* window;
    ContextMenuDrawing* drawing;
    ShadingPanelMenus menus{*this};
    QMetaObject::Connection requested;
};

} // namespace Tarnic::Shading
