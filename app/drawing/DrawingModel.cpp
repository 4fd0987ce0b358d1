/*
 * Looks things up in a drawing's content by walking its vectors: layers by ID or name, entities by
 * ID, the group a layer belongs to. A miss gives null, while GetOrAddLayer adds the layer instead.
 * Pointers and references into Layers hold only until that vector grows.
 */
#include "DrawingModel.h"

#include <algorithm>

namespace Tarnic::Drawing {

Math::RangeF DrawingEntity::Range() const
{
    // Stays as constructed when no part has a position. Moves live in Offset alone, so the
    // positions need it added here.
    Math::RangeF range;
    const Math::PointF offset(float(Offset.X), float(Offset.Y), float(Offset.Z));
    for (const MeshPart& part : Parts)
        for (const Math::PointF& p : part.Positions)
            range.Update(p + offset);
    return range;
}

Layer* DrawingModel::FindLayer(uint32_t id)
{
    auto it = std::find_if(Layers.begin(), Layers.end(), [id](const Layer& l) { return l.ID == id; });
    return it == Layers.end() ? nullptr : &*it;
}

const Layer* DrawingModel::FindLayer(uint32_t id) const
{
    return const_cast<DrawingModel*>(this)->FindLayer(id);
}

Layer* DrawingModel::FindLayer(const QString& name)
{
    auto it = std::find_if(Layers.begin(), Layers.end(), [&](const Layer& l) { return l.Name == name; });
    return it == Layers.end() ? nullptr : &*it;
}

Layer& DrawingModel::GetOrAddLayer(const QString& name, uint32_t color)
{
    if (Layer* layer = FindLayer(name))
        return *layer;
    // One above the highest ID in use: layers 1 and 4 give 5, an empty list gives 1.
    uint32_t id = 1;
    for (const Layer& l : Layers)
        id = std::max(id, l.ID + 1);
    Layers.push_back({id, name, color, 100});
    return Layers.back();
}

DrawingEntity* DrawingModel::FindEntity(uint32_t id) const
{
    for (const auto& e : Entities)
        if (e->ID == id)
            return e.get();
    return nullptr;
}

// The first group listing the layer wins; null when it is in none.
const LayerGroup* DrawingModel::GroupOf(uint32_t layerID) const
{
    for (const LayerGroup& g : LayerGroups)
        if (std::find(g.LayerIDs.begin(), g.LayerIDs.end(), layerID) != g.LayerIDs.end())
            return &g;
    return nullptr;
}

int64_t DrawingModel::TriangleCount() const
{
    int64_t count = 0;
    for (const auto& e : Entities)
        for (const MeshPart& p : e->Parts)
            count += int64_t(p.Triangles.size() / 3);
    return count;
}

} // namespace Tarnic::Drawing
