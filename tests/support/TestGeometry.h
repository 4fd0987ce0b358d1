#pragma once

#include "host/Math.h"
#include "view/geometry/ShadingItem.h"

#include <memory>

namespace TestGeometry {

// An axis-aligned box from min to max as one lit solid with outward faces and edge lines.
inline std::unique_ptr<Tarnic::Shading::ShadingItem> BoxItem(
    const Tarnic::Math::Point& min, const Tarnic::Math::Point& max)
{
    using Tarnic::Math::Point;
    auto item = std::make_unique<Tarnic::Shading::ShadingItem>();
    const Point a(min.X, min.Y, min.Z), b(max.X, min.Y, min.Z), c(max.X, max.Y, min.Z),
        d(min.X, max.Y, min.Z);
    const Point e(min.X, min.Y, max.Z), f(max.X, min.Y, max.Z), g(max.X, max.Y, max.Z),
        h(min.X, max.Y, max.Z);
    item->AddPrimitive(a, d, c, b, true, true, true, true, false); // -Z
    item->AddPrimitive(e, f, g, h, true, true, true, true, false); // +Z
    item->AddPrimitive(a, b, f, e, true, true, true, true, false); // -Y
    item->AddPrimitive(c, d, h, g, true, true, true, true, false); // +Y
    item->AddPrimitive(a, e, h, d, true, true, true, true, false); // -X
    item->AddPrimitive(b, c, g, f, true, true, true, true, false); // +X
    return item;
}

} // namespace TestGeometry
