#pragma once

#include <cstdint>
#include <vector>

namespace Tarnic::Shading {

// An entity of the drawing (ExternalID 0) or of an externally referenced drawing.
struct EntityKey
{
    uint32_t ExternalID = 0;
    uint32_t EntityID = 0;
    bool operator==(const EntityKey&) const = default;
};

using EntityKeys = std::vector<EntityKey>;

} // namespace Tarnic::Shading
