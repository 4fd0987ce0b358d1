/*
 * Carries a measurement from its armed start to its results. Arming turns a pick into candidate
 * starts; AddMeasureItem then takes two readings from the active one, by a ray against the picked
 * object and by projecting the picked point onto the axis. The ray's reading is preferred as the
 * result, and a differing second one becomes the alternative. Success moves the start into a
 * backup, from which Back can restore it. The alternative belongs to the last item, so adding,
 * removing or arming anew drops it.
 */
#include "measure/MeasureState.h"

#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "measure/MeasureColors.h"
#include "measure/MeasureFaces.h"
#include "measure/ShadingMeasurePointInfo.h"
#include "view/HitTestInfo.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingLineItem.h"

#include <array>
#include <cmath>
#include <limits>

namespace Tarnic::Shading {

namespace {

using Math::Point;
using Math::PointF;

const PointF AxisZ(0, 0, 1);

// Measuring directions run vertical or horizontal: near-vertical ones become vertical, the others
// lose their slope.
PointF snapDirection(PointF v)
{
    // For a unit vector 0.866 is about the cosine of 30 degrees, so directions within that angle
    // of vertical snap to it: (0, 0.28, -0.96) becomes (0, 0, -1), while (0.6, 0, 0.8) becomes (1,
    // 0, 0).
    if (std::abs(v.Z) > 0.866f)
        return PointF(0, 0, v.Z > 0 ? 1.0f : -1.0f);
    v.Z = 0;
    return v.Normalize();
}

// The side of the section whose centre (at the position of `point` along the prism) gives the
// smallest reading along v from s, signed or by magnitude; the first side wins ties.
struct SideChoice
{
    int Side = 0;
    double Along = 0;
    Point Center;
};

SideChoice chooseSide(const ShadingMeasurePointInfo& section, const Point& point, const Point& s,
    const Point& v, bool byMagnitude)
{
    const Point c = section.ProjectOnAxis(point);
    SideChoice best;
    double bestKey = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 4; ++k) {
        const Point f = section.SideCenter(c, k);
        const double t = v.Dot(f - s);
        // With sides at -500 and 200, the signed comparison picks -500 and the one by magnitude
        // 200.
        const double key = byMagnitude ? std::abs(t) : t;
        if (key < bestKey) {
            bestKey = key;
            best = {k, t, f};
        }
    }
    return best;
}

// Ends the item at the centre of the chosen side.
void endAtSide(
    MeasureItem& item, const ShadingMeasurePointInfo& section, const SideChoice& side, const Point& v)
{
    // Reads S, so callers set it beforehand although finish stores it again. E stays on the axis
    // through S, while Leader takes the side's centre, which may lie off it.
    item.E = PointF(Point(item.S) + v * side.Along);
    item.Leader = PointF(side.Center);
    item.HiddenE = false;
    item.EFaces = section.SideFace(side.Side);
}

// Start, size and text of a built candidate; null when it is too short to count.
std::unique_ptr<MeasureItem> finish(std::unique_ptr<MeasureItem> item, const MeasureBasePoint& bp)
{
    // Distance needs both ends: S is stored before it is read, and E must already be set by the
    // caller.
    item->S = bp.Point;
    item->HiddenS = bp.Both;
    item->SFaces = bp.Faces;
    const double d = item->Distance();
    if (d < 0.001)
        return nullptr;
    item->Size = MeasureItem::SizeOf(d);
    item->Text = MeasureItem::FormatText(d);
    return item;
}

PointF externalBasePoint(const ShadingDocument& document, uint32_t externalID)
{
    if (externalID == 0)
        return PointF();
    for (const ExternalShadingEntities& external : document.ExternalShadingEntitiesList()) {
        if (external.SettingItem.ID == externalID)
            return external.SettingItem.BasePoint;
    }
    return PointF();
}

// The four side candidates of a section clicked on a side face: the clicked side first, the
// opposite side third.
std::vector<MeasureBasePoint> sectionCandidates(
    const ShadingMeasurePointInfo& section, const SearchCrossPointInfo& info)
{
    const Point c = section.ProjectOnAxis(Point(info.CrossPoint));
    const double a = section.Rectangle.Vector.Dot(Point(info.CrossFaceNormal));
    const double b = section.Rectangle.YVector().Dot(Point(info.CrossFaceNormal));
    // Sides 0 / 2 are +X / -X, 1 / 3 are +Y / -Y; a zero component counts as negative.
    const std::array<int, 2> xSides = a > 0 ? std::array<int, 2>{0, 2} : std::array<int, 2>{2, 0};
    const std::array<int, 2> ySides = b > 0 ? std::array<int, 2>{1, 3} : std::array<int, 2>{3, 1};
    // The larger component decides the clicked side. With a = 0.9 and b = -0.3 the order is 0, 3,
    // 2, 1: +X, then -Y toward which the normal leans, then their opposites.
    const bool xFirst = std::abs(a) >= std::abs(b);
    const std::array<int, 2>& even = xFirst ? xSides : ySides;
    const std::array<int, 2>& odd = xFirst ? ySides : xSides;
    const std::array<int, 4> sides = {even[0], odd[0], even[1], odd[1]};

    std::vector<MeasureBasePoint> points;
    for (int k : sides) {
        MeasureBasePoint bp;
        bp.Point = PointF(section.SideCenter(c, k));
        bp.Vector = snapDirection(PointF(section.SideVector(k)));
        // The axis leaves the section outward, so MeasureByHitPoint does not retry the opposite
        // direction for these candidates.
        bp.Both = false;
        bp.Faces = section.SideFace(k);
        points.push_back(std::move(bp));
    }
    return points;
}

std::vector<MeasureBasePoint> surfaceCandidates(const SearchCrossPointInfo& info)
{
    std::array<PointF, 3> directions;
    // A normal without X and Y has no plan direction to normalise, so the fixed axes serve,
    // vertical first. Otherwise (0.6, 0, 0.8) gives (1, 0, 0), then (0, 1, 0), then vertical.
    if (info.CrossFaceNormal.IsNearXY(PointF())) {
        directions = {AxisZ, PointF(1, 0, 0), PointF(0, 1, 0)};
    } else {
        const PointF n = PointF(info.CrossFaceNormal.X, info.CrossFaceNormal.Y, 0).Normalize();
        directions = {n, AxisZ.Cross(n), AxisZ};
    }
    std::vector<MeasureBasePoint> points;
    for (const PointF& v : directions)
        points.push_back({info.CrossPoint, v, true, info.CrossFaces});
    return points;
}

} // namespace

