#pragma once

#include "host/math/Rectangle.h"

namespace Tarnic::Math {

// An oriented box: Center is the centre of its base face, Normal (unit) points from the base
// to the top, Vector (unit) is its X direction, YVector = Normal x Vector. Width runs along
// Vector, Height along YVector, Depth along Normal, so the middle of the box is
// Center + Normal * Depth * 0.5.
struct Box
{
    Point Center;
    Point Normal{0, 0, 1};
    Point Vector{1, 0, 0};
    double Width = 0;
    double Height = 0;
    double Depth = 0;

    Box() = default;
    Box(const Point& center, const Point& normal, const Point& vector, double width = 0, double height = 0,
        double depth = 0)
        : Center(center)
        , Normal(normal)
        , Vector(vector)
        , Width(width)
        , Height(height)
        , Depth(depth)
    { }

    // The smallest box oriented by normal and vector that holds every point (a zero box at the
    // origin when there are none).
    static Box FromPoints(const PointArray& points, const Point& normal, const Point& vector);
    static Box FromPoints(const PointFArray& points, const Point& normal, const Point& vector);

    Point YVector() const { return Normal.Cross(Vector); }
    Point MiddlePoint() const { return Center + Normal * (Depth * 0.5); }

    // Widens the box, keeping its orientation, so that it holds p.
    void Expand(const Point& p);

    // Face i as a rectangle with outward normal: 0 top (+Normal), 1 base (-Normal), 2 +Y,
    // 3 -X, 4 -Y, 5 +X. Indices outside 0..5 give the base.
    Rectangle Plane(int face) const;
    // The eight corners: the base's four (Rectangle::Edge order) then the top's four.
    PointArray Corners() const;
};

} // namespace Tarnic::Math
