#pragma once

#include "host/Math.h"
#include "host/ShadingSettings.h"

#include <cstddef>
#include <span>

// Types the geometry items share with other parts of the module.

namespace Tarnic::Shading {

// Rectangular section of an item (ducts and the like), defined in measure/ShadingMeasurePointInfo.h;
// items only carry it.
class ShadingMeasurePointInfo;

// Which transparency mode an item follows.
using AlphaTypes = Application::ShadingSettings::AlphaTypes;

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
