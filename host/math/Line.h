#pragma once

#include "host/math/Point.h"

namespace Tarnic::Math {

// A segment from S to E; the crossing and projection operations use the infinite line through it.
struct Line
{
    Point S;
    Point E;

    Line() = default;
    Line(const Point& s, const Point& e)
        : S(s)
        , E(e)
    { }

    double Length() const { return S.Distance(E); }
    // Unit direction from S to E (zero for a degenerate line).
    Point Vector() const { return (E - S).Normalize(); }
    Point MiddlePoint() const { return (S + E) * 0.5; }

    // Point of this line closest to the other line (the foot of their common perpendicular).
    // False, leaving result untouched, when the lines are parallel or either is degenerate.
    bool GetCrossPoint(const Line& other, Point& result) const;
    // Crossing of the two lines seen in plan (X, Y); Z is this line's at the crossing.
    // False when they are parallel in plan or either is degenerate there.
    bool GetCrossPointXY(const Line& other, Point& result) const;

    // Foot of the perpendicular from p onto this line (S for a degenerate line).
    Point Project(const Point& p) const;
    // The same in plan; Z is this line's at the foot.
    Point ProjectXY(const Point& p) const;
};

} // namespace Tarnic::Math
