#pragma once

#include "host/IDevice.h"
#include "host/IShadingPanel.h"
#include "measure/CutPlaneHandles.h"
#include "measure/SearchCrossPointInfo.h"
#include "scenes/CelestialSphereInfo.h"
#include "scenes/SceneCommentTarget.h"
#include "view/ShadingView.h"
#include "view/panel/CameraMotions.h"
#include "view/panel/ClickTimer.h"
#include "view/panel/EntityKeys.h"
#include "view/panel/InputModes.h"
#include "view/panel/ViewProjection.h"

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGestureEvent;

namespace Tarnic::Shading {

class MeasureState;
class MoveEntityManager;
class MoviePlayer;
class ShadingPanelDrawing;
class ShadingPanelWindow;

// The control that shows a ShadingDocument in 3D: it owns the renderer device, paints, and turns
// mouse, wheel, touch and keys into camera moves (some animated by a 10 ms action timer) and into
// the clicks of its input modes (entity move, measuring, entity selection). Markup input goes to
// the window's markup interaction whenever MouseEventToMarkup says so. UI thread only.
class ShadingPanel : public QWidget, public IShadingPanel
{
    Q_OBJECT
public:
    enum class ActionTypes
    {
        None = 0,
        MoviePlay = 1,
        RotateTargetView = 2,
        BtnRotate = 3,
        BtnWalk = 4,
        BtnMove = 5,
        BtnRotateUpDown = 6,
        BtnSweep = 7,
        BtnRotateHorizon = 8,
        MouseLDown = 9,
        MouseLDoubleDown = 10,
        MouseMDown = 11,
        MouseRDown = 12,
        MouseRDoubleDown = 13,
        MouseWheel = 14
    };
    // The menu the view asks for at a completed right click (the menus themselves are the window's).
    enum class ContextMenuKinds
    {
        Section, // on a section-plane icon: EditCutPlaneIndex
        MoveOperation,
        SelectOperation,
        Entity, // on the current pick
        Markup,
        MeasureEmptyPlace,
        EmptyPlace
    };
    enum class SectionKinds
    {
        Default, // "|DefaultSet"
        All, // every layer, no command
        ByLayer // "|Add"
    };
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    explicit ShadingPanel(QWidget* parent = nullptr);
    ~ShadingPanel() override;

    // What the renderer reads.
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return shadingDocument; }
    QSize ClientSize() const override { return size(); }
    QWidget* RenderWidget() const override { return const_cast<ShadingPanel*>(this); }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override;
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override;
    std::vector<IShadingPanel::EntityKey> SelectEntityKeys() const override;
    std::vector<IShadingPanel::EntityKey> SceneCommentTargetKeys() const override;
    bool IsRenderOnlySceneCommentTargets() const override { return isRenderOnlySceneCommentTargets; }
    void SetIsRenderOnlySceneCommentTargets(bool value) { isRenderOnlySceneCommentTargets = value; }
    bool HighlightSceneCommentTargets() const override { return highlightSceneCommentTargets; }
    std::optional<Math::PointF> ShownCrossPoint() const override;
    bool ShowCutPlaneIcon() const override { return showCutPlaneIcon; }
    int SelectCutPlaneIndex() const override { return selectCutPlaneIndex; }
    // Move arrows, measure items and the armed base points.
    std::vector<const ShadingEntity*> OverlayEntities() const override;
    Math::PointF MoveArrowOffset() const override;
    // The measured distances.
    std::vector<OverlayText> OverlayTexts() const override;
    bool ShowCelestialSphere() const override { return celestialSphereInfo.has_value(); }
    void CountBenchmarkFrame() override;
    // The window's markup layer over a frame (PanelMarkup.cpp).
    void DrawMarkupItem(QPainter& painter, const QSize& size, bool capture) override;