MeasureState::MeasureState(ShadingDocument& document)
    : document(document)
{ }

MeasureState::~MeasureState() = default;

void MeasureState::DropAlternative()
{
    // Item and flag go together: a flag left true would make IsEndProcessNextOfMeasure report the
    // end before the next alternative was shown.
    alternative.reset();
    alternativeShown = false;
}

void MeasureState::SetMeasureBasePoints(const SearchCrossPointInfo& info)
{
    // The old start and its backup go even when the pick is no entity; the results and their
    // alternative survive that case.
    basePoints.reset();
    backupBasePoints.reset();
    if (!info.IsEntity())
        return;
    DropAlternative();
    for (const auto& item : items)
        item->ShowFace = false;

    Tarnic::Shading::MeasureBasePoints armed;
    armed.ExternalID = info.ExternalID;
    armed.EntityID = info.EntityID;
    armed.Current = 0;
    if (info.MeasurePointInfo && info.MeasurePointInfo->IsSideFace(info.CrossFaceNormal))
        armed.Points = sectionCandidates(*info.MeasurePointInfo, info);
    else
        armed.Points = surfaceCandidates(info);
    basePoints = std::move(armed);
}

std::unique_ptr<MeasureItem> MeasureState::MeasureByHitPoint(
    const MeasureBasePoint& bp, const SearchCrossPointInfo& info) const
{
    const ShadingEntity* entity = document.FindShadingEntity(info.ExternalID, info.EntityID);
    if (!entity)
        return nullptr;
    // The clicked object alone, in its own drawing's coordinates.
    const PointF basePoint = externalBasePoint(document, info.ExternalID);
    // Cloned because Move shifts the planes into the external drawing's coordinates, and the
    // document's own planes must stay where they are.
    CutPlanes cutPlanes = document.CutPlanes().Clone();
    if (info.ExternalID != 0)
        cutPlanes.Move(-basePoint);
    const PointF origin = bp.Point - basePoint;
    PointF vector = bp.Vector;
    HitTestInfo hit;
    entity->HitTest(origin, vector, 0, &cutPlanes, true, hit);
    // The second try goes the other way along a two-way axis. The flipped vector is kept, since
    // the end point and the choice of side below have to follow the ray that hit.
    if (!hit.NearHit && bp.Both) {
        vector = -vector;
        entity->HitTest(origin, vector, 0, &cutPlanes, true, hit);
    }
    if (!hit.NearHit)
        return nullptr;

    auto item = std::make_unique<MeasureItem>();
    item->S = bp.Point;
    // A distance is the same in both coordinate systems, so E needs no shift: with a base point at
    // X 1000 and a start at 1200, the ray leaves from 200, and a hit at 300 puts E at 1500. The
    // faces below come from the entity itself and do need it.
    item->E = bp.Point + vector * hit.NearDist;
    item->Leader = item->E;
    item->HiddenE = true;
    item->EFaces = entity->GetSamePlaneTriangle(hit.NearItemIndex, hit.NearTriangleIndex);
    for (PointF& p : item->EFaces)
        p += basePoint;
    if (hit.MeasurePointInfo) {
        const auto section = hit.MeasurePointInfo->Clone(basePoint);
        // When the ray meets a side face, the reading ends at the section side that comes first
        // along the ray, not at the hit: with side centres at 900, 1000 and 1100 it becomes 900.
        if (section->IsSideFace(hit.NearNormal)) {
            const Point v(vector);
            endAtSide(*item, *section, chooseSide(*section, Point(item->E), Point(item->S), v, false), v);
        }
    }
    return finish(std::move(item), bp);
}

