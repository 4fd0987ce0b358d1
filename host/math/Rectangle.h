#pragma once

#include "host/math/Line.h"

namespace Tarnic::Math {

// A 2D rectangle by location (X, Y: the corner of smallest coordinates) and size, as markup
// space and screen boxes use it.
struct RectangleF
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    constexpr RectangleF() = default;
    constexpr RectangleF(float x, float y, float width, float height)
        : X(x)
        , Y(y)
        , Width(width)
        , Height(height)
    { }
    static RectangleF FromLTRB(float left, float top, float right, float bottom)
    {
        return RectangleF(left, top, right - left, bottom - top);
    }

    float Left() const { return X; }
    float Top() const { return Y; }
    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    PointF Location() const { return PointF(X, Y); }
    PointF Center() const { return PointF(X + Width / 2, Y + Height / 2); }
    // True when it has no area (width or height not positive).
    bool IsEmpty() const { return !(Width > 0) || !(Height > 0); }
    // Negative sizes turned positive, keeping the covered area.
    [[nodiscard]] RectangleF Normalized() const;
    // Edges included.
    bool Contains(float x, float y) const;
    // Edges included: rectangles that only touch intersect. A rectangle without area (such as a
    // text box not laid out yet) meets nothing.
    bool IntersectsWith(const RectangleF& other) const;
    [[nodiscard]] RectangleF Inflated(float dx, float dy) const
    {
        return RectangleF(X - dx, Y - dy, Width + 2 * dx, Height + 2 * dy);
    }

    friend bool operator==(const RectangleF&, const RectangleF&) = default;
};

// A rectangle in model space: Center, unit Normal, unit Vector (its X direction), Width along
// Vector and Height along YVector = Normal x Vector.
struct Rectangle
{
    Point Center;
    Point Normal{0, 0, 1};
    Point Vector{1, 0, 0};
    double Width = 0;
    double Height = 0;

    Rectangle() = default;
    Rectangle(const Point& center, const Point& normal, const Point& vector, double width, double height)
        : Center(center)
        , Normal(normal)
        , Vector(vector)
        , Width(width)
        , Height(height)
    { }

    Point YVector() const { return Normal.Cross(Vector); }
    // Corners 0..3 at (+X,+Y), (-X,+Y), (-X,-Y), (+X,-Y), each half the width and height out.
    Point Edge(int index) const;
    PointArray Edges() const;
    void Move(const Point& offset) { Center += offset; }

    // Where the infinite line through `line` crosses the rectangle's edges, seen in plan:
    // none, one (touching a corner) or two points, ordered along the line from S towards E,
    // Z taken from the line. A line running along an edge gives that edge's two ends.
    PointArray GetCrossPointOnEdgeLineProlongationSegmentXY(const Line& line) const;
};

} // namespace Tarnic::Math
