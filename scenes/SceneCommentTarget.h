#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Tarnic::Shading {

// One entity a viewpoint is about.
struct SceneCommentTarget
{
    SceneCommentTarget() = default;
    SceneCommentTarget(std::uint32_t externalID, std::uint32_t entityID)
        : ExternalID(externalID)
        , EntityID(entityID)
    { }

    std::uint32_t ExternalID = 0; // 0 = the drawing itself
    std::uint32_t EntityID = 0;

    SceneCommentTarget Clone() const { return *this; }
    bool operator==(const SceneCommentTarget&) const = default;
};

// Target entities in order; the list does not refuse duplicates.
class SceneCommentTargets
{
public:
    int Count() const { return int(targets.size()); }
    bool IsEmpty() const { return targets.empty(); }
    const SceneCommentTarget& operator[](int index) const { return targets[std::size_t(index)]; }
    auto begin() const { return targets.cbegin(); }
    auto end() const { return targets.cend(); }

    void Add(const SceneCommentTarget& target) { targets.push_back(target); }
    void Add(std::uint32_t externalID, std::uint32_t entityID) { targets.emplace_back(externalID, entityID); }
    void RemoveAt(int index);
    void Clear() { targets.clear(); }
    bool Contains(std::uint32_t externalID, std::uint32_t entityID) const;
    // Removes the first matching target only.
    bool Remove(std::uint32_t externalID, std::uint32_t entityID);

    SceneCommentTargets Clone() const { return *this; }
    // Same count and every target of `other` listed here; order is ignored.
    bool Equals(const SceneCommentTargets& other) const;

private:
    std::vector<SceneCommentTarget> targets;
};

// The entities that bear one IFC GUID, per external model.
class SceneCommentTargetEntityIDsDictionary
{
public:
    struct ExternalEntityPair
    {
        std::uint32_t Key = 0; // external ID
        std::uint32_t Value = 0; // entity ID
    };
    struct ExternalEntityPairs
    {
        std::vector<ExternalEntityPair> List;
    };

    void Add(std::uint32_t externalID, std::uint32_t entityID) { entities[externalID].push_back(entityID); }
    bool IsEmpty() const { return entities.empty(); }
    // Pairs by external ID, entity IDs in the order added.
    ExternalEntityPairs ToEnternalEntityPairs() const;

private:
    std::map<std::uint32_t, std::vector<std::uint32_t>> entities;
};

// The IFC GUID of one entity; false when it has none.
using GetEntityGuidCallback
    = std::function<bool(std::uint32_t externalID, std::uint32_t entityID, QString& guid)>;
// Every entity that bears an IFC GUID.
using GetEntityIDCallback = std::function<SceneCommentTargetEntityIDsDictionary(const QString& guid)>;

} // namespace Tarnic::Shading
