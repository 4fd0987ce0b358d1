#pragma once

#include "view/geometry/ItemIndices.h"
#include "view/geometry/VertexFormats.h"

#include <span>
#include <vector>

// Operations on the positions of any vertex format (fields x, y, z).

namespace Tarnic::Shading::VertexLists {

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

// A closed curve (circle or ellipse) divided into divCount points; empty when divCount is below 3 or
// more than an item can hold, so that the caller refuses it.
template <class Curve> Math::PointArray DividedOutline(const Curve& curve, int divCount)
{
    if (divCount < 3 || divCount >= MaxVertexCount) {
        return {};
    }
    return curve.Divide(divCount);
}

} // namespace Tarnic::Shading::VertexLists
