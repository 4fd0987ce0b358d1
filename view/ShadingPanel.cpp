/*
 * Implements the 3D view control: it turns mouse, touch and key input into camera moves, picks and
 * mode clicks, and has the device draw the result. The camera itself lives in the document, so a
 * change goes through SetView, which stores it, asks for a repaint and emits the signals. Held
 * buttons compute the view from the state saved at the press, while flights, button moves and
 * movies advance on a 10 ms timer through ChangeViewEvent. Input that arrives during a frame is
 * cloned and sent again after the frame. Measuring, selecting and moving run as input modes whose
 * objects are destroyed later from the event loop, since a mode may end itself from its own
 * handler.
 */
#include "view/ShadingPanel.h"

#include "host/Commands.h"
#include "host/Cursors.h"
#include "host/DirectX.h"
#include "host/Host.h"
#include "host/Images.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "host/ValueLists.h"
#include "measure/MeasureState.h"
#include "measure/SearchCrossPoint.h"
#include "movie/MoviePlayer.h"
#include "scenes/SceneCommentTarget.h"
#include "view/MoveEntityManager.h"
#include "view/ShadingDocument.h"
#include "view/panel/KeyNavigation.h"
#include "view/panel/PanelDrawing.h"
#include "view/panel/PanelWindow.h"
#include "view/panel/TouchGestures.h"
#include "view/panel/ViewFits.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPanGesture>
#include <QPinchGesture>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Tarnic::Shading {

using Math::PointF;
using Types = ShadingPanel::ActionTypes;

namespace {

// One value for the whole process, not a member: each panel reads and sets the same lock. It holds
// the eye's height in drags, wheel steps and double-click flights, and Shift lifts it for the
// moment.
bool heightLock = false;

// Stand-ins for a control without a window or drawing: every answer neutral.
ShadingPanelWindow& NoWindow()
{
    static ShadingPanelWindow window;
    return window;
}
ShadingPanelDrawing& NoDrawing()
{
    static ShadingPanelDrawing drawing;
    return drawing;
}

const Application::ShadingSettings* HostSettings()
{
    // Null while no host is installed, so callers need a fallback of their own; HostSetting and
    // HostValue supply one per call.
    return Host::IsInstalled() ? &Host::Current().ShadingSettings() : nullptr;
}

// Reads one setting through a pointer to its getter. The fallback fixes the type T together with
// the getter, so a getter returning float needs 45.0f and one returning double needs 45.0, or the
// template does not deduce.
template <class T> T HostSetting(T (Application::ShadingSettings::*get)() const, T fallback)
{
    const Application::ShadingSettings* settings = HostSettings();
    return settings ? (settings->*get)() : fallback;
}

// Degrees and millimetres per second of the preset turn; the host may tune them.
float HostValue(const char* key, float fallback)
{
    const Application::ShadingSettings* settings = HostSettings();
    return settings ? settings->Values().GetSingle(QLatin1String(key), fallback) : fallback;
}

// True for the three held-button actions. Wheel steps and the double-click flights are not drags,
// although they start from the mouse too.
bool IsDrag(Types type)
{
    return type == Types::MouseLDown || type == Types::MouseMDown || type == Types::MouseRDown;
}

int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set, so the differences taken by the
    // action timer stay true. The zero point means nothing; only differences may be used.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// "#,##0.#": thousands separators and at most one decimal.
QString GroupedOneDecimal(double value)
{
    QLocale c(QLocale::C);
    // The C locale leaves out group separators by default; the default options bring them back.
    // 1234.56 is rounded to 1234.6 and gives "1,234.6", while 59.96 becomes "60.0" and is cut to
    // "60".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text = c.toString(std::round(value * 10) / 10, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

// During a flight the eye keeps looking at the goal's target: Distance is its depth ahead.
void KeepSweepTarget(ShadingView& v, const ShadingView& goal)
{
    // The depth is negative once the target lies behind the eye; it is held at 0 so that Distance
    // does not point backwards.
    v.Distance = std::max(0.0f, ViewProjection::Depth(goal.TargetPoint(), v));
}

bool IsTouch(const QMouseEvent* event)
{
    // Qt marks mouse events it made from touches by their source. A null event counts as no touch.
    return event && event->source() != Qt::MouseEventNotSynthesized;
}

} // namespace

// What the movie player drives: the camera here, the movie panel and scenes through the window.
class ShadingPanel::MovieTarget final : public IMoviePlayTarget
{
public:
    // Holds a reference to the panel that owns it and looks up the document and window on each
    // call, so a later SetShadingDocument or SetWindow takes effect at once.
    explicit MovieTarget(ShadingPanel& panel)
        : panel(panel)
    { }
    const Shading::Scenes* Scenes() const override
    {
        return panel.shadingDocument ? panel.shadingDocument->Scenes() : nullptr;
    }
    Shading::MovieScenes* MovieScenes() const override
    {
        return panel.shadingDocument ? panel.shadingDocument->MovieScenes() : nullptr;
    }
    int Speed() const override { return panel.window->MovieSpeed(); }
    bool RepeatPlay() const override { return panel.window->MovieRepeatPlay(); }
    bool NextTabPlay() const override { return panel.window->MovieNextTabPlay(); }
    void SelectMovieTab(int index) override { panel.window->SelectMovieTab(index); }
    void SelectFrameRow(int row) override { panel.window->SelectFrameRow(row); }
    ShadingView View() const override { return panel.View(); }
    void SetView(const ShadingView& view) override { panel.SetView(view); }
    // Passes true for notInterrupt, unlike the frames that ChangeViewEvent draws for its own moves
    // with the default.
    void RefreshAndRedraw() override { panel.RefreshAndRedraw(true); }
    void BackupPaintImageForProgress() override { panel.BackupPaintImageForProgress(); }
    void DeletePaintImageForProgress() override { panel.DeletePaintImageForProgress(); }
    void ChangeSceneForMovie(const std::shared_ptr<Scene>& scene, int viewpointIndex) override
    {
        panel.window->ChangeSceneForMovie(scene, viewpointIndex);
    }
    void UpdateShadingEntityByLayer() override { panel.drawing->UpdateShadingEntityByLayer(); }

private:
    ShadingPanel& panel;
};

// The player is built from *movieTarget, so movieTarget has to be declared before moviePlayer in
// the class: members are initialised in the order of declaration, not in the order of this list.
ShadingPanel::ShadingPanel(QWidget* parent)
    : QWidget(parent)
    , window(&NoWindow())
    , drawing(&NoDrawing())
    , clock(SteadyMilliseconds)
    , movieTarget(std::make_unique<MovieTarget>(*this))
    , moviePlayer(std::make_unique<Tarnic::Shading::MoviePlayer>(*movieTarget))
{
    // Qt does not clear the background before a paint event any more, so paintEvent has to fill
    // the area itself whenever the device shows no frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a held button as well: they find the section handle under the
    // pointer, bring the section icons back and feed the wheel and markup hover.
    setMouseTracking(true);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::PanGesture);
    // Touches reach the tap recognisers; those the view leaves unhandled come again as mouse input.
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(TouchTapRecognizer::PressAndTapType());
    grabGesture(TouchTapRecognizer::TwoFingerTapType());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInch();
    // Pixels per millimetre: 96 dpi gives 96 / 25.4 = 3.78. The drag code divides by it to turn an
    // angle per millimetre into an angle per pixel.
    pixelToMm = dpi / 25.4;

    // The tick length need not be exact, because ChangeViewEvent scales each step by the time that
    // really passed.
    timerAction.setInterval(10);
    connect(&timerAction, &QTimer::timeout, this, &ShadingPanel::ChangeViewEvent);
    // Started again by each move that is not a drag, so the section icons go two seconds after the
    // pointer comes to rest.
    hideCutPlaneIconTimer.setSingleShot(true);
    hideCutPlaneIconTimer.setInterval(2000);
    connect(&hideCutPlaneIconTimer, &QTimer::timeout, this, &ShadingPanel::HideCutPlaneIconTick);
    leftButtonClickedTimer.Elapsed = [this](bool clicked) { LeftClickElapsed(clicked); };
    rightButtonClickedTimer.Elapsed = [this](bool clicked) { RightClickElapsed(clicked); };
}

ShadingPanel::~ShadingPanel()
{
    // Timers and click timers go first: their handlers call back into this object and must not run
    // while its parts are taken down.
    timerAction.stop();
    hideCutPlaneIconTimer.stop();
    leftButtonClickedTimer.Reset();
    rightButtonClickedTimer.Reset();
    if (selectEntity)
        selectEntity->End(true);
    // Renderer objects go before the device that made them.
    moveEntity.reset();
    retiredModes.clear();
    measureBasePointsEntity.reset();
    // The document is told to forget this panel only if it still points here; another panel may
    // have registered in the meantime.
    if (shadingDocument && shadingDocument->ShadingPanel() == this)
        shadingDocument->SetShadingPanel(nullptr);
    ReleaseDevice();
}

// ---- collaborators ----

void ShadingPanel::SetShadingDocument(Tarnic::Shading::ShadingDocument* document)
{
    // Setting the same document again changes nothing and emits nothing. Otherwise whatever refers
    // to the old document, such as a running selection, the clicked entity and pending measuring
    // input, is dropped before the pointer changes.
    if (document == shadingDocument)
        return;
    EndSelectEntity(true);
    clickSelection.reset();
    window->HideMarkupInProgress();
    if (measure)
        measure->ClearPending();
    // Document and panel point at each other. The old document is released only while it still
    // names this panel, so a panel that took it over keeps its link.
    if (shadingDocument && shadingDocument->ShadingPanel() == this)
        shadingDocument->SetShadingPanel(nullptr);
    shadingDocument = document;
    if (document)
        document->SetShadingPanel(this);
    emit DocumentChanged();
    update();
}

void ShadingPanel::SetWindow(ShadingPanelWindow* value)
{
    window = value ? value : &NoWindow();
}

void ShadingPanel::SetDrawing(ShadingPanelDrawing* value)
{
    drawing = value ? value : &NoDrawing();
}