std::unique_ptr<MeasureItem> MeasureState::MeasureBySelectedPoint(
    const MeasureBasePoint& bp, const SearchCrossPointInfo& info) const
{
    const Point s(bp.Point), v(bp.Vector), clicked(info.CrossPoint);
    auto item = std::make_unique<MeasureItem>();
    item->S = bp.Point;
    // The projection relies on a unit v. From (0, 0, 0) along (1, 0, 0), a click at (300, 40, 0)
    // gives E (300, 0, 0), with Leader left at the click. A click behind the start gives a
    // negative step, also on a one-way axis.
    item->E = PointF(s + v * v.Dot(clicked - s));
    item->Leader = info.CrossPoint;
    item->HiddenE = true;
    item->EFaces = info.CrossFaces;
    // Compared by magnitude because the clicked object may lie on either side of the start; the
    // signed comparison would take the far side of one behind it.
    if (info.MeasurePointInfo && info.MeasurePointInfo->IsSideFace(info.CrossFaceNormal))
        endAtSide(*item, *info.MeasurePointInfo, chooseSide(*info.MeasurePointInfo, clicked, s, v, true), v);
    return finish(std::move(item), bp);
}

bool MeasureState::AddMeasureItem(const SearchCrossPointInfo& info)
{
    if (!basePoints || !info.IsEntity() || basePoints->Current < 0
        || basePoints->Current >= int(basePoints->Points.size()))
        return false;
    DropAlternative();
    // A reference into basePoints, so the start may be moved to the backup only after both
    // readings are done.
    const MeasureBasePoint& bp = basePoints->Points[size_t(basePoints->Current)];
    std::unique_ptr<MeasureItem> result = MeasureByHitPoint(bp, info);
    std::unique_ptr<MeasureItem> other = MeasureBySelectedPoint(bp, info);
    // The projected reading steps in when the ray gives none. Otherwise it is dropped if it shows
    // the same text: 1000.2 and 1000.4 both round to 1000 and would offer Next nothing new.
    if (!result)
        result = std::move(other);
    else if (other && other->Text == result->Text)
        other.reset();
    if (!result)
        return false;

    IShadingPanel* panel = document.ShadingPanel();
    if (other) {
        // Built now although not yet listed, so that Next can swap the two items without creating
        // anything.
        other->CreateShadingEntity(panel);
        other->ShowFace = true;
        alternative = std::move(other);
    }
    result->CreateShadingEntity(panel);
    result->ShowFace = true;
    items.push_back(std::move(result));
    // A moved-from optional still holds a value, so without the reset that follows the state would
    // still count as armed.
    backupBasePoints = std::move(basePoints);
    basePoints.reset();
    return true;
}

