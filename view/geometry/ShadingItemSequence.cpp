/*
 * Spreads meshes too large for one item over several. Loose triangles go through
 * ShadingItemSequence, which retries a failed triangle on a new item, while indexed meshes go
 * through SplitIndexed, which renumbers points per item and starts a new one before the limit is
 * passed. In both, a triangle lies whole in one item.
 */
#include "view/geometry/ShadingItemSequence.h"

namespace Tarnic::Shading {

namespace {

// Splits an indexed mesh; addPoint(item, i) appends point i to the item.
template <class Item, class AddPoint>
std::vector<Item> SplitIndexed(
    size_t pointCount, std::span<const uint32_t> triangleIndices, const Item& prototype, AddPoint addPoint)
{
    std::vector<Item> items;
    Item current = prototype;
    current.Restore(ItemMark{});
    // Where each point sits in the current item, -1 when it has none yet.
    std::vector<int> local(pointCount, -1);
    std::vector<uint32_t> placed;
    // Stores the current item unless it is empty and begins the next. Only the entries listed in
    // placed are reset, so a new item does not cost a pass over all points.
    const auto startItem = [&] {
        if (!current.IsEmpty()) {
            items.push_back(std::move(current));
        }
        current = prototype;
        current.Restore(ItemMark{});
        for (const uint32_t i : placed) {
            local[i] = -1;
        }
        placed.clear();
    };
    for (size_t t = 0; t + 2 < triangleIndices.size(); t += 3) {
        const uint32_t a = triangleIndices[t];
        const uint32_t b = triangleIndices[t + 1];
        const uint32_t c = triangleIndices[t + 2];
        if (a >= pointCount || b >= pointCount || c >= pointCount) {
            continue;
        }
        // Counts the points this triangle would add, a repeated index once: with a = b = 5 and c =
        // 7, none placed yet, the result is 2. This has to be known before placing any, or the
        // triangle could straddle two items.
        const int fresh
            = int(local[a] < 0) + int(local[b] < 0 && b != a) + int(local[c] < 0 && c != a && c != b);
        if (current.VertexCount() + fresh > MaxVertexCount) {
            startItem();
        }
        for (const uint32_t i : {a, b, c}) {
            if (local[i] < 0) {
                local[i] = current.VertexCount();
                addPoint(current, i);
                placed.push_back(i);
            }
        }
        current.AddTriangle(local[a], local[b], local[c]);
    }
    // Stores the last item; a mesh without usable triangles gives an empty list.
    startItem();
    return items;
}

} // namespace

std::vector<ShadingFaceItem> SplitFaceTriangles(
    std::span<const Math::PointF> trianglePoints, const ShadingFaceItem& prototype)
{
    ShadingItemSequence<ShadingFaceItem> sequence(prototype);
    for (size_t t = 0; t + 2 < trianglePoints.size(); t += 3) {
        sequence.Add([&](ShadingFaceItem& item) {
            // Read inside the lambda because a retry runs on a new item, where the base is
            // different.
            const int b = item.VertexCount();
            return item.AddVertex(trianglePoints.subspan(t, 3)) && item.AddTriangle(b, b + 1, b + 2);
        });
    }
    return sequence.Take();
}

std::vector<ShadingFaceItem> SplitFaceMesh(std::span<const Math::PointF> points,
    std::span<const uint32_t> triangleIndices, const ShadingFaceItem& prototype)
{
    return SplitIndexed(points.size(), triangleIndices, prototype,
        [&](ShadingFaceItem& item, uint32_t i) { item.AddVertex(points.subspan(i, 1)); });
}

std::vector<ShadingItem> SplitMesh(std::span<const Math::PointF> points,
    std::span<const Math::PointF> normals, std::span<const uint32_t> triangleIndices,
    const ShadingItem& prototype)
{
    const bool withNormals = normals.size() == points.size();
    return SplitIndexed(points.size(), triangleIndices, prototype, [&](ShadingItem& item, uint32_t i) {
        item.AddVertex(points[i], withNormals ? normals[i] : Math::PointF());
    });
}

} // namespace Tarnic::Shading
