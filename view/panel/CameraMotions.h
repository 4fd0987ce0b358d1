#pragma once

#include "view/ShadingView.h"
#include "view/panel/ViewProjection.h"

#include <QPoint>

#include <functional>
#include <optional>

namespace Tarnic::Shading {

// Camera, pixel, model point and depth at the start of a drag; every move of the drag starts over
// from here, so a drag never accumulates rounding.
struct DragStart
{
    ShadingView View;
    QPoint Location;
    Math::PointF Point;
    float Distance = 5000;
};

// The drags of the view control, as pure functions of the drag start and the cursor.
// degreesPerPixel is the host setting PanelMouseAngle over the screen's pixels per millimetre.
namespace CameraMotions {

// Vertical look-around with the height lock: drags worth up to 40 degrees do nothing, larger ones
// lose those 40 degrees.
float HeightLockedTilt(float degrees);
// Left drag: turn the head; snaps to level and to the axes within 5 degrees.
ShadingView LookAround(
    const DragStart& start, const QPoint& location, double degreesPerPixel, bool heightLock, bool touch);
// Middle drag: the grabbed point stays under the cursor.
ShadingView Pan(
    const DragStart& start, const QPoint& location, const ViewProjection& projection, bool heightLock);
// Right drag: orbit about the view's target point (Distance ahead), which stays in the middle of
// the picture. The rate is degreesPerPixel, but a drag across the control's width turns at most
// one full turn.
ShadingView Orbit(const DragStart& start, const QPoint& location, double degreesPerPixel,
    const ViewProjection& projection, bool heightLock);

// degreesPerPixel, lowered so that the control's extent in pixels turns at most fullTurn degrees.
double OrbitDegreesPerPixel(double degreesPerPixel, int pixels, double fullTurn);

// The controller pad's response curve: a dead zone of 5, then a tenth of the rest plus one.
double GetMouseMoveLength(double value);

} // namespace CameraMotions

// A series of wheel steps toward the surface first found along the wheel's direction: steps
// forward are kept between a tenth and a third of the remaining distance, steps back between a
// ninth and a half, so the eye never runs into the surface and a step back undoes a step forward.
class WheelSeries
{
public:
    // The distance to the first surface along the wheel's direction; nothing when none is hit.
    using SurfaceSearch = std::function<std::optional<float>()>;

    bool IsActive() const { return enableWheelDistance; }
    // Null while the series has no known surface.
    std::optional<float> Distance() const;
    void End() { enableWheelDistance = false; }
    // A cursor leaving the 10 x 10 pixel square about the series' first pixel ends it.
    void MouseMoved(const QPoint& location);

    // The signed length the eye moves for a requested step; the first step of a series searches
    // the surface.
    float Step(float requested, float zNear, const QPoint& location, const SurfaceSearch& search);

private:
    bool enableWheelDistance = false;
    bool nonWheelDistance = false;
    float wheelDistance = 0;
    QPoint wheelDistancePoint;
};

} // namespace Tarnic::Shading
