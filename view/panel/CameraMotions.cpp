/*
 * Computes camera positions for mouse, touch and wheel input. Each drag function copies the camera
 * stored in DragStart, applies the whole offset from the start pixel and returns the result, so
 * calling it again with the same cursor gives the same view. WheelSeries does keep state: its
 * first Step searches for a surface, and later steps update the remembered distance until End or a
 * large enough cursor move closes the series.
 */
#include "view/panel/CameraMotions.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading {

using Math::PointF;

namespace CameraMotions {

namespace {

constexpr float heightLockDeadZone = 40; // degrees
constexpr double touchLookFactor = 0.125;

PointF LockHeight(PointF p, const PointF& reference, bool heightLock)
{
    if (heightLock)
        p.Z = reference.Z;
    return p;
}

} // namespace

// Subtracting the dead zone avoids a jump at its edge: 40 gives 0, 41 gives 1 and -50 gives -10.
float HeightLockedTilt(float degrees)
{
    if (std::abs(degrees) <= heightLockDeadZone)
        return 0;
    return degrees > 0 ? degrees - heightLockDeadZone : degrees + heightLockDeadZone;
}

ShadingView LookAround(
    const DragStart& start, const QPoint& location, double degreesPerPixel, bool heightLock, bool touch)
{
    ShadingView v = start.View;
    const float dx = float((location.x() - start.Location.x()) * degreesPerPixel);
    float dy = float((location.y() - start.Location.y()) * degreesPerPixel);
    if (heightLock)
        dy = HeightLockedTilt(dy);
    // Touch turns the opposite way at an eighth of the rate: a drag worth 80 degrees turns by -10.
    if (touch)
        v.Rotate(float(-dx * touchLookFactor), float(-dy * touchLookFactor));
    else
        v.Rotate(dx, dy);
    v.Round();
    return v;
}

ShadingView Pan(
    const DragStart& start, const QPoint& location, const ViewProjection& projection, bool heightLock)
{
    ShadingView v = start.View;
    const float depth = ViewProjection::Depth(start.Point, start.View);
    // GetPoint yields an offset from the eye, hence the added Position. With the height lock, p
    // takes the grabbed point's Z, so the difference below has no vertical part.
    const PointF p = LockHeight(
        start.View.Position + projection.GetPoint(location, depth, start.View), start.Point, heightLock);
    v.Position += start.Point - p;
    return v;
}

// At 0.5 degrees per pixel, a width of 1000 pixels and a full turn of 360, the rate drops to 0.36.
// An extent of zero or less skips the division.
double OrbitDegreesPerPixel(double degreesPerPixel, int pixels, double fullTurn)
{
    if (pixels <= 0)
        return degreesPerPixel;
    return std::min(degreesPerPixel, fullTurn / pixels);
}

ShadingView Orbit(const DragStart& start, const QPoint& location, double degreesPerPixel,
    const ViewProjection& projection, bool heightLock)
{
    // A drag across the whole control turns at most once round, and from straight down to
    // straight up over its height.
    const double kx = OrbitDegreesPerPixel(degreesPerPixel, projection.Size.width(), 360);
    const double ky = OrbitDegreesPerPixel(degreesPerPixel, projection.Size.height(), 180);
    const float dx = float((location.x() - start.Location.x()) * kx);
    const float dy = heightLock ? 0.0f : float((location.y() - start.Location.y()) * ky);
    // About the view's target: the model's middle after a fit, the picked point after a fly-to.
    ShadingView v = start.View;
    v.RotateTarget(dx, dy);
    return v;
}

// The curve jumps at the edge of the dead zone: 5 gives 0, just above 5 gives about 1, and 15
// gives 2.
double GetMouseMoveLength(double value)
{
    if (std::abs(value) <= 5)
        return 0;
    return value > 0 ? (value - 5) * 0.1 + 1 : (value + 5) * 0.1 - 1;
}

} // namespace CameraMotions

std::optional<float> WheelSeries::Distance() const
{
    if (!enableWheelDistance || nonWheelDistance)
        return std::nullopt;
    return wheelDistance;
}

void WheelSeries::MouseMoved(const QPoint& location)
{
    if (enableWheelDistance
        && (std::abs(location.x() - wheelDistancePoint.x()) > 5
            || std::abs(location.y() - wheelDistancePoint.y()) > 5))
        enableWheelDistance = false;
}

float WheelSeries::Step(float requested, float zNear, const QPoint& location, const SurfaceSearch& search)
{
    if (!enableWheelDistance) {
        enableWheelDistance = true;
        wheelDistancePoint = location;
        const std::optional<float> found = search ? search() : std::nullopt;
        // A failed search is remembered too, so the rest of the series passes requests through
        // without searching again.
        nonWheelDistance = !found;
        wheelDistance = found.value_or(0);
    }
    if (nonWheelDistance)
        return requested;
    const float d = wheelDistance;
    float step = requested;
    if (step > 0) {
        // At a distance of 900 a step is held between 90 and 300; taking 300 leaves 600.
        if (!(d < zNear))
            step = std::clamp(step, d / 10, std::max(d / 10, d / 3));
    } else if (step < 0) {
        // The fractions mirror the forward ones: from 600 the largest step back is 300, which
        // returns to 900.
        if (!(d + std::abs(step) < zNear))
            step = -std::clamp(std::abs(step), d / 9, std::max(d / 9, d / 2));
    }
    wheelDistance -= step;
    return step;
}

} // namespace Tarnic::Shading
