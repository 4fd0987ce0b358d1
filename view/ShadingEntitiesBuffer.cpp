/*
 * Owns a list of buffers and passes build, clear and cut-plane updates on to its entries, in the
 * order they were added.
 */
#include "view/ShadingEntitiesBuffer.h"

#include "host/ShadingEntityBuffer.h"
#include "measure/CutPlanes.h"
#include "view/ShadingEntities.h"

namespace Tarnic::Shading {

ShadingEntitiesBuffer::ShadingEntitiesBuffer() = default;
ShadingEntitiesBuffer::~ShadingEntitiesBuffer() = default;

void ShadingEntitiesBuffer::Add(std::unique_ptr<ShadingEntityBuffer> buffer)
{
    // A null is dropped here, so the loops below can dereference each entry without a test.
    if (buffer)
        list.push_back(std::move(buffer));
}

void ShadingEntitiesBuffer::CreateBuffer()
{
    for (auto& buffer : list)
        buffer->CreateBuffer();
}

void ShadingEntitiesBuffer::Clear()
{
    list.clear();
}

void ShadingEntitiesBuffer::UpdateCutPlaneFlag(uint32_t externalID, const CutPlanes& cutPlanes)
{
    for (auto& buffer : list)
        buffer->CutPlaneFlag = cutPlanes.GetCutPlaneFlag(externalID, buffer->LayerID);
}

} // namespace Tarnic::Shading