// Replaces the measuring mode along with its state; the old mode is retired rather than destroyed,
// and null leaves the panel without one. The panel does not own the MeasureState, which must
// outlive its use here.
void ShadingPanel::SetMeasurement(MeasureState* value)
{
    measurement = value;
    if (measure)
        Retire(std::move(measure));
    if (!value)
        return;
    measure = std::make_unique<MeasuringInput>(*value);
    // The callbacks read window when they run, not now, so the measuring mode follows a window set
    // later.
    measure->IsMarkupMeasure = [this] { return window->MarkupTool() == MarkupMode::Measure; };
    measure->IsOnePointMode
        = [] { return HostSetting(&Application::ShadingSettings::MeasureOnePointMode, false); };
    measure->EnterMarkup = [this] { window->EnterMarkup(); };
    Install(*measure);
    // The cancel flag is ignored: finishing and cancelling both end the measuring in the same way.
    measure->Finish = [this](bool) { EndMeasuring(); };
}

void ShadingPanel::SetClock(Clock value)
{
    // An empty function restores the steady clock. Changing the clock during an action mixes two
    // time scales, since lastTime was taken from the former one.
    clock = value ? std::move(value) : Clock(SteadyMilliseconds);
}

// Takes over a mode that has ended and keeps it alive until control is back in the event loop. The
// caller's pointer is empty at once, so the mode counts as ended although its object still exists.
void ShadingPanel::Retire(std::unique_ptr<PanelInputMode> mode)
{
    // A mode may end itself from its own handler: it is destroyed once that has returned.
    retiredModes.push_back(std::move(mode));
    // A zero timer fires from the event loop, after the running handler has returned. One shot
    // clears all the modes retired by then, and further shots find the list empty. With the panel
    // as context, the shot is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] { retiredModes.clear(); });
}

void ShadingPanel::Install(PanelInputMode& mode)
{
    // Each mode reports a visible change through this one callback; Finish is set by the caller,
    // because the modes end in different ways.
    mode.Changed = [this] { InvalidateAndRedraw(); };
}

// ---- device ----

std::unique_ptr<ShadingEntity> ShadingPanel::CreateShadingEntity()
{
    // Null without a device, so callers have to check before they use the entity.
    return device ? device->CreateShadingEntity() : nullptr;
}

std::unique_ptr<ShadingEntityBuffer> ShadingPanel::CreateShadingEntityBuffer()
{
    return device ? device->CreateShadingEntityBuffer() : nullptr;
}

std::vector<IShadingPanel::EntityKey> ShadingPanel::SelectEntityKeys() const
{
    // Joins the keys of a running selection with the entity last clicked. Duplicates are not
    // removed: an entity in both appears twice.
    std::vector<IShadingPanel::EntityKey> keys;
    if (selectEntity)
        for (const Tarnic::Shading::EntityKey& key : selectEntity->Keys())
            keys.emplace_back(key.ExternalID, key.EntityID);
    if (clickSelection)
        keys.emplace_back(clickSelection->ExternalID, clickSelection->EntityID);
    return keys;
}

std::vector<IShadingPanel::EntityKey> ShadingPanel::SceneCommentTargetKeys() const
{
    std::vector<IShadingPanel::EntityKey> keys;
    for (const SceneCommentTarget& target : sceneCommentTargets)
        keys.emplace_back(target.ExternalID, target.EntityID);
    return keys;
}

std::optional<PointF> ShadingPanel::ShownCrossPoint() const
{
    // The pick behind an entity's context menu comes before the point kept for the Spuit tool;
    // without either there is no point to show.
    if (showSearchCrossPointInfo && searchCrossPointInfo)
        return searchCrossPointInfo->CrossPoint;
    if (selectInfo)
        return selectInfo->CrossPoint;
    return std::nullopt;
}

// Collects raw pointers for the renderer. The panel, the manager and the measurement keep the
// ownership, and the list is good at most until the next call, which replaces the base points
// entity.
std::vector<const ShadingEntity*> ShadingPanel::OverlayEntities() const
{
    std::vector<const ShadingEntity*> entities;
    if (moveEntity)
        for (const ShadingEntity* arrow : moveEntity->Manager().ArrowShadingEntities())
            if (arrow)
                entities.push_back(arrow);
    // The document hands its own measurement to the renderer; building its base points here as
    // well would make and draw them twice a frame.
    if (measurement && !(shadingDocument && measurement == &shadingDocument->Measure())) {
        for (const auto& item : measurement->MeasureItems())
            if (item && item->ShadingEntity())
                entities.push_back(item->ShadingEntity());
        // Kept in a member although the method is const, because the list returned holds a bare
        // pointer to it. It is built anew for each call from the present eye position.
        measureBasePointsEntity = measurement->CreateMeasureBasePointsEntity(View().Position);
        if (measureBasePointsEntity)
            entities.push_back(measureBasePointsEntity.get());
    }
    return entities;
}

// Puts each text at the middle of its measured line: ends (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
// Unlike OverlayEntities, it does not leave out the document's own measurement.
std::vector<IShadingPanel::OverlayText> ShadingPanel::OverlayTexts() const
{
    std::vector<OverlayText> texts;
    if (measurement)
        for (const auto& item : measurement->MeasureItems())
            if (item)
                texts.push_back(OverlayText{(item->S + item->E) * 0.5f, item->Text, 0xFF000000u, item->Size});
    return texts;
}

void ShadingPanel::CountBenchmarkFrame()
{
    // Counts nothing unless Benchmark is set. TimerStart sets the count back to 0 for a movie and
    // StopAction turns it into frames per second.
    if (Benchmark)
        ++BenchmarkFrameCount;
}

bool ShadingPanel::InitializeDevice()
{
    return InitializeDevice(DirectX::CreateDevise(this));
}

bool ShadingPanel::InitializeEmptyDevice()
{
    return InitializeDevice(DirectX::CreateEmptyDevise(this));
}

// Takes ownership of the device. A null one returns false before anything is touched, so the
// device in use stays.
bool ShadingPanel::InitializeDevice(std::unique_ptr<IDevice> value)
{
    if (!value)
        return false;
    // The old device is given up before the new one moves in, and the new one learns the widget's
    // size at once rather than at the next resize.
    ReleaseDevice();
    device = std::move(value);
    UpdateDeviceSize();
    return true;
}

void ShadingPanel::ReleaseDevice()
{
    if (!device)
        return;
    // Release comes before the destructor. Entities the device made have to be gone by then, which
    // is why the panel's destructor resets them first.
    device->Release();
    device.reset();
}

bool ShadingPanel::CheckDevice()
{
    return device && device->Check();
}

void ShadingPanel::UpdateDeviceSize()
{
    if (device)
        device->SetWindowSize(width(), height());
}

// Draws a new frame, while Present shows the one already there. Both replay the input held back
// during the frame, even when the device is missing or the drawing fails; otherwise those events
// would wait for the next frame.
bool ShadingPanel::Redraw()
{
    const bool drawn = device && device->Redraw();
    ReplayDeferredInput();
    return drawn;
}

bool ShadingPanel::Present()
{
    const bool shown = device && device->Present();
    ReplayDeferredInput();
    return shown;
}

QImage ShadingPanel::GetThumbnail(QSize size)
{
    return device ? device->GetThumbnail(size) : QImage();
}

QImage ShadingPanel::CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing)
{
    return device ? device->CreateEntitiesImage(size, backColor, checkAntiAliasing) : QImage();
}

QPoint ShadingPanel::ModelToScreen(const PointF& point)
{
    return device ? device->ModelToScreen(point) : QPoint();
}

// Without a device the answer is a point with Z -1, not an error.
PointF ShadingPanel::ModelToScreenF(const PointF& point)
{
    return device ? device->ModelToScreenF(point) : PointF(0, 0, -1);
}

Math::PointFArray ShadingPanel::ModelToScreenF(const Math::PointFArray& points)
{
    // Returns one entry per input point even without a device, so callers may go on matching the
    // results by index, as FindCutPlane does.
    return device ? device->ModelToScreenF(points) : Math::PointFArray(points.size(), PointF(0, 0, -1));
}

void ShadingPanel::SetImage360(float azimuth, float slopeFrontBack, float slopeLeftRight)
{
    if (device)
        device->SetImage360(azimuth, slopeFrontBack, slopeLeftRight);
}

bool ShadingPanel::SetupImage360Texture(const QString& path)
{
    return device && device->SetupImage360Texture(path);
}

void ShadingPanel::ClearImage360Texture()
{
    if (device)
        device->ClearImage360Texture();
}

// Shows a 360-degree picture around the eye, or takes it away for null or an info without an
// image. celestialSphereInfo is set only after the device has read the picture, so it tells
// whether one is shown.
void ShadingPanel::SetCelestialSphereInfo(const Tarnic::Shading::CelestialSphereInfo* info)
{
    if (!info || !info->HasImage()) {
        // The texture is cleared only if one was shown; the repaint is asked for in either case.
        if (celestialSphereInfo)
            ClearImage360Texture();
        celestialSphereInfo.reset();
        InvalidateAndRedraw();
        return;
    }
    // The device reads the picture from a file: a temporary copy, gone once it is read.
    const QString path = info->CreateImageTmpFile();
    // An empty path means that no temporary file could be made, and the device is then not asked.
    // The file is removed after a failed read as well.
    const bool shown = !path.isEmpty() && SetupImage360Texture(path);
    if (!path.isEmpty())
        QFile::remove(path);
    if (!shown) {
        // Calls itself with null, which ends in the branch above and goes no deeper. A picture
        // shown before is thereby removed too, so a failed load leaves no old picture behind.
        SetCelestialSphereInfo(nullptr);
        return;
    }
    SetImage360(float(info->Azimuth), float(info->SlopeFrontBack), float(info->SlopeLeftRight));
    celestialSphereInfo = *info;
    InvalidateAndRedraw();
}

void ShadingPanel::StartCheckAntiAliasing()
{
    if (device)
        device->StartCheckAntiAliasing();
}

void ShadingPanel::EndCheckAntiAliasing()
{
    if (device)
        device->EndCheckAntiAliasing();
}

void ShadingPanel::StartMeasureMode()
{
    // A running selection is cancelled first: ActiveMode prefers measuring, so the selection would
    // stay open but get no more Escape or Back keys.
    EndSelectEntity(true);
    if (device)
        device->StartMeasureMode();
}

// update() queues the paint and several calls merge into one. RefreshAndRedraw does the same
// marking but paints before it returns, which drags and timer steps need so that each step is
// seen.
void ShadingPanel::InvalidateAndRedraw(bool notInterrupt)
{
    if (device)
        device->SetRedraw(notInterrupt);
    update();
}

