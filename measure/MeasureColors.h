#pragma once

#include <cstdint>

namespace Tarnic::Shading::MeasureColors {

// The host's system colours for measuring marks and move arrows (ShadingMeasure) and for the
// highlighted faces of a measurement (ShadingSelectFace). The host's colour table does not carry
// them yet, so they are fixed here.
constexpr uint32_t ShadingMeasure = 0xFFFF3030u;
constexpr uint32_t ShadingSelectFace = 0xFFFFD040u;

// A colour with its red, green and blue scaled by factor (clamped), alpha kept.
constexpr uint32_t Lighten(uint32_t argb, double factor)
{
    auto channel = [&](int shift) {
        const double v = double((argb >> shift) & 0xFFu) * factor;
        return uint32_t(v >= 255.0 ? 255.0 : (v <= 0.0 ? 0.0 : v + 0.5)) << shift;
    };
    return (argb & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

} // namespace Tarnic::Shading::MeasureColors
