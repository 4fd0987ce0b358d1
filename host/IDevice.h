#pragma once

#include "host/Math.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace Tarnic::Shading {

// A renderer device bound to one view control. Declared without any graphics API type:
// the renderer component implements it.
class IDevice
{
public:
    virtual ~IDevice() = default;

    // True while a frame is drawn; painting is skipped then.
    virtual bool IsRendering() const = 0;
    // True: paint calls Redraw, else Present.
    virtual bool RedrawInPaint() const = 0;
    virtual void Release() = 0;
    // False: the device is unusable.
    virtual bool Check() = 0;
    // Marks the scene dirty; notInterrupt forbids interrupting that frame.
    virtual void SetRedraw(bool notInterrupt) = 0;
    virtual bool Redraw() = 0;
    // Shows the last frame; false when nothing was shown.
    virtual bool Present() = 0;
    // The current view as an image of that size; a null image when impossible.
    virtual QImage GetThumbnail(QSize size) = 0;
    virtual QImage CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing) = 0;
    // Projection to client pixels; Z is the depth, strictly inside 0..1 only when visible.
    virtual QPoint ModelToScreen(const Math::PointF& point) = 0;
    virtual Math::PointF ModelToScreenF(const Math::PointF& point) = 0;
    virtual Math::PointFArray ModelToScreenF(const Math::PointFArray& points) = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    virtual void SetImage360(float azimuth, float slopeFrontBack, float slopeLeftRight) = 0;
    virtual bool SetupImage360Texture(const QString& path) = 0;
    virtual void ClearImage360Texture() = 0;
    virtual void StartCheckAntiAliasing() = 0;
    virtual void EndCheckAntiAliasing() = 0;
    virtual void StartMeasureMode() = 0;
    virtual std::unique_ptr<ShadingEntity> CreateShadingEntity() = 0;
    virtual std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() = 0;
};

} // namespace Tarnic::Shading
