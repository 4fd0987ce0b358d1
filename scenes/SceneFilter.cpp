/*
 * Selects scenes by topic status and topic type; a scene has to pass each active item. An item's
 * state settles the cases None and All, and its switched-off values are consulted only for
 * Indeterminate.
 */
#include "scenes/SceneFilter.h"

#include "scenes/Scene.h"

namespace Tarnic::Shading {

bool SceneFilterItem::Filter(const Scene& scene, int index) const
{
    switch (InactiveItems) {
    case State::None:
        return true;
    case State::All:
        return false;
    case State::Indeterminate:
        return FilterCollection(scene, index);
    }
    return true;
}

bool SceneFilterItem::FilterCollection(const Scene& scene, int) const
{
    const QString& status = scene.TopicStatus;
    // Blank statuses, including a lone space, have their own switch and are not looked up in the
    // set.
    const bool blank = status.trimmed().isEmpty();
    if (blank)
        return !InactiveSpace();
    const Tools::StringCollection* set = InactiveSet();
    return !(set && set->Contains(status));
}

void SceneFilterItem::Copy(const SceneFilterItem& source)
{
    Active = source.Active;
    InactiveItems = source.InactiveItems;
    inactiveSet = source.inactiveSet;
    inactiveSpace = source.inactiveSpace;
}

bool SceneFilterBCFStatusItem::FilterCollection(const Scene& scene, int) const
{
    // Without a set no type is switched off. Unknown is looked up like the other types.
    return !(InactiveTypeSet && InactiveTypeSet->count(scene.TopicType) != 0);
}

void SceneFilterBCFStatusItem::Copy(const SceneFilterBCFStatusItem& source)
{
    // The base part carries Active and the state that decides whether the type set is consulted.
    SceneFilterItem::Copy(source);
    InactiveTypeSet = source.InactiveTypeSet;
}

std::vector<std::shared_ptr<Scene>> SceneFilterSetting::Filter(
    const std::vector<std::shared_ptr<Scene>>& scenes) const
{
    std::vector<std::shared_ptr<Scene>> result;
    for (int i = 0; i < int(scenes.size()); ++i) {
        const Scene& scene = *scenes[std::size_t(i)];
        // An inactive item is skipped whatever its state, even All. The pointers in `scenes` must
        // not be null.
        if (TopicStatus.Active && !TopicStatus.Filter(scene, i))
            continue;
        if (TopicType.Active && !TopicType.Filter(scene, i))
            continue;
        result.push_back(scenes[std::size_t(i)]);
    }
    return result;
}

void SceneFilterSetting::ResetAllActive()
{
    // Only the switches are cleared; the chosen values remain and apply again on reactivation.
    TopicStatus.Active = false;
    TopicType.Active = false;
}

void SceneFilterSetting::Copy(const SceneFilterSetting& source)
{
    TopicStatus.Copy(source.TopicStatus);
    TopicType.Copy(source.TopicType);
}

} // namespace Tarnic::Shading
