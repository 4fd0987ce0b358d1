/*
 * Supplies the matrix product, point transform, frustum culling and colour unpacking for
 * rendering. FrustumPlanes takes its planes from a view-projection matrix, and BoxInFrustum tests
 * boxes against them in the space that matrix starts from.
 */
#include "render/gl/RenderMath.h"

#include <algorithm>

namespace Tarnic::Shading::Render {

// Vectors are columns, so a * b applies b first, as in Projection() * View().
Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.At(row, k) * b.At(k, column);
            r.At(row, column) = sum;
        }
    return r;
}

Vec4 Transform(const Mat4& m, const Vec4& v)
{
    return {m.At(0, 0) * v.X + m.At(0, 1) * v.Y + m.At(0, 2) * v.Z + m.At(0, 3) * v.W,
        m.At(1, 0) * v.X + m.At(1, 1) * v.Y + m.At(1, 2) * v.Z + m.At(1, 3) * v.W,
        m.At(2, 0) * v.X + m.At(2, 1) * v.Y + m.At(2, 2) * v.Z + m.At(2, 3) * v.W,
        m.At(3, 0) * v.X + m.At(3, 1) * v.Y + m.At(3, 2) * v.Z + m.At(3, 3) * v.W};
}

std::array<FrustumPlane, 6> FrustumPlanes(const Mat4& m)
{
    auto row = [&](int r) { return FrustumPlane{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const FrustumPlane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](FrustumPlane a, FrustumPlane b, float s) {
        return FrustumPlane{a.A + s * b.A, a.B + s * b.B, a.C + s * b.C, a.D + s * b.D};
    };
    // A visible point has -w <= x <= w, so row 3 plus or minus row 0 must be at least 0; likewise
    // for y and z. The planes are not normalised, so only the sign of a result has meaning.
    return {
        add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
}

// Errs towards true: a box outside the frustum near an edge may still pass all six tests.
bool BoxInFrustum(const std::array<FrustumPlane, 6>& planes, const Math::PointF& min, const Math::PointF& max)
{
    for (const FrustumPlane& p : planes) {
        // The corner farthest along the plane's normal decides.
        const float x = p.A >= 0 ? max.X : min.X;
        const float y = p.B >= 0 ? max.Y : min.Y;
        const float z = p.C >= 0 ? max.Z : min.Z;
        if (p.A * x + p.B * y + p.C * z + p.D < 0)
            return false;
    }
    return true;
}

ColorF ColorF::FromArgb(uint32_t argb)
{
    // 0xFF5A7896 gives R 90/255, about 0.35, and A 1.
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0F, static_cast<float>((argb >> 8) & 0xFF) / 255.0F,
        static_cast<float>(argb & 0xFF) / 255.0F, static_cast<float>((argb >> 24) & 0xFF) / 255.0F};
}

} // namespace Tarnic::Shading::Render
