#pragma once

#include "measure/MeasureItem.h"
#include "measure/SearchCrossPointInfo.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tarnic::Shading {

class ShadingDocument;
class ShadingEntity;

// The measuring state of one shading document: the armed start (base points with their candidate
// directions), the results and an alternative to the last result.
//
// Idle --click--> Armed --click--> Measured; Next cycles the candidate directions while armed and
// swaps in the alternative once measured; Back disarms, or removes the last result and arms its
// start again. Items' entities come from the document's panel.
class MeasureState
{
public:
    explicit MeasureState(ShadingDocument& document);
    ~MeasureState();
    MeasureState(const MeasureState&) = delete;
    MeasureState& operator=(const MeasureState&) = delete;

    // Arms base points from a pick; a pick that is no entity only disarms.
    void SetMeasureBasePoints(const SearchCrossPointInfo& info);
    // Measures from the armed base point to the pick. False, keeping the start armed, when nothing
    // is armed, the pick is no entity, or no result of at least 0.001 exists.
    bool AddMeasureItem(const SearchCrossPointInfo& info);

    bool ProcessNextOfMeasure();
    bool ProcessBackOfMeasure();
    bool ProcessResetOfMeasure();
    // Nothing to confirm: always false.
    bool ProcessEnterOfMeasure() { return false; }
    bool IsEndProcessNextOfMeasure() const;
    bool IsEnableProcessBackOfMeasure() const;

    // The armed base points as seen from position (the eye): their axes, the active candidate's
    // ruler and faces. Null when nothing is armed or the panel makes no entity.
    std::unique_ptr<ShadingEntity> CreateMeasureBasePointsEntity(const Math::PointF& position) const;

    // Null when nothing is armed.
    const Tarnic::Shading::MeasureBasePoints* MeasureBasePoints() const
    {
        return basePoints ? &*basePoints : nullptr;
    }
    const std::vector<std::unique_ptr<MeasureItem>>& MeasureItems() const { return items; }
    // The other reading of the last measurement, not in the list; null when there is none.
    const MeasureItem* AlternativeItem() const { return alternative.get(); }
    bool IsAlternativeShown() const { return alternativeShown; }

private:
    std::unique_ptr<MeasureItem> MeasureByHitPoint(
        const MeasureBasePoint& bp, const SearchCrossPointInfo& info) const;
    std::unique_ptr<MeasureItem> MeasureBySelectedPoint(
        const MeasureBasePoint& bp, const SearchCrossPointInfo& info) const;
    void DropAlternative();

    ShadingDocument& document;
    std::optional<Tarnic::Shading::MeasureBasePoints> basePoints;
    std::optional<Tarnic::Shading::MeasureBasePoints> backupBasePoints;
    std::vector<std::unique_ptr<MeasureItem>> items;
    std::unique_ptr<MeasureItem> alternative;
    bool alternativeShown = false;
};

} // namespace Tarnic::Shading