    // Collaborators. The window and drawing fall back on neutral stand-ins when not set.
    void SetShadingDocument(Tarnic::Shading::ShadingDocument* document);
    void SetWindow(ShadingPanelWindow* value);
    void SetDrawing(ShadingPanelDrawing* value);
    // The document's measuring state, driven in measure mode and by the markup measure tool.
    void SetMeasurement(MeasureState* value);
    void SetClock(Clock value);
    void SetShadingFormClosed(bool value) { shadingFormClosed = value; }
    bool ShadingFormClosed() const { return shadingFormClosed; }

    // Device.
    bool InitializeDevice();
    bool InitializeEmptyDevice();
    // A device made by the caller (off-screen users, tests); false for null.
    bool InitializeDevice(std::unique_ptr<IDevice> value);
    void ReleaseDevice();
    bool CheckDevice();
    void UpdateDeviceSize();
    bool Redraw();
    bool Present();
    bool IsRendering() const { return device && device->IsRendering(); }
    bool RedrawInPaint() const { return device && device->RedrawInPaint(); }
    IDevice* Device() const { return device.get(); }
    QImage GetThumbnail(QSize size);
    QImage CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing);
    QPoint ModelToScreen(const Math::PointF& point);
    Math::PointF ModelToScreenF(const Math::PointF& point);
    Math::PointFArray ModelToScreenF(const Math::PointFArray& points);
    void SetImage360(float azimuth, float slopeFrontBack, float slopeLeftRight);
    bool SetupImage360Texture(const QString& path);
    void ClearImage360Texture();
    // The 360-degree background shown behind the model; null when none.
    const Tarnic::Shading::CelestialSphereInfo* CelestialSphereInfo() const
    {
        return celestialSphereInfo ? &*celestialSphereInfo : nullptr;
    }
    // Hands the picture and its orientation to the device; an info without a picture clears it.
    void SetCelestialSphereInfo(const Tarnic::Shading::CelestialSphereInfo* info);
    void StartCheckAntiAliasing();
    void EndCheckAntiAliasing();
    // Ends a running entity selection (cancelled) first.
    void StartMeasureMode();

    void InvalidateAndRedraw(bool notInterrupt = false);
    void RefreshAndRedraw(bool notInterrupt = false);

    // Camera.
    ShadingView View() const;
    void SetView(const ShadingView& value);
    float Elevation() const { return View().Elevation; }
    float Direction() const { return View().Direction; }
    Math::PointF Position() const { return View().Position; }
    float Distance() const { return View().Distance; }
    // Animated: the eye flies to the view's position, angles and distance kept.
    void SetView(const ShadingView& view, bool animation);
    void ShadingPanelEntityFit(const Math::Box& box, float distance, bool autoDirection);
    void ShadingPanelEntityFit(const std::vector<Math::Box>& boxes, float distance);
    void ShadingPanelEntityFit(const Math::PointF& point, float distance, bool sweep);
    void ShadingPanelEntityFit(const ShadingView& view);
    void ShadingPanelPartsSearch(const Math::Box& box, float distance);
    // Turns to the host's "View" preset about the current pick.
    void RotateTargetView(const QString& name, bool isLookUp);
    // The whole model framed in the view's angles; false (view unchanged) when it has no points.
    bool ShadingFit(const ShadingView& view);
    bool SkipRedrawAndEventInView = false;
    static bool IsHeightLock();
    static void SetIsHeightLock(bool value);

    // Action timer.
    ActionTypes ActionType() const { return actionType; }
    bool WorkingAction() const { return actionType != ActionTypes::None; }
    QPointF MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(const QPointF& value) { moveSpeed = value; }
    const ShadingView& SweepPoint() const { return sweepPoint; }
    void TimerStart(ActionTypes type);
    void TimerStop();
    void TimerPause();
    void TimerRestart();
    bool TimerEnabled() const { return timerAction.isActive(); }
    bool TimerEnabled(ActionTypes type) const { return TimerEnabled() && actionType == type; }
    // One tick of the action timer.
    void ChangeViewEvent();
    // The movie panel's play button: movie movieIndex from row startRow (-1: the first); false
    // when there is nothing to play.
    bool PlayMovie(int movieIndex, int startRow);
    Tarnic::Shading::MoviePlayer& MoviePlayer() const { return *moviePlayer; }

    // Projection.
    Math::PointF GetPoint(const QPointF& p, float distance, const ShadingView& view) const;
    Math::PointF GetRay(const QPointF& p) const;
    Math::PointF GetMouseLocation(const QPoint& location);
    Math::PointF GetMouseLocation(
        const QPoint& location, const Math::PointF& startPoint, const ShadingView& startView) const;
    ViewProjection Projection() const;
    static double GetMouseMoveLength(double value) { return CameraMotions::GetMouseMoveLength(value); }
    double Dpi() const { return dpi; }
    double PixelToMm() const { return pixelToMm; }
    const DragStart& DragStartState() const { return dragStart; }

    // Input.
    void OnMouseWheel(const QPoint& location, int delta);
    // The drag or wheel step of the current action at the cursor.
    void MouseMoveEvent(const QPoint& location);
    // Command keys (Escape, Enter, Back, Space); false when not handled.
    bool ProcessKey(int key);
    // Arrows, Page Up/Down, +/- and Home move the camera; false for other keys.
    bool NavigateByKey(int key, Qt::KeyboardModifiers modifiers);
    ClickTimer& LeftButtonClickedTimer() { return leftButtonClickedTimer; }
    ClickTimer& RightButtonClickedTimer() { return rightButtonClickedTimer; }
    bool IsSweepBtnClick = false;
    // Touch gestures: a zoom argument is the distance between the fingers in pixels.
    void GestureBegin();
    void GestureEnd();
    void GestureZoom(int argument, const QPoint& location);
    void GesturePan(const QPoint& location, bool first, bool last, bool twoFingers);
    // The taps of the touch recognisers in a gesture event; true when it held one.
    bool HandleTapGestures(QGestureEvent& gestures);
    void GesturePressAndTap() { ProcessKey(Qt::Key_Backspace); }
    void GestureTwoFingerTap() { ProcessKey(Qt::Key_Space); }

    // Modes.
    bool MoveEntityMode() const { return moveEntity != nullptr; }
    bool MeasureMode() const;
    bool SelectEntityMode() const { return selectEntity != nullptr; }
    bool EnablStartSelectEntity() const;
    bool LockedViewByMarkup() const;
    // Whether a press of that button goes to the markup interaction.
    bool MouseEventToMarkup(Qt::MouseButton button) const;
    QString CursorName() const;

    void StartSelectEntity(
        const Tarnic::Shading::EntityKeys& selectedEntityKeys, SelectEntityInput::Callback callback);
    void EndSelectEntity(bool cancel);
    // The entity a plain left click selected; drawn in the selection colour.
    std::optional<Tarnic::Shading::EntityKey> ClickSelection() const { return clickSelection; }
    void SetClickSelection(const std::optional<Tarnic::Shading::EntityKey>& key);
    bool StartMoveEntity();
    void EndMoveEntity();
    void SetMoveEntityIDs(const std::vector<uint32_t>& ids);
    const std::vector<uint32_t>& MoveEntityIDs() const { return moveEntityIDs; }
    Tarnic::Shading::MoveEntityManager* MoveEntityManager() const;
    MeasuringInput* MeasureInputMode() const { return measure.get(); }

    // Picks and section planes.
    const std::optional<Tarnic::Shading::SearchCrossPointInfo>& SearchCrossPointInfo() const
    {
        return searchCrossPointInfo;
    }
    bool ShowSearchCrossPointInfo() const { return showSearchCrossPointInfo; }
    const std::optional<Tarnic::Shading::SearchCrossPointInfo>& SelectInfo() const { return selectInfo; }
    const QString& SelectInfoText() const { return selectInfoText; }
    int EditCutPlaneIndex() const { return editCutPlaneIndex; }
    Math::PointF SelectCutPlanePoint() const { return selectCutPlanePoint; }
    Math::PointF SelectCutPlaneNormal() const { return selectCutPlaneNormal; }
    // The plane whose icon lies under the pixel; -1 when none.
    int FindCutPlane(const QPoint& location, bool large);
    // False, with the error message, when six planes exist already.
    bool AddCutPlane(const Math::PointF& point, const Math::PointF& normal);

    // Targets.
    const Tarnic::Shading::SceneCommentTargets& SceneCommentTargets() const { return sceneCommentTargets; }
    bool HighlightPartsOutlineTargets() const { return highlightPartsOutlineTargets; }
    void AddSceneCommentTargets(
        const Tarnic::Shading::SceneCommentTargets* targets, bool partsSearch, bool highlight);
    void ClearSceneCommentTargets();
    void AddPartsOutlineTargets(const Tarnic::Shading::EntityKeys& targets, bool entityFit);
    void ClearPartsOutlineTargets();

    // Menu actions of the context menus.
    void MenuEnter();
    void MenuBack();
    void MenuEnd();
    bool CanMenuBack() const;
    void MenuMove();
    void MenuProperty();
    void MenuHyperlinkSetting();
    void MenuSection(SectionKinds kind);
    void MenuColor(bool layer, uint32_t color);
    void MenuOpacity(bool layerGroup, int opacity);
    void MenuClosed();
    void SectionMenuLayer(int index);
    void SectionMenuDelete(int index);
    void SectionMenuDeleteAll();

    // Capture: mode 0 to a file, 1 to the clipboard, other modes by mail.
    void PrintScreen(int mode, int ratio);
    // The save dialog: folder, filters and the 1-based filter index in, the chosen path out (empty:
    // cancelled).
    std::function<QString(const QString& folder, const QStringList& filters, int& filterIndex)>
        SaveFileDialog;
    // Starts a program with an argument list, never through a shell.
    std::function<bool(const QString& program, const QStringList& arguments)> StartProcess;

    // Forwarders to the window.
    void UpdateInterferenceMovieFrame();
    void InitializeMovieFrame();
    void UpdatePartsOutline(bool force);
    void UpdatePartsOutlineProperties();
    void ShadingScenePanelUpdate();
    void ShadingPanelSaveVelmoScene();

    // Progress snapshot.
    void BackupPaintImageForProgress();
    void DeletePaintImageForProgress() { paintImageForProgress = QImage(); }
    bool IsUseExternalColor() const;

    // Benchmark of movie playback.
    bool Benchmark = false;
    int BenchmarkFrameCount = 0;

