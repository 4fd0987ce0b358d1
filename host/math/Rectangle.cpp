/*
 * Answers containment and overlap for 2D boxes, and finds corners and line crossings for
 * rectangles placed in model space. The box tests first turn negative sizes positive, so they work
 * however the box was spanned. The crossing search walks the four sides through Edge, collects
 * positions along the line, then sorts them and merges duplicates.
 */
#include "host/math/Rectangle.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Math {

RectangleF RectangleF::Normalized() const
{
    RectangleF r = *this;
    if (r.Width < 0) {
        // The corner shifts while Width is still negative: X = 10, Width = -4 becomes X = 6, Width
        // = 4.
        r.X += r.Width;
        r.Width = -r.Width;
    }
    if (r.Height < 0) {
        r.Y += r.Height;
        r.Height = -r.Height;
    }
    return r;
}

bool RectangleF::Contains(float x, float y) const
{
    RectangleF r = Normalized();
    return x >= r.X && x <= r.Right() && y >= r.Y && y <= r.Bottom();
}

bool RectangleF::IntersectsWith(const RectangleF& other) const
{
    RectangleF a = Normalized(), b = other.Normalized();
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    return a.X <= b.Right() && b.X <= a.Right() && a.Y <= b.Bottom() && b.Y <= a.Bottom();
}

Point Rectangle::Edge(int index) const
{
    const Point x = Vector * (Width / 2), y = YVector() * (Height / 2);
    // The remainder of a negative int is negative in C++, so 4 is added before the second one: -1
    // gives corner 3, and 4 wraps to corner 0.
    switch (((index % 4) + 4) % 4) {
    case 0:
        return Center + x + y;
    case 1:
        return Center - x + y;
    case 2:
        return Center - x - y;
    default:
        return Center + x - y;
    }
}

PointArray Rectangle::Edges() const
{
    return {Edge(0), Edge(1), Edge(2), Edge(3)};
}

PointArray Rectangle::GetCrossPointOnEdgeLineProlongationSegmentXY(const Line& line) const
{
    const Point2D s(line.S), d = Point2D(line.E) - s;
    const double length = d.Length();
    if (!(length > 0))
        return {};
    std::vector<double> at; // positions along the line, S = 0, E = 1
    for (int k = 0; k < 4; ++k) {
        const Point2D a(Edge(k)), f = Point2D(Edge(k + 1)) - a;
        const double edgeLength = f.Length();
        if (!(edgeLength > 0))
            continue;
        const double cross = d.Cross(f);
        // The cross product grows with both lengths, so scaling by them makes this a limit on the
        // angle alone.
        const double tolerance = 1e-9 * length * edgeLength;
        if (std::abs(cross) <= tolerance) {
            // Parallel: only a line running along the edge meets it, at both its ends.
            if (std::abs(d.Cross(a - s)) <= 1e-9 * length * std::max(1.0, (a - s).Length())) {
                at.push_back(d.Dot(a - s) / (length * length));
                at.push_back(d.Dot(a + f - s) / (length * length));
            }
            continue;
        }
        // Solves S + t * d = a + u * f for u; the slack at both ends keeps a line through a corner
        // from slipping between two sides.
        const double u = (a - s).Cross(d) / cross; // along the edge
        if (u >= -1e-9 && u <= 1 + 1e-9)
            at.push_back((a - s).Cross(f) / cross);
    }
    std::sort(at.begin(), at.end());
    PointArray points;
    // A distance of 1e-9 * max(1, length) expressed in units of t, because t counts whole line
    // lengths.
    const double same = 1e-9 * std::max(1.0, length) / length;
    double last = 0;
    for (double t : at) {
        if (!points.empty() && t - last <= same)
            continue; // a corner met by both of its edges
        points.push_back(line.S + (line.E - line.S) * t);
        last = t;
    }
    return points;
}

} // namespace Tarnic::Math
