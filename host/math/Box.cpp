/*
 * Builds oriented boxes around points and derives their faces and corners. FromPoints starts with
 * an empty box at the first point and grows it with Expand, one point at a time.
 */
#include "host/math/Box.h"

#include "host/math/Plane.h"

#include <algorithm>

namespace Tarnic::Math {
namespace {

template <class Points> Box BoxOfPoints(const Points& points, const Point& normal, const Point& vector)
{
    const Plane frame(Point(), normal, vector);
    Box box(Point(), frame.Normal, frame.XVector);
    if (points.empty())
        return box;
    // Starting at a real point matters: a box started at the origin would always include the
    // origin.
    box.Center = Point(points.front());
    for (const auto& p : points)
        box.Expand(Point(p));
    return box;
}

} // namespace

Box Box::FromPoints(const PointArray& points, const Point& normal, const Point& vector)
{
    return BoxOfPoints(points, normal, vector);
}

Box Box::FromPoints(const PointFArray& points, const Point& normal, const Point& vector)
{
    return BoxOfPoints(points, normal, vector);
}

// Measures p along the box's own axes from Center, stretches the ranges to include it and
// recentres. With Width 0 and p at 4 along Vector, Center moves by 2 and Width becomes 4. Along
// Normal, Center moves only by z0, because it lies on the base.
void Box::Expand(const Point& p)
{
    const Point y = YVector(), v = p - Center;
    const double lx = Vector.Dot(v), ly = y.Dot(v), lz = Normal.Dot(v);
    const double x0 = std::min(-Width / 2, lx), x1 = std::max(Width / 2, lx);
    const double y0 = std::min(-Height / 2, ly), y1 = std::max(Height / 2, ly);
    const double z0 = std::min(0.0, lz), z1 = std::max(Depth, lz);
    Center = Center + Vector * ((x0 + x1) / 2) + y * ((y0 + y1) / 2) + Normal * z0;
    Width = x1 - x0;
    Height = y1 - y0;
    Depth = z1 - z0;
}

Rectangle Box::Plane(int face) const
{
    // The side faces are centred on middle, half way up, while top and base are placed from
    // Center.
    const Point y = YVector(), middle = MiddlePoint();
    switch (face) {
    case 0:
        return Rectangle(Center + Normal * Depth, Normal, Vector, Width, Height);
    case 2:
        return Rectangle(middle + y * (Height / 2), y, Vector, Width, Depth);
    case 3:
        return Rectangle(middle - Vector * (Width / 2), -Vector, y, Height, Depth);
    case 4:
        return Rectangle(middle - y * (Height / 2), -y, Vector, Width, Depth);
    case 5:
        return Rectangle(middle + Vector * (Width / 2), Vector, y, Height, Depth);
    default:
        return Rectangle(Center, -Normal, Vector, Width, Height);
    }
}

PointArray Box::Corners() const
{
    const Rectangle base(Center, Normal, Vector, Width, Height);
    PointArray corners = base.Edges();
    for (int i = 0; i < 4; ++i)
        corners.push_back(corners[i] + Normal * Depth);
    return corners;
}

} // namespace Tarnic::Math