void ShadingPanel::RefreshAndRedraw(bool notInterrupt)
{
    if (device)
        device->SetRedraw(notInterrupt);
    repaint();
}

// ---- paint ----

void ShadingPanel::FillWorkspace()
{
    // The painter lives just for this call. It must be gone before the device paints on the same
    // widget.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
}

// Decides between a new frame, the last frame, a saved picture and a plain fill. The tests run
// from "must not draw at all" to "may draw", and the host rebuilds its entities only after all the
// reasons to wait have been ruled out.
void ShadingPanel::paintEvent(QPaintEvent*)
{
    // A repaint can come in while a frame is still being drawn, for example from code that runs
    // events in between; starting a second frame inside the first is avoided here.
    if (IsRendering() || shadingFormClosed)
        return;
    // No painter is held here: the device paints the frame itself.
    if (!shadingDocument || (drawing == &NoDrawing() && !shadingDocument->Document())) {
        FillWorkspace();
        return;
    }
    // While the host's progress bar runs no new frame is drawn: the picture from
    // BackupPaintImageForProgress is shown, else the device's last frame, else the plain fill.
    if (Host::IsInstalled() && Host::Current().ProgressBar().IsRunning()) {
        if (!paintImageForProgress.isNull())
            QPainter(this).drawImage(0, 0, paintImageForProgress);
        else if (!Present())
            FillWorkspace();
        return;
    }
    if (drawing->IsLayerSettingsDialogOpen() || drawing->IsParallelProcessing()) {
        if (!Present())
            FillWorkspace();
        // Asks again every 10 ms while the parallel work lasts, so the real frame follows soon
        // after it ends without a signal from the host.
        if (drawing->IsParallelProcessing())
            QTimer::singleShot(10, this, qOverload<>(&QWidget::update));
        return;
    }
    // The flag goes down before the host rebuilds, so a rebuild that asks for another one is kept.
    if (shadingDocument->UpdateShadingEntity()) {
        shadingDocument->SetUpdateShadingEntity(false);
        drawing->UpdateShadingEntity();
        window->UpdatePartsOutline(false);
    } else if (shadingDocument->UpdateShadingEntityByLayer()) {
        // Reached when no full rebuild was asked for. If both flags are up, the full rebuild goes
        // first and this flag is left for a later paint.
        shadingDocument->SetUpdateShadingEntityByLayer(false);
        drawing->UpdateShadingEntityByLayer();
        window->UpdatePartsOutline(false);
    }
    if (!CheckDevice()) {
        FillWorkspace();
        return;
    }
    // A new frame is drawn only where RedrawInPaint allows it, else the last one is presented. A
    // failed Redraw leaves the area as it is; a failed Present is covered with the plain fill.
    const bool shown = RedrawInPaint() ? Redraw() : Present();
    if (!shown && !RedrawInPaint())
        FillWorkspace();
}

void ShadingPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The device must know the new size before the repaint, or the frame would be made for the old
    // one.
    UpdateDeviceSize();
    InvalidateAndRedraw();
}

void ShadingPanel::BackupPaintImageForProgress()
{
    // grab() runs through paintEvent. Once the progress bar runs, that would give back the earlier
    // picture or the last frame, so the copy belongs before the start of the progress.
    paintImageForProgress = grab().toImage();
}

bool ShadingPanel::IsUseExternalColor() const
{
    // Check mode overrides the document's setting, and without a document the answer is false.
    if (drawing->IsCheckMode())
        return false;
    return shadingDocument && shadingDocument->Settings().UseExternalColor();
}

// ---- input that arrives during a frame ----

bool ShadingPanel::DeferWhileRendering(QEvent* event)
{
    // True means the event is taken and must not be handled now. It is used for mouse, wheel and
    // key events; gestures are not held back.
    if (!IsRendering())
        return false;
    // Dirty while drawing: the device abandons the frame at its next check. A hover move changes
    // no view, so it waits without costing the frame.
    const bool hover = event->type() == QEvent::MouseMove
        && static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton;
    if (!hover)
        device->SetRedraw(false);
    // Qt destroys the original after delivery, so a clone is kept. The list preserves the order of
    // arrival, which the pairs of press and release depend on.
    deferredInput.push_back(std::unique_ptr<QEvent>(event->clone()));
    event->accept();
    return true;
}

// Sends the held events again once no frame is being drawn. It is called after each Redraw and
// Present, and returns at once when nothing waits.
void ShadingPanel::ReplayDeferredInput()
{
    if (deferredInput.empty() || IsRendering())
        return;
    // Queued: the frame's paint has returned before the input runs (and perhaps paints again).
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Another frame may have begun between the queuing and this call. The events then stay
            // in the list, and the end of that frame queues a new replay.
            if (IsRendering())
                return;
            std::vector<std::unique_ptr<QEvent>> pending;
            // The list is emptied before the events are sent: one of them may start a frame that
            // defers the following ones, and these must go into a fresh list, not into the one
            // being walked.
            pending.swap(deferredInput);
            for (auto& event : pending)
                QCoreApplication::sendEvent(this, event.get());
        },
        Qt::QueuedConnection);
}

