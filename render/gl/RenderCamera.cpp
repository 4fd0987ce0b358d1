/*
 * Turns the camera's angles, eye position and lens into matrices, and maps model points and sizes
 * to pixels. Orient is the base: the axes it yields form the rows of View, which Projection
 * multiplies into the matrix ModelToScreen uses. Everything is computed anew from the public
 * fields on each call, so they may change in any order.
 */
#include "render/gl/RenderCamera.h"

#include <cmath>
#include <numbers>

namespace Tarnic::Shading::Render {
namespace {

constexpr float degrees = std::numbers::pi_v<float> / 180.0F;

} // namespace

Math::PointF RenderCamera::Orient(const Math::PointF& v) const
{
    // About X by the elevation, then about Z by minus the direction.
    const float e = Elevation * degrees;
    // At elevation 90 and direction 0, forward (0,0,-1) becomes (0,1,0), level along +Y; direction
    // 90 then turns it to +X.
    const Math::PointF a{v.X, v.Y * std::cos(e) - v.Z * std::sin(e), v.Y * std::sin(e) + v.Z * std::cos(e)};
    const float d = -Direction * degrees;
    return {a.X * std::cos(d) - a.Y * std::sin(d), a.X * std::sin(d) + a.Y * std::cos(d), a.Z};
}

Mat4 RenderCamera::View() const
{
    const Math::PointF x = Right(), y = Up(), z = Orient({0, 0, 1});
    Mat4 m;
    const Math::PointF axes[3] = {x, y, z};
    for (int row = 0; row < 3; ++row) {
        m.At(row, 0) = axes[row].X;
        m.At(row, 1) = axes[row].Y;
        m.At(row, 2) = axes[row].Z;
        // The axes are orthonormal, so having them as rows inverts the rotation, and the eye
        // itself lands on the origin.
        m.At(row, 3) = -(axes[row].X * Position.X + axes[row].Y * Position.Y + axes[row].Z * Position.Z);
    }
    return m;
}

Mat4 RenderCamera::Projection() const
{
    return Projection(QRect(QPoint(0, 0), Size));
}

Mat4 RenderCamera::Projection(const QRect& tile) const
{
    const float height = static_cast<float>(std::max(1, Size.height()));
    const float width = static_cast<float>(std::max(1, Size.width()));
    // The near plane's half extents of the whole picture, then the tile's part of it.
    const float top = std::tan(FieldOfViewY * 0.5F * degrees) * ZNear;
    // For a 200 x 100 picture right is twice top; a tile with left 100 and width 100 then spans 0
    // to right, an off-centre frustum.
    const float right = top * width / height;
    const float pixel = 2.0F * top / height;
    const float l = -right + static_cast<float>(tile.left()) * pixel;
    const float r = l + static_cast<float>(tile.width()) * pixel;
    const float t = top - static_cast<float>(tile.top()) * pixel;
    const float b = t - static_cast<float>(tile.height()) * pixel;
    Mat4 m;
    m.M.fill(0);
    m.At(0, 0) = 2 * ZNear / (r - l);
    m.At(0, 2) = (r + l) / (r - l);
    m.At(1, 1) = 2 * ZNear / (t - b);
    m.At(1, 2) = (t + b) / (t - b);
    m.At(2, 2) = -(ZFar + ZNear) / (ZFar - ZNear);
    m.At(2, 3) = -2 * ZFar * ZNear / (ZFar - ZNear);
    m.At(3, 2) = -1;
    return m;
}

Math::PointF RenderCamera::ModelToScreen(const Math::PointF& point) const
{
    const Vec4 clip = Transform(ViewProjection(), {point.X, point.Y, point.Z, 1});
    // W is the distance in front of the eye; dividing by zero or a negative one would mirror the
    // point into view.
    if (clip.W <= 0)
        return {0, 0, -1};
    const float x = clip.X / clip.W, y = clip.Y / clip.W, z = clip.Z / clip.W;
    return {(x + 1) * 0.5F * static_cast<float>(Size.width()),
        (1 - y) * 0.5F * static_cast<float>(Size.height()), (z + 1) * 0.5F};
}

float RenderCamera::PixelRadius(float radius, float distance) const
{
    if (distance <= ZNear)
        return 1.0e9F;
    // With 1000 pixels of height and a 90 degree field, scale is 500: radius 100 at distance 5000
    // gives 10 pixels.
    const float scale = static_cast<float>(Size.height()) * 0.5F / std::tan(FieldOfViewY * 0.5F * degrees);
    return radius * scale / distance;
}

} // namespace Tarnic::Shading::Render
