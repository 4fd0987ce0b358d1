#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarnic::Math::Detail {

// Shared vector arithmetic of Point (double) and PointF (float). D supplies the
// public members X, Y, Z and a constructor D(T x, T y, T z).
template <class T, class D> struct Vector3Ops
{
    friend D operator+(const D& a, const D& b) { return D(a.X + b.X, a.Y + b.Y, a.Z + b.Z); }
    friend D operator-(const D& a, const D& b) { return D(a.X - b.X, a.Y - b.Y, a.Z - b.Z); }
    friend D operator-(const D& a) { return D(-a.X, -a.Y, -a.Z); }
    friend D operator*(const D& a, T s) { return D(a.X * s, a.Y * s, a.Z * s); }
    friend D operator*(T s, const D& a) { return a * s; }
    friend D operator/(const D& a, T s) { return D(a.X / s, a.Y / s, a.Z / s); }
    friend D& operator+=(D& a, const D& b) { return a = a + b; }
    friend D& operator-=(D& a, const D& b) { return a = a - b; }
    friend D& operator*=(D& a, T s) { return a = a * s; }
    friend D& operator/=(D& a, T s) { return a = a / s; }
    friend bool operator==(const D& a, const D& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

    T Dot(const D& o) const { return self().X * o.X + self().Y * o.Y + self().Z * o.Z; }
    D Cross(const D& o) const
    {
        const D& a = self();
        return D(a.Y * o.Z - a.Z * o.Y, a.Z * o.X - a.X * o.Z, a.X * o.Y - a.Y * o.X);
    }
    // Computed in double, so float vectors neither overflow nor underflow on the way.
    T Length() const
    {
        const D& a = self();
        return T(std::sqrt(double(a.X) * a.X + double(a.Y) * a.Y + double(a.Z) * a.Z));
    }
    T Distance(const D& o) const { return (self() - o).Length(); }

    // Unit vector in the same direction; a zero (or non-finite) length gives the zero vector,
    // so normalising a degenerate sum yields a harmless zero normal.
    [[nodiscard]] D Normalize() const
    {
        const D& a = self();
        // Scaled by the largest component first, so tiny vectors keep their direction.
        const T largest = std::max({std::abs(a.X), std::abs(a.Y), std::abs(a.Z)});
        if (!(largest > T(0)) || !std::isfinite(largest))
            return D();
        const D scaled = a / largest;
        return scaled / scaled.Length();
    }

    // Nearness by distance; Z is ignored by the XY form. A vertical vector v satisfies
    // v.IsNearXY(D()).
    bool IsNear(const D& o, T tolerance = D::DefaultTolerance) const { return Distance(o) <= tolerance; }
    bool IsNearXY(const D& o, T tolerance = D::DefaultTolerance) const
    {
        return std::hypot(self().X - o.X, self().Y - o.Y) <= tolerance;
    }
    // Exact equality of the three components.
    bool IsEqual(const D& o) const { return self() == o; }
    bool IsZero() const { return self().X == T(0) && self().Y == T(0) && self().Z == T(0); }

    // A unit vector perpendicular to this one (zero for the zero vector). It lies in the XY
    // plane unless this vector is vertical, in which case it is +X.
    D Vertical() const
    {
        const D& a = self();
        D n = a.Normalize();
        if (n.IsZero())
            return D();
        if (std::hypot(n.X, n.Y) < T(1e-6))
            return D(T(1), T(0), T(0));
        return D(-n.Y, n.X, T(0)).Normalize();
    }

    // Linear interpolation: this at t = 0, o at t = 1.
    D Lerp(const D& o, T t) const { return self() + (o - self()) * t; }

    // Polar angle of (X, Y) in degrees, -180..180, counter-clockwise from +X; 0 for a vertical vector.
    T AngleXY() const
    {
        const D& a = self();
        if (a.X == T(0) && a.Y == T(0))
            return T(0);
        return T(std::atan2(double(a.Y), double(a.X)) * 180.0 / std::numbers::pi);
    }
    // Angle between this vector and o in degrees, 0..180; 0 when either is zero.
    T AngleTo(const D& o) const
    {
        double l = double(Length()) * double(o.Length());
        if (!(l > 0.0))
            return T(0);
        double c = double(Dot(o)) / l;
        c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
        return T(std::acos(c) * 180.0 / std::numbers::pi);
    }

    // Counter-clockwise-positive rotations in degrees about the axes through the origin:
    // about X (x, y, z) -> (x, y*cos - z*sin, y*sin + z*cos), about Z (x*cos - y*sin, x*sin + y*cos, z).
    [[nodiscard]] D RotateX(double degrees) const
    {
        const D& a = self();
        double r = degrees * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
        return D(a.X, T(a.Y * c - a.Z * s), T(a.Y * s + a.Z * c));
    }
    [[nodiscard]] D RotateY(double degrees) const
    {
        const D& a = self();
        double r = degrees * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
        return D(T(a.Z * s + a.X * c), a.Y, T(a.Z * c - a.X * s));
    }
    [[nodiscard]] D RotateZ(double degrees) const
    {
        const D& a = self();
        double r = degrees * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
        return D(T(a.X * c - a.Y * s), T(a.X * s + a.Y * c), a.Z);
    }

private:
    const D& self() const { return static_cast<const D&>(*this); }
};

} // namespace Tarnic::Math::Detail
