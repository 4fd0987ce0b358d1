#pragma once

#include "view/geometry/VertexFormats.h"

#include <span>
#include <vector>

// Operations on the positions of any vertex format (fields x, y, z).

namespace Tarnic::Shading::VertexLists {

inline void Append(std::vector<POSITION_ONLY>& to, std::span<const Math::Point> points)
{
    to.reserve(to.size() + points.size());
    for (const Math::Point& p : points) {
        to.push_back({static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)});
    }
}

template <class Vertex> void Move(std::vector<Vertex>& vertices, const Math::PointF& offset)
{
    for (Vertex& v : vertices) {
        v.x += offset.X;
        v.y += offset.Y;
        v.z += offset.Z;
    }
}

template <class Vertex> void Transform(std::vector<Vertex>& vertices, const Math::Matrix& matrix)
{
    for (Vertex& v : vertices) {
        const Math::PointF p = matrix.Transform(v.Position());
        v.x = p.X;
        v.y = p.Y;
        v.z = p.Z;
    }
}

template <class T> void Truncate(std::vector<T>& list, size_t size)
{
    if (size < list.size()) {
        list.resize(size);
    }
}

} // namespace Tarnic::Shading::VertexLists
