#pragma once

#include "host/Math.h"
#include "view/ShadingEntities.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Tarnic::Shading {

class IShadingPanel;
class ShadingEntity;

// How the host lets an entity be moved: its own X direction (Vector), its Z direction (Normal)
// and which of its axes are free.
struct MoveEntityInfo
{
    Math::Point Vector{1, 0, 0};
    Math::Point Normal{0, 0, 1};
    bool EnabledX = true;
    bool EnabledY = true;
    bool EnabledZ = true;
};

// Asks the host for an entity's move information; none when the entity cannot be moved.
using MoveEntityInfoProvider = std::function<std::optional<MoveEntityInfo>(const ShadingEntity&)>;

// Moves a picked entity in steps along its own axes. Up to six arrows stand on the faces of the
// entity's box; clicking one adds a step (the host setting MoveEntityDistance) along that axis,
// and the accumulated moves are replayed to the host main form as commands after each click:
// "Cmd.Operation.CGMoveCancel" (drop the preview), one "Cmd.Operation.CGMove|x,y,z" per move,
// "Cmd.Operation.CGMoveFlush". The host moves the real entity; the arrows stay where they were built.
class MoveEntityManager
{
public:
    struct MoveInfo
    {
        // 0: X along Vector, 1: Y along Normal x Vector, 2: Z along Normal.
        int32_t Axis = 0;
        // Signed, model units.
        double Distance = 0;
    };

    static constexpr int ArrowCount = 6;
    // The arrow on face i of the entity's box (host Box face numbering) has ID FirstArrowID + i.
    static constexpr uint32_t FirstArrowID = 0x80000000u;

    // The screen point is not used; the arrows come from the panel's device.
    MoveEntityManager(
        IShadingPanel& shadingPanel, const QPoint& point, MoveEntityInfoProvider moveInfoProvider);
    ~MoveEntityManager();
    MoveEntityManager(const MoveEntityManager&) = delete;
    MoveEntityManager& operator=(const MoveEntityManager&) = delete;

    // Builds the arrows about the picked point; distance is the eye-to-pick distance, so that the
    // arrows keep their size on screen. False when the host gives no move information.
    bool Initialize(const ShadingEntity& shadingEntity, const Math::PointF& point, float distance);

    uint32_t EntityID() const { return entityID; }
    // Adds a step along the arrow's axis and replays the moves to the host. Other IDs do nothing.
    void Move(uint32_t arrowID);
    // Withdraws the moves from the host.
    void Cancel();
    Math::Point GetTotalVector() const;
    bool IsEmpty() const { return moveInfos.empty(); }
    const std::vector<MoveInfo>& MoveInfos() const { return moveInfos; }
    // Null where an axis is not free.
    std::array<ShadingEntity*, ArrowCount> ArrowShadingEntities() const;

    // The arrow a ray from the eye meets first; the ray is taken back by the moves made so far,
    // since the arrows stay where they were built.
    std::optional<ShadingEntities::FindInfo> Find(
        const Math::PointF& point, const Math::PointF& vector, float zNear) const;

private:
    Math::Point AxisVector(int axis) const;
    std::unique_ptr<ShadingEntity> CreateArrow(const Math::Point& point, const Math::Point& vector, double r);
    void SendCommand(const QString& text) const;

    IShadingPanel& shadingPanel;
    MoveEntityInfoProvider moveInfoProvider;
    uint32_t entityID = 0;
    MoveEntityInfo info;
    std::vector<MoveInfo> moveInfos;
    std::array<std::unique_ptr<ShadingEntity>, ArrowCount> arrowShadingEntities;
};

} // namespace Tarnic::Shading
