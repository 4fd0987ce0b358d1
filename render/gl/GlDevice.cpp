/*
 * Draws the view of one panel into a QImage with the shared OpenGL context and paints that image
 * onto the panel's widget. Redraw brings the GPU models up to date, builds the frame's input,
 * draws, and replaces the kept frame only when a picture came out; thumbnails and entity images
 * take the same path but leave the kept frame alone. Input may run in the middle of a drawing, so
 * rendering, cancelRequested and releasePending carry requests from those handlers to the frame
 * under way. The dirty flag says that another frame is wanted.
 */
#include "render/gl/GlDevice.h"

#include "host/IShadingPanel.h"
#include "render/core/RenderShadingEntity.h"
#include "render/core/RenderShadingEntityBuffer.h"
#include "render/gl/EglContext.h"
#include "view/InterruptRender.h"
#include "view/MoveEntityManager.h"
#include "view/ShadingDocument.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading::Render {
namespace {

// Clears a flag when the frame ends, however it ends.
struct Rendering
{
    bool& flag;
    explicit Rendering(bool& flag)
        : flag(flag)
    {
        flag = true;
    }
    ~Rendering() { flag = false; }
};

} // namespace

std::unique_ptr<GlDevice> GlDevice::Create(IShadingPanel* panel, bool perforatedEntities)
{
    EglContext* context = EglContext::Shared();
    if (!context)
        return nullptr;
    std::unique_ptr<GlDevice> device(new GlDevice(panel, perforatedEntities));
    QString error;
    if (!device->renderer->Initialize(error))
        return nullptr;
    // The target stays at 4096 even where the driver allows more: a limit of 16384 gives 4096, one
    // of 2048 gives 2048.
    device->renderer->SetMaxTargetSize(std::min(4096, context->MaxRenderbufferSize()));
    return device;
}

GlDevice::GlDevice(IShadingPanel* panel, bool perforatedEntities)
    : panel(panel)
    , perforatedEntities(perforatedEntities)
    , renderer(std::make_unique<GlRenderer>())
{ }

GlDevice::~GlDevice()
{
    Release();
}

// Takes effect once; later calls return at the released flag. The GL objects go while the shared
// context is current, since deleting a name acts on the context bound at that moment. The models
// are emptied here, so their destructors find no names left to delete.
void GlDevice::Release()
{
    if (released)
        return;
    if (rendering) {
        // Reached from input pumped inside a frame: the frame stops and the release follows it.
        releasePending = true;
        cancelRequested = true;
        return;
    }
    released = true;
    if (EglContext* context = EglContext::Shared()) {
        context->MakeCurrent();
        model.Clear();
        overlayModel.Clear();
        billboardModel.Clear();
        renderer.reset();
    }
    frame = QImage();
}

bool GlDevice::Check()
{
    return !released && renderer && EglContext::Shared();
}

// Between frames the argument is kept for the next Redraw. During a frame it is not stored; the
// frame is asked to stop instead.
void GlDevice::SetRedraw(bool notInterrupt)
{
    dirty = true;
    if (rendering)
        cancelRequested = true; // the frame under way is stale: stop it at the next chunk
    else
        this->notInterrupt = notInterrupt;
}

// A size given to SetWindowSize wins. While that size is empty, as after SetWindowSize(0, 0), the
// panel's client size counts.
QSize GlDevice::WindowSize() const
{
    if (windowSize.isValid() && !windowSize.isEmpty())
        return windowSize;
    return panel ? panel->ClientSize() : QSize();
}

void GlDevice::SetWindowSize(int width, int height)
{
    windowSize = QSize(std::max(0, width), std::max(0, height));
    dirty = true;
}

// Read afresh from the document's view at each call, so ModelToScreen follows the view even when
// no frame has been drawn since it moved. Without a document only Size is filled in.
RenderCamera GlDevice::Camera(QSize size) const
{
    RenderCamera c;
    c.Size = size;
    const ShadingDocument* document = panel ? panel->ShadingDocument() : nullptr;
    if (!document)
        return c;
    const auto& settings = document->Settings();
    c.Elevation = document->View().Elevation;
    c.Direction = document->View().Direction;
    c.Position = document->View().Position;
    c.FieldOfViewY = settings.FieldOfViewY();
    c.ZNear = settings.ZNear();
    c.ZFar = settings.ZFar();
    return c;
}

