/*
 * Manages the ordered list of section planes: storing it, merging in another list, testing points
 * against it and dragging its planes. For clipping, GetCutPlaneFlag turns a layer into a bit set
 * of planes and IsClipPoint tests points against those bits. Bits follow list positions, so a flag
 * must be fetched again after planes are removed or reordered or a mask changes. Projection and
 * dragging along the normal rely on unit normals.
 */
#include "measure/CutPlanes.h"

#include "host/SettingsProvider.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>

namespace Tarnic::Shading {

using Math::Point;
using Math::PointF;

namespace {

QString PlaneKey(int index)
{
    return QStringLiteral("CutPlane%1.").arg(index);
}

const QString countKey = QStringLiteral("CutPlaneCount");

} // namespace

QString CutPlanes::LimitMessage()
{
    // The number is spelled out in the text, so it has to change together with MaxCount.
    return QCoreApplication::translate("CutPlanes", "Cannot specify section cut more than six.");
}

void CutPlanes::Copy(const CutPlanes* cutPlanes)
{
    if (cutPlanes == nullptr)
        planes.clear();
    else if (cutPlanes != this)
        planes = cutPlanes->planes;
}

bool CutPlanes::Equals(const CutPlanes& cutPlanes) const
{
    // Order counts: the same planes in a different sequence compare unequal, since their bits
    // would differ.
    return std::equal(planes.begin(), planes.end(), cutPlanes.planes.begin(), cutPlanes.planes.end(),
        [](const CutPlane& a, const CutPlane& b) { return a.Equals(b); });
}

Application::SettingsProvider CutPlanes::GetCutPlaneSettings() const
{
    Application::SettingsProvider settings;
    settings.SetValue(countKey, std::int32_t(Count()));
    for (int i = 0; i < Count(); ++i)
        planes[size_t(i)].Save(PlaneKey(i), settings);
    return settings;
}

void CutPlanes::SetCutPlaneSettings(const Application::SettingsProvider* settings)
{
    planes.clear();
    if (settings == nullptr)
        return;
    // Each plane needs keys of its own, so the record's size bounds a hostile count.
    const int count = std::clamp(settings->GetInt32(countKey, 0), 0, settings->Count());
    // The index walks the record, not the list. If plane 1 of three is unusable, plane 2 is loaded
    // into position 1.
    for (int i = 0; i < count && !IsFull(); ++i) {
        CutPlane plane;
        if (plane.Load(PlaneKey(i), *settings))
            planes.push_back(std::move(plane));
    }
}

void CutPlanes::Add(const PointF& point, const PointF& normal)
{
    planes.emplace_back(point, normal);
}

bool CutPlanes::Remove(const PointF& normal)
{
    const auto found = std::find_if(
        planes.begin(), planes.end(), [&](const CutPlane& p) { return p.Normal.IsNear(normal); });
    if (found == planes.end())
        return false;
    planes.erase(found);
    return true;
}

bool CutPlanes::Remove(int index)
{
    if (!IsIndex(index))
        return false;
    planes.erase(planes.begin() + index);
    return true;
}

int CutPlanes::FindNear(const std::vector<CutPlane>& list, const PointF& point, const PointF& normal)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const CutPlane& plane = list[i];
        // Parallel planes share a normal, so the point must also lie on the plane for a match.
        if (plane.Normal.IsNear(normal) && Math::Plane(plane.Point, plane.Normal).ContainsF(point))
            return int(i);
    }
    return -1;
}

int CutPlanes::GetNearPlane(const PointF& point, const PointF& normal) const
{
    return FindNear(planes, point, normal);
}

