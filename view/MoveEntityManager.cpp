/*
 * Turns clicks on arrows around an entity into a list of axis moves and replays that list to the
 * host. Initialize takes the entity's axes from the provider and builds the arrows; Find picks one
 * by ray, and its ID goes to Move. The axes in info and the list in moveInfos are the shared state
 * behind the commands, the total vector and the ray shift in Find.
 */
#include "view/MoveEntityManager.h"

#include "host/Host.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "measure/MeasureColors.h"
#include "view/HitTestInfo.h"
#include "view/geometry/ShadingItem.h"

namespace Tarnic::Shading {

namespace {

// Axis and step sign of the arrow on each face of the entity's box.
struct ArrowFace
{
    int Axis;
    double Sign;
};
// Indexed by box face number, so the order must match Box::Plane: +Z, -Z, +Y, -X, -Y, +X.
constexpr std::array<ArrowFace, MoveEntityManager::ArrowCount> ArrowFaces
    = {{{2, +1}, {2, -1}, {1, +1}, {0, -1}, {1, -1}, {0, +1}}};

} // namespace

MoveEntityManager::MoveEntityManager(
    IShadingPanel& shadingPanel, const QPoint&, MoveEntityInfoProvider moveInfoProvider)
    : shadingPanel(shadingPanel)
    , moveInfoProvider(std::move(moveInfoProvider))
{ }

MoveEntityManager::~MoveEntityManager() = default;

bool MoveEntityManager::Initialize(
    const ShadingEntity& shadingEntity, const Math::PointF& point, float distance)
{
    const std::optional<MoveEntityInfo> hostInfo
        = moveInfoProvider ? moveInfoProvider(shadingEntity) : std::nullopt;
    // Nothing has been changed yet, so earlier arrows and axes survive a refusal.
    if (!hostInfo)
        return false;
    info = *hostInfo;
    info.Vector = info.Vector.Normalize();
    info.Normal = info.Normal.Normalize();
    entityID = shadingEntity.ID;
    // The unit for arrow sizes: a distance of 4000 gives r = 100, a shaft of radius 50 and length
    // 200, and a tip ending at 400.
    const double r = double(distance) / 40;

    const Math::Box box = shadingEntity.GetBoundingBox(info.Normal, info.Vector);
    const std::array<bool, 3> enabled = {info.EnabledX, info.EnabledY, info.EnabledZ};
    for (int i = 0; i < ArrowCount; ++i) {
        // Frees the previous arrow, which ends the life of pointers handed out for it.
        arrowShadingEntities[size_t(i)].reset();
        if (!enabled[size_t(ArrowFaces[size_t(i)].Axis)])
            continue;
        const Math::Rectangle face = box.Plane(i);
        const Math::Point n = face.Normal;
        const Math::Point origin = face.Center + n * r;
        // Projects the picked point onto the plane lying r outside the face. With a top face at Z
        // 3000, r = 100 and a pick at Z 1200, the base keeps X and Y and gets Z 3100. This needs a
        // normal of unit length.
        const Math::Point base = Math::Point(point) - n * n.Dot(Math::Point(point) - origin);
        auto arrow = CreateArrow(base, n, r);
        if (arrow)
            arrow->ID = FirstArrowID + uint32_t(i);
        arrowShadingEntities[size_t(i)] = std::move(arrow);
    }
    return true;
}

std::unique_ptr<ShadingEntity> MoveEntityManager::CreateArrow(
    const Math::Point& point, const Math::Point& vector, double r)
{
    std::unique_ptr<ShadingEntity> entity = shadingPanel.CreateShadingEntity();
    if (!entity)
        return nullptr;
    auto item = std::make_unique<ShadingItem>();
    item->Color = MeasureColors::ShadingMeasure;
    const Math::Point shaftEnd = point + vector * (2 * r);
    item->AddPrimitiveCylinder(point, shaftEnd, 0.5 * r, true);
    item->AddPrimitiveCone(shaftEnd, point + vector * (4 * r), r, true);
    item->ReCalcNormal(true);
    entity->Opacity = 100;
    entity->Add(std::move(item));
    return entity;
}

Math::Point MoveEntityManager::AxisVector(int axis) const
{
    switch (axis) {
    case 0:
        return info.Vector;
    case 1:
        // This order gives a right-handed system: Z (0, 0, 1) cross X (1, 0, 0) is Y (0, 1, 0).
        return info.Normal.Cross(info.Vector);
    default:
        return info.Normal;
    }
}

void MoveEntityManager::SendCommand(const QString& text) const
{
    Host::Current().MainForm().OnCommand(text);
}

// Steps on the last axis are merged, so neighbouring entries differ in axis. With a step of 100,
// two +X clicks leave one move of 200, and two -X clicks then bring it to 0 and remove it.
void MoveEntityManager::Move(uint32_t arrowID)
{
    if (arrowID < FirstArrowID || arrowID >= FirstArrowID + ArrowCount)
        return;
    const ArrowFace& face = ArrowFaces[arrowID - FirstArrowID];
    const double step = Host::Current().ShadingSettings().MoveEntityDistance() * face.Sign;
    if (step == 0)
        return;

    // Sent before the list changes, because the replay below starts again from the first move;
    // emptiness here tells whether the host has moves to drop.
    if (!moveInfos.empty())
        SendCommand(QStringLiteral("Cmd.Operation.CGMoveCancel"));
    if (!moveInfos.empty() && moveInfos.back().Axis == face.Axis) {
        moveInfos.back().Distance += step;
        if (moveInfos.back().Distance == 0)
            moveInfos.pop_back();
    } else {
        moveInfos.push_back({face.Axis, step});
    }
    for (const MoveInfo& move : moveInfos)
        SendCommand(Application::CommandBuilder::Build(
            QStringLiteral("Cmd.Operation.CGMove"), AxisVector(move.Axis) * move.Distance));
    SendCommand(QStringLiteral("Cmd.Operation.CGMoveFlush"));
}

void MoveEntityManager::Cancel()
{
    if (!moveInfos.empty())
        SendCommand(QStringLiteral("Cmd.Operation.CGMoveCancel"));
    moveInfos.clear();
}

Math::Point MoveEntityManager::GetTotalVector() const
{
    Math::Point total;
    for (const MoveInfo& move : moveInfos)
        total += AxisVector(move.Axis) * move.Distance;
    return total;
}

std::array<ShadingEntity*, MoveEntityManager::ArrowCount> MoveEntityManager::ArrowShadingEntities() const
{
    std::array<ShadingEntity*, ArrowCount> arrows{};
    for (size_t i = 0; i < arrows.size(); ++i)
        arrows[i] = arrowShadingEntities[i].get();
    return arrows;
}

std::optional<ShadingEntities::FindInfo> MoveEntityManager::Find(
    const Math::PointF& point, const Math::PointF& vector, float zNear) const
{
    // Example: after a total move of (200, 0, 0) the ray starts 200 lower in X, so it meets the
    // arrows at their built position.
    const Math::PointF origin = point - Math::PointF(GetTotalVector());
    std::optional<ShadingEntities::FindInfo> best;
    HitTestInfo hit;
    for (const auto& arrow : arrowShadingEntities) {
        if (!arrow)
            continue;
        arrow->HitTest(origin, vector, zNear, nullptr, false, hit);
        // On equal distances the earlier arrow stays.
        if (!hit.NearHit || (best && !(hit.NearDist < best->NearDist)))
            continue;
        ShadingEntities::FindInfo found;
        // Not owned by the result; it points into this manager's arrows.
        found.ShadingEntity = arrow.get();
        found.NearDist = hit.NearDist;
        // Without an exit hit the entry distance stands in, giving a range of zero length.
        found.FarDist = hit.FarHit ? hit.FarDist : hit.NearDist;
        found.NearNormal = hit.NearNormal;
        best = std::move(found);
    }
    return best;
}

} // namespace Tarnic::Shading
