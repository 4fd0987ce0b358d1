#pragma once

#include "view/ShadingView.h"

#include <QString>

#include <cstdint>

class QMouseEvent;

namespace Tarnic::Shading {

// The markup tools the view control treats apart; the markup interaction maps its tool mode onto
// these (every drawing tool is Other).
enum class PanelMarkupTool
{
    Non,
    Select,
    Measure,
    Spuit,
    SelectEntities,
    Other
};

// What the view control asks of the window that owns it: window state, the measure toggle, the
// markup interaction that shares the control, and the panels the control's events reach. Every
// answer has a neutral default, so a control without a window (off-screen capture, tests) works.
class ShadingPanelWindow
{
public:
    virtual ~ShadingPanelWindow() = default;

    virtual bool IsActive() const { return true; }
    virtual void Activate() { }
    virtual bool MeasureMode() const { return false; }
    // The view asks the window to turn measuring off (Escape, the End menu action).
    virtual void EndMeasureMode() { }
    virtual bool HasMarkupScene() const { return false; }

    // Markup interaction.
    virtual PanelMarkupTool MarkupTool() const { return PanelMarkupTool::Non; }
    // A markup Select tool with a tracker under the cursor: "Move" or another tracker name; empty when none.
    virtual QString MarkupTracker() const { return {}; }
    virtual bool IsMarkupChangingView() const { return false; }
    virtual bool IsMarkupChangingViewpoint() const { return false; }
    virtual bool IsMarkupEditingImage360() const { return false; }
    virtual bool HasMarkups() const { return false; }
    // The markup measure tool can take its measurement now (it is entered instead of measuring anew).
    virtual bool CanEnterMarkup() const { return false; }
    virtual void EnterMarkup() { }
    virtual void HideMarkupInProgress() { }
    virtual void MarkupViewChanged(const ShadingView& view) { }
    virtual void MarkupModifiersChanged() { }
    // Input routed to the markup interaction while it holds the view.
    virtual void MarkupMouseDown(QMouseEvent* event) { }
    virtual void MarkupMouseMove(QMouseEvent* event) { }
    virtual void MarkupMouseUp(QMouseEvent* event) { }
    virtual bool MarkupProcessKey(int key) { return false; }
    // The pick tool took route information: its text and the point in markup coordinates.
    virtual void MarkupRouteInformation(const QString& text, const QPointF& markupPoint) { }

    // Panels that follow the view.
    virtual void UpdatePartsOutline(bool force) { }
    virtual void UpdatePartsOutlineProperties() { }
    virtual void ShadingScenePanelUpdate() { }
    virtual void InitializeMovieFrame() { }
    virtual void UpdateInterferenceMovieFrame() { }
    virtual void ShadingPanelSaveVelmoScene() { }
    virtual void StopMovie() { }
    virtual void ShowPropertyForm(uint32_t externalID, uint32_t entityID) { }
};

} // namespace Tarnic::Shading