std::vector<DocumentScene::Placed> GlDevice::OverlayEntities() const
{
    std::vector<DocumentScene::Placed> overlay;
    if (!panel)
        return overlay;
    const Math::PointF arrowOffset = panel->MoveArrowOffset();
    for (const ShadingEntity* entity : panel->OverlayEntities()) {
        // Move arrows are recognised by their ID range and shifted by the panel's offset; a null
        // entity and the others get a zero offset.
        const bool arrow = entity && entity->ID >= MoveEntityManager::FirstArrowID
            && entity->ID < MoveEntityManager::FirstArrowID + MoveEntityManager::ArrowCount;
        overlay.push_back({entity, arrow ? arrowOffset : Math::PointF()});
    }
    // The document's own (measurement, grid lines); a panel may hand some of them over as well.
    if (ShadingDocument* document = panel->ShadingDocument()) {
        for (const ShadingEntity* entity : document->OverlayEntities(document->View().Position)) {
            // Compared by pointer: an entity handed over by both sides would otherwise be drawn
            // twice.
            const bool known = std::any_of(overlay.begin(), overlay.end(),
                [&](const DocumentScene::Placed& placed) { return placed.Entity == entity; });
            if (!known)
                overlay.push_back({entity, {}});
        }
    }
    return overlay;
}

// False only after release; without a document it succeeds with an empty model. The context is
// made current first because building a model uploads buffers.
bool GlDevice::PrepareModel()
{
    if (released)
        return false;
    EglContext::Shared()->MakeCurrent();
    const ShadingDocument* document = panel ? panel->ShadingDocument() : nullptr;
    // Without a document the view shows its background only.
    const bool changed
        = document ? scene.Collect(*document) : scene.Collect(std::vector<DocumentScene::Placed>{});
    // The document pointer is compared too, so switching documents rebuilds even if the scene
    // reports no change. A rebuild also drops the billboards, whose owner numbers index the entity
    // states of a frame.
    if (changed || modelDocument != document || model.Entities().size() != scene.Entities().size()) {
        model.Build(scene.Entities());
        modelDocument = document;
        ++modelBuildCount;
        billboardsValid = false;
    }
    if (overlayScene.Collect(OverlayEntities()))
        overlayModel.Build(overlayScene.Entities());
    return true;
}

FrameInput GlDevice::PrepareFrame(QSize size)
{
    const ShadingDocument* document = panel ? panel->ShadingDocument() : nullptr;
    if (!document) {
        FrameInput input;
        input.Camera.Size = size;
        return input;
    }
    FrameInput input = scene.Frame(*document, panel, size, perforatedEntities);
    input.Panorama.SlopeFrontBack = panorama.SlopeFrontBack;
    input.Panorama.SlopeLeftRight = panorama.SlopeLeftRight;
    input.Panorama.Azimuth = panorama.Azimuth;
    // The panorama needs both the scene's consent and a picture held by the renderer.
    input.Panorama.Enabled = input.Panorama.Enabled && renderer->HasPanoramaPicture();
    return input;
}

