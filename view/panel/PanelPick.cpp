/*
 * Finds the nearest entity that a ray from the eye meets, among the document's own entities and
 * the external sets. Each external set is searched in its own coordinates and its faces are
 * shifted back, so hits compare by distance along one ray. The cross and centre points are
 * computed last, from the winner alone.
 */
#include "view/panel/PanelPick.h"

#include "host/ShadingEntity.h"
#include "view/ShadingDocument.h"

namespace Tarnic::Shading {

using Math::PointF;

namespace {

PanelPick ToPick(const ShadingEntities::FindInfo& found, uint32_t externalID, const PointF& offset)
{
    PanelPick pick;
    pick.ExternalID = externalID;
    pick.EntityID = found.ShadingEntity ? found.ShadingEntity->ID : 0;
    pick.CrossFaceNormal = found.NearNormal;
    pick.NearDistance = found.NearDist;
    pick.FarDistance = found.FarDist;
    pick.CrossFaces = found.NearFaces;
    // Back to document coordinates; the normal and the distances do not change under a shift.
    for (PointF& p : pick.CrossFaces)
        p += offset;
    return pick;
}

} // namespace

std::optional<PanelPick> FindFirstCrossPoint(
    const ShadingDocument& document, const PointF& eye, const PointF& ray)
{
    const float zNear = document.Settings().ZNear();
    std::optional<PanelPick> best;
    if (auto found = document.Entities().Find(eye, ray, zNear, &document.CutPlanes(), nullptr))
        best = ToPick(*found, 0, PointF());
    for (const ExternalShadingEntities& external : document.ExternalShadingEntitiesList()) {
        if (!external.ShadingEntities)
            continue;
        const PointF base = external.SettingItem.BasePoint;
        CutPlanes planes = document.CutPlanes().Clone();
        // Eye and planes shift together: with a base at x = 100, an eye at x = 130 searches from
        // 30.
        planes.Move(-base);
        auto found = external.ShadingEntities->Find(eye - base, ray, zNear, &planes, nullptr);
        // On equal distances the earlier hit stays, so the document's own entity wins a tie.
        if (found && (!best || found->NearDist < best->NearDistance))
            best = ToPick(*found, external.SettingItem.ID, base);
    }
    if (best) {
        best->CrossPoint = eye + ray * best->NearDistance;
        best->CenterPoint = eye + ray * ((best->NearDistance + best->FarDistance) / 2);
    }
    return best;
}

} // namespace Tarnic::Shading
