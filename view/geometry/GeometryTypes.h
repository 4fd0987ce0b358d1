#pragma once

#include "host/Math.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Types the geometry items share with other parts of the module.

namespace Tarnic::Shading {

// Rectangular section of an item (ducts and the like), used by measuring. Defined by the measuring
// code; items only carry it.
class ShadingMeasurePointInfo;

// Transparency class of an item. Placeholder until the host shading settings provide their
// ShadingSettings::AlphaTypes; this alias then names that type.
enum class AlphaTypes : int32_t
{
};

using DivideSetting = Math::DivideSetting;

using PointList = std::span<const Math::Point>;

// Sizes of an item's lists, to take back a build that did not complete (see Restore).
struct ItemMark
{
    size_t Vertices = 0;
    size_t Indices = 0;
    size_t LineIndices = 0;
};

} // namespace Tarnic::Shading
