#pragma once

#include "host/math/Point.h"

namespace Tarnic::Math {

// An axis-aligned extent. A default range is disabled (holds nothing); the first point
// enables it. Min and Max are meaningful only while enabled.
class RangeF
{
public:
    RangeF() = default;
    RangeF(const PointF& a, const PointF& b);

    bool Enabled() const { return enabled; }
    const PointF& Min() const { return min; }
    const PointF& Max() const { return max; }
    PointF Center() const { return (min + max) * 0.5f; }
    PointF Size() const { return max - min; }

    // Widens the range to hold p (a disabled range becomes just p).
    void Update(const PointF& p);
    // Widens by another range; a disabled one is ignored, and a disabled this takes it over.
    void Update(const RangeF& other);
    // Shifts an enabled range.
    void Move(const PointF& offset);
    // Edges included; false while disabled.
    bool Contains(const PointF& p) const;
    // The eight corners (none while disabled).
    PointFArray Corners() const;

    friend bool operator==(const RangeF& a, const RangeF& b)
    {
        return a.enabled == b.enabled && (!a.enabled || (a.min == b.min && a.max == b.max));
    }

private:
    PointF min;
    PointF max;
    bool enabled = false;
};

} // namespace Tarnic::Math
