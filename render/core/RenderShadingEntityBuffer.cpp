/*
 * Merges the geometry of many entities into one draw batch in two steps. SetupBuffer only notes an
 * entity's pointer, so the entity has to stay alive and keep its items until CreateBuffer copies
 * them. CreateBuffer appends to what earlier rounds copied, so the lists grow and nothing is
 * copied twice.
 */
#include "render/core/RenderShadingEntityBuffer.h"

#include "render/core/RenderShadingEntity.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"

namespace Tarnic::Shading::Render {

namespace {

// Appends an item's vertices and its indices (rebased) to the part, in one colour run.
template <class Vertex>
void append(RenderShadingEntityBuffer::Part<Vertex>& part, const std::vector<Vertex>& vertices,
    const std::vector<ItemIndex>& indices, uint32_t color)
{
    const uint32_t base = uint32_t(part.Vertices.size());
    const uint32_t first = uint32_t(part.Indices.size());
    part.Vertices.insert(part.Vertices.end(), vertices.begin(), vertices.end());
    // Item indices count from the item's own first vertex, so each is moved up by the vertices
    // already in the part. Going through uint16_t keeps a 16-bit value with its top bit set from
    // sign-extending: -1 becomes 65535.
    for (ItemIndex index : indices)
        part.Indices.push_back(base + uint32_t(uint16_t(index)));
    const uint32_t count = uint32_t(indices.size());
    if (count == 0)
        return;
    // Neighbours of equal colour share a run: {0, 6} followed by 3 more indices becomes {0, 9}.
    if (!part.Runs.empty() && part.Runs.back().Color == color
        && part.Runs.back().First + part.Runs.back().Count == first)
        part.Runs.back().Count += count;
    else
        part.Runs.push_back({first, count, color});
}

} // namespace

void RenderShadingEntityBuffer::SetupBuffer(const ShadingEntity& entity)
{
    // Entities of another renderer carry no geometry this batch can read.
    if (auto* own = dynamic_cast<const RenderShadingEntity*>(&entity)) {
        pending.push_back(own);
        ++entityCount;
        created = false;
    }
}

void RenderShadingEntityBuffer::CreateBuffer()
{
    for (const RenderShadingEntity* entity : pending) {
        for (const auto& item : entity->ShadingItems()) {
            // Must be read before append grows the vertex list, since the edge lines index the
            // same vertices as the triangles.
            const uint32_t base = uint32_t(solids.Vertices.size());
            append(solids, item->Vertices(), item->TriangleIndices(), item->Color);
            for (ItemIndex index : item->LineIndices())
                solidLines.push_back(base + uint32_t(uint16_t(index)));
        }
        for (const auto& item : entity->FaceItems())
            append(faces, item->Vertices(), item->Indices(), item->Color);
        for (const auto& item : entity->LineItems())
            append(lines, item->Vertices(), item->Indices(), item->Color);
    }
    pending.clear();
    created = true;
}

} // namespace Tarnic::Shading::Render
