/*
 * Builds a bounding volume hierarchy by median splits and supplies the box and ray arithmetic that
 * its traversal uses. Build sorts item indices, not the items, and BuildRange fills the nodes from
 * the root down. Traverse then relies on two layouts made here: sibling nodes lie next to each
 * other, and itemBoxes runs parallel to order.
 */
#include "view/BoundsTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarnic::Shading {

namespace {

constexpr uint32_t LeafSize = 4;

} // namespace

// Inverted limits, so the first Extend replaces them all and IsEmpty holds until then.
Bounds3 Bounds3::Empty()
{
    constexpr float big = std::numeric_limits<float>::max();
    Bounds3 box;
    for (int axis = 0; axis < 3; ++axis) {
        box.Min[axis] = big;
        box.Max[axis] = -big;
    }
    return box;
}

void Bounds3::Extend(const Bounds3& other)
{
    for (int axis = 0; axis < 3; ++axis) {
        Min[axis] = std::min(Min[axis], other.Min[axis]);
        Max[axis] = std::max(Max[axis], other.Max[axis]);
    }
}

void Bounds3::Extend(const Math::PointF& p)
{
    const float v[3] = {p.X, p.Y, p.Z};
    for (int axis = 0; axis < 3; ++axis) {
        Min[axis] = std::min(Min[axis], v[axis]);
        Max[axis] = std::max(Max[axis], v[axis]);
    }
}

Ray3::Ray3(const Math::PointF& origin, const Math::PointF& direction)
    : Origin{origin.X, origin.Y, origin.Z}
    , Direction{direction.X, direction.Y, direction.Z}
{
    // A zero component gives an infinite reciprocal; Intersect handles that axis apart, since 0
    // times infinity would be NaN.
    for (int axis = 0; axis < 3; ++axis)
        Inverse[axis] = 1.0f / Direction[axis];
}

// Narrows the interval [low, high] by the two planes of each axis and misses once it is empty.
// From the origin along +X, a box with X from 2 to 5 around the axis gives 2 and 5, widened by
// 0.00005. Distances may be negative, as the whole line is tested.
bool Ray3::Intersect(const Bounds3& box, float& entry, float& exit) const
{
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (Direction[axis] == 0.0f) {
            if (Origin[axis] < box.Min[axis] || Origin[axis] > box.Max[axis])
                return false;
            continue;
        }
        float t0 = (box.Min[axis] - Origin[axis]) * Inverse[axis];
        float t1 = (box.Max[axis] - Origin[axis]) * Inverse[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        if (low > high)
            return false;
    }
    // Boxes are tested in float: widen by a relative margin so that a triangle lying on a box
    // face is never culled by rounding.
    const float margin = 1e-5f * std::max({std::fabs(low), std::fabs(high), 1.0f});
    entry = low - margin;
    exit = high + margin;
    return true;
}

void BoundsTree::Clear()
{
    nodes.clear();
    order.clear();
    itemBoxes.clear();
}

void BoundsTree::Build(const std::vector<Bounds3>& items)
{
    Clear();
    if (items.empty())
        return;
    order.resize(items.size());
    std::vector<float> centres(items.size() * 3);
    for (uint32_t i = 0; i < items.size(); ++i) {
        order[i] = i;
        for (int axis = 0; axis < 3; ++axis)
            centres[i * 3 + axis] = (items[i].Min[axis] + items[i].Max[axis]) * 0.5f;
    }
    nodes.reserve(items.size() / LeafSize * 2 + 1);
    nodes.emplace_back();
    BuildRange(0, 0, uint32_t(items.size()), items, centres);
    // Copied after the splits, when order is final, so a leaf's First and Count address both
    // arrays.
    itemBoxes.resize(items.size());
    for (uint32_t k = 0; k < order.size(); ++k)
        itemBoxes[k] = items[order[k]];
}

uint32_t BoundsTree::BuildRange(uint32_t nodeIndex, uint32_t first, uint32_t count,
    const std::vector<Bounds3>& items, std::vector<float>& centres)
{
    // The node stores the box of the full items, but the split axis is chosen by the spread of
    // their centres.
    Bounds3 box = Bounds3::Empty();
    Bounds3 centreBox = Bounds3::Empty();
    for (uint32_t k = first; k < first + count; ++k) {
        box.Extend(items[order[k]]);
        const uint32_t i = order[k];
        centreBox.Extend(Math::PointF(centres[i * 3], centres[i * 3 + 1], centres[i * 3 + 2]));
    }
    nodes[nodeIndex].Box = box;
    int axis = 0;
    float widest = -1;
    for (int a = 0; a < 3; ++a) {
        const float extent = centreBox.Max[a] - centreBox.Min[a];
        if (extent > widest) {
            widest = extent;
            axis = a;
        }
    }
    // Depth stays below the traversal stack size: median splits give log2(n) levels.
    if (count <= LeafSize || !(widest > 0)) {
        nodes[nodeIndex].First = first;
        nodes[nodeIndex].Count = count;
        return nodeIndex;
    }
    const uint32_t half = count / 2;
    auto begin = order.begin() + first;
    // Partial sorting is enough: 9 items become 4 and 5, with no order inside the halves.
    std::nth_element(begin, begin + half, begin + count,
        [&](uint32_t a, uint32_t b) { return centres[a * 3 + axis] < centres[b * 3 + axis]; });
    const uint32_t left = uint32_t(nodes.size());
    // Both children are added before recursing, which keeps the right one at left + 1. Adding may
    // move the vector's storage, hence indices instead of references to nodes.
    nodes.emplace_back();
    nodes.emplace_back();
    nodes[nodeIndex].First = left;
    nodes[nodeIndex].Count = 0;
    BuildRange(left, first, half, items, centres);
    BuildRange(left + 1, first + half, count - half, items, centres);
    return nodeIndex;
}

} // namespace Tarnic::Shading
