#pragma once

#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Tarnic::Shading {

// Builds geometry of any size as several items of one kind: each item stays within the 16-bit
// vertex limit, and a shape that does not fit the current item goes whole into a new one.
//
//   ShadingItemSequence<ShadingItem> items(prototype);
//   items.Add([&](ShadingItem& item) { return item.AddPrimitive(polygon, true); });
//
// build(item) may make several calls on the item; it reports success as a bool. When it fails the
// item is restored to what it held before, and if it was not empty the build runs again on a new
// item. Every item takes its attributes (colour, alpha type, ...) from the prototype, never its
// geometry. Add is false when the shape does not fit even an empty item; nothing is then kept of it.
template <class Item> class ShadingItemSequence
{
public:
    explicit ShadingItemSequence(Item prototype = Item())
        : prototype(std::move(prototype))
    {
        this->prototype.Restore(ItemMark{});
    }

    template <class Build> bool Add(Build&& build)
    {
        if (!items.empty()) {
            if (TryOn(items.back(), build)) {
                return true;
            }
            if (items.back().IsEmpty()) {
                return false;
            }
        }
        items.push_back(prototype);
        if (TryOn(items.back(), build)) {
            return true;
        }
        items.pop_back();
        return false;
    }

    const std::vector<Item>& Items() const { return items; }
    // Hands over the items built so far, leaving the sequence empty.
    std::vector<Item> Take() { return std::exchange(items, {}); }

private:
    template <class Build> static bool TryOn(Item& item, Build& build)
    {
        const ItemMark mark = item.Mark();
        if (build(item)) {
            return true;
        }
        item.Restore(mark);
        return false;
    }

    Item prototype;
    std::vector<Item> items;
};

// Face items holding the given triangles (three points each, a trailing partial triangle ignored),
// as many as the vertex limit needs, with the attributes of prototype.
std::vector<ShadingFaceItem> SplitFaceTriangles(
    std::span<const Math::PointF> trianglePoints, const ShadingFaceItem& prototype);

// Items holding an indexed triangle mesh of any size, with the attributes of prototype. Triangles
// keep their order; each item receives the points its triangles use, numbered afresh, so a point
// shared across an item boundary is repeated in both. Triangles with an index outside the points
// are skipped. normals holds one normal per point; a list of any other length (empty, say) gives
// zero normals, which ReCalcNormal can fill afterwards.
std::vector<ShadingFaceItem> SplitFaceMesh(std::span<const Math::PointF> points,
    std::span<const uint32_t> triangleIndices, const ShadingFaceItem& prototype);
std::vector<ShadingItem> SplitMesh(std::span<const Math::PointF> points,
    std::span<const Math::PointF> normals, std::span<const uint32_t> triangleIndices,
    const ShadingItem& prototype);

} // namespace Tarnic::Shading
