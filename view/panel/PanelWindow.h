#pragma once

#include "markup/MarkupItems.h"
#include "view/ShadingView.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QMouseEvent;
class QPainter;

namespace Tarnic::Shading {

class Scene;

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
    virtual MarkupMode MarkupTool() const { return MarkupMode::Non; }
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
    // Paints the markup layer shown over a frame of that size.
    virtual void DrawMarkupLayer(QPainter& painter, const QSize& size, bool capture) const { }

    // Panels that follow the view.
    virtual void UpdatePartsOutline(bool force) { }
    virtual void UpdatePartsOutlineProperties() { }
    virtual void ShadingScenePanelUpdate() { }
    virtual void InitializeMovieFrame() { }
    virtual void UpdateInterferenceMovieFrame() { }
    virtual void ShadingPanelSaveVelmoScene() { }
    virtual void StopMovie() { }
    // The movie panel while a movie plays: speed 1..100 (50 normal), its options and the
    // selections made without stopping the player; a scene's display state without the camera.
    virtual int MovieSpeed() const { return 50; }
    virtual bool MovieRepeatPlay() const { return false; }
    virtual bool MovieNextTabPlay() const { return false; }
    virtual void SelectMovieTab(int index) { }
    virtual void SelectFrameRow(int row) { }
    virtual void ChangeSceneForMovie(const std::shared_ptr<Scene>& scene, int viewpointIndex) { }
    virtual void ShowPropertyForm(uint32_t externalID, uint32_t entityID) { }
    // A left click selected that entity (0, 0: nothing); an open property window follows it.
    virtual void SelectionChanged(uint32_t externalID, uint32_t entityID) { }
};

} // namespace Tarnic::Shading
