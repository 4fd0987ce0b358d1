#pragma once

#include "host/Math.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// Layer ids of one drawing, and those sets by external-reference id (0 = the drawing itself).
using UInt32Collection = std::set<std::uint32_t>;
using UInt32CollectionDictionary = std::map<std::uint32_t, UInt32Collection>;

// One section plane: what lies on the side the normal points to is cut away, except the layers
// the mask spares. A point on the plane stays.
class CutPlane
{
public:
    Math::PointF Point;
    Math::PointF Normal;

    CutPlane() = default;
    CutPlane(const Math::PointF& point, const Math::PointF& normal)
        : Point(point)
        , Normal(normal)
    { }

    // True unless the mask spares that layer.
    bool Cut(std::uint32_t externalID, std::uint32_t layerID) const;
    UInt32CollectionDictionary GetLayerMask() const { return layerMask; }
    // External ids with no layers are dropped, so equal masks compare equal.
    void SetLayerMask(const UInt32CollectionDictionary& mask);

    void Copy(const CutPlane& cutPlane) { *this = cutPlane; }
    CutPlane Clone() const { return *this; }
    bool Equals(const CutPlane& plane) const;

    // Signed distance of p from the plane (for a unit normal), positive on the cut side.
    double Side(const Math::PointF& p) const
    {
        return double(Normal.X) * (double(p.X) - Point.X) + double(Normal.Y) * (double(p.Y) - Point.Y)
            + double(Normal.Z) * (double(p.Z) - Point.Z);
    }

    // Keys are key + "Point", "Normal", "LMCount", "LM.<j>.EID", "LM.<j>.LID".
    void Save(const QString& key, Application::SettingsProvider& settings) const;
    // A missing key leaves its field as it was; mask entries with layer id 0 are dropped. Records
    // come from files, so the entry count is bounded by the record's size and the normal is made a
    // unit vector. False when the plane is unusable: a zero or non-finite normal, or a non-finite
    // point.
    bool Load(const QString& key, const Application::SettingsProvider& settings);

    // Whether point and normal can take part in clipping: finite, with a non-zero normal.
    static bool IsUsable(const Math::PointF& point, const Math::PointF& normal);

private:
    UInt32CollectionDictionary layerMask;
};

} // namespace Tarnic::Shading
