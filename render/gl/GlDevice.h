#pragma once

#include "host/IDevice.h"
#include "render/gl/DocumentScene.h"
#include "render/gl/GlModel.h"
#include "render/gl/GlRenderer.h"

#include <QImage>

#include <memory>

namespace Tarnic::Shading {
class IShadingPanel;
}

namespace Tarnic::Shading::Render {

// The OpenGL device of one view control. Frames are drawn off screen in the process's EGL
// context and shown by painting the finished picture onto the control's widget.
//
// A long frame is drawn in chunks; with the document's interrupt setting on (and unless the frame
// was marked not interruptible) pending input runs between chunks. Input handlers reached that way
// must not free or replace what the frame draws: they set Cancel (SetRedraw does it for them) and
// their change is applied by the next frame. The frame itself reads only what it copied before
// drawing began, so even a change made against the rule cannot make it read freed memory.
class GlDevice final : public IDevice
{
public:
    // Null when no OpenGL context can be made (the reason is in EglContext::LastError).
    static std::unique_ptr<GlDevice> Create(IShadingPanel* panel, bool perforatedEntities);
    ~GlDevice() override;

    bool IsRendering() const override { return rendering; }
    bool RedrawInPaint() const override { return dirty || frame.isNull(); }
    void Release() override;
    bool Check() override;
    void SetRedraw(bool notInterrupt) override;
    bool Redraw() override;
    bool Present() override;
    QImage GetThumbnail(QSize size) override;
    QImage CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing) override;
    QPoint ModelToScreen(const Math::PointF& point) override;
    Math::PointF ModelToScreenF(const Math::PointF& point) override;
    Math::PointFArray ModelToScreenF(const Math::PointFArray& points) override;
    void SetWindowSize(int width, int height) override;
    void SetImage360(float azimuth, float slopeFrontBack, float slopeLeftRight) override;
    bool SetupImage360Texture(const QString& path) override;
    void ClearImage360Texture() override;
    void StartCheckAntiAliasing() override;
    void EndCheckAntiAliasing() override;
    void StartMeasureMode() override;
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override;
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override;

    // The last frame drawn (null before the first).
    const QImage& LastFrame() const { return frame; }
    const GlRenderer::Statistics& LastStatistics() const { return renderer->LastStatistics(); }
    // Triangles drawn between two chances for input to run.
    void SetChunkTriangles(uint64_t value) { renderer->SetChunkTriangles(value); }
    // Time a frame may take while the camera moves; small entities are left out beyond it.
    static constexpr double MovingFrameMilliseconds = 100;
    // How often the GPU model was built from the document's entities.
    int ModelBuildCount() const { return modelBuildCount; }

private:
    GlDevice(IShadingPanel* panel, bool perforatedEntities);

    QSize WindowSize() const;
    RenderCamera Camera(QSize size) const;
    // What is drawn over the model: the panel's overlay and the document's.
    std::vector<DocumentScene::Placed> OverlayEntities() const;
    // Brings the GPU model up to date with the document; false without a document.
    bool PrepareModel();
    FrameInput PrepareFrame(QSize size);
    QImage DrawPicture(const FrameInput& input, QSize size, bool antiAliasing, bool interruptible);

    IShadingPanel* panel;
    bool perforatedEntities;
    bool released = false;
    bool releasePending = false;
    bool rendering = false;
    bool dirty = true;
    bool notInterrupt = false;
    bool cancelRequested = false;
    bool checkingAntiAliasing = false;
    QSize windowSize;
    std::unique_ptr<GlRenderer> renderer;
    GlModel model, overlayModel, billboardModel;
    DocumentScene scene, overlayScene;
    const void* modelDocument = nullptr;
    int modelBuildCount = 0;
    QImage frame;
    RenderCamera lastCamera;
    RenderCamera billboardCamera;
    std::vector<size_t> billboardOwners;
    bool billboardsValid = false;
    RenderPanorama panorama;
    // Triangles drawn at most while the camera moves; follows the measured frame times.
    uint64_t movingTriangleBudget = 1500000;
};

} // namespace Tarnic::Shading::Render
