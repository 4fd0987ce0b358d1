/*
 * Grows an axis-aligned box point by point and answers queries about it. While enabled is false
 * the corner values mean nothing, so the point Update replaces them instead of comparing.
 */
#include "host/math/Range.h"

#include <algorithm>

namespace Tarnic::Math {

RangeF::RangeF(const PointF& a, const PointF& b)
    : min(std::min(a.X, b.X), std::min(a.Y, b.Y), std::min(a.Z, b.Z))
    , max(std::max(a.X, b.X), std::max(a.Y, b.Y), std::max(a.Z, b.Z))
    , enabled(true)
{ }

void RangeF::Update(const PointF& p)
{
    if (!enabled) {
        min = max = p;
        enabled = true;
        return;
    }
    min = PointF(std::min(min.X, p.X), std::min(min.Y, p.Y), std::min(min.Z, p.Z));
    max = PointF(std::max(max.X, p.X), std::max(max.Y, p.Y), std::max(max.Z, p.Z));
}

void RangeF::Update(const RangeF& other)
{
    if (!other.enabled)
        return;
    // The two extreme corners are enough, as each axis is compared on its own; a disabled target
    // starts at other.min and then grows to other.max.
    Update(other.min);
    Update(other.max);
}

void RangeF::Move(const PointF& offset)
{
    if (!enabled)
        return;
    min += offset;
    max += offset;
}

bool RangeF::Contains(const PointF& p) const
{
    return enabled && p.X >= min.X && p.X <= max.X && p.Y >= min.Y && p.Y <= max.Y && p.Z >= min.Z
        && p.Z <= max.Z;
}

PointFArray RangeF::Corners() const
{
    if (!enabled)
        return {};
    PointFArray corners;
    // Bits 0, 1 and 2 of i pick the X, Y and Z side, so i = 5 gives (max.X, min.Y, max.Z).
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? max.X : min.X, i & 2 ? max.Y : min.Y, i & 4 ? max.Z : min.Z);
    return corners;
}

} // namespace Tarnic::Math
