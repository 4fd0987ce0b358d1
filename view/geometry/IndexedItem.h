#pragma once

#include "view/geometry/GeometryTypes.h"
#include "view/geometry/ItemIndices.h"
#include "view/geometry/VertexFormats.h"
#include "view/geometry/VertexLists.h"

#include <concepts>
#include <span>
#include <vector>

namespace Tarnic::Shading {

// The common part of the unlit items: vertices of one format and one 16-bit index list holding
// PerShape indices per triangle or line. See ShadingItem for the vertex limit and the
// all-or-nothing rule that every adding operation follows.
template <class Vertex, int PerShape> class IndexedItem
{
public:
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const ItemIndices::List& Indices() const { return indices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int Count() const { return static_cast<int>(indices.size() / PerShape); }
    bool IsEmpty() const { return vertices.empty(); }

    // Position-only items take points directly; double coordinates become float.
    bool AddVertex(const Math::Point& point) requires std::same_as<Vertex, POSITION_ONLY>
    {
        return AddVertex(PointList(&point, 1));
    }
    bool AddVertex(PointList points) requires std::same_as<Vertex, POSITION_ONLY>
    {
        return AppendVertices(points);
    }
    bool AddVertex(std::span<const Math::PointF> points) requires std::same_as<Vertex, POSITION_ONLY>
    {
        return AppendVertices(points);
    }

    void Move(const Math::PointF& offset) { VertexLists::Move(vertices, offset); }
    void Rotate(const Math::Matrix& matrix) { VertexLists::Transform(vertices, matrix); }

    ItemMark Mark() const { return {vertices.size(), indices.size(), 0}; }
    // Takes back everything added after the mark.
    void Restore(const ItemMark& mark)
    {
        VertexLists::Truncate(vertices, mark.Vertices);
        VertexLists::Truncate(indices, mark.Indices);
    }

protected:
    bool HasRoom(size_t count) const { return vertices.size() + count <= size_t(MaxVertexCount); }

    std::vector<Vertex> vertices;
    ItemIndices::List indices;

private:
    template <class P> bool AppendVertices(std::span<const P> points)
    {
        if (!HasRoom(points.size())) {
            return false;
        }
        for (const P& p : points) {
            vertices.emplace_back(static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z));
        }
        return true;
    }
};

} // namespace Tarnic::Shading
