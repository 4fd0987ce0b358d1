#pragma once

#include <cstdint>

namespace Tarnic::Shading {

// The host's material kinds of an entity (Tools::ShadingMaterialTypes). Placeholder until the
// host shading settings provide theirs; this name then aliases that type.
enum class ShadingMaterialTypes : int32_t
{
};

} // namespace Tarnic::Shading
