#pragma once

#include "host/ShadingEntityBuffer.h"
#include "view/geometry/VertexFormats.h"

#include <cstdint>
#include <vector>

namespace Tarnic::Shading::Render {

class RenderShadingEntity;

// One draw batch: the solid, face and line items of its entities merged into single vertex and
// 32-bit index lists, with runs that keep each item's colour. Texture, text and billboard items
// stay with their entities. After CreateBuffer the batch keeps no reference to the entities.
class RenderShadingEntityBuffer final : public ShadingEntityBuffer
{
public:
    // Indices First .. First + Count - 1 of a list are drawn in Color.
    struct ColorRun
    {
        uint32_t First = 0;
        uint32_t Count = 0;
        uint32_t Color = 0;
    };
    template <class Vertex> struct Part
    {
        std::vector<Vertex> Vertices;
        std::vector<uint32_t> Indices;
        std::vector<ColorRun> Runs;
    };

    void SetupBuffer(const ShadingEntity& entity) override;
    void CreateBuffer() override;

    int EntityCount() const { return entityCount; }
    bool IsCreated() const { return created; }
    const Part<POSITION_NORMAL>& Solids() const { return solids; }
    // Edge lines of the solid items, indexing Solids().Vertices.
    const std::vector<uint32_t>& SolidLines() const { return solidLines; }
    const Part<POSITION_ONLY>& Faces() const { return faces; }
    const Part<POSITION_ONLY>& Lines() const { return lines; }

private:
    std::vector<const RenderShadingEntity*> pending;
    int entityCount = 0;
    bool created = false;
    Part<POSITION_NORMAL> solids;
    std::vector<uint32_t> solidLines;
    Part<POSITION_ONLY> faces;
    Part<POSITION_ONLY> lines;
};

} // namespace Tarnic::Shading::Render
