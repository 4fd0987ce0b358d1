#pragma once

#include "host/Opacities.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace Tarnic::Shading {

class ContextMenuDrawing;
class PartsOutlineSettings;
class ShadingPanelDrawing;

// What the shading window asks of its host beyond the installed host services: the drawing it
// shows, the host main window, floors, dialogs and the property panel's content. Every answer
// has a neutral default.
class ShadingFormHost
{
public:
    virtual ~ShadingFormHost() = default;

    struct FloorHeight
    {
        QString Name;
        double BaseHeight = 0;
    };
    using Properties = std::vector<std::pair<QString, QString>>;

    virtual QString ProductDescription() const { return QStringLiteral("Tarnic Shading"); }
    // The window a pinned shading window is owned by; null when none.
    virtual QWidget* MainWindow() const { return nullptr; }
    // The drawing that receives the view's drawing commands; null when none.
    virtual ShadingPanelDrawing* Drawing() const { return nullptr; }
    // The host drawing data the view's context menus show (links, colours); null when none.
    virtual ContextMenuDrawing* MenuDrawing() const { return nullptr; }
    // The drawing's floor-height setting.
    virtual std::vector<FloorHeight> FloorHeights() const { return {}; }
    virtual void ShowOptions() { }
    virtual void ShowLightSetting() { }
    virtual void ShowHelp(const QString& topic) { }
    // The capture dialog: true with the mode (0 file, 1 clipboard, 2 mail) and ratio on OK.
    virtual bool ShowCaptureDialog(double dpi, int& mode, int& ratio) { return false; }
    // The read-only property panel's rows for an entity (0, 0: none selected).
    virtual Properties EntityProperties(uint32_t externalID, uint32_t entityID) const { return {}; }
    virtual QString ComponentsGuid(uint32_t externalID, uint32_t entityID) const { return {}; }
    // The drawing's parts tree settings (categories shown, custom order, expansion); null when none.
    virtual PartsOutlineSettings* PartsSettings() { return nullptr; }
    // The drawing's layer opacities, which scenes store and bring back; none when the host
    // has no drawing. Setting none leaves the layers at their own opacities.
    virtual std::optional<Drawing::Opacities> LayerOpacities() const { return {}; }
    virtual std::optional<Drawing::ExternalOpacities> ExternalLayerOpacities() const { return {}; }
    // The drawing's scene data changed and is to be saved with it.
    virtual void SetScenesDirty() { }
    virtual void SetLayerOpacities(const std::optional<Drawing::Opacities>& opacities,
        const std::optional<Drawing::ExternalOpacities>& externalOpacities)
    { }
};

} // namespace Tarnic::Shading
