#pragma once

#include "host/IDevice.h"

namespace Tarnic::Shading {
class IShadingPanel;
}

namespace Tarnic::Shading::Render {

// A device that draws nothing: frames "succeed" without pixels, images are blank, and
// projections follow the bound document's camera (field of view, near and far planes from its
// settings). Entities and batches are the renderer's own, so everything above the renderer can
// be exercised without a GPU.
class NullDevice final : public IDevice
{
public:
    explicit NullDevice(IShadingPanel* panel);

    bool IsRendering() const override { return false; }
    bool RedrawInPaint() const override { return true; }
    void Release() override { released = true; }
    bool Check() override { return !released; }
    void SetRedraw(bool notInterrupt) override { }
    bool Redraw() override { return Present(); }
    // Paints only the markup layer over the widget's background.
    bool Present() override;
    QImage GetThumbnail(QSize size) override;
    QImage CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing) override;
    QPoint ModelToScreen(const Math::PointF& point) override;
    Math::PointF ModelToScreenF(const Math::PointF& point) override;
    Math::PointFArray ModelToScreenF(const Math::PointFArray& points) override;
    void SetWindowSize(int width, int height) override;
    void SetImage360(float azimuth, float slopeFrontBack, float slopeLeftRight) override { }
    bool SetupImage360Texture(const QString& path) override { return false; }
    void ClearImage360Texture() override { }
    void StartCheckAntiAliasing() override { }
    void EndCheckAntiAliasing() override { }
    void StartMeasureMode() override { }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override;
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override;

private:
    QSize WindowSize() const;

    IShadingPanel* panel;
    QSize windowSize;
    bool released = false;
};

} // namespace Tarnic::Shading::Render
