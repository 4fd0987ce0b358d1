/*
 * Computes a polygon's normal and corner average, both zero without corners.
 */
#include "host/math/Polygon.h"

namespace Tarnic::Math {

Point Polygon::Normal() const
{
    Point sum;
    for (size_t i = 0; i < Points.size(); ++i) {
        const Point& a = Points[i];
        const Point& b = Points[(i + 1) % Points.size()];
        // The sum's length is twice the area: a counter-clockwise unit square in XY gives (0, 0,
        // 2).
        sum += Point((a.Y - b.Y) * (a.Z + b.Z), (a.Z - b.Z) * (a.X + b.X), (a.X - b.X) * (a.Y + b.Y));
    }
    return sum.Normalize();
}

Point Polygon::Center() const
{
    Point sum;
    for (const Point& p : Points)
        sum += p;
    return Points.empty() ? sum : sum / double(Points.size());
}

} // namespace Tarnic::Math