bool CutPlanes::BCFSynthesize(const CutPlanes& addCutPlanes)
{
    // Matches are only marked here and the list is changed afterwards, so the indices from
    // GetNearPlane stay valid throughout the loop.
    std::vector<bool> kept(planes.size(), false);
    std::vector<CutPlane> added;
    for (const CutPlane& incoming : addCutPlanes.planes) {
        if (!CutPlane::IsUsable(incoming.Point, incoming.Normal))
            continue;
        const PointF normal = incoming.Normal.Normalize();
        const int near = GetNearPlane(incoming.Point, normal);
        // Only the first near plane is marked, so a second coinciding plane in this list is
        // removed below. Incoming duplicates are caught by searching the planes already collected.
        if (near >= 0)
            kept[size_t(near)] = true;
        else if (FindNear(added, incoming.Point, normal) < 0)
            added.emplace_back(incoming.Point, normal);
    }

    bool changed = false;
    // Runs from the back so that an erase does not shift the planes still to be checked against
    // kept. Erasing before appending frees places: with five planes of which two stay, four new
    // ones fit.
    for (size_t i = planes.size(); i-- > 0;) {
        if (!kept[i]) {
            planes.erase(planes.begin() + std::ptrdiff_t(i));
            changed = true;
        }
    }
    for (CutPlane& plane : added) {
        if (IsFull())
            break;
        planes.push_back(std::move(plane));
        changed = true;
    }
    return changed;
}

namespace {

// The bits that name existing planes; planes past the flag's width cannot be named and cut nothing.
std::uint32_t PlaneBits(size_t count)
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Three planes give
    // binary 111.
    return count >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << count) - 1;
}

} // namespace

std::uint32_t CutPlanes::GetCutPlaneFlag(std::uint32_t externalID, std::uint32_t layerID) const
{
    std::uint32_t flag = 0;
    // Clearing the lowest set bit on each pass visits the planes in ascending order: 110 becomes
    // 100, then 0.
    for (std::uint32_t bits = PlaneBits(planes.size()); bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        if (planes[size_t(i)].Cut(externalID, layerID))
            flag |= std::uint32_t(1) << i;
    }
    return flag;
}

bool CutPlanes::IsClipPoint(std::uint32_t cutPlaneFlag, const PointF& point) const
{
    // Masking drops bits beyond the present list, which would otherwise index past its end.
    for (std::uint32_t bits = cutPlaneFlag & PlaneBits(planes.size()); bits != 0; bits &= bits - 1) {
        if (planes[size_t(std::countr_zero(bits))].Side(point) > 0)
            return true;
    }
    return false;
}

PointF CutPlanes::ProjectPoint(const PointF& point) const
{
    PointF p = point;
    for (const CutPlane& plane : planes) {
        const double d = plane.Side(p);
        // The distance is a length only for a unit normal. With normal (0, 0, 1) through the
        // origin, a point at height 5 has d = 5 and lands at 0. Later planes start from the moved
        // point, and layer masks play no part.
        if (d > 0)
            p = PointF(Point(p) - Point(plane.Normal) * d);
    }
    return p;
}

void CutPlanes::Move(const PointF& offset)
{
    for (CutPlane& plane : planes)
        plane.Point += offset;
}

bool CutPlanes::VerticalMove(int index, const PointF& basePoint, const PointF& point, const PointF& ray)
{
    if (!IsIndex(index))
        return false;
    CutPlane& plane = planes[size_t(index)];
    const Point base(basePoint), normal(plane.Normal), eye(point), direction(ray);
    Point closest;
    if (!Math::Line(base, base + normal).GetCrossPoint(Math::Line(eye, eye + direction), closest))
        return false;
    // Only the sign matters, so the ray needs no particular length.
    if (direction.Dot(closest - eye) < 0)
        return false;
    // Measured from basePoint and not from the plane's present point, so repeated calls during a
    // drag do not accumulate. Projecting onto the normal keeps the new point on the axis through
    // basePoint.
    plane.Point = PointF(base + normal * normal.Dot(closest - base));
    return true;
}

bool CutPlanes::ParallelMove(int index, const PointF& point, const PointF& ray)
{
    if (!IsIndex(index))
        return false;
    CutPlane& plane = planes[size_t(index)];
    const Point normal(plane.Normal), eye(point), direction = Point(ray).Normalize();
    // The direction was made unit so that the near-zero test depends on the angle to the plane and
    // not on the ray's length.
    const double along = normal.Dot(direction);
    if (Math::Calc::IsNearZero(along))
        return false;
    // Solves for the distance along the ray at which it meets the plane: for a level plane at 0,
    // an eye at height 10 looking straight down gives -10 / -1 = 10. The new point lies in the
    // same plane, so only the handle moves and the cut stays put.
    const double t = normal.Dot(Point(plane.Point) - eye) / along;
    if (t < 0)
        return false;
    plane.Point = PointF(eye + direction * t);
    return true;
}

} // namespace Tarnic::Shading
