#include "scenes/CelestialSphereInfo.h"

#include "host/Math.h"

namespace Tarnic::Shading {

bool CelestialSphereInfo::Equals(const CelestialSphereInfo& info) const
{
    using Math::Calc::IsNearValue;
    return CelestialSphereImage.cacheKey() == info.CelestialSphereImage.cacheKey()
        && IsNearValue(Azimuth, info.Azimuth) && IsNearValue(SlopeFrontBack, info.SlopeFrontBack)
        && IsNearValue(SlopeLeftRight, info.SlopeLeftRight) && IsNearValue(RotatePitch, info.RotatePitch)
        && Extension == info.Extension;
}

} // namespace Tarnic::Shading