QImage GlDevice::DrawPicture(const FrameInput& input, QSize size, bool antiAliasing, bool interruptible)
{
    // Set before input can run, so that handlers see a frame under way: Redraw and the image
    // methods refuse, while SetRedraw and Release leave a request and return.
    Rendering guard(rendering);
    // A cancel meant for the former frame must not stop this one.
    cancelRequested = false;
    const ShadingDocument* document = panel ? panel->ShadingDocument() : nullptr;
    InterruptRender pump;
    pump.FlushClock = document ? document->Settings().InterruptTime() : 0;
    // Stays empty for thumbnails, entity images, frames marked not interruptible, and when the
    // document's setting is off.
    GlRenderer::Interrupt interrupt;
    if (interruptible && document && document->Settings().InterruptRender())
        interrupt = [&] {
            if (pump.IsFlushTimeOver()) {
                pump.Flush();
                // A handler may have left another context current, and the rest of the frame needs
                // this one.
                EglContext::Shared()->MakeCurrent();
            }
            // Handlers that ran may have made this frame stale.
            if (cancelRequested)
                pump.Cancel = true;
            return pump.Cancel;
        };
    std::vector<GlRenderer::ExtraModel> extras;
    if (scene.HasBillboards()) {
        // Billboards turn with the eye: placed anew whenever the camera changed.
        if (!billboardsValid || !(billboardCamera == input.Camera)) {
            billboardModel.Build(scene.Billboards(input.Camera, billboardOwners));
            billboardCamera = input.Camera;
            billboardsValid = true;
        }
        GlRenderer::ExtraModel billboards{&billboardModel, {}};
        // One state per billboard, taken from its owner, so a billboard follows the state of its
        // entity. An owner number beyond the list gets a default state.
        for (size_t owner : billboardOwners)
            billboards.States.push_back(owner < input.States.size() ? input.States[owner] : EntityState{});
        extras.push_back(std::move(billboards));
    }
    if (!overlayModel.Entities().empty())
        extras.push_back({&overlayModel, std::vector<EntityState>(overlayModel.Entities().size())});
    QImage picture = renderer->RenderImage(model, extras, input, size, antiAliasing, interrupt);
    // Carries out a release asked for inside the frame. The flag is cleared by hand, because
    // Release would otherwise put itself off again; the null image tells the caller that there is
    // nothing to show.
    if (releasePending) {
        rendering = false;
        Release();
        return {};
    }
    return picture;
}

bool GlDevice::Redraw()
{
    if (rendering || !PrepareModel())
        return false;
    const QSize size = WindowSize();
    if (size.isEmpty())
        return false;
    FrameInput input = PrepareFrame(size);
    // The first frame counts as still, having none to compare with. Because lastCamera belongs to
    // the last finished frame, a frame cut short during a movement leaves the next one still
    // counted as moving.
    input.Moving = !frame.isNull() && !(input.Camera == lastCamera);
    // While the camera moves, anti-aliasing waits for the still frame (it costs most of a frame).
    const bool deferAntiAliasing = input.Moving && input.Settings.AntiAliasing && !checkingAntiAliasing;
    // The anti-aliasing check overrides the setting and the deferral alike: while it is on, frames
    // are smoothed even when the camera moves.
    const bool antiAliasing = (input.Settings.AntiAliasing || checkingAntiAliasing) && !deferAntiAliasing;
    if (input.Moving)
        renderer->SetMovingTriangleBudget(movingTriangleBudget);
    QElapsedTimer clock;
    clock.start();
    const QImage picture = DrawPicture(input, size, antiAliasing, !notInterrupt);
    if (!picture.isNull() && input.Moving) {
        // Steer the budget towards the moving frame time the view aims at.
        const double ratio = MovingFrameMilliseconds / std::max<double>(1, double(clock.elapsed()));
        // A frame of 200 ms gives the ratio 0.5 and halves the budget, from 1500000 to 750000; one
        // of 50 ms doubles it. Holding the ratio between 0.5 and 2 keeps a single odd frame from
        // throwing the budget far off, and the outer clamp holds it between 50000 and 50000000.
        movingTriangleBudget
            = uint64_t(std::clamp(double(movingTriangleBudget) * std::clamp(ratio, 0.5, 2.0), 5.0e4, 5.0e7));
    }
    // This return also covers a release carried out in DrawPicture: the renderer is gone then and
    // must not be touched below, and Present answers false.
    if (picture.isNull())
        return Present(); // cut short: the previous frame stays, and dirty asks for another
    frame = picture;
    lastCamera = input.Camera;
    notInterrupt = false;
    // A frame that left small entities out is refined once the camera rests.
    dirty = renderer->LastStatistics().SkippedSmallEntities > 0 || deferAntiAliasing || cancelRequested;
    // The widget is the timer's context object, so the call is dropped if the widget is destroyed
    // within the 150 ms. The update leads to a paint that finds dirty set.
    if (QWidget* widget = panel ? panel->RenderWidget() : nullptr; dirty && widget)
        QTimer::singleShot(150, widget, [widget] { widget->update(); });
    if (panel)
        panel->CountBenchmarkFrame();
    return Present();
}

