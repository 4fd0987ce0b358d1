#include "view/geometry/BillboardPlane.h"

#include "view/geometry/GeometryMath.h"

#include <cmath>

namespace Tarnic::Shading {

using GeometryMath::Vec;

namespace {

Vec Scaled(const Vec& v, float s)
{
    return {v.X * s, v.Y * s, v.Z * s};
}

// Unit vector of up with its part along z removed; zero when up is (nearly) parallel to z.
Vec UpAcross(const Vec& up, const Vec& z)
{
    const Vec unitUp = GeometryMath::Normalized(up);
    const float along = unitUp.X * z.X + unitUp.Y * z.Y + unitUp.Z * z.Z;
    const Vec across = unitUp - Scaled(z, along);
    if (std::sqrt(across.X * across.X + across.Y * across.Y + across.Z * across.Z) < 1e-4F) {
        return {};
    }
    return GeometryMath::Normalized(across);
}

} // namespace

Math::PointF BillboardPlane::ToWorld(const Math::PointF& local) const
{
    return Math::PointF{Offset.X + XVector.X * local.X + YVector.X * local.Y + ZVector.X * local.Z,
        Offset.Y + XVector.Y * local.X + YVector.Y * local.Y + ZVector.Y * local.Z,
        Offset.Z + XVector.Z * local.X + YVector.Z * local.Y + ZVector.Z * local.Z};
}

BillboardPlane BillboardPlane::Facing(
    const Math::PointF& offset, const Math::PointF& towardViewer, const Math::PointF& up)
{
    BillboardPlane plane;
    plane.Offset = offset;
    const Vec z = GeometryMath::Normalized(GeometryMath::ToVec(towardViewer));
    if (GeometryMath::IsZero(z)) {
        return plane;
    }
    Vec y = UpAcross(GeometryMath::ToVec(up), z);
    if (GeometryMath::IsZero(y)) {
        y = UpAcross({0.0F, 1.0F, 0.0F}, z);
    }
    if (GeometryMath::IsZero(y)) {
        y = UpAcross({1.0F, 0.0F, 0.0F}, z);
    }
    const Vec x = GeometryMath::Cross(y, z);
    plane.XVector = GeometryMath::ToPointF(x);
    plane.YVector = GeometryMath::ToPointF(y);
    plane.ZVector = GeometryMath::ToPointF(z);
    return plane;
}

} // namespace Tarnic::Shading
