#pragma once

#include "view/geometry/GeometryTypes.h"
#include "view/geometry/ItemIndices.h"
#include "view/geometry/VertexFormats.h"
#include "view/geometry/VertexLists.h"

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
};

} // namespace Tarnic::Shading