signals:
    void ActionTypeChanged();
    void ViewElevationChanged();
    void ViewPositionZChanged();
    void ViewDirectionAngleChanged();
    void DocumentChanged();
    void PanelMouseClick();
    void PanelContextMenuShow(const Tarnic::Shading::SearchCrossPointInfo& pick);
    void ContextMenuRequested(
        Tarnic::Shading::ShadingPanel::ContextMenuKinds kind, const QPoint& globalLocation);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class MovieTarget;
    struct Press
    {
        Qt::MouseButton Button = Qt::NoButton;
        QPoint Location;
        int Clicks = 1;
        bool Touch = false;
        Qt::KeyboardModifiers Modifiers;
    };

    // Input that arrived while a frame was drawn: it cancels the frame and runs after it.
    bool DeferWhileRendering(QEvent* event);
    void ReplayDeferredInput();
    // The system workspace colour instead of a frame.
    void FillWorkspace();

    void SetActionType(ActionTypes type);
    void StopAction(bool stopMovie);
    void OnMouseDown(const Press& press, QMouseEvent* event);
    void OnMouseUp(Qt::MouseButton button, bool touch, QMouseEvent* event);
    void OnNormalMouseDown(const Press& press);
    void OnNormalMouseUp(bool touch);
    void OnNormalMouseMove(const QPoint& location);
    bool TryMeasureShortcut(const Press& press);
    void StartSweep(const Press& press, const std::optional<Tarnic::Shading::SearchCrossPointInfo>& pick);
    void DragCutPlane(const QPoint& location);
    float WheelStep(ShadingView& view, const QPoint& location, bool heightLock);
    std::optional<Tarnic::Shading::SearchCrossPointInfo> Pick(
        const Math::PointF& eye, const Math::PointF& ray) const;
    void LeftClickElapsed(bool clicked);
    void RightClickElapsed(bool clicked);
    void UpdateCursor();
    void HideCutPlaneIconTick();
    PanelInputMode* ActiveMode() const;
    void Install(PanelInputMode& mode);
    void Retire(std::unique_ptr<PanelInputMode> mode);
    void EndMeasuring();
    void SendMainForm(const QString& text) const;
    void SendDrawing(const QString& text) const;
    QPointF ToMarkupPoint(const QPoint& location) const;
    int64_t Now() const { return clock(); }
    Qt::KeyboardModifiers Modifiers() const;

    std::unique_ptr<IDevice> device;
    Tarnic::Shading::ShadingDocument* shadingDocument = nullptr;
    ShadingPanelWindow* window;
    ShadingPanelDrawing* drawing;
    MeasureState* measurement = nullptr;
    Clock clock;
    bool shadingFormClosed = false;
    std::vector<std::unique_ptr<QEvent>> deferredInput;

    ActionTypes actionType = ActionTypes::None;
    QTimer timerAction;
    QPointF moveSpeed;
    int64_t lastTime = 0;
    ShadingView sweepPoint;
    DragStart dragStart;
    WheelSeries wheel;
    double dpi = 96;
    double pixelToMm = 96 / 25.4;
    int64_t benchmarkStart = 0;
    std::unique_ptr<MovieTarget> movieTarget;
    std::unique_ptr<Tarnic::Shading::MoviePlayer> moviePlayer;
    QImage paintImageForProgress;
    std::optional<Tarnic::Shading::CelestialSphereInfo> celestialSphereInfo;

    Qt::MouseButton mouseDownButton = Qt::NoButton;
    QPoint mouseDownLocation;
    bool mouseDownToMarkup = false;
    bool mouseDownTouch = false;
    Qt::KeyboardModifiers mouseDownModifiers;
    Qt::KeyboardModifiers inputModifiers; // of the latest input event
    ClickTimer leftButtonClickedTimer;
    ClickTimer rightButtonClickedTimer;
    bool gestureEvent = false;
    int gestureZoomArgument = 0;
    QPoint gestureZoomLocation;
    Qt::MouseButton gesturePanButton = Qt::NoButton;

    std::optional<Tarnic::Shading::SearchCrossPointInfo> searchCrossPointInfo;
    bool showSearchCrossPointInfo = false;
    std::optional<Tarnic::Shading::SearchCrossPointInfo> selectInfo;
    QString selectInfoText;
    QPoint selectInfoPoint;

    bool showCutPlaneIcon = false;
    QTimer hideCutPlaneIconTimer;
    int hoverCutPlaneIndex = -1;
    int selectCutPlaneIndex = -1;
    int editCutPlaneIndex = -1;
    Math::PointF selectCutPlanePoint;
    Math::PointF selectCutPlaneNormal;
    CutPlaneTurn cutPlaneTurn;

    std::unique_ptr<MoveEntityInput> moveEntity;
    std::vector<uint32_t> moveEntityIDs;
    std::unique_ptr<MeasuringInput> measure;
    std::unique_ptr<SelectEntityInput> selectEntity;
    std::optional<Tarnic::Shading::EntityKey> clickSelection;
    std::vector<std::unique_ptr<PanelInputMode>> retiredModes;

    Tarnic::Shading::SceneCommentTargets sceneCommentTargets;
    bool highlightSceneCommentTargets = false;
    bool isRenderOnlySceneCommentTargets = false;
    mutable std::unique_ptr<ShadingEntity> measureBasePointsEntity;
    bool highlightPartsOutlineTargets = false;
};

} // namespace Tarnic::Shading
