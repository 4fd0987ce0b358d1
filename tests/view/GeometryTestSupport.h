#pragma once

#include "view/geometry/ItemIndices.h"

#include "host/Math.h"

#include <vector>

namespace GeometryTestSupport {

inline std::vector<int> ToInts(const Tarnic::Shading::ItemIndices::List& list)
{
    return std::vector<int>(list.begin(), list.end());
}

// Vertex positions of any item, in double precision for comparison with the input points.
template <class Item> std::vector<Tarnic::Math::Point> Positions(const Item& item)
{
    std::vector<Tarnic::Math::Point> points;
    for (const auto& v : item.Vertices()) {
        points.push_back(Tarnic::Math::Point{v.x, v.y, v.z});
    }
    return points;
}

} // namespace GeometryTestSupport
