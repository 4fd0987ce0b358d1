#pragma once

#include "host/Math.h"

#include <array>

namespace Tarnic::Shading::Render {

// A column-major 4x4 float matrix, laid out as OpenGL expects it.
struct Mat4
{
    std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return M[column * 4 + row]; }
    float At(int row, int column) const { return M[column * 4 + row]; }
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

struct Vec4
{
    float X = 0, Y = 0, Z = 0, W = 0;
};

Vec4 Transform(const Mat4& m, const Vec4& v);

// A plane a·x + b·y + c·z + d >= 0 for the inside.
struct FrustumPlane
{
    float A = 0, B = 0, C = 0, D = 0;
};

// The six planes bounding what a view-projection matrix shows.
std::array<FrustumPlane, 6> FrustumPlanes(const Mat4& viewProjection);

// False when the box lies wholly outside one of the planes.
bool BoxInFrustum(
    const std::array<FrustumPlane, 6>& planes, const Math::PointF& min, const Math::PointF& max);

// ARGB to 0..1 components.
struct ColorF
{
    float R = 0, G = 0, B = 0, A = 1;
    static ColorF FromArgb(uint32_t argb);
    ColorF Scaled(float factor) const { return {R * factor, G * factor, B * factor, A}; }
};

} // namespace Tarnic::Shading::Render
