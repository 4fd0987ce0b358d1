#pragma once

#include "view/ShadingView.h"

#include <QPointF>
#include <QSize>

namespace Tarnic::Shading {

// The perspective of a view control: client size and vertical field of view.
struct ViewProjection
{
    QSize Size;
    float FieldOfViewY = 45; // degrees
    float ZFar = 10000000;

    // The offset from the eye of the point seen at pixel p, distance ahead along the view direction.
    Math::PointF GetPoint(const QPointF& p, float distance, const ShadingView& view) const;
    // The unit direction from the eye through pixel p.
    Math::PointF GetRay(const QPointF& p, const ShadingView& view) const;
    // Depth of a model point along the view direction.
    static float Depth(const Math::PointF& point, const ShadingView& view);
};

} // namespace Tarnic::Shading
