#pragma once

#include "measure/CutPlane.h"

#include <vector>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// The ordered section planes of a view. A plane's position is its identity in the flag bit sets:
// plane i is bit 2^i. The user commands stop at MaxCount planes; the list itself does not, but what
// it reads from records and merges never takes it past MaxCount.
class CutPlanes
{
public:
    static constexpr int MaxCount = 6;
    // The error shown when a seventh plane is asked for.
    static QString LimitMessage();
    bool IsFull() const { return Count() >= MaxCount; }

    int Count() const { return int(planes.size()); }
    CutPlane& operator[](int index) { return planes.at(size_t(index)); }
    const CutPlane& operator[](int index) const { return planes.at(size_t(index)); }

    CutPlanes Clone() const { return *this; }
    // A null source empties the list.
    void Copy(const CutPlanes* cutPlanes);
    bool Equals(const CutPlanes& cutPlanes) const;

    // Keys "CutPlaneCount" and "CutPlane<i>." + the plane's own keys.
    Application::SettingsProvider GetCutPlaneSettings() const;
    // A null record empties the list. Unusable planes are dropped and at most MaxCount are kept.
    void SetCutPlaneSettings(const Application::SettingsProvider* settings);

    void Add(const Math::PointF& point, const Math::PointF& normal);
    // Removes the first plane whose normal is near the given one.
    bool Remove(const Math::PointF& normal);
    bool Remove(int index);
    void Clear() { planes.clear(); }

    // Takes over the planes of another list (BCF clipping planes): planes here with a near
    // counterpart stay with their masks, the others go, and the new ones are appended with empty
    // masks while fewer than MaxCount exist. Unusable incoming planes are skipped and incoming
    // normals made unit. Returns whether this list changed.
    bool BCFSynthesize(const CutPlanes& addCutPlanes);
    // Index of the first plane with a near normal that contains the point; -1 when none.
    int GetNearPlane(const Math::PointF& point, const Math::PointF& normal) const;

    // The bit set of the planes that cut the layer.
    std::uint32_t GetCutPlaneFlag(std::uint32_t externalID, std::uint32_t layerID) const;
    // True when a plane named in the flag cuts the point away.
    bool IsClipPoint(std::uint32_t cutPlaneFlag, const Math::PointF& point) const;
    // Moves the point onto the kept side of each plane in turn.
    Math::PointF ProjectPoint(const Math::PointF& point) const;
    // Adds the offset to every plane's point.
    void Move(const Math::PointF& offset);

    // Left drag: slides plane index along its normal from basePoint to where the cursor ray
    // (from the eye at point) passes closest. False, changing nothing, when the ray runs parallel
    // to the normal or the spot lies behind the eye.
    bool VerticalMove(
        int index, const Math::PointF& basePoint, const Math::PointF& point, const Math::PointF& ray);
    // Middle drag: puts the handle of plane index where the cursor ray meets the plane. False,
    // changing nothing, when the ray runs along the plane or meets it behind the eye.
    bool ParallelMove(int index, const Math::PointF& point, const Math::PointF& ray);

private:
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    static int FindNear(
        const std::vector<CutPlane>& list, const Math::PointF& point, const Math::PointF& normal);

    std::vector<CutPlane> planes;
};

} // namespace Tarnic::Shading