bool MeasureState::ProcessNextOfMeasure()
{
    if (basePoints) {
        if (basePoints->Points.size() < 2)
            return false;
        // Wraps round: with four candidates, 3 goes back to 0.
        basePoints->Current = (basePoints->Current + 1) % int(basePoints->Points.size());
        return true;
    }
    if (!alternative || items.empty())
        return false;
    // The list keeps the reading on show as its last item and alternative holds the other, so a
    // second Next swaps them back.
    std::swap(items.back(), alternative);
    alternativeShown = !alternativeShown;
    return true;
}

bool MeasureState::IsEndProcessNextOfMeasure() const
{
    // The last candidate counts as the end although Next itself would wrap; MeasureInput relies on
    // this to switch from Next to Back.
    if (basePoints)
        return basePoints->Current >= int(basePoints->Points.size()) - 1;
    return !(alternative && !items.empty() && !alternativeShown);
}

bool MeasureState::ProcessBackOfMeasure()
{
    if (basePoints) {
        basePoints.reset();
        backupBasePoints.reset();
        return true;
    }
    if (items.empty())
        return false;
    items.pop_back();
    DropAlternative();
    // One backup is kept. After two measurements, Back removes the second and arms its start, the
    // next Back disarms, and a third removes the first result with nothing left to arm.
    basePoints = std::move(backupBasePoints);
    backupBasePoints.reset();
    return true;
}

bool MeasureState::IsEnableProcessBackOfMeasure() const
{
    return basePoints || !items.empty();
}

bool MeasureState::ProcessResetOfMeasure()
{
    // Taken before the clearing below, which would make it false in each case.
    const bool changed = basePoints || backupBasePoints || !items.empty() || alternative;
    basePoints.reset();
    backupBasePoints.reset();
    items.clear();
    DropAlternative();
    return changed;
}

std::unique_ptr<ShadingEntity> MeasureState::CreateMeasureBasePointsEntity(const PointF& position) const
{
    if (!basePoints)
        return nullptr;
    IShadingPanel* panel = document.ShadingPanel();
    std::unique_ptr<ShadingEntity> entity = panel ? panel->CreateShadingEntity() : nullptr;
    if (!entity)
        return nullptr;

    // 1000 ticks at a pitch of 100 reach exactly the axis length of 100000, so these three values
    // change together.
    constexpr double AxisLength = 100000;
    constexpr double TickPitch = 100;
    constexpr int TickCount = 1000;
    auto main = std::make_unique<ShadingLineItem>();
    main->Color = MeasureColors::ShadingMeasure;
    auto light = std::make_unique<ShadingLineItem>();
    light->Color = MeasureColors::Lighten(MeasureColors::ShadingMeasure, 1.2);
    const Point eye(position);

    for (int index = 0; index < int(basePoints->Points.size()); ++index) {
        const MeasureBasePoint& bp = basePoints->Points[size_t(index)];
        const Point p(bp.Point), v(bp.Vector);
        // Pulled a little toward the eye so that the axis is not hidden by the surface it starts on.
        const Point q(position.Lerp(bp.Point, 0.997f));
        main->AddPrimitive(bp.Both ? q - v * AxisLength : q, q + v * AxisLength);
        if (index != basePoints->Current)
            continue;

        // Ticks across the axis, turned toward the eye.
        const Point w = (eye - Math::Line(p, p + v).Project(eye)).Normalize();
        // For a unit v across w, t is 100 long. Ticks are therefore 200 long, every fifth 300 and
        // every tenth 400.
        const Point t = w.Cross(v) * 100;
        for (int i = 0; i <= TickCount; ++i) {
            const double half = i % 10 == 0 ? 2 : (i % 5 == 0 ? 1.5 : 1);
            ShadingLineItem& target = i % 5 == 0 ? *main : *light;
            for (double sign : {1.0, -1.0}) {
                // The tick at the start would otherwise be drawn twice, and a one-way axis has no
                // ticks behind its start.
                if (sign < 0 && (i == 0 || !bp.Both))
                    continue;
                const Point c = p + v * (sign * TickPitch * i);
                target.AddPrimitive(c - t * half, c + t * half);
            }
        }
    }

    // Current is a valid index here: arming sets it to 0 on a list of three or four candidates,
    // and Next keeps it within the list.
    AddBothSidesFaces(
        *entity, basePoints->Points[size_t(basePoints->Current)].Faces, MeasureColors::ShadingSelectFace);
    entity->Add(std::move(main));
    entity->Add(std::move(light));
    return entity;
}

} // namespace Tarnic::Shading
