#pragma once

#include "view/panel/PanelPick.h"

#include <cstdint>
#include <memory>

namespace Tarnic::Shading {

class ShadingEntity;

// The document's measuring state as the view control drives it.
class PanelMeasurement
{
public:
    virtual ~PanelMeasurement() = default;
    virtual bool HasMeasureBasePoints() const = 0;
    virtual void SetMeasureBasePoints(const PanelPick& pick) = 0;
    virtual bool AddMeasureItem(const PanelPick& pick) = 0;
    virtual bool ProcessNextOfMeasure() = 0;
    virtual bool ProcessBackOfMeasure() = 0;
    virtual bool ProcessResetOfMeasure() = 0;
    virtual bool IsEndProcessNextOfMeasure() const = 0;
    virtual bool IsEnableProcessBackOfMeasure() const = 0;
};

// A running entity move as the view control drives it: its arrows, steps and the host's preview.
class PanelMoveEntity
{
public:
    virtual ~PanelMoveEntity() = default;
    virtual uint32_t EntityID() const = 0;
    virtual void Move(uint32_t arrowID) = 0;
    // Takes back the last step; false when there is none.
    virtual bool Undo() = 0;
    virtual void Cancel() = 0;
    virtual bool IsEmpty() const = 0;
    // The arrow a ray from the eye meets, as a pick (ExternalID 0, the arrow's ID).
    virtual std::optional<PanelPick> Find(
        const Math::PointF& eye, const Math::PointF& ray, float zNear) const = 0;
};

// Makes the move of a picked entity; null when the host gives it no move information.
using PanelMoveEntityFactory = std::function<std::unique_ptr<PanelMoveEntity>(
    const ShadingEntity& entity, const Math::PointF& point, float distance)>;

} // namespace Tarnic::Shading
