#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <map>
#include <optional>
#include <vector>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// The side panels the window holds, in the order the window prefers them.
enum class SidePanelKind
{
    Movie,
    Scene,
    Parts
};

// The window's remembered layout and toolbar values under "ShadingForm." and
// "ShadingSeparatePanelForm." keys. Pixel values are stored resolution independent.
struct ShadingFormParameters
{
    QRect Bounds{0, 0, 1100, 800};
    bool Maximized = false;
    bool IsDocking = true;
    bool ShowMoviePanel = false, ShowScenePanel = false, ShowPartsPanel = false;
    int MoviePanelDistance = 270, ScenePanelDistance = 350, PartsPanelDistance = 270;
    // Separate window client size per panel; unset sizes fall back on the splitter distance and
    // the left pane's height.
    std::map<SidePanelKind, QSize> SeparateSizes;
    std::optional<QPoint> SeparateLocation;
    std::vector<double> HeightHistory{0.0};
    // At most this many heights are kept and read back.
    static constexpr int MaxHeightHistory = 100;
    double BarValue = 0;
    int MovieSpeed = 50;
    bool RepeatPlay = true, NextTabPlay = true;
    bool IsPin = false;
    bool CtrlOpen = true;

    static ShadingFormParameters Read(const Application::SettingsProvider& store);
    // Everything written when the window has closed ("ShadingForm.CtrlOpen" too).
    void Write(Application::SettingsProvider& store) const;

    int Distance(SidePanelKind kind) const;
    void SetDistance(SidePanelKind kind, int value);
    // The separate window's client size for that panel: the remembered one, else the splitter
    // distance (270 for the scene panel) by the given height.
    QSize SeparateSize(SidePanelKind kind, int fallbackHeight) const;
};

} // namespace Tarnic::Shading