bool ShadingPanel::event(QEvent* event)
{
    // The modifiers come from the event, not from the keyboard's present state, so a drag replayed
    // after a frame sees Shift or Ctrl as they were when it happened.
    if (const auto* input = dynamic_cast<const QInputEvent*>(event))
        inputModifiers = input->modifiers();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (DeferWhileRendering(event))
            return true;
        break;
    case QEvent::Gesture: {
        auto* gestures = static_cast<QGestureEvent*>(event);
        // The event ends here only if the tap is the sole active gesture; a pinch or pan in the
        // same event is still looked at below.
        if (HandleTapGestures(*gestures) && gestures->activeGestures().size() == 1)
            return true;
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // Qt gives a scale, not the fingers' distance: measure it in half client heights.
            const int argument = int(std::lround(pinch->totalScaleFactor() * height() / 2.0));
            const QPoint at = mapFromGlobal(pinch->centerPoint().toPoint());
            if (pinch->state() == Qt::GestureStarted) {
                GestureBegin();
                // Set after GestureBegin, which puts it to 0. In the other order the first update
                // would count the whole 400 as a change and the view would leap.
                gestureZoomArgument = argument;
            } else if (pinch->state() == Qt::GestureUpdated) {
                GestureZoom(argument, at);
            } else {
                GestureEnd();
            }
            gestures->accept(pinch);
            return true;
        }
        // One finger arrives as mouse input; Qt's pan gesture is the two-finger pan.
        if (auto* pan = static_cast<QPanGesture*>(gestures->gesture(Qt::PanGesture))) {
            const QPoint at = mapFromGlobal(pan->hotSpot().toPoint()) + pan->offset().toPoint();
            const bool first = pan->state() == Qt::GestureStarted;
            // A cancelled pan counts as finished, because GesturePan lets go of the mouse grab and
            // the pretended button in its last step.
            const bool last = pan->state() == Qt::GestureFinished || pan->state() == Qt::GestureCanceled;
            GesturePan(at, first, last, true);
            gestures->accept(pan);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// ---- view ----

ShadingView ShadingPanel::View() const
{
    // Without a document the angles and the distance are put to 0 explicitly, so callers get a
    // defined view and need no check of their own.
    if (!shadingDocument) {
        ShadingView empty;
        empty.Elevation = empty.Direction = empty.Distance = 0;
        return empty;
    }
    return shadingDocument->View();
}

// The one place where a new camera is stored. It drops the markup and measuring input that
// belonged to the old view, then repaints and reports just the parts that changed. Nothing happens
// without a document or for an equal view.
void ShadingPanel::SetView(const ShadingView& value)
{
    if (!shadingDocument || value == shadingDocument->View())
        return;
    if (!window->IsMarkupChangingViewpoint())
        window->HideMarkupInProgress();
    if (measure)
        measure->ClearPending();
    const ShadingView old = shadingDocument->View();
    shadingDocument->SetView(value);
    // With this flag set the view is stored silently: no repaint, no signals and no message to the
    // markups. The caller has to bring the display up to date.
    if (SkipRedrawAndEventInView)
        return;
    const bool elevation = old.Elevation != value.Elevation;
    const bool direction = old.Direction != value.Direction;
    const bool position = !(old.Position == value.Position);
    // A change of Distance alone moves the orbit pivot but not the picture, so it is stored
    // without a repaint or signal.
    if (!elevation && !direction && !position)
        return;
    InvalidateAndRedraw();
    if (HostSetting(&Application::ShadingSettings::ShowShadingPosition, false))
        drawing->RedrawWindows();
    if (elevation)
        emit ViewElevationChanged();
    if (old.Position.Z != value.Position.Z)
        emit ViewPositionZChanged();
    if (direction)
        emit ViewDirectionAngleChanged();
    window->MarkupViewChanged(value);
    // The 360-degree picture suits one eye position: turning keeps it, and a move beyond IsNear
    // removes it unless a scene is being marked up.
    if (!old.Position.IsNear(value.Position) && !window->HasMarkupScene() && celestialSphereInfo)
        SetCelestialSphereInfo(nullptr);
}

void ShadingPanel::SetView(const ShadingView& view, bool animation)
{
    if (!animation) {
        SetView(view);
        return;
    }
    // The flight takes just the position from the given view. The angles are the present ones, so
    // a direction in view has no effect when animated.
    sweepPoint = View();
    sweepPoint.Position = view.Position;
    TimerStart(Types::MouseLDoubleDown);
    // Must follow TimerStart, which sets the speed to 0. With speed 0 ChangeViewEvent returns
    // early and the flight would stand still. The other callers below keep the same order.
    moveSpeed = QPointF(1, 1);
}

bool ShadingPanel::IsHeightLock()
{
    return heightLock;
}

void ShadingPanel::SetIsHeightLock(bool value)
{
    heightLock = value;
}

// Flies to the view that fits the box: FitBox works out the goal, sweepPoint keeps it, and the
// MouseLDoubleDown action moves the eye there tick by tick. The versions for points and several
// boxes work alike.
void ShadingPanel::ShadingPanelEntityFit(const Math::Box& box, float distance, bool)
{
    TimerStop();
    const float fov = HostSetting(&Application::ShadingSettings::FieldOfViewY, 45.0f);
    sweepPoint = ViewFits::FitBox(View(), box, distance, fov);
    TimerStart(Types::MouseLDoubleDown);
    moveSpeed = QPointF(1, 1);
}

void ShadingPanel::ShadingPanelEntityFit(const std::vector<Math::Box>& boxes, float distance)
{
    TimerStop();
    const float fov = HostSetting(&Application::ShadingSettings::FieldOfViewY, 45.0f);
    const std::optional<ShadingView> goal = ViewFits::FitBoxes(View(), boxes, distance, fov);
    // Without a goal the view stays where it is, but an action that was running has already been
    // stopped.
    if (!goal)
        return;
    sweepPoint = *goal;
    TimerStart(Types::MouseLDoubleDown);
    moveSpeed = QPointF(1, 1);
}

void ShadingPanel::ShadingPanelEntityFit(const PointF& point, float distance, bool sweep)
{
    TimerStop();
    const ShadingView goal = ViewFits::FitPoint(View(), point, distance);
    if (!sweep) {
        SetView(goal);
        return;
    }
    sweepPoint = goal;
    TimerStart(Types::MouseLDoubleDown);
    moveSpeed = QPointF(1, 1);
}

void ShadingPanel::ShadingPanelEntityFit(const ShadingView& view)
{
    TimerStop();
    SetView(view);
}

// The same fit as for a single box, but the view jumps there instead of flying.
void ShadingPanel::ShadingPanelPartsSearch(const Math::Box& box, float distance)
{
    TimerStop();
    const float fov = HostSetting(&Application::ShadingSettings::FieldOfViewY, 45.0f);
    SetView(ViewFits::FitBox(View(), box, distance, fov));
}

bool ShadingPanel::ShadingFit(const ShadingView& view)
{
    // Stops any running action even when the fit then fails. False means there is no document or
    // no goal, and the view is unchanged.
    TimerStop();
    if (!shadingDocument)
        return false;
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<ShadingView> goal = ViewFits::FitModel(*shadingDocument, view, Projection());
    if (!goal)
        return false;
    SetView(*goal);
    if (Host::IsInstalled())
        Host::Current().Message().Debug(QString::fromUtf8(Forms::Message::CGDebug),
            QStringLiteral("CGのFIT 経過時間 = %1").arg(elapsed.elapsed() / 1000.0, 0, 'f', 2));
    return true;
}

// Turns the eye around the picked entity's centre to the angles of a named preset, at its present
// distance. It does nothing before a pick has hit something.
void ShadingPanel::RotateTargetView(const QString& name, bool isLookUp)
{
    if (!searchCrossPointInfo || !shadingDocument)
        return;
    const ShadingView current = View();
    ShadingView goal = current;
    const Tools::ValueLists* lists = Host::IsInstalled() ? Host::Current().ValueLists() : nullptr;
    const Tools::ValueList* presets = lists ? lists->Find(QStringLiteral("View")) : nullptr;
    double direction = 0, elevation = 0;
    // The preset's direction is stored with the opposite sign. Looking up mirrors the elevation:
    // 30 becomes 180 - 30 = 150. For an unknown name the present angles stay.
    if (presets && presets->TryGetNumberPair(name, direction, elevation)) {
        goal.Direction = float(-direction);
        goal.Elevation = float(isLookUp ? 180 - elevation : elevation);
    }
    const PointF center = searchCrossPointInfo->CenterPoint;
    // The eye is first put on the centre and then drawn back along the new line of sight, so it
    // ends as far from the centre as it is now.
    goal.Position = center;
    goal.Move(0, 0, -center.Distance(current.Position));
    TimerStop();
    sweepPoint = goal;
    TimerStart(Types::RotateTargetView);
    moveSpeed = QPointF(1, 1);
}

// ---- action timer ----

void ShadingPanel::SetActionType(ActionTypes type)
{
    // The signal goes out on each call, also when the type stays the same.
    actionType = type;
    emit ActionTypeChanged();
}

// Starts a timed action in place of the one running. Callers fill sweepPoint before the call and
// set moveSpeed after it.
void ShadingPanel::TimerStart(ActionTypes type)
{
    if (shadingDocument && shadingDocument->Settings().UseVertexBuffer()
        && !shadingDocument->EnableVertexBuffer())
        shadingDocument->CreateShadingEntitiesBuffer();
    // Starting a movie keeps the player that was just started.
    StopAction(type != Types::MoviePlay);
    moveSpeed = QPointF(0, 0);
    // The first tick measures from here; an old value would turn the idle time into one great
    // step.
    lastTime = Now();
    SetActionType(type);
    timerAction.start();
    if (Benchmark && type == Types::MoviePlay) {
        BenchmarkFrameCount = 0;
        benchmarkStart = Now();
    }
}

void ShadingPanel::TimerStop()
{
    StopAction(true);
}

// Ends the timed action and any held drag, and tells the window each time, movie or not. With
// stopMovie false the player goes on, which TimerStart needs for a movie that PlayMovie has just
// started.
void ShadingPanel::StopAction(bool stopMovie)
{
    IsSweepBtnClick = false;
    // Read before SetActionType changes it: the benchmark result below is shown only if a movie
    // was running.
    const bool wasMovie = actionType == Types::MoviePlay;
    timerAction.stop();
    SetActionType(Types::None);
    if (stopMovie && moviePlayer->IsPlaying())
        moviePlayer->Stop();
    window->StopMovie();
    if (Benchmark && wasMovie && Host::IsInstalled()) {
        const double seconds = (Now() - benchmarkStart) / 1000.0;
        // 120 frames in 4000 ms give 4 seconds and 30 frames per second. A movie stopped within
        // the same millisecond gives 0 instead of a division by zero.
        const double fps = seconds > 0 ? BenchmarkFrameCount / seconds : 0;
        Host::Current().MessageBox().Show(
            QStringLiteral("再生時間：%1秒、総フレーム数：%2枚、１秒間のフレーム数：%3fps")
                .arg(GroupedOneDecimal(seconds), QString::number(BenchmarkFrameCount),
                    GroupedOneDecimal(fps)));
    }
}

void ShadingPanel::TimerPause()
{
    // Leaves the action, its goal and the speed in place, so TimerRestart can carry on from there.
    timerAction.stop();
}

void ShadingPanel::TimerRestart()
{
    // Without this the pause would count as travel time: after 5 seconds a button move of 3000 per
    // second would jump by 15000.
    lastTime = Now();
    if (actionType == Types::MoviePlay)
        moviePlayer->Resume(lastTime);
    timerAction.start();
}

bool ShadingPanel::PlayMovie(int movieIndex, int startRow)
{
    // The order matters: an old movie is stopped, the player is started, then TimerStart switches
    // to the movie action without stopping the player. If Play refuses, the panel is left without
    // an action.
    TimerStop();
    if (!moviePlayer->Play(movieIndex, startRow, Now()))
        return false;
    TimerStart(Types::MoviePlay);
    return true;
}

// One tick of the action timer. It turns the elapsed time into step lengths, applies them to a
// copy of the view according to the action, stores and paints the copy if it differs, and stops
// the timer when the step reports the goal reached.
void ShadingPanel::ChangeViewEvent()
{
    if (!shadingDocument)
        return;
    // A movie ends as soon as its window is no longer the active one; other actions go on.
    if (actionType == Types::MoviePlay && !window->IsActive()) {
        TimerStop();
        return;
    }
    const int64_t now = Now();
    if (Host::IsInstalled())
        Host::Current().Message().Debug(QString::fromUtf8(Forms::Message::CGDebug),
            QStringLiteral("ShadingPanel::ChangeViewEvent ") + QString::number(now));
    const int64_t dt = now - lastTime;
    lastTime = now;
    // TimerStart leaves the speed at 0, and PlayMovie does not set it, so a movie is given a speed
    // here to get past the next check.
    const QPointF speed = actionType == Types::MoviePlay ? QPointF(1, 1) : moveSpeed;
    if ((speed.x() == 0 && speed.y() == 0) || dt <= 0)
        return;

    // For a tick of 20 ms with speed 1 and the fallback values, a button turns 45 * 0.02 = 0.9
    // degrees and moves 3000 * 0.02 = 60, and a flight covers 5000 * 0.02 = 100. The flight length
    // does not depend on the host's Speed.
    const double s = dt / 1000.0;
    const float hostSpeed = HostSetting(&Application::ShadingSettings::Speed, 1.0f);
    const float a = float(HostSetting(&Application::ShadingSettings::BtnAngle, 45.0) * hostSpeed * s);
    const float l = float(HostSetting(&Application::ShadingSettings::BtnLength, 3000.0) * hostSpeed * s);
    const float sweepLength = float(HostSetting(&Application::ShadingSettings::SweepLength, 5000.0f) * s);
    const ShadingView::SweepSettings sweep = HostSettings()
        ? ShadingView::SweepSettings::From(*HostSettings())
        : ShadingView::SweepSettings{2000, 30};
    const float sx = float(speed.x()), sy = float(speed.y());

    ShadingView v = View();
    bool done = false;
    // Runs a step with Distance at 0 and puts the old value back afterwards, so turning and
    // walking neither use the target's depth nor change it.
    auto level = [&](auto&& step) {
        const float distance = v.Distance;
        v.Distance = 0;
        step();
        v.Distance = distance;
    };
    switch (actionType) {
    case Types::MoviePlay:
        // The player moves the camera and redraws itself; ticks during a hold do nothing.
        if (moviePlayer->Tick(now).Stop)
            TimerStop();
        // Leaves before the common SetView below: v was read before the tick and would put the
        // camera back.
        return;
    case Types::BtnRotateHorizon:
    case Types::MouseRDoubleDown:
        done = v.RotateHorizon();
        break;
    case Types::MouseLDoubleDown:
        done = v.SweepMove(sweepPoint, sweepLength, sweep);
        KeepSweepTarget(v, sweepPoint);
        break;
    case Types::RotateTargetView: {
        // Turns around the picked centre; if the pick has gone in the meantime, around the view's
        // own target.
        const PointF pivot = searchCrossPointInfo ? searchCrossPointInfo->CenterPoint : v.TargetPoint();
        done = v.RotateTargetView(sweepPoint, pivot,
            float(HostValue("Shading.PanelRotateTargetLength", 5000) * s),
            float(HostValue("Shading.PanelRotateTargetAngle", 90) * s));
        break;
    }
    case Types::BtnSweep:
        done = v.SweepWalk(sweepPoint, sweepLength, sweep);
        // On a walk the target's depth is set on arrival, whereas the flight above adjusts it at
        // every tick.
        if (done)
            v.Distance = std::max(0.0f, ViewProjection::Depth(sweepPoint.Position, v));
        break;
    case Types::BtnRotate:
        v.RotateTarget(sx * a, sy * a);
        break;
    case Types::BtnRotateUpDown:
        level([&] { v.Rotate(0, sy * a); });
        break;
    case Types::BtnMove:
        level([&] { v.Walk(sx * l, 0, sy * l); });
        break;
    case Types::BtnWalk:
        level([&] {
            // Walking backwards reverses the turn: with sy -1 and sx 1 the angle is -a, with sy 1
            // it is a.
            v.Rotate(sy <= -1 ? -sx * a : sx * a, 0);
            v.Walk(0, sy * l, 0);
        });
        break;
    default:
        break;
    }
    // SetView queues a repaint and RefreshAndRedraw paints now, so each tick shows its own frame.
    // An unchanged view costs none.
    if (!(v == View())) {
        SetView(v);
        RefreshAndRedraw();
    }
    if (done)
        TimerStop();
}

// ---- projection ----

ViewProjection ShadingPanel::Projection() const
{
    // Without a document the projection keeps its default field of view and far limit; the size is
    // the widget's in either case.
    ViewProjection projection;
    projection.Size = size();
    if (shadingDocument) {
        projection.FieldOfViewY = shadingDocument->Settings().FieldOfViewY();
        projection.ZFar = shadingDocument->Settings().ZFar();
    }
    return projection;
}

PointF ShadingPanel::GetPoint(const QPointF& p, float distance, const ShadingView& view) const
{
    return Projection().GetPoint(p, distance, view);
}

PointF ShadingPanel::GetRay(const QPointF& p) const
{
    return Projection().GetRay(p, View());
}

PointF ShadingPanel::GetMouseLocation(const QPoint& location)
{
    const ShadingView view = View();
    if (searchCrossPointInfo) {
        // A hit also stores its depth in dragStart. If a later press misses, that last depth is
        // used to place the point under the pointer.
        dragStart.Distance = ViewProjection::Depth(searchCrossPointInfo->CenterPoint, view);
        return searchCrossPointInfo->CenterPoint;
    }
    return view.Position + GetPoint(location, dragStart.Distance, view);
}

PointF ShadingPanel::GetMouseLocation(
    const QPoint& location, const PointF& startPoint, const ShadingView& startView) const
{
    // The depth comes from the view in which the start point was taken, but the ray goes through
    // the present view. Both views are needed once the camera has turned in between.
    const float depth = ViewProjection::Depth(startPoint, startView);
    return startView.Position + GetPoint(location, depth, View());
}

// Finds what the ray hits first, or nothing without a document. The running move, if there is one,
// is handed over, and while just the comment targets are drawn the search is limited to them.
std::optional<Tarnic::Shading::SearchCrossPointInfo> ShadingPanel::Pick(
    const PointF& eye, const PointF& ray) const
{
    if (!shadingDocument)
        return std::nullopt;
    const SearchTargets targets = SearchTargets::From(sceneCommentTargets);
    return SearchCrossPoint(*shadingDocument, eye, ray, MoveEntityManager(),
        isRenderOnlySceneCommentTargets ? &targets : nullptr);
}

// ---- drags and wheel ----

Qt::KeyboardModifiers ShadingPanel::Modifiers() const
{
    return inputModifiers;
}

// Applies a held button or a wheel step. Expects dragStart to be filled and the action type set;
// other actions are ignored.
void ShadingPanel::MouseMoveEvent(const QPoint& location)
{
    if (!shadingDocument)
        return;
    const bool locked = heightLock && !(Modifiers() & Qt::ShiftModifier);
    // Degrees per pixel: 0.5 per millimetre at 3.78 pixels per millimetre gives about 0.13.
    const double k = HostSetting(&Application::ShadingSettings::PanelMouseAngle, 0.5f) / pixelToMm;
    // Each move starts from the view at the press, not from the previous move. Rounding does not
    // add up, and bringing the pointer back to its start brings the view back.
    ShadingView v = dragStart.View;
    switch (actionType) {
    case Types::MouseLDown:
    case Types::MouseMDown:
    case Types::MouseRDown:
        // A section handle taken at the press has the drag to itself; the camera stays still.
        if (selectCutPlaneIndex >= 0) {
            DragCutPlane(location);
            return;
        }
        if (actionType == Types::MouseLDown)
            v = CameraMotions::LookAround(dragStart, location, k, locked, mouseDownTouch);
        else if (actionType == Types::MouseMDown)
            v = CameraMotions::Pan(dragStart, location, Projection(), locked);
        else
            v = CameraMotions::Orbit(dragStart, location, k, Projection(), locked);
        break;
    case Types::MouseWheel:
        WheelStep(v, location, locked);
        break;
    default:
        return;
    }
    if (!(v == View())) {
        SetView(v);
        RefreshAndRedraw();
    }
}

// Moves the eye along the pointer's ray, or level if the height is locked, and returns the length
// moved. The sign and, for gestures, the size come from moveSpeed.y(), which OnMouseWheel has set.
float ShadingPanel::WheelStep(ShadingView& v, const QPoint& location, bool locked)
{
    float step = HostSetting(&Application::ShadingSettings::Speed, 1.0f)
        * HostSetting(&Application::ShadingSettings::PanelMouseWheel, 500.0f);
    const double delta = moveSpeed.y();
    // With a setting of 500 and speed 1, a mouse wheel gives 500 or -500 whatever the size of
    // delta. A gesture is scaled: a delta of 240 gives 500 * 240 / 120 = 1000. Ctrl doubles
    // either.
    if (gestureEvent)
        step = float(step * delta / 120.0);
    else if (delta < 0)
        step = -step;
    if (Modifiers() & Qt::ControlModifier)
        step *= 2;
    const PointF direction = locked ? v.WalkYVector() : Projection().GetRay(location, v);
    const PointF eye = v.Position;
    // The pick is handed over as a function, so the search through the model runs only when
    // wheel.Step asks for the distance to the surface ahead.
    const float moved
        = wheel.Step(step, shadingDocument->Settings().ZNear(), location, [&]() -> std::optional<float> {
              const std::optional<Tarnic::Shading::SearchCrossPointInfo> hit = Pick(eye, direction);
              if (!hit)
                  return std::nullopt;
              return hit->NearDistance;
          });
    v.Position += direction * moved;
    // The target (the pivot of orbiting) stays where it was as the eye approaches it.
    v.Distance
        = std::max(v.Distance - moved * direction.Dot(v.ViewVector()), shadingDocument->Settings().ZNear());
    return moved;
}

void ShadingPanel::DragCutPlane(const QPoint& location)
{
    CutPlanes& planes = shadingDocument->CutPlanes();
    // The index was taken at the press; the list may have become shorter since.
    if (selectCutPlaneIndex >= planes.Count())
        return;
    const ShadingView view = View();
    bool changed = false;
    // The left button moves the plane with VerticalMove, the middle one with ParallelMove and the
    // right one turns it. The left move and the turn work from the point and normal saved at the
    // press.
    if (actionType == Types::MouseLDown) {
        changed
            = planes.VerticalMove(selectCutPlaneIndex, selectCutPlanePoint, view.Position, GetRay(location));
    } else if (actionType == Types::MouseMDown) {
        changed = planes.ParallelMove(selectCutPlaneIndex, view.Position, GetRay(location));
    } else {
        const double degreesPerMm = HostSetting(&Application::ShadingSettings::PanelMouseAngle, 0.5f);
        // No value means that the turn changes nothing for this move, and no frame is drawn then.
        const auto normal = cutPlaneTurn.Turn(location - dragStart.Location, degreesPerMm, pixelToMm,
            selectCutPlaneNormal, planes[selectCutPlaneIndex].Normal, view);
        if (normal) {
            planes[selectCutPlaneIndex].Normal = *normal;
            changed = true;
        }
    }
    if (changed)
        RefreshAndRedraw();
}

void ShadingPanel::OnMouseWheel(const QPoint& location, int delta)
{
    if (!shadingDocument)
        return;
    const MarkupMode tool = window->MarkupTool();
    const bool toolAllows = tool == MarkupMode::Non || tool == MarkupMode::Measure
        || tool == MarkupMode::Spuit || tool == MarkupMode::SelectEntities
        || window->IsMarkupChangingViewpoint();
    // The wheel is refused while a markup holds the view, except with the tools listed above or
    // while the viewpoint itself is being changed.
    if (!toolAllows || LockedViewByMarkup() || window->IsMarkupEditingImage360())
        return;
    TimerStop();
    // A wheel step runs as a very short action: delta travels in moveSpeed, the start view in
    // dragStart, and MouseMoveEvent does the work. TimerStop has to come before, since it resets
    // the action type.
    SetActionType(Types::MouseWheel);
    moveSpeed = QPointF(0, delta);
    dragStart.View = View();
    MouseMoveEvent(location);
    SetActionType(Types::None);
}

bool ShadingPanel::HandleTapGestures(QGestureEvent& gestures)
{
    // Press-and-tap is Back, two-finger tap Space, once each tap is complete.
    bool handled = false;
    for (const auto& [type, key] : {std::pair{TouchTapRecognizer::PressAndTapType(), Qt::Key_Backspace},
             std::pair{TouchTapRecognizer::TwoFingerTapType(), Qt::Key_Space}}) {
        QGesture* tap = gestures.gesture(type);
        if (!tap)
            continue;
        if (tap->state() == Qt::GestureFinished)
            ProcessKey(key);
        gestures.accept(tap);
        handled = true;
    }
    return handled;
}

void ShadingPanel::GestureBegin()
{
    gestureEvent = true;
    gestureZoomArgument = 0;
}

void ShadingPanel::GestureEnd()
{
    gestureEvent = false;
    gestureZoomArgument = 0;
    gesturePanButton = Qt::NoButton;
}

// Turns the change of finger distance into wheel input. A change of 200 becomes a delta of 400,
// which WheelStep makes into 400 / 120 = 3.3 steps. An unchanged distance is stored but moves
// nothing.
void ShadingPanel::GestureZoom(int argument, const QPoint& location)
{
    const int change = argument - gestureZoomArgument;
    gestureZoomArgument = argument;
    gestureZoomLocation = location;
    if (change == 0)
        return;
    const bool wasGesture = gestureEvent;
    // WheelStep scales by delta only while this flag is set. The former value is put back, so the
    // call also works outside GestureBegin and GestureEnd.
    gestureEvent = true;
    OnMouseWheel(location, 2 * change);
    gestureEvent = wasGesture;
}

// Plays a pan as a held mouse button: two fingers as the middle button, which pans, and one as the
// left, which looks around. The first call presses, later ones move, and the last one also
// releases.
void ShadingPanel::GesturePan(const QPoint& location, bool first, bool last, bool twoFingers)
{
    if (first) {
        gesturePanButton = twoFingers ? Qt::MiddleButton : Qt::LeftButton;
        grabMouse();
        OnMouseDown(Press{gesturePanButton, location, 1, true, Modifiers()}, nullptr);
        return;
    }
    // Without a first call, or after the end, there is no pretended button and the move is
    // ignored.
    if (gesturePanButton == Qt::NoButton)
        return;
    OnNormalMouseMove(location);
    if (last) {
        OnMouseUp(gesturePanButton, true, nullptr);
        releaseMouse();
        gesturePanButton = Qt::NoButton;
    }
}

// ---- modes ----

bool ShadingPanel::MeasureMode() const
{
    return window->MeasureMode();
}

bool ShadingPanel::EnablStartSelectEntity() const
{
    return window->MarkupTool() == MarkupMode::Non && !MeasureMode() && !MoveEntityMode();
}

bool ShadingPanel::LockedViewByMarkup() const
{
    // True while a markup tool keeps the camera fixed. Dragging, wheel, keys and double-click
    // flights ask this, so a new tool that should allow navigation has to be considered here.
    const MarkupMode tool = window->MarkupTool();
    return tool != MarkupMode::Non && tool != MarkupMode::SelectEntities && !window->IsMarkupChangingView()
        && !window->IsMarkupChangingViewpoint() && !window->IsMarkupEditingImage360();
}

// Tells whether a press belongs to the markup layer. With the Measure and Spuit tools the left
// button stays here, because those need a pick in the model; other buttons go to the markups.
bool ShadingPanel::MouseEventToMarkup(Qt::MouseButton button) const
{
    if (!LockedViewByMarkup())
        return false;
    const MarkupMode tool = window->MarkupTool();
    const bool viewTool
        = tool == MarkupMode::Measure || tool == MarkupMode::Spuit || tool == MarkupMode::SelectEntities;
    return !(button == Qt::LeftButton && viewTool);
}

// The order sets who gets the keys and the cursor: a move before measuring, measuring before a
// selection. Null when no mode is on.
PanelInputMode* ShadingPanel::ActiveMode() const
{
    if (moveEntity)
        return moveEntity.get();
    if (measure && MeasureMode())
        return measure.get();
    return selectEntity.get();
}

void ShadingPanel::StartSelectEntity(
    const EntityKeys& selectedEntityKeys, SelectEntityInput::Callback callback)
{
    // A selection still open is cancelled, and its callback settled, before the new one takes its
    // place.
    EndSelectEntity(true);
    selectEntity = std::make_unique<SelectEntityInput>(selectedEntityKeys, std::move(callback));
    Install(*selectEntity);
    selectEntity->Finish = [this](bool cancel) { EndSelectEntity(cancel); };
    UpdateCursor();
}

void ShadingPanel::EndSelectEntity(bool cancel)
{
    if (!selectEntity)
        return;
    // The reference is taken before the move. After Retire selectEntity is empty, so a callback
    // that ends the selection again returns at once, while the object itself is still alive for
    // End.
    SelectEntityInput& ended = *selectEntity;
    Retire(std::move(selectEntity));
    ended.End(cancel);
    UpdateCursor();
    InvalidateAndRedraw();
}

Tarnic::Shading::MoveEntityManager* ShadingPanel::MoveEntityManager() const
{
    return moveEntity ? &moveEntity->Manager() : nullptr;
}

// The arrows stay where they were built; the renderer shifts them by the moves made so far,
// as their pick takes the ray back by the same amount.
Math::PointF ShadingPanel::MoveArrowOffset() const
{
    const Tarnic::Shading::MoveEntityManager* manager = MoveEntityManager();
    return manager ? Math::PointF(manager->GetTotalVector()) : Math::PointF();
}

// Starts moving the entity last picked. False if the pick hit no entity, the document does not
// find it or the manager cannot set itself up.
bool ShadingPanel::StartMoveEntity()
{
    if (!shadingDocument || !searchCrossPointInfo || !searchCrossPointInfo->IsEntity())
        return false;
    ShadingEntity* entity = shadingDocument->FindShadingEntity(
        searchCrossPointInfo->ExternalID, searchCrossPointInfo->EntityID);
    if (!entity)
        return false;
    if (moveEntity)
        Retire(std::move(moveEntity));
    auto manager = std::make_unique<Tarnic::Shading::MoveEntityManager>(*this, mapFromGlobal(QCursor::pos()),
        [this](const ShadingEntity& moved) { return drawing->GetMoveEntityInfo(moved); });
    if (!manager->Initialize(*entity, searchCrossPointInfo->CrossPoint, searchCrossPointInfo->NearDistance))
        return false;
    // The manager passes into the input mode, which owns it from here on; MoveEntityManager()
    // reaches it through the mode.
    moveEntity = std::make_unique<MoveEntityInput>(
        std::move(manager), [this](const QString& text) { SendDrawing(text); });
    Install(*moveEntity);
    moveEntity->Finish = [this](bool) { EndMoveEntity(); };
    UpdateCursor();
    InvalidateAndRedraw();
    return true;
}

void ShadingPanel::EndMoveEntity()
{
    // This also runs as the mode's own Finish callback, hence retiring instead of a direct reset.
    if (moveEntity)
        Retire(std::move(moveEntity));
    moveEntityIDs.clear();
    UpdateCursor();
    InvalidateAndRedraw();
}

void ShadingPanel::SetMoveEntityIDs(const std::vector<uint32_t>& ids)
{
    // Ids given while no move is running are dropped, and EndMoveEntity clears the list.
    if (moveEntity)
        moveEntityIDs = ids;
}

void ShadingPanel::EndMeasuring()
{
    // The window leaves its measuring state first; then the unfinished measurement is reset, with
    // a repaint only if that changed something.
    window->EndMeasureMode();
    if (measurement && measurement->ProcessResetOfMeasure())
        InvalidateAndRedraw();
    if (measure)
        measure->ClearPending();
    UpdateCursor();
}

// ---- section planes ----

int ShadingPanel::FindCutPlane(const QPoint& location, bool large)
{
    // Returns the index of the section handle at that place or -1. Each plane adds one projected
    // point, so an index in that list is the plane's index.
    if (!shadingDocument)
        return -1;
    const CutPlanes& planes = shadingDocument->CutPlanes();
    std::vector<PointF> projected;
    projected.reserve(size_t(planes.Count()));
    for (int i = 0; i < planes.Count(); ++i)
        projected.push_back(ModelToScreenF(planes[i].Point));
    QSize handle = Tools::Images::GetOther(QStringLiteral("CG\\cut")).size();
    // A handle size is needed even if the icon cannot be found; an empty size would leave no area
    // to hit.
    if (handle.isEmpty())
        handle = QSize(32, 32);
    return Tarnic::Shading::FindCutPlane(projected, location, handle, large);
}

bool ShadingPanel::AddCutPlane(const PointF& point, const PointF& normal)
{
    if (!shadingDocument)
        return false;
    // The limit is checked before adding: the list stays as it is, and the user gets a message if
    // a host is installed.
    if (shadingDocument->CutPlanes().IsFull()) {
        if (Host::IsInstalled())
            Host::Current().MessageBox().ShowError(CutPlanes::LimitMessage());
        return false;
    }
    shadingDocument->CutPlanes().Add(point, normal);
    return true;
}

void ShadingPanel::HideCutPlaneIconTick()
{
    // The icons stay while a handle is held or lies under the pointer. The timer fires once, and
    // the next move starts it again.
    if (selectCutPlaneIndex >= 0 || hoverCutPlaneIndex >= 0 || !showCutPlaneIcon)
        return;
    showCutPlaneIcon = false;
    InvalidateAndRedraw();
}

// ---- press, release, move ----

void ShadingPanel::mousePressEvent(QMouseEvent* event)
{
    // Keys navigate once the view has been clicked into.
    setFocus(Qt::MouseFocusReason);
    OnMouseDown(
        Press{event->button(), event->position().toPoint(), 1, IsTouch(event), event->modifiers()}, event);
}

void ShadingPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so a double click arrives as press,
    // release, this one and a release. The first press has by then been handled as a single click.
    OnMouseDown(
        Press{event->button(), event->position().toPoint(), 2, IsTouch(event), event->modifiers()}, event);
}

void ShadingPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // After a second button has ended the press, no button counts as held, and the releases that
    // follow are ignored.
    if (event->button() != mouseDownButton)
        return;
    OnMouseUp(event->button(), IsTouch(event), event);
}

