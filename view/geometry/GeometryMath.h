#pragma once

#include "host/Math.h"

#include <cmath>

// Float vector arithmetic on vertex data, kept inline because normal recalculation runs it per
// triangle over whole models.

namespace Tarnic::Shading::GeometryMath {

struct Vec
{
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
};

inline Vec operator-(const Vec& a, const Vec& b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
inline Vec operator+(const Vec& a, const Vec& b)
{
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
inline Vec operator-(const Vec& a)
{
    return {-a.X, -a.Y, -a.Z};
}

inline Vec Cross(const Vec& a, const Vec& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

inline bool IsZero(const Vec& v)
{
    return v.X == 0.0F && v.Y == 0.0F && v.Z == 0.0F;
}

// Unit vector, or zero for a zero (or non-finite length) vector.
inline Vec Normalized(const Vec& v)
{
    const float length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    if (!(length > 0.0F) || !std::isfinite(length)) {
        return {};
    }
    return {v.X / length, v.Y / length, v.Z / length};
}

template <class P> Vec ToVec(const P& p)
{
    return {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)};
}

inline Math::PointF ToPointF(const Vec& v)
{
    return Math::PointF{v.X, v.Y, v.Z};
}

} // namespace Tarnic::Shading::GeometryMath
