#pragma once

#include "measure/SearchCrossPointInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Tarnic::Shading {

class MoveEntityManager;
class ShadingDocument;

// The only entities a pick may hit (scene-comment target mode), per external ID. An external ID
// without entries hits nothing in that drawing.
class SearchTargets
{
public:
    void Add(uint32_t externalID, uint32_t entityID) { ids[externalID].push_back(entityID); }
    // From any list of targets with ExternalID and EntityID (SceneCommentTargets).
    template <class Targets> static SearchTargets From(const Targets& targets)
    {
        SearchTargets result;
        for (const auto& target : targets)
            result.Add(target.ExternalID, target.EntityID);
        return result;
    }
    // The IDs allowed in that drawing (an empty list when none).
    const std::vector<uint32_t>& EntityIDs(uint32_t externalID) const;

private:
    std::map<uint32_t, std::vector<uint32_t>> ids;
};

// Picks along the ray from point (the eye) in the unit direction vector: the drawing's own
// entities, then each external reference (in its own coordinates), then the move arrows. A later
// hit replaces an earlier one by the host's transparency mode: nearer wins in the hide and solid
// modes, the more opaque (then nearer) in the transparent mode. The move manager and the targets
// may be null. Nothing when no entity is hit.
std::optional<SearchCrossPointInfo> SearchCrossPoint(const ShadingDocument& document,
    const Math::PointF& point, const Math::PointF& vector, const MoveEntityManager* moveEntityManager,
    const SearchTargets* targets);

} // namespace Tarnic::Shading