void ShadingPanel::mouseMoveEvent(QMouseEvent* event)
{
    // A press that began on the markup layer keeps its moves there until the release, whatever is
    // under the pointer.
    if (mouseDownToMarkup && mouseDownButton != Qt::NoButton) {
        window->MarkupMouseMove(event);
        return;
    }
    if (mouseDownButton == Qt::NoButton && MouseEventToMarkup(Qt::LeftButton))
        window->MarkupMouseMove(event);
    OnNormalMouseMove(event->position().toPoint());
}

void ShadingPanel::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(event->position().toPoint(), event->angleDelta().y());
    event->accept();
}

void ShadingPanel::keyPressEvent(QKeyEvent* event)
{
    // The modes and the markup see a key before navigation does. ProcessKey returns true for the
    // keys it knows even if nothing came of them, so they do not move the camera.
    if (ProcessKey(event->key()) || NavigateByKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control) {
        UpdateCursor();
        window->MarkupModifiersChanged();
    }
    QWidget::keyPressEvent(event);
}

void ShadingPanel::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control) {
        UpdateCursor();
        window->MarkupModifiersChanged();
    }
    QWidget::keyReleaseEvent(event);
}

void ShadingPanel::leaveEvent(QEvent* event)
{
    selectCutPlaneIndex = -1;
    mouseDownButton = Qt::NoButton;
    QWidget::leaveEvent(event);
}

