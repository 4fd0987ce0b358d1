#include "view/geometry/BillboardPlane.h"

namespace Tarnic::Shading {

using Math::PointF;

namespace {

// Unit vector of up with its part along z removed; zero when up is (nearly) parallel to z.
PointF UpAcross(const PointF& up, const PointF& z)
{
    const PointF unitUp = up.Normalize();
    const PointF across = unitUp - z * unitUp.Dot(z);
    return across.Length() < 1e-4F ? PointF() : across.Normalize();
}

} // namespace

PointF BillboardPlane::ToWorld(const PointF& local) const
{
    return Offset + XVector * local.X + YVector * local.Y + ZVector * local.Z;
}

BillboardPlane BillboardPlane::Facing(const PointF& offset, const PointF& towardViewer, const PointF& up)
{
    BillboardPlane plane;
    plane.Offset = offset;
    const PointF z = towardViewer.Normalize();
    if (z.IsZero()) {
        return plane;
    }
    PointF y = UpAcross(up, z);
    if (y.IsZero()) {
        y = UpAcross(PointF(0, 1, 0), z);
    }
    if (y.IsZero()) {
        y = UpAcross(PointF(1, 0, 0), z);
    }
    plane.XVector = y.Cross(z);
    plane.YVector = y;
    plane.ZVector = z;
    return plane;
}

} // namespace Tarnic::Shading
