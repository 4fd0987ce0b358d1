#pragma once

#include "host/HyperLinks.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// The entity a menu is about: 0 as external ID is the drawing itself.
struct MenuEntity
{
    uint32_t ExternalID = 0;
    uint32_t EntityID = 0;
};

// The drawing ranges showing an entity: layout tab groups, their layouts, their viewports.
struct DrawingViewport
{
    QString ID;
    QString Title;
};
struct DrawingLayout
{
    QString ID;
    QString Name;
    uint32_t TabColor = 0; // ARGB, 0: none
    std::vector<DrawingViewport> Viewports;
};
struct DrawingLayoutGroup
{
    QString Text;
    std::vector<DrawingLayout> Layouts;
};

// The host's colour and opacity of an entity and its layer. Opacities are percent; a group's
// -2 means its layers differ.
struct EntityColorOpacity
{
    uint32_t EntityColor = 0;
    uint32_t LayerCGColor = 0; // 0: the layer's pen colour is used
    uint32_t LayerPenColor = 0;
    int LayerOpacity = 100;
    int LayerGroupOpacity = 100;
    QString LayerName;
    QString LayerGroupName;
};

// What the context menus ask of the host drawing. Every answer has a neutral default.
class ContextMenuDrawing
{
public:
    virtual ~ContextMenuDrawing() = default;

    virtual Drawing::HyperLinks GetHyperLinks(const MenuEntity& entity) const { return {}; }
    virtual std::vector<DrawingLayoutGroup> GetDrawingRanges(const MenuEntity& entity) const { return {}; }
    // The viewport current in the active drawing panel's layout; empty when none.
    virtual QString CurrentViewportID() const { return {}; }
    // None: the entity has no host colour information.
    virtual std::optional<EntityColorOpacity> GetColorAndOpacity(const MenuEntity& entity) const
    {
        return {};
    }
    // Shows that drawing range in the host.
    virtual void LookAt(const QString& viewportID) { }
    // The drawing's own parameters (tree expansion); null when it keeps none.
    virtual Application::SettingsProvider* Parameters() { return nullptr; }
    // The host's Undo and Redo commands.
    virtual void Undo() { }
    virtual void Redo() { }
    // Whether the host can move the entity (the menu's Move is disabled otherwise).
    virtual bool CanMove(const MenuEntity& entity) const { return true; }
    // False when the host knows there is nothing to undo (redo); the buttons are then disabled.
    virtual bool CanUndo() const { return true; }
    virtual bool CanRedo() const { return true; }
    // Opens a hyperlink with the desktop's handler for its address (never through a shell).
    virtual void OpenHyperLink(const QString& address);
};

} // namespace Tarnic::Shading