void ShadingPanel::OnMouseDown(const Press& press, QMouseEvent* event)
{
    if (!shadingDocument)
        return;
    if (mouseDownButton != Qt::NoButton) {
        // A second button while one is held ends the first press.
        OnMouseUp(mouseDownButton, press.Touch, event);
        return;
    }
    // Stored before the measuring shortcut may return, so that the release finds its press.
    mouseDownButton = press.Button;
    mouseDownModifiers = press.Modifiers;
    if (TryMeasureShortcut(press))
        return;
    // Decided once per press: the release goes to the same side even if the tool changes while the
    // button is down.
    mouseDownToMarkup = MouseEventToMarkup(press.Button);
    if (mouseDownToMarkup)
        window->MarkupMouseDown(event);
    else
        OnNormalMouseDown(press);
}

// Offers the left press to the measuring mode before any pick is made, hence the empty pick. True
// means the mode used it, and neither a drag nor a click follows.
bool ShadingPanel::TryMeasureShortcut(const Press& press)
{
    if (!measure || press.Button != Qt::LeftButton)
        return false;
    if (!MeasureMode() && window->MarkupTool() != MarkupMode::Measure)
        return false;
    return measure->Press(PanelClick{std::nullopt, press.Location, press.Touch, press.Modifiers});
}

