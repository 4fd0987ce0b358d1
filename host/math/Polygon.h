#pragma once

#include "host/math/Point.h"

namespace Tarnic::Math {

// A planar polygon by its corners in order.
struct Polygon
{
    PointArray Points;

    Polygon() = default;
    explicit Polygon(PointArray points)
        : Points(std::move(points))
    { }

    // Unit normal by Newell's rule (counter-clockwise corners face it); zero when degenerate.
    Point Normal() const;
    // Average of the corners.
    Point Center() const;
};

// Triangles over shared points: Indices holds three point indices per triangle.
struct Polyface
{
    PointArray Points;
    std::vector<int> Indices;

    int TriangleCount() const { return int(Indices.size() / 3); }
};

} // namespace Tarnic::Math
