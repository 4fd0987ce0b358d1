/*
 * Stands in for a drawing device: it fills frames and images with a plain color and computes
 * projections on the CPU from the camera of the panel's document. The panel supplies the document,
 * the widget and, unless a size was set, the window size, and it must outlive the device because
 * only a plain pointer is kept. After release, frames report failure and images come back null,
 * while projections and the creation of entities go on working.
 */
#include "render/core/NullDevice.h"

#include "host/IShadingPanel.h"
#include "render/core/RenderShadingEntity.h"
#include "render/core/RenderShadingEntityBuffer.h"
#include "view/ShadingDocument.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace Tarnic::Shading::Render {

NullDevice::NullDevice(IShadingPanel* panel)
    : panel(panel)
{ }

QSize NullDevice::WindowSize() const
{
    // A size that was set wins over the panel's. Setting 0 by 0 brings the panel's client size
    // back into use.
    if (windowSize.isValid() && !windowSize.isEmpty())
        return windowSize;
    return panel ? panel->ClientSize() : QSize();
}

void NullDevice::SetWindowSize(int width, int height)
{
    windowSize = QSize(width, height);
}

bool NullDevice::Present()
{
    if (released)
        return false;
    QWidget* widget = panel ? panel->RenderWidget() : nullptr;
    // Painting on a widget is possible only inside its paint event.
    if (widget && widget->testAttribute(Qt::WA_WState_InPaintEvent)) {
        QPainter painter(widget);
        // A blank frame, as its pictures are.
        painter.fillRect(widget->rect(), Qt::white);
        panel->DrawMarkupItem(painter, widget->size(), false);
    }
    // Outside a paint event nothing is painted, yet the frame still counts as done.
    return true;
}

QImage NullDevice::GetThumbnail(QSize size)
{
    if (released || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

QImage NullDevice::CreateEntitiesImage(QSize size, uint32_t backColor, bool checkAntiAliasing)
{
    if (released || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(backColor));
    return image;
}

Math::PointF NullDevice::ModelToScreenF(const Math::PointF& point)
{
    const ShadingDocument* document = panel ? panel->ShadingDocument() : nullptr;
    const QSize size = WindowSize();
    // Without a document or a window area there is no projection, and the depth of -1 marks the
    // result as not visible.
    if (!document || size.isEmpty())
        return Math::PointF(0, 0, -1);
    const ShadingView& view = document->View();
    const auto& settings = document->Settings();
    const Math::PointF forward = view.ViewVector();
    const Math::PointF up = view.ViewZVector();
    const Math::PointF right = forward.Cross(up);
    const Math::PointF offset = point - view.Position;
    const float depth = offset.Dot(forward);
    const float zNear = settings.ZNear(), zFar = settings.ZFar();
    // Behind the eye: a depth outside 0..1 tells the caller it is not visible.
    if (!(depth > 0) || !(zFar > zNear))
        return Math::PointF(0, 0, -1);
    // Degrees to radians and the halving are combined in the 360: a field of view of 90 degrees
    // gives tan(45 degrees) = 1.
    const float tanHalf = std::tan(settings.FieldOfViewY() * float(std::numbers::pi) / 360.0f);
    const float aspect = float(size.width()) / float(size.height());
    // At depth 10 with tanHalf 1 and an 800 by 400 window (aspect 2), a point 10 to the right gets
    // 10 / (10 * 1 * 2) = 0.5, which becomes x = 600 below.
    const float ndcX = offset.Dot(right) / (depth * tanHalf * aspect);
    const float ndcY = offset.Dot(up) / (depth * tanHalf);
    // Depth as a perspective depth buffer holds it: 0 at the near plane, 1 at the far plane.
    const float z = zFar / (zFar - zNear) * (1 - zNear / depth);
    // Y is turned over because up is positive in the view while window rows count downward. Points
    // off the window are not clamped, and a point nearer than the near plane has a negative depth.
    return Math::PointF((ndcX + 1) * 0.5f * float(size.width()), (1 - ndcY) * 0.5f * float(size.height()), z);
}

QPoint NullDevice::ModelToScreen(const Math::PointF& point)
{
    // The depth is dropped here, so a point behind the eye comes back as 0, 0. Callers that need
    // visibility have to use ModelToScreenF.
    const Math::PointF p = ModelToScreenF(point);
    return QPoint(int(std::lround(p.X)), int(std::lround(p.Y)));
}

Math::PointFArray NullDevice::ModelToScreenF(const Math::PointFArray& points)
{
    Math::PointFArray result;
    result.reserve(points.size());
    for (const Math::PointF& p : points)
        result.push_back(ModelToScreenF(p));
    return result;
}

std::unique_ptr<ShadingEntity> NullDevice::CreateShadingEntity()
{
    return std::make_unique<RenderShadingEntity>(panel);
}

std::unique_ptr<ShadingEntityBuffer> NullDevice::CreateShadingEntityBuffer()
{
    return std::make_unique<RenderShadingEntityBuffer>();
}

} // namespace Tarnic::Shading::Render