// Sorts out a press for the view itself. It stops what was running, picks once, and then starts a
// click wait, a drag or a flight. The pick is kept for the click handlers, the orbit pivot and the
// context menu.
void ShadingPanel::OnNormalMouseDown(const Press& press)
{
    mouseDownLocation = press.Location;
    mouseDownTouch = press.Touch;
    emit PanelMouseClick();
    // Both values have to be read before TimerStop below, which clears them. A press that merely
    // stops a flight or movie is not idle, so it does not start a click as well.
    const bool sweepArmed = IsSweepBtnClick;
    const bool idle = actionType == Types::None;
    if (selectInfo) {
        selectInfo.reset();
        selectInfoText.clear();
        InvalidateAndRedraw();
    }
    window->Activate();
    TimerStop();

    const ShadingView view = View();
    searchCrossPointInfo = Pick(view.Position, GetRay(press.Location));
    const PanelClick click{searchCrossPointInfo, press.Location, press.Touch, press.Modifiers};

    if (press.Button == Qt::LeftButton && moveEntity && moveEntity->Press(click))
        return;

    // Section handles can be taken if no markups are shown or the viewpoint is being changed.
    if (window->IsMarkupChangingViewpoint() || !window->HasMarkups()) {
        selectCutPlaneIndex = FindCutPlane(press.Location, press.Touch);
        if (selectCutPlaneIndex >= 0) {
            const CutPlane& plane = shadingDocument->CutPlanes()[selectCutPlaneIndex];
            // The drag works from these copies, since the plane itself changes with every move.
            selectCutPlanePoint = plane.Point;
            selectCutPlaneNormal = plane.Normal;
        }
    }

    bool sweep = false;
    const MarkupMode tool = window->MarkupTool();
    if (press.Button == Qt::LeftButton) {
        // After the sweep button was pressed, a single click acts like a double click.
        if (press.Clicks == 1 && !sweepArmed) {
            const bool clickMode = moveEntity || MeasureMode() || tool == MarkupMode::Measure
                || tool == MarkupMode::Spuit || tool == MarkupMode::SelectEntities || selectEntity;
            // A plain click selects, so navigation waits for it as well.
            if (idle && (clickMode || tool == MarkupMode::Non))
                leftButtonClickedTimer.Start(press.Location);
            if (click.OnEntity() && tool == MarkupMode::Spuit) {
                const QString text = drawing->GetShadingRouteInfomationText(
                    searchCrossPointInfo->ExternalID, searchCrossPointInfo->EntityID);
                if (!text.isEmpty()) {
                    selectInfo = searchCrossPointInfo;
                    selectInfoText = text;
                    // Kept in pixels; it is converted to markup coordinates when the click is
                    // confirmed.
                    selectInfoPoint = press.Location;
                    InvalidateAndRedraw();
                }
            }
            if (click.OnEntity() && tool == MarkupMode::SelectEntities) {
                highlightSceneCommentTargets = true;
                const uint32_t externalID = searchCrossPointInfo->ExternalID;
                const uint32_t entityID = searchCrossPointInfo->EntityID;
                // Shift alone removes the entity from the targets. Without it, one already in the
                // list is not added a second time.
                if (click.ShiftOnly())
                    sceneCommentTargets.Remove(externalID, entityID);
                else if (!sceneCommentTargets.Contains(externalID, entityID))
                    sceneCommentTargets.Add(externalID, entityID);
                InvalidateAndRedraw();
            }
            // Sets the type without starting the timer: a drag is driven by the mouse moves.
            SetActionType(Types::MouseLDown);
            UpdateCursor();
        } else if (!LockedViewByMarkup()) {
            StartSweep(press, searchCrossPointInfo);
            sweep = true;
        }
    } else if (press.Button == Qt::RightButton) {
        rightButtonClickedTimer.Reset();
        if (window->IsMarkupEditingImage360())
            return;
        if (press.Clicks == 1) {
            rightButtonClickedTimer.Start(press.Location);
            SetActionType(Types::MouseRDown);
            UpdateCursor();
        } else if (!LockedViewByMarkup()) {
            // The goal is the present view itself; this action levels the line of sight and uses
            // RotateHorizon, which tells when it is done.
            sweepPoint = View();
            TimerStart(Types::MouseRDoubleDown);
            moveSpeed = QPointF(1, 1);
            sweep = true;
        }
    } else if (press.Button == Qt::MiddleButton) {
        if (window->IsMarkupEditingImage360())
            return;
        SetActionType(Types::MouseMDown);
        UpdateCursor();
    }

    // A flight has no drag behind it. For all other presses the start state is saved now, because
    // MouseMoveEvent computes each later view from it.
    if (!sweep) {
        dragStart.View = View();
        dragStart.Location = press.Location;
        dragStart.Point = GetMouseLocation(press.Location);
    }
}

// Flies towards the picked point. A double click on empty space moves one wheel notch forward
// instead.
void ShadingPanel::StartSweep(
    const Press& press, const std::optional<Tarnic::Shading::SearchCrossPointInfo>& pick)
{
    if (!pick) {
        OnMouseWheel(press.Location, 120);
        return;
    }
    ShadingView goal = View();
    goal.Position = pick->CrossPoint;
    // The picked point becomes the target, the pivot of orbiting once there.
    goal.Distance = 0;
    const ShadingView::SweepSettings sweep = HostSettings()
        ? ShadingView::SweepSettings::From(*HostSettings())
        : ShadingView::SweepSettings{2000, 30};
    const bool walk = heightLock && !(press.Modifiers & Qt::ShiftModifier);
    // The flight stops short of the point by SweepDistance along the line of sight. A walk keeps
    // the point itself as its goal, and SweepWalk gets the same settings.
    if (!walk)
        goal.Move(0, 0, -sweep.SweepDistance);
    if (press.Modifiers & Qt::ControlModifier) {
        // At once: one step longer than the whole way.
        ShadingView v = View();
        // For a way of 3000 the step is 6001, so a single call arrives. The 1 keeps the step above
        // zero when the eye is there already.
        const float length = 2 * v.Position.Distance(goal.Position) + 1;
        if (walk) {
            v.SweepWalk(goal, length, sweep);
            v.Distance = std::max(0.0f, ViewProjection::Depth(goal.Position, v));
        } else {
            v.SweepMove(goal, length, sweep);
            KeepSweepTarget(v, goal);
        }
        SetView(v);
        RefreshAndRedraw();
        return;
    }
    sweepPoint = goal;
    TimerStart(walk ? Types::BtnSweep : Types::MouseLDoubleDown);
    moveSpeed = QPointF(1, 1);
}

void ShadingPanel::OnMouseUp(Qt::MouseButton button, bool touch, QMouseEvent* event)
{
    if (mouseDownToMarkup) {
        // Cleared before the window is called, so that code run by the markup does not find the
        // press still open.
        mouseDownToMarkup = false;
        window->MarkupMouseUp(event);
    } else {
        OnNormalMouseUp(touch);
    }
    mouseDownButton = Qt::NoButton;
}

void ShadingPanel::OnNormalMouseUp(bool touch)
{
    if (actionType == Types::MouseLDown)
        leftButtonClickedTimer.Release(touch);
    else if (actionType == Types::MouseRDown) {
        rightButtonClickedTimer.Release(touch);
        // The context menu comes later, from the click timer, and selectCutPlaneIndex is reset
        // below. This copy tells RightClickElapsed which plane was meant.
        editCutPlaneIndex = selectCutPlaneIndex;
    }
    // The double-click flights go on after the button is released; any other action ends with it.
    if (actionType != Types::MouseLDoubleDown && actionType != Types::MouseRDoubleDown
        && actionType != Types::BtnSweep)
        SetActionType(Types::None);
    if (actionType == Types::None)
        timerAction.stop();
    selectCutPlaneIndex = -1;
    UpdateCursor();
    cutPlaneTurn.Reset();
}

