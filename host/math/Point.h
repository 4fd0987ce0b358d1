#pragma once

#include "host/math/Vector3.h"

#include <QString>
#include <utility>
#include <vector>

namespace Tarnic::Math {

struct PointF;

// A model point or vector in double precision (millimetres).
struct Point : Detail::Vector3Ops<double, Point>
{
    static constexpr double DefaultTolerance = 1e-6;

    double X = 0;
    double Y = 0;
    double Z = 0;

    constexpr Point() = default;
    constexpr Point(double x, double y, double z = 0)
        : X(x)
        , Y(y)
        , Z(z)
    { }
    Point(const PointF& p); // widening, so mixed arithmetic works in double

    // The host's point text form used inside command arguments: "x,y,z" with C-locale
    // numbers in their shortest round-trip form ("100,-2.5,0"). No spaces, no separator
    // other than ",", so it never collides with the "|" argument separator.
    QString ToString() const;
    // Reads the text form; surrounding blanks are allowed, anything else (missing or extra
    // components, locale commas, non-finite values) fails and leaves the result untouched.
    static bool TryParse(const QString& text, Point& result);
};

// A point or vector in single precision, as the renderer and the stored views keep them.
struct PointF : Detail::Vector3Ops<float, PointF>
{
    static constexpr float DefaultTolerance = 1e-3f;

    float X = 0;
    float Y = 0;
    float Z = 0;

    constexpr PointF() = default;
    constexpr PointF(float x, float y, float z = 0)
        : X(x)
        , Y(y)
        , Z(z)
    { }
    explicit PointF(const Point& p)
        : X(float(p.X))
        , Y(float(p.Y))
        , Z(float(p.Z))
    { }

    Point ToPoint() const { return Point(X, Y, Z); }

    // Same text form as Point, with float precision.
    QString ToString() const;
    static bool TryParse(const QString& text, PointF& result);
};

inline Point::Point(const PointF& p)
    : X(p.X)
    , Y(p.Y)
    , Z(p.Z)
{ }

// A plan or screen point in double precision.
struct Point2D
{
    double X = 0;
    double Y = 0;

    constexpr Point2D() = default;
    constexpr Point2D(double x, double y)
        : X(x)
        , Y(y)
    { }
    explicit Point2D(const Point& p)
        : X(p.X)
        , Y(p.Y)
    { }
    explicit Point2D(const PointF& p)
        : X(p.X)
        , Y(p.Y)
    { }

    Point ToPoint(double z = 0) const { return Point(X, Y, z); }
    PointF ToPointF(float z = 0) const { return PointF(float(X), float(Y), z); }

    friend Point2D operator+(const Point2D& a, const Point2D& b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Point2D operator-(const Point2D& a, const Point2D& b) { return {a.X - b.X, a.Y - b.Y}; }
    friend Point2D operator-(const Point2D& a) { return {-a.X, -a.Y}; }
    friend Point2D operator*(const Point2D& a, double s) { return {a.X * s, a.Y * s}; }
    friend Point2D operator*(double s, const Point2D& a) { return a * s; }
    friend Point2D operator/(const Point2D& a, double s) { return {a.X / s, a.Y / s}; }
    friend bool operator==(const Point2D& a, const Point2D& b) = default;

    double Dot(const Point2D& o) const { return X * o.X + Y * o.Y; }
    // Z of the 3D cross product: positive when o lies counter-clockwise of this.
    double Cross(const Point2D& o) const { return X * o.Y - Y * o.X; }
    double Length() const { return std::hypot(X, Y); }
    [[nodiscard]] Point2D Normalize() const
    {
        double l = Length();
        return l > 0 && std::isfinite(l) ? *this / l : Point2D();
    }
    bool IsNear(const Point2D& o, double tolerance = Point::DefaultTolerance) const
    {
        return std::hypot(X - o.X, Y - o.Y) <= tolerance;
    }
};

using PointArray = std::vector<Point>;
using PointFArray = std::vector<PointF>;

} // namespace Tarnic::Math
