/*
 * Holds one section plane with the layers it spares, and moves it to and from a settings record.
 * The mask is kept without empty sets, both in SetLayerMask and in Load, because Equals compares
 * the maps directly. Load reports through IsUsable whether the plane can clip; on false the fields
 * still hold what was read, so the caller must discard the plane.
 */
#include "measure/CutPlane.h"

#include "host/SettingsProvider.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading {

namespace {

bool IsFinite(const Math::PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

QString EntryKey(const QString& key, int index, const char* field)
{
    return key + QStringLiteral("LM.%1.").arg(index) + QLatin1String(field);
}

} // namespace

// A layer is spared only if listed under its own external id: a mask of {0: {5}} spares layer 5 of
// the drawing but still cuts layer 5 of reference 3.
bool CutPlane::Cut(std::uint32_t externalID, std::uint32_t layerID) const
{
    const auto layers = layerMask.find(externalID);
    return layers == layerMask.end() || layers->second.count(layerID) == 0;
}

void CutPlane::SetLayerMask(const UInt32CollectionDictionary& mask)
{
    layerMask.clear();
    for (const auto& [externalID, layers] : mask) {
        if (!layers.empty())
            layerMask.emplace(externalID, layers);
    }
}

bool CutPlane::Equals(const CutPlane& plane) const
{
    return Point.IsEqual(plane.Point) && Normal.IsEqual(plane.Normal) && layerMask == plane.layerMask;
}

void CutPlane::Save(const QString& key, Application::SettingsProvider& settings) const
{
    settings.SetValue(key + QLatin1String("Point"), Point);
    settings.SetValue(key + QLatin1String("Normal"), Normal);
    // Numbering runs on across external ids, flattening the nested mask: {0: {5, 7}, 3: {2}}
    // becomes entries 0 (0, 5), 1 (0, 7) and 2 (3, 2), with LMCount 3.
    std::int32_t entry = 0;
    for (const auto& [externalID, layers] : layerMask) {
        for (std::uint32_t layerID : layers) {
            settings.SetValue(EntryKey(key, entry, "EID"), externalID);
            settings.SetValue(EntryKey(key, entry, "LID"), layerID);
            ++entry;
        }
    }
    settings.SetValue(key + QLatin1String("LMCount"), entry);
}

bool CutPlane::Load(const QString& key, const Application::SettingsProvider& settings)
{
    Point = settings.GetPointF(key + QLatin1String("Point"), Point);
    Normal = settings.GetPointF(key + QLatin1String("Normal"), Normal);
    if (IsFinite(Normal))
        Normal = Normal.Normalize();

    // Every real entry needs keys of its own, so a count beyond the record's size is hostile.
    const int count = std::clamp(settings.GetInt32(key + QLatin1String("LMCount"), 0), 0, settings.Count());
    layerMask.clear();
    for (int j = 0; j < count; ++j) {
        const std::uint32_t externalID = settings.GetUInt32(EntryKey(key, j, "EID"), 0);
        const std::uint32_t layerID = settings.GetUInt32(EntryKey(key, j, "LID"), 0);
        // A missing LID key reads as 0 and is dropped too. External id 0 is valid, and repeated
        // pairs merge in the set.
        if (layerID != 0)
            layerMask[externalID].insert(layerID);
    }
    return IsUsable(Point, Normal);
}

bool CutPlane::IsUsable(const Math::PointF& point, const Math::PointF& normal)
{
    return IsFinite(point) && IsFinite(normal) && !normal.IsZero();
}

} // namespace Tarnic::Shading
