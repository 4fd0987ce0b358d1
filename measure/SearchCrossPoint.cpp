/*
 * Picks one entity along a ray, and returns it in the drawing's coordinates. The drawing, its
 * external references and the move arrows are searched in turn. Each hit becomes a Candidate,
 * which pairs the public result with the opacity needed only for comparing, and the best one so
 * far is kept. The cross and centre points are worked out once at the end, from the winner's
 * distances along the ray.
 */
#include "measure/SearchCrossPoint.h"

#include "host/Host.h"
#include "host/ShadingEntity.h"
#include "measure/ShadingMeasurePointInfo.h"
#include "view/MoveEntityManager.h"
#include "view/ShadingDocument.h"

namespace Tarnic::Shading {

namespace {

using AlphaModes = Application::ShadingSettings::AlphaModes;

// The host's mode wins when a host is installed; the document's own settings serve only without
// one.
AlphaModes hostAlphaMode(const ShadingDocument& document)
{
    return Host::IsInstalled() ? Host::Current().ShadingSettings().AlphaMode()
                               : document.Settings().AlphaMode();
}

struct Candidate
{
    SearchCrossPointInfo Info;
    int16_t Opacity = 0;
};

// Whether a later hit replaces the current one under the transparency mode.
bool replaces(AlphaModes mode, const Candidate& current, float nearDist, int16_t opacity)
{
    switch (mode) {
    case AlphaModes::Hide:
    case AlphaModes::Solid:
        return nearDist < current.Info.NearDistance;
    case AlphaModes::Alpha:
        // Opacity 255 at distance 8 beats opacity 200 at distance 3; distance decides only between
        // equal opacities.
        return opacity > current.Opacity
            || (opacity == current.Opacity && nearDist < current.Info.NearDistance);
    }
    return false;
}

Candidate fromFind(uint32_t externalID, const ShadingEntities::FindInfo& found)
{
    Candidate candidate;
    candidate.Info.ExternalID = externalID;
    // A hit without an entity gets ID 0, for which IsEntity() is false.
    candidate.Info.EntityID = found.ShadingEntity ? found.ShadingEntity->ID : 0;
    candidate.Info.CrossFaceNormal = found.NearNormal;
    candidate.Info.CrossFaces = found.NearFaces;
    candidate.Info.MeasurePointInfo = found.MeasurePointInfo;
    candidate.Info.NearDistance = found.NearDist;
    candidate.Info.FarDistance = found.FarDist;
    candidate.Opacity = found.ShadingEntity ? found.ShadingEntity->Opacity : 0;
    return candidate;
}

} // namespace

const std::vector<uint32_t>& SearchTargets::EntityIDs(uint32_t externalID) const
{
    // Static, because the returned reference must outlive the call.
    static const std::vector<uint32_t> none;
    const auto it = ids.find(externalID);
    return it == ids.end() ? none : it->second;
}

std::optional<SearchCrossPointInfo> SearchCrossPoint(const ShadingDocument& document,
    const Math::PointF& point, const Math::PointF& vector, const MoveEntityManager* moveEntityManager,
    const SearchTargets* targets)
{
    const AlphaModes mode = hostAlphaMode(document);
    const bool hideMode = mode == AlphaModes::Hide;
    // Solid mode draws everything opaque, so what is seen first is what is picked.
    const bool nearestOnly = mode == AlphaModes::Solid;
    const float zNear = document.Settings().ZNear();
    std::optional<Candidate> best;

    auto wins = [&](const Candidate& candidate) {
        // The comparisons are strict, so on a tie the earlier source stays: the drawing before its
        // references, and both before the arrows.
        return !best || replaces(mode, *best, candidate.Info.NearDistance, candidate.Opacity);
    };

    if (auto found = document.Entities().Find(point, vector, zNear, &document.CutPlanes(),
            targets ? &targets->EntityIDs(0) : nullptr, hideMode, nearestOnly))
        best = fromFind(0, *found);

    for (const ExternalShadingEntities& external : document.ExternalShadingEntitiesList()) {
        if (!external.ShadingEntities)
            continue;
        const Math::PointF basePoint = external.SettingItem.BasePoint;
        // The ray and the cut planes must be in the same coordinates, the reference's own. The
        // planes are moved on a clone so that the document's stay in place for the next reference.
        CutPlanes cutPlanes = document.CutPlanes().Clone();
        cutPlanes.Move(-basePoint);
        const auto found = external.ShadingEntities->Find(point - basePoint, vector, zNear, &cutPlanes,
            targets ? &targets->EntityIDs(external.SettingItem.ID) : nullptr, hideMode, nearestOnly);
        if (!found)
            continue;
        Candidate candidate = fromFind(external.SettingItem.ID, *found);
        if (!wins(candidate))
            continue;
        // Only a winner is moved back into the drawing. The distances need no change, since the
        // shift moves the ray's start but not its direction.
        for (Math::PointF& p : candidate.Info.CrossFaces)
            p += basePoint;
        // The section is held by a shared pointer, so a moved copy replaces it instead of moving
        // the one that was found.
        if (candidate.Info.MeasurePointInfo)
            candidate.Info.MeasurePointInfo = candidate.Info.MeasurePointInfo->Clone(basePoint);
        best = std::move(candidate);
    }

    if (moveEntityManager) {
        if (auto found = moveEntityManager->Find(point, vector, zNear)) {
            Candidate candidate = fromFind(0, *found);
            candidate.Info.CrossFaces.clear();
            candidate.Info.MeasurePointInfo.reset();
            if (wins(candidate))
                best = std::move(candidate);
        }
    }

    if (!best)
        return std::nullopt;
    SearchCrossPointInfo& info = best->Info;
    info.CrossPoint = point + vector * info.NearDistance;
    // Near 4 and far 10 put the centre 7 along the ray.
    info.CenterPoint = point + vector * ((info.NearDistance + info.FarDistance) / 2);
    // info is a reference into best, so without the move the result would be copied.
    return std::move(info);
}

} // namespace Tarnic::Shading
