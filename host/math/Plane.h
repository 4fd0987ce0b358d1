#pragma once

#include "host/math/Point.h"

namespace Tarnic::Math {

// A plane through Origin with unit Normal and an in-plane X direction (XVector) for local frames.
struct Plane
{
    static constexpr double DefaultTolerance = 1e-2;

    Point Origin;
    Point Normal{0, 0, 1};
    Point XVector{1, 0, 0};

    Plane() = default;
    // The normal is made unit length (a zero normal is taken as +Z); XVector is its
    // perpendicular (Point::Vertical).
    Plane(const Point& origin, const Point& normal);
    // xVector is made perpendicular to the normal; when it is parallel to it (or zero) the
    // normal's perpendicular is used instead.
    Plane(const Point& origin, const Point& normal, const Point& xVector);

    Point YVector() const { return Normal.Cross(XVector); }

    // Signed distance of p from the plane, positive on the normal's side.
    double Distance(const Point& p) const { return Normal.Dot(p - Origin); }
    Point Project(const Point& p) const { return p - Normal * Distance(p); }

    // True when the single-precision point lies on the plane within the tolerance (mm).
    bool ContainsF(const PointF& p, double tolerance = DefaultTolerance) const;
};

} // namespace Tarnic::Math
