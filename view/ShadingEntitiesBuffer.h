#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Shading {

class CutPlanes;
class ShadingEntities;
class ShadingEntityBuffer;

// The draw batches of one entity store, in the order they were made, and the store's
// highlighted entities (a reference-mode store; null after a reset).
class ShadingEntitiesBuffer
{
public:
    ShadingEntitiesBuffer();
    ~ShadingEntitiesBuffer();
    ShadingEntitiesBuffer(const ShadingEntitiesBuffer&) = delete;
    ShadingEntitiesBuffer& operator=(const ShadingEntitiesBuffer&) = delete;

    const std::vector<std::unique_ptr<ShadingEntityBuffer>>& List() const { return list; }
    int Count() const { return int(list.size()); }
    void Add(std::unique_ptr<ShadingEntityBuffer> buffer);
    // Builds every batch in order.
    void CreateBuffer();
    // Disposes every batch.
    void Clear();
    void UpdateCutPlaneFlag(uint32_t externalID, const CutPlanes& cutPlanes);

    std::unique_ptr<ShadingEntities> HighlightEntities;

private:
    std::vector<std::unique_ptr<ShadingEntityBuffer>> list;
};

} // namespace Tarnic::Shading
