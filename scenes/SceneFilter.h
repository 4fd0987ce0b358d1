#pragma once

#include "host/StringCollection.h"
#include "scenes/SceneComment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Tarnic::Shading {

class Scene;

// Hides scenes by topic status.
class SceneFilterItem
{
public:
    enum class State : std::int32_t
    {
        None = 0, // nothing is excluded
        All = 1, // everything is excluded
        Indeterminate = 2 // the listed values are excluded
    };

    virtual ~SceneFilterItem() = default;

    bool Active = false; // applied only while a panel shows the collection; not stored
    State InactiveItems = State::None;

    // Status texts whose scenes are excluded; null for none.
    virtual const Tools::StringCollection* InactiveSet() const
    {
        return inactiveSet ? &*inactiveSet : nullptr;
    }
    virtual void SetInactiveSet(std::optional<Tools::StringCollection> set) { inactiveSet = std::move(set); }
    // Whether scenes with an empty or blank status are excluded.
    virtual bool InactiveSpace() const { return inactiveSpace; }
    virtual void SetInactiveSpace(bool value) { inactiveSpace = value; }

    // True when the scene is shown.
    bool Filter(const Scene& scene, int index) const;

    void Copy(const SceneFilterItem& source);
    SceneFilterItem Clone() const { return *this; }

    // The Indeterminate case: false when the scene's status is excluded.
    virtual bool FilterCollection(const Scene& scene, int index) const;

private:
    std::optional<Tools::StringCollection> inactiveSet;
    bool inactiveSpace = false;
};

// Hides scenes by topic type; it has no status set and no blank rule.
class SceneFilterBCFStatusItem : public SceneFilterItem
{
public:
    using TopicTypeSet = std::unordered_set<SceneComment::TopicTypes, SceneComment::TopicTypesComparer,
        SceneComment::TopicTypesComparer>;

    const Tools::StringCollection* InactiveSet() const override { return nullptr; }
    void SetInactiveSet(std::optional<Tools::StringCollection>) override { }
    bool InactiveSpace() const override { return false; }
    void SetInactiveSpace(bool) override { }

    std::optional<TopicTypeSet> InactiveTypeSet;

    void Copy(const SceneFilterBCFStatusItem& source);
    SceneFilterBCFStatusItem Clone() const { return *this; }

    // False when the scene's topic type is excluded.
    bool FilterCollection(const Scene& scene, int index) const override;
};

// The filter of one scene collection.
class SceneFilterSetting
{
public:
    SceneFilterItem TopicStatus;
    SceneFilterBCFStatusItem TopicType;

    // The scenes passed by the active filters, in input order.
    std::vector<std::shared_ptr<Scene>> Filter(const std::vector<std::shared_ptr<Scene>>& scenes) const;
    void ResetAllActive();
    void Copy(const SceneFilterSetting& source);
    SceneFilterSetting Clone() const { return *this; }
};

} // namespace Tarnic::Shading
