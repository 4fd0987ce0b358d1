/*
 * Searches and edits a list of target entities, and flattens the entity map into pairs. A target
 * is identified by external ID and entity ID together, so one entity ID in two models means two
 * targets.
 */
#include "scenes/SceneCommentTarget.h"

#include <algorithm>

namespace Tarnic::Shading {

void SceneCommentTargets::RemoveAt(int index)
{
    if (index >= 0 && index < Count())
        targets.erase(targets.begin() + index);
}

bool SceneCommentTargets::Contains(std::uint32_t externalID, std::uint32_t entityID) const
{
    return std::find(targets.begin(), targets.end(), SceneCommentTarget(externalID, entityID))
        != targets.end();
}

bool SceneCommentTargets::Remove(std::uint32_t externalID, std::uint32_t entityID)
{
    const auto it = std::find(targets.begin(), targets.end(), SceneCommentTarget(externalID, entityID));
    if (it == targets.end())
        return false;
    targets.erase(it);
    return true;
}

bool SceneCommentTargets::Equals(const SceneCommentTargets& other) const
{
    // {A, B} against {A} fails here, although every target of the other list would be found.
    if (Count() != other.Count())
        return false;
    return std::all_of(other.begin(), other.end(),
        [this](const SceneCommentTarget& t) { return Contains(t.ExternalID, t.EntityID); });
}

SceneCommentTargetEntityIDsDictionary::ExternalEntityPairs
SceneCommentTargetEntityIDsDictionary::ToEnternalEntityPairs() const
{
    ExternalEntityPairs pairs;
    // The map iterates by ascending external ID: adding (2, 7), (1, 5), (2, 3) yields (1, 5), (2,
    // 7), (2, 3).
    for (const auto& [externalID, ids] : entities) {
        for (const std::uint32_t id : ids)
            pairs.List.push_back({externalID, id});
    }
    return pairs;
}

} // namespace Tarnic::Shading