// Shows the kept frame without drawing a new one. Qt lets a widget be painted only during its
// paint event, so callers have to be inside one. Without a widget it still returns true, as the
// picture can be fetched with LastFrame.
bool GlDevice::Present()
{
    if (frame.isNull() || released)
        return false;
    if (QWidget* widget = panel ? panel->RenderWidget() : nullptr) {
        QPainter painter(widget);
        painter.drawImage(0, 0, frame);
        // Markup goes onto the widget and not into the frame, so LastFrame does not contain it.
        panel->DrawMarkupItem(painter, widget->size(), false);
    }
    return true;
}

// A null image comes back during a frame, for an empty size and after release. The picture is
// smoothed whatever the setting and is not interrupted.
QImage GlDevice::GetThumbnail(QSize size)
{
    if (rendering || size.isEmpty() || !PrepareModel())
        return {};
    FrameInput input = PrepareFrame(size);
    return DrawPicture(input, size, true, false);
}

QImage GlDevice::CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing)
{
    if (rendering || size.isEmpty() || !PrepareModel())
        return {};
    FrameInput input = PrepareFrame(size);
    input.BackColor = backColor;
    // With checkAntiAliasing the document's setting decides; without it the image is smoothed.
    const bool antiAliasing = checkAntiAliasing ? input.Settings.AntiAliasing : true;
    return DrawPicture(input, size, antiAliasing, false);
}

// Rounds to the nearest pixel with halves away from zero: 10.5 becomes 11 and -0.5 becomes -1.
QPoint GlDevice::ModelToScreen(const Math::PointF& point)
{
    const Math::PointF p = ModelToScreenF(point);
    return QPoint(static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)));
}

Math::PointF GlDevice::ModelToScreenF(const Math::PointF& point)
{
    return Camera(WindowSize()).ModelToScreen(point);
}

Math::PointFArray GlDevice::ModelToScreenF(const Math::PointFArray& points)
{
    // One camera serves the whole list instead of being rebuilt for each point.
    const RenderCamera camera = Camera(WindowSize());
    Math::PointFArray result;
    for (const Math::PointF& p : points)
        result.push_back(camera.ModelToScreen(p));
    return result;
}

void GlDevice::SetImage360(float azimuth, float slopeFrontBack, float slopeLeftRight)
{
    panorama.Azimuth = azimuth;
    panorama.SlopeFrontBack = slopeFrontBack;
    panorama.SlopeLeftRight = slopeLeftRight;
    dirty = true;
}

bool GlDevice::SetupImage360Texture(const QString& path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    // Tested before the renderer is touched, so a file that cannot be read leaves the former
    // panorama in place.
    if (picture.isNull() || released)
        return false;
    EglContext::Shared()->MakeCurrent();
    renderer->SetPanoramaPicture(picture);
    dirty = true;
    return true;
}

void GlDevice::ClearImage360Texture()
{
    if (released)
        return;
    EglContext::Shared()->MakeCurrent();
    renderer->SetPanoramaPicture({});
    dirty = true;
}

void GlDevice::StartCheckAntiAliasing()
{
    checkingAntiAliasing = true;
    dirty = true;
}

void GlDevice::EndCheckAntiAliasing()
{
    checkingAntiAliasing = false;
    dirty = true;
}

void GlDevice::StartMeasureMode()
{
    dirty = true;
}

std::unique_ptr<ShadingEntity> GlDevice::CreateShadingEntity()
{
    return std::make_unique<RenderShadingEntity>(panel);
}

std::unique_ptr<ShadingEntityBuffer> GlDevice::CreateShadingEntityBuffer()
{
    return std::make_unique<RenderShadingEntityBuffer>();
}

} // namespace Tarnic::Shading::Render
