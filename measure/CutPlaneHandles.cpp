#include "measure/CutPlaneHandles.h"

#include "view/ShadingView.h"

#include <QRect>

#include <cmath>

namespace Tarnic::Shading {

using Math::PointF;

namespace {

constexpr float maxPixel = 1e9f;

} // namespace

int FindCutPlane(
    const std::vector<PointF>& projected, const QPoint& location, const QSize& handleSize, bool large)
{
    const int w = large ? handleSize.width() * 2 : handleSize.width();
    const int h = large ? handleSize.height() * 2 : handleSize.height();
    for (size_t i = 0; i < projected.size(); ++i) {
        const PointF& p = projected[i];
        // A plane point far off to the side (planes come from files) projects beyond any screen;
        // it cannot be under the cursor, and its pixel would not fit an int.
        if (!(p.Z > 0 && p.Z < 1) || !(std::abs(p.X) < maxPixel) || !(std::abs(p.Y) < maxPixel))
            continue;
        const QRect handle(int(p.X) - w / 2, int(p.Y) - h / 2, w, h);
        if (handle.contains(location))
            return int(i);
    }
    return -1;
}

double CutPlaneTurn::StepAngle(double offset, double degreesPerMm, double pixelToMm)
{
    if (!(pixelToMm > 0))
        return 0;
    return Math::Calc::Revise(offset * degreesPerMm / pixelToMm, 45.0);
}

PointF CutPlaneTurn::VerticalAxis(const PointF& baseNormal, const ShadingView& camera)
{
    if (!baseNormal.IsNearXY(PointF()))
        return baseNormal.Vertical();
    // A vertical normal (a level plane) has no horizontal perpendicular of its own: tilt it about the
    // model axis across the camera's heading.
    const PointF s = camera.SkyZVector();
    if (std::abs(s.Y) > std::abs(s.X))
        return s.Y > 0 ? PointF(-1, 0, 0) : PointF(1, 0, 0);
    return s.X > 0 ? PointF(0, 1, 0) : PointF(0, -1, 0);
}

std::optional<PointF> CutPlaneTurn::Turn(const QPoint& offset, double degreesPerMm, double pixelToMm,
    const PointF& baseNormal, const PointF& currentNormal, const ShadingView& camera)
{
    const double ah = StepAngle(offset.x(), degreesPerMm, pixelToMm);
    const double av = StepAngle(offset.y(), degreesPerMm, pixelToMm);
    if (mode == Modes::None) {
        if (ah == 0 && av == 0)
            return std::nullopt;
        mode = std::abs(ah) >= std::abs(av) ? Modes::Horizontal : Modes::Vertical;
    }
    PointF normal;
    if (mode == Modes::Horizontal) {
        normal = baseNormal.RotateZ(ah);
    } else {
        const Math::Point axis(VerticalAxis(baseNormal, camera));
        normal = Math::Matrix::Rotation(axis, -av).TransformVector(baseNormal);
    }
    if (normal == currentNormal)
        return std::nullopt;
    return normal;
}

} // namespace Tarnic::Shading
