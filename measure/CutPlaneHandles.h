#pragma once

#include "host/Math.h"

#include <QPoint>
#include <QSize>

#include <optional>
#include <vector>

namespace Tarnic::Shading {

class ShadingView;

// Index of the plane whose handle lies under location; -1 when none. projected holds each plane's
// point in list order as the renderer projects it: screen X and Y in pixels and depth in Z. Only
// handles with a depth strictly between 0 and 1 can be hit; the first hit wins. handleSize is the
// handle picture's; large (touch) doubles it.
int FindCutPlane(
    const std::vector<Math::PointF>& projected, const QPoint& location, const QSize& handleSize, bool large);

// Turning a plane by a right drag in 45-degree steps. The mode is fixed by the first move that
// gives a whole step and kept until the drag ends.
class CutPlaneTurn
{
public:
    enum class Modes
    {
        None,
        Horizontal, // about the Z axis
        Vertical, // tilting the normal up or down
    };

    Modes Mode() const { return mode; }
    void Reset() { mode = Modes::None; }

    // A cursor offset in pixels as an angle rounded to whole 45-degree steps. degreesPerMm is the
    // host setting PanelMouseAngle, pixelToMm the screen's pixels per millimetre.
    static double StepAngle(double offset, double degreesPerMm, double pixelToMm);

    // The normal for the drag offset (pixels from the drag start): baseNormal is the plane's normal
    // at the start, camera the current view. Empty while no mode is fixed or when the result equals
    // currentNormal, i.e. when nothing is to change or be redrawn.
    std::optional<Math::PointF> Turn(const QPoint& offset, double degreesPerMm, double pixelToMm,
        const Math::PointF& baseNormal, const Math::PointF& currentNormal, const ShadingView& camera);

    // The axis a vertical turn tilts the base normal about.
    static Math::PointF VerticalAxis(const Math::PointF& baseNormal, const ShadingView& camera);

private:
    Modes mode = Modes::None;
};

} // namespace Tarnic::Shading