void ShadingPanel::OnNormalMouseMove(const QPoint& location)
{
    hideCutPlaneIconTimer.stop();
    wheel.MouseMoved(location);
    // The handle under the pointer is looked for only without a held button; during a drag the
    // former result stays.
    if (mouseDownButton == Qt::NoButton && (window->IsMarkupChangingViewpoint() || !window->HasMarkups()))
        hoverCutPlaneIndex = FindCutPlane(location, false);
    if (leftButtonClickedTimer.IsRunning()) {
        // While the click timer treats the movement as part of a click, the view must not turn.
        // Once it lets a move through, the press has become a drag and the information shown for
        // it goes.
        if (leftButtonClickedTimer.FilterMove(location))
            return;
        const MarkupMode tool = window->MarkupTool();
        if (selectInfo && (tool == MarkupMode::Spuit || tool == MarkupMode::SelectEntities)) {
            selectInfo.reset();
            selectInfoText.clear();
            InvalidateAndRedraw();
        }
    }
    if (rightButtonClickedTimer.FilterMove(location))
        return;
    if (LockedViewByMarkup())
        return;
    // Without a drag a move just brings the section icons back and restarts their two seconds.
    if (!IsDrag(actionType)) {
        hideCutPlaneIconTimer.start();
        if (shadingDocument && shadingDocument->CutPlanes().Count() > 0 && !showCutPlaneIcon) {
            showCutPlaneIcon = true;
            InvalidateAndRedraw();
        }
        return;
    }
    // A camera drag hides the section icons; dragging a handle keeps them.
    if (selectCutPlaneIndex < 0 && !window->IsMarkupChangingViewpoint() && showCutPlaneIcon) {
        showCutPlaneIcon = false;
        InvalidateAndRedraw();
    }
    MouseMoveEvent(location);
}

// ---- click timers ----

void ShadingPanel::LeftClickElapsed(bool clicked)
{
    // Called by the click timer when it is settled whether the press was a click. During a move
    // the press was offered to the move mode already, so nothing more is done here.
    if (!clicked || moveEntity || !shadingDocument) {
        UpdateCursor();
        return;
    }
    // Place, pick and modifiers are those of the press, not of this moment; the pointer and the
    // keys may have changed while the timer ran.
    const PanelClick click{
        searchCrossPointInfo, mouseDownLocation, leftButtonClickedTimer.IsFromTouch(), mouseDownModifiers};
    const MarkupMode tool = window->MarkupTool();
    const bool markupMeasure = tool == MarkupMode::Measure;
    if ((MeasureMode() || markupMeasure) && measure) {
        if (!(markupMeasure && window->CanEnterMarkup()))
            measure->Click(click);
    } else if (tool == MarkupMode::Spuit) {
        if (selectInfo)
            window->MarkupRouteInformation(selectInfoText, ToMarkupPoint(selectInfoPoint));
    } else if (selectEntity) {
        selectEntity->Click(click);
    } else if (tool == MarkupMode::Non) {
        // A click beside all entities clears the selection.
        SetClickSelection(click.OnEntity() ? std::optional<Tarnic::Shading::EntityKey>(
                              {searchCrossPointInfo->ExternalID, searchCrossPointInfo->EntityID})
                                           : std::nullopt);
    }
    UpdateCursor();
}

void ShadingPanel::SetClickSelection(const std::optional<Tarnic::Shading::EntityKey>& key)
{
    // The same key again tells nobody. Otherwise drawing and window are both informed, with 0 for
    // both ids when nothing is selected.
    if (key == clickSelection)
        return;
    clickSelection = key;
    const uint32_t externalID = key ? key->ExternalID : 0, entityID = key ? key->EntityID : 0;
    drawing->SelectEntity(externalID, entityID);
    window->SelectionChanged(externalID, entityID);
    InvalidateAndRedraw();
}

void ShadingPanel::RightClickElapsed(bool clicked)
{
    if (!clicked || !shadingDocument || LockedViewByMarkup()) {
        UpdateCursor();
        return;
    }
    // The first match wins: a section handle comes before a running move or selection, these
    // before the picked entity, and the markup tools before plain measuring.
    ContextMenuKinds kind = ContextMenuKinds::EmptyPlace;
    const MarkupMode tool = window->MarkupTool();
    if (editCutPlaneIndex >= 0)
        kind = ContextMenuKinds::Section;
    else if (moveEntity)
        kind = ContextMenuKinds::MoveOperation;
    else if (selectEntity)
        kind = ContextMenuKinds::SelectOperation;
    else if (searchCrossPointInfo && searchCrossPointInfo->IsEntity() && tool != MarkupMode::SelectEntities)
        kind = ContextMenuKinds::Entity;
    else if (tool == MarkupMode::Measure || tool == MarkupMode::Spuit || tool == MarkupMode::SelectEntities
        || window->IsMarkupChangingViewpoint())
        kind = ContextMenuKinds::Markup;
    else if (MeasureMode())
        kind = ContextMenuKinds::MeasureEmptyPlace;
    if (kind == ContextMenuKinds::Entity) {
        drawing->SelectEntity(searchCrossPointInfo->ExternalID, searchCrossPointInfo->EntityID);
        // Makes ShownCrossPoint return the picked point, so that the place the menu refers to is
        // marked in the view.
        showSearchCrossPointInfo = true;
        InvalidateAndRedraw();
        emit PanelContextMenuShow(*searchCrossPointInfo);
    }
    // Sent for every kind; for an entity it follows PanelContextMenuShow, which carries the pick.
    emit ContextMenuRequested(kind, mapToGlobal(mouseDownLocation));
}

QPointF ShadingPanel::ToMarkupPoint(const QPoint& location) const
{
    // Markup coordinates have their origin at the centre and half the height as unit. In a view of
    // 800 by 600 the pixel (700, 0) becomes (1, -1). A height of 0 counts as 1 to avoid dividing
    // by zero.
    const double half = std::max(1, height()) / 2.0;
    return QPointF((location.x() - width() / 2.0) / half, (location.y() - height() / 2.0) / half);
}

// ---- keys ----

bool ShadingPanel::ProcessKey(int key)
{
    // True means the key is used up. While a markup tool is on, the window decides about every
    // key; otherwise the active mode gets Escape and Back, and Escape without a mode clears the
    // clicked entity.
    if (!shadingDocument)
        return false;
    if (window->MarkupTool() != MarkupMode::Non)
        return window->MarkupProcessKey(key);
    switch (key) {
    case Qt::Key_Escape:
        if (PanelInputMode* mode = ActiveMode())
            mode->Escape();
        else
            SetClickSelection(std::nullopt);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (moveEntity)
            moveEntity->Enter();
        else if (selectEntity)
            selectEntity->Enter();
        return true;
    case Qt::Key_Backspace:
        if (PanelInputMode* mode = ActiveMode())
            mode->Back();
        return true;
    case Qt::Key_Space:
        // Space has a meaning in measuring alone, but it counts as handled in any case.
        if (measure && MeasureMode())
            measure->Space();
        return true;
    default:
        return false;
    }
}

bool ShadingPanel::NavigateByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!shadingDocument || LockedViewByMarkup() || window->MarkupTool() != MarkupMode::Non)
        return false;
    const float speed = HostSetting(&Application::ShadingSettings::Speed, 1.0f);
    KeyNavigation::Steps steps;
    // Speed stretches the length only: 1000 at speed 2 gives 2000, while the angle and height
    // steps stay at their settings.
    steps.Length = float(HostSetting(&Application::ShadingSettings::ControllerClickLength, 1000.0) * speed);
    steps.Angle = float(HostSetting(&Application::ShadingSettings::ControllerClickAngle, 15.0));
    steps.Height = float(HostSetting(&Application::ShadingSettings::ControllerClickHeight, 500.0));
    const KeyNavigation::Result result = KeyNavigation::Apply(View(), key, modifiers, steps);
    switch (result.Action) {
    case KeyNavigation::Actions::None:
        return false;
    case KeyNavigation::Actions::Step:
        TimerStop();
        SetView(result.View);
        RefreshAndRedraw();
        return true;
    case KeyNavigation::Actions::ZoomIn:
    case KeyNavigation::Actions::ZoomOut:
        // Ends the wheel series before and after, so a zoom by key neither continues a mouse
        // series nor is continued by one.
        wheel.End();
        OnMouseWheel(rect().center(), result.Action == KeyNavigation::Actions::ZoomIn ? 120 : -120);
        wheel.End();
        return true;
    case KeyNavigation::Actions::Fit:
        ShadingFit(View());
        return true;
    }
    return false;
}

// ---- cursors ----

QString ShadingPanel::CursorName() const
{
    const bool locked = LockedViewByMarkup();
    // The drag cursors wait until the click timer has stopped: as long as the press may still be a
    // click, the cursor does not change.
    if (actionType == Types::MouseLDown && !locked && !leftButtonClickedTimer.IsRunning())
        return QStringLiteral("ShadingAngle");
    if (actionType == Types::MouseMDown && !locked)
        return QStringLiteral("ShadingMove");
    if (actionType == Types::MouseRDown && !locked && !rightButtonClickedTimer.IsRunning())
        return QStringLiteral("ShadingRotate");
    // Other flags, such as the one for the number pad, are masked out because the comparisons
    // below test for exact equality.
    const Qt::KeyboardModifiers modifiers
        = Modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (window->MarkupTool()) {
    case MarkupMode::Select: {
        const QString tracker = window->MarkupTracker();
        if (tracker.isEmpty())
            return modifiers == Qt::ControlModifier ? QStringLiteral("SelectEntityAdd")
                : modifiers == Qt::ShiftModifier    ? QStringLiteral("SelectEntitySub")
                                                    : QStringLiteral("SelectEntity");
        return tracker == QLatin1String("Move") ? QStringLiteral("Move") : QStringLiteral("ModifyOnAxis");
    }
    case MarkupMode::Spuit:
        return QStringLiteral("Dropper");
    case MarkupMode::SelectEntities:
        return modifiers == Qt::ShiftModifier ? QStringLiteral("SelectEntitySub")
                                              : QStringLiteral("SelectEntityAdd");
    case MarkupMode::Non:
        break;
    default:
        return QStringLiteral("ShadingNormal");
    }
    // Reached without a markup tool: the active mode chooses its cursor, with the plain one as the
    // last resort.
    if (const PanelInputMode* mode = ActiveMode())
        return mode->CursorName(modifiers);
    return QStringLiteral("ShadingNormal");
}

void ShadingPanel::UpdateCursor()
{
    // CursorName derives the name from the present state alone, so this can be called after any
    // change of action, mode or modifiers.
    setCursor(Tools::Cursors::Get(CursorName()));
}

// ---- host commands ----

void ShadingPanel::SendMainForm(const QString& text) const
{
    // Without an installed host the command is dropped.
    if (Host::IsInstalled())
        Host::Current().MainForm().OnCommand(text);
}

void ShadingPanel::SendDrawing(const QString& text) const
{
    drawing->OnCommand(text);
}

} // namespace Tarnic::Shading
