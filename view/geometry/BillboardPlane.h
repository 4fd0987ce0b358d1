#pragma once

#include "host/Math.h"

namespace Tarnic::Shading {

// A local frame in which billboard geometry is drawn: local (x, y, z) lies at
// Offset + XVector·x + YVector·y + ZVector·z.
struct BillboardPlane
{
    Math::PointF Offset{};
    Math::PointF XVector{1.0F, 0.0F, 0.0F};
    Math::PointF YVector{0.0F, 1.0F, 0.0F};
    Math::PointF ZVector{0.0F, 0.0F, 1.0F};

    Math::PointF ToWorld(const Math::PointF& local) const;

    // A right-handed unit frame at offset whose ZVector points along towardViewer and whose YVector
    // is as close to up as possible. When up is parallel to towardViewer (or zero) the model Y, or
    // failing that X, axis stands in for it; a zero towardViewer gives the model axes.
    static BillboardPlane Facing(
        const Math::PointF& offset, const Math::PointF& towardViewer, const Math::PointF& up);

    bool operator==(const BillboardPlane&) const = default;
};

} // namespace Tarnic::Shading
