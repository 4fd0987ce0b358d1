/*
 * Builds textured triangles whose vertices carry a position and a texture coordinate. Flat corners
 * take fixed coordinates, polyfaces get theirs by projection onto two edge vectors, meshes bring
 * their own, and cylinders wrap the image once round. The builders run their checks before the
 * first push, so a refusal leaves the item as it was. AddFace and AddCylinder accept only an empty
 * item.
 */
#include "view/geometry/ShadingTextureItem.h"

#include <array>

namespace Tarnic::Shading {

namespace {

// Texture coordinates of the four corners right-top, left-top, left-bottom, right-bottom.
constexpr std::array<std::array<float, 2>, 4> cornerTexture{{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};

} // namespace

void ShadingTextureItem::PushVertex(const Math::Point& point, float tu, float tv)
{
    vertices.push_back(
        {static_cast<float>(point.X), static_cast<float>(point.Y), static_cast<float>(point.Z), tu, tv});
}

// Corner k takes cornerTexture[k], so the order of the corners decides how the image lies on the
// face.
bool ShadingTextureItem::AddCorners(std::span<const Math::Point, 4> corners)
{
    if (!HasRoom(4)) {
        return false;
    }
    const int b = VertexCount();
    for (size_t k = 0; k < corners.size(); ++k) {
        PushVertex(corners[k], cornerTexture[k][0], cornerTexture[k][1]);
    }
    ItemIndices::AddTriangle(indices, b, b + 1, b + 2, b + 3);
    return true;
}

bool ShadingTextureItem::AddRectangle(const Math::Rectangle& rectangle)
{
    const Math::PointArray corners = rectangle.Edges();
    return AddCorners(std::span<const Math::Point, 4>(corners.data(), 4));
}

bool ShadingTextureItem::AddFace(const Math::Point& rightTop, const Math::Point& leftTop,
    const Math::Point& leftBottom, const Math::Point& rightBottom)
{
    const std::array<Math::Point, 4> corners{rightTop, leftTop, leftBottom, rightBottom};
    return IsEmpty() && AddCorners(corners);
}

bool ShadingTextureItem::AddPolyface(const Math::Polyface& polyface, const Math::Point& leftTop,
    const Math::Point& rightTop, const Math::Point& leftBottom)
{
    const Math::Point u = rightTop - leftTop;
    const Math::Point v = leftBottom - leftTop;
    const double uLength = u.Length();
    const double vLength = v.Length();
    const Math::PointArray& points = polyface.Points;
    const std::vector<int>& triangles = polyface.Indices;
    // A zero edge would divide by zero below; the negated comparisons also refuse NaN lengths.
    if (!(uLength > 0.0) || !(vLength > 0.0) || !HasRoom(points.size())) {
        return false;
    }
    // Checks all indices before any vertex is pushed, because nothing is rolled back later.
    for (const int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= points.size()) {
            return false;
        }
    }
    const int b = VertexCount();
    const Math::Point uUnit = u * (1.0 / uLength);
    const Math::Point vUnit = v * (1.0 / vLength);
    for (const Math::Point& p : points) {
        const Math::Point d = p - leftTop;
        // The projection onto the edge is divided by the edge length, giving 0 at leftTop and 1 at
        // the far end. With u = (4,0,0) and d = (1,0,0) the result is 0.25; points beyond the
        // edges fall outside 0 to 1.
        PushVertex(p, static_cast<float>(uUnit.Dot(d) / uLength), static_cast<float>(vUnit.Dot(d) / vLength));
    }
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        ItemIndices::AddTriangle(indices, b + triangles[t], b + triangles[t + 1], b + triangles[t + 2]);
    }
    return true;
}

bool ShadingTextureItem::AddMesh(std::span<const Math::PointF> points,
    std::span<const std::array<float, 2>> coordinates, std::span<const uint32_t> triangles)
{
    // An incomplete last triangle is refused here, whereas AddPolyface ignores it.
    if (points.size() != coordinates.size() || !HasRoom(points.size()) || triangles.size() % 3 != 0)
        return false;
    for (const uint32_t i : triangles)
        if (i >= points.size())
            return false;
    const int b = VertexCount();
    for (size_t k = 0; k < points.size(); ++k)
        vertices.push_back({points[k].X, points[k].Y, points[k].Z, coordinates[k][0], coordinates[k][1]});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        ItemIndices::AddTriangle(
            indices, b + int(triangles[t]), b + int(triangles[t + 1]), b + int(triangles[t + 2]));
    return true;
}

bool ShadingTextureItem::AddCylinder(
    const Math::Circle& shapeOfLower, const DivideSetting& divideSetting, double depth)
{
    Math::PointArray lower = shapeOfLower.Divide(divideSetting);
    // The item must be empty because the indices below start at 0 without a base. The added 1 is
    // for the seam point that each ring repeats.
    if (!IsEmpty() || lower.size() < 3 || 2 * (lower.size() + 1) > size_t(MaxVertexCount)) {
        return false;
    }
    // Repeats the first point so that the seam has one vertex with coordinate 0 and another with
    // 1. Four points give n = 5 and the coordinates 0, 0.25, 0.5, 0.75 and 1; without the copy the
    // last face would run the image backwards.
    lower.push_back(lower.front());
    const int n = static_cast<int>(lower.size());
    const Math::Point lift = shapeOfLower.Normal.Normalize() * depth;
    for (int i = 0; i < n; ++i) {
        PushVertex(lower[i], static_cast<float>(i) / static_cast<float>(n - 1), 1.0F);
    }
    for (int i = 0; i < n; ++i) {
        PushVertex(lower[i] + lift, static_cast<float>(i) / static_cast<float>(n - 1), 0.0F);
    }
    for (int i = 0; i + 1 < n; ++i) {
        // Lower point i has its upper partner at i + n. With n = 5 the first face is made of 0, 1,
        // 6 and 6, 5, 0.
        ItemIndices::AddTriangle(indices, i, i + 1, i + n + 1);
        ItemIndices::AddTriangle(indices, i + n + 1, i + n, i);
    }
    return true;
}

} // namespace Tarnic::Shading
