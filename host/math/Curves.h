#pragma once

#include "host/math/Calc.h"
#include "host/math/Line.h"

namespace Tarnic::Math {

// Angles of the curves are degrees, counter-clockwise about Normal from Vector (the
// reference X direction) towards Normal x Vector. Closed curves divide into n points (no
// repeat of the first); open curves into n chords, that is n + 1 points from start to end.

struct Circle
{
    Point Center;
    Point Normal{0, 0, 1};
    Point Vector{1, 0, 0};
    double Radius = 0;

    Circle() = default;
    Circle(const Point& center, const Point& normal, const Point& vector, double radius)
        : Center(center)
        , Normal(normal)
        , Vector(vector)
        , Radius(radius)
    { }

    Point PointAt(double angle) const;
    PointArray Divide(int count) const;
    PointArray Divide(const DivideSetting& setting) const;
};

struct Arc
{
    Point Center;
    Point Normal{0, 0, 1};
    Point Vector{1, 0, 0};
    double Radius = 0;
    double StartAngle = 0;
    double SweepAngle = 0; // signed: negative runs clockwise about Normal

    Arc() = default;
    Arc(const Point& center, const Point& normal, const Point& vector, double radius, double startAngle,
        double sweepAngle)
        : Center(center)
        , Normal(normal)
        , Vector(vector)
        , Radius(radius)
        , StartAngle(startAngle)
        , SweepAngle(sweepAngle)
    { }

    Point PointAt(double angle) const;
    Point StartPoint() const { return PointAt(StartAngle); }
    Point EndPoint() const { return PointAt(StartAngle + SweepAngle); }
    // Unit tangents pointing away from the arc: at the start against the sweep, at the end
    // onward along it, so StartPoint + GetStartTangentLineVector() * d lies beyond the start.
    Point GetStartTangentLineVector() const;
    Point GetEndTangentLineVector() const;
    // Whether the direction of p from the centre lies within the arc's angles (ends included).
    bool ContainsAngle(const Point& p) const;

    PointArray Divide(int count) const;
    PointArray Divide(const DivideSetting& setting) const;

    // First crossing, from the start along the sweep, of the two arcs seen in plan. Meant for
    // arcs lying in horizontal planes. False when they do not cross.
    bool GetCrossPointXY(const Arc& other, Point& result) const;
    // First crossing of this arc with the infinite line through line.S and line.E, in plan.
    bool GetCrossPointXY(const Line& line, Point& result) const;
};

struct Ellipse
{
    Point Center;
    Point Normal{0, 0, 1};
    Point Vector{1, 0, 0};
    double RadiusX = 0; // along Vector
    double RadiusY = 0; // along Normal x Vector

    Ellipse() = default;
    Ellipse(const Point& center, const Point& normal, const Point& vector, double radiusX, double radiusY)
        : Center(center)
        , Normal(normal)
        , Vector(vector)
        , RadiusX(radiusX)
        , RadiusY(radiusY)
    { }

    // angle is the parametric angle.
    Point PointAt(double angle) const;
    PointArray Divide(int count) const;
    // The larger of the counts for the two radii.
    PointArray Divide(const DivideSetting& setting) const;
};

struct EllipseArc
{
    Ellipse Shape;
    double StartAngle = 0;
    double SweepAngle = 0;

    EllipseArc() = default;
    EllipseArc(const Ellipse& shape, double startAngle, double sweepAngle)
        : Shape(shape)
        , StartAngle(startAngle)
        , SweepAngle(sweepAngle)
    { }

    Point StartPoint() const { return Shape.PointAt(StartAngle); }
    Point EndPoint() const { return Shape.PointAt(StartAngle + SweepAngle); }
    PointArray Divide(int count) const;
    PointArray Divide(const DivideSetting& setting) const;
};

// A cubic Bezier arc from P0 to P3 with control points P1 and P2.
struct Bezier
{
    Point P0, P1, P2, P3;

    Point PointAt(double t) const;
    PointArray Divide(int count) const;
};

} // namespace Tarnic::Math
