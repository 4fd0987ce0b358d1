#pragma once

#include "host/Math.h"

#include <cstdint>
#include <vector>

namespace Tarnic::Shading {

// Axis-aligned box in single precision, as the tree stores it.
struct Bounds3
{
    float Min[3] = {0, 0, 0};
    float Max[3] = {0, 0, 0};

    static Bounds3 Empty();
    void Extend(const Bounds3& other);
    void Extend(const Math::PointF& p);
    bool IsEmpty() const { return Min[0] > Max[0]; }
};

// A ray with its reciprocal direction, prepared once for many box tests.
struct Ray3
{
    Ray3(const Math::PointF& origin, const Math::PointF& direction);

    float Origin[3];
    float Direction[3];
    float Inverse[3];

    // Entry and exit distances of the ray's line with the box; false when it misses.
    bool Intersect(const Bounds3& box, float& entry, float& exit) const;
};

// A bounding volume hierarchy over boxes: built once, then asked which boxes a ray passes.
// Items keep their indices; the tree only orders references to them.
class BoundsTree
{
public:
    struct Node
    {
        Bounds3 Box;
        // Leaf: First and Count address ItemOrder(); inner: First is the left child, the right
        // child follows it (Count == 0).
        uint32_t First = 0;
        uint32_t Count = 0;
    };

    void Build(const std::vector<Bounds3>& items);
    void Clear();
    bool IsEmpty() const { return nodes.empty(); }

    const std::vector<Node>& Nodes() const { return nodes; }
    // Item indices in leaf order.
    const std::vector<uint32_t>& ItemOrder() const { return order; }

    // Visits, nearer boxes first, every leaf item whose box the ray meets. enter(node, entry, exit)
    // decides whether a node is opened (also called for each item box, with the node index of its
    // leaf); visit(item, entry, exit) gets the items.
    template <class Enter, class Visit> void Traverse(const Ray3& ray, Enter&& enter, Visit&& visit) const;

private:
    uint32_t BuildRange(uint32_t nodeIndex, uint32_t first, uint32_t count, const std::vector<Bounds3>& items,
        std::vector<float>& centres);

    std::vector<Node> nodes;
    std::vector<uint32_t> order;
    std::vector<Bounds3> itemBoxes; // in leaf order
};

template <class Enter, class Visit>
void BoundsTree::Traverse(const Ray3& ray, Enter&& enter, Visit&& visit) const
{
    if (nodes.empty())
        return;
    struct Pending
    {
        uint32_t node;
        float entry;
        float exit;
    };
    Pending stack[64];
    int top = 0;
    float entry = 0, exit = 0;
    if (!ray.Intersect(nodes[0].Box, entry, exit))
        return;
    stack[top++] = {0, entry, exit};
    while (top > 0) {
        const Pending current = stack[--top];
        if (!enter(current.node, current.entry, current.exit))
            continue;
        const Node& node = nodes[current.node];
        if (node.Count > 0) {
            for (uint32_t k = node.First; k < node.First + node.Count; ++k) {
                float e0 = 0, e1 = 0;
                if (ray.Intersect(itemBoxes[k], e0, e1) && enter(current.node, e0, e1))
                    visit(order[k], e0, e1);
            }
            continue;
        }
        float a0 = 0, a1 = 0, b0 = 0, b1 = 0;
        const bool hitA = ray.Intersect(nodes[node.First].Box, a0, a1);
        const bool hitB = ray.Intersect(nodes[node.First + 1].Box, b0, b1);
        // Push the farther child first so the nearer one is opened next.
        if (hitA && hitB) {
            if (a0 <= b0) {
                stack[top++] = {node.First + 1, b0, b1};
                stack[top++] = {node.First, a0, a1};
            } else {
                stack[top++] = {node.First, a0, a1};
                stack[top++] = {node.First + 1, b0, b1};
            }
        } else if (hitA) {
            stack[top++] = {node.First, a0, a1};
        } else if (hitB) {
            stack[top++] = {node.First + 1, b0, b1};
        }
    }
}

} // namespace Tarnic::Shading
