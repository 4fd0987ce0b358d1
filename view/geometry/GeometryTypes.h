#pragma once

#include "host/Math.h"
#include "host/ShadingSettings.h"

#include <memory>
#include <span>
#include <type_traits>
#include <utility>

// Types the geometry items share with other parts of the module.

namespace Tarnic::Shading {

// Rectangular section of an item (ducts and the like), used by measuring. Defined by the measuring
// code; items only carry it.
class ShadingMeasurePointInfo;

using AlphaTypes = Application::ShadingSettings::AlphaTypes;

// The host's curve division setting, as ShadingSettings hands it out.
using DivideSetting
    = std::remove_cvref_t<decltype(std::declval<const Application::ShadingSettings&>().DivideSetting())>;

using PointList = std::span<const Math::Point>;

// Sizes of an item's lists, to take back a build that did not complete (see Restore).
struct ItemMark
{
    size_t Vertices = 0;
    size_t Indices = 0;
    size_t LineIndices = 0;
};

} // namespace Tarnic::Shading
