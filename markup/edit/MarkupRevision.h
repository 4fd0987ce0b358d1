#pragma once

#include "host/Math.h"
#include "view/ShadingView.h"

#include <QPointF>
#include <QSize>

#include <optional>

namespace Tarnic::Shading {

// The perspective that ties markup space to the model: the camera, the vertical field of view and
// the view's pixel size.
struct MarkupProjection
{
    ShadingView View;
    float FieldOfViewY = 45; // degrees
    QSize Size;

    // The unit ray from the eye through a pixel.
    Math::PointF GetRay(const QPointF& pixel) const;
    // A model point in markup space; none when it lies at or behind the eye.
    std::optional<Math::PointF> ToMarkup(const Math::PointF& model) const;
    QPointF ToPixel(const Math::PointF& markup) const;
};

// Snapping the end of a line-like markup while it is drawn, with the memory of the last snap
// (angles in degrees: markup space for screen angles, Y down; the model's XY plane for plan angles).
class MarkupRevision
{
public:
    double markupHoldAngle = 0;
    double markupHoldAngle3D = 0;
    bool markupHoldAngleZ = false;

    // The angle a snapped to the pitch on the angle folded into -90..90: the axis angle and the
    // direction angle of the snapped line.
    static void SnapAngle(double a, double pitch, double& axis, double& direction);
    // Mode 1 uses the model's directions in perspective, any other mode screen angles; hold keeps
    // the angle of the last snap.
    Math::PointF ReviseMarkupLine(const Math::PointF& s, const Math::PointF& e, int mode, bool hold,
        double pitchAngle, const MarkupProjection& projection);
    Math::PointF ReviseMarkupPointByPitchAngle(const Math::PointF& s, const Math::PointF& e, double pitch);
    Math::PointF ReviseMarkupPointByHoldAngle(const Math::PointF& s, const Math::PointF& e) const;
    Math::PointF ReviseMarkupPointByPitchAngle3D(
        const Math::PointF& s, const Math::PointF& e, double pitch, const MarkupProjection& projection);
    Math::PointF ReviseMarkupPointByHoldAngle3D(
        const Math::PointF& s, const Math::PointF& e, const MarkupProjection& projection);
    // The point on the model's vertical seen at s, when the line s-e runs along it on screen.
    std::optional<Math::PointF> ReviseMarkupPointByZ(
        const Math::PointF& s, const Math::PointF& e, const MarkupProjection& projection);
    // The model points seen under s and e on one horizontal plane (the height of the point 1000
    // ahead of the eye under s). None when no such plane can be found, also when it would lie
    // behind the eye.
    static bool GetModelPointOnXY(const Math::PointF& s, const Math::PointF& e,
        const MarkupProjection& projection, Math::PointF& sp, Math::PointF& ep);

    // Squaring: the end point moved so that the two points span a square of the smaller extent.
    static Math::PointF ReviseMarkupRectangle(const Math::PointF& s, const Math::PointF& e);

private:
    static Math::PointF Unit(double degrees);
};

} // namespace Tarnic::Shading
