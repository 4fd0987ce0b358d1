#include "host/math/Plane.h"

#include <cmath>

namespace Tarnic::Math {

Plane::Plane(const Point& origin, const Point& normal)
    : Plane(origin, normal, Point())
{ }

Plane::Plane(const Point& origin, const Point& normal, const Point& xVector)
    : Origin(origin)
{
    Normal = normal.Normalize();
    if (Normal.IsZero())
        Normal = Point(0, 0, 1);
    const Point inPlane = xVector - Normal * xVector.Dot(Normal);
    // A direction within a millionth of the normal gives no usable X axis.
    if (!(inPlane.Length() > 1e-6 * xVector.Length()))
        XVector = Normal.Vertical();
    else
        XVector = inPlane.Normalize();
}

bool Plane::ContainsF(const PointF& p, double tolerance) const
{
    return std::abs(Distance(p)) <= tolerance;
}

} // namespace Tarnic::Math
