/*
 * Keeps one ordered scene list per tab name. A scene is filed under the tab it reports when added
 * and is not moved when its tab changes later, so searches by scene go through the lists and
 * compare object addresses.
 */
#include "scenes/FilteredScenesCollection.h"

#include "scenes/Scene.h"

#include <algorithm>

namespace Tarnic::Shading {

void FilteredScenesCollection::AddByTab(const ScenePtr& scene)
{
    if (scene)
        lists[scene->TabName()].push_back(scene);
}

void FilteredScenesCollection::AddRangeByTab(const SceneList& scenes)
{
    for (const auto& scene : scenes)
        AddByTab(scene);
}

bool FilteredScenesCollection::Remove(const Scene* scene)
{
    // Every list is searched: the scene may have changed its tab since it was listed.
    for (auto& [tab, list] : lists) {
        const auto found
            = std::find_if(list.begin(), list.end(), [scene](const ScenePtr& s) { return s.get() == scene; });
        if (found != list.end()) {
            // The loop must end here, as erasing invalidates its iterators. Only the first entry
            // goes; a scene listed twice keeps the other.
            list.erase(found);
            return true;
        }
    }
    return false;
}

void FilteredScenesCollection::RemoveScenes()
{
    for (auto& [tab, list] : lists)
        list.clear();
}

bool FilteredScenesCollection::RenameTab(const QString& oldTabName, const QString& newTabName)
{
    const auto it = lists.find(oldTabName);
    if (it == lists.end() || lists.count(newTabName) != 0)
        return false;
    // The list is moved out before its entry is erased, which would destroy it. Renaming a tab to
    // its present name fails above, since that name is taken.
    SceneList list = std::move(it->second);
    lists.erase(it);
    lists.emplace(newTabName, std::move(list));
    return true;
}

int FilteredScenesCollection::GetScenesCount(const QString& tabName) const
{
    const auto it = lists.find(tabName);
    return it == lists.end() ? 0 : int(it->second.size());
}

bool FilteredScenesCollection::IsEqualOrder(const SceneList& scenes, const QString& tabName) const
{
    const auto it = lists.find(tabName);
    // An unknown tab is unequal even to an empty `scenes`.
    return it != lists.end() && it->second == scenes;
}

bool FilteredScenesCollection::Contains(const Scene* scene) const
{
    return std::any_of(lists.begin(), lists.end(), [scene](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
            [scene](const ScenePtr& s) { return s.get() == scene; });
    });
}

void FilteredScenesCollection::Map(const SceneList& oldScenes, const SceneList& newScenes)
{
    for (auto& [tab, list] : lists) {
        for (auto& entry : list) {
            // Each entry is looked up once, so swapping works: old {A, B} and new {B, A} exchange
            // the two. Entries not found, or beyond the end of a shorter `newScenes`, stay as they
            // are.
            const auto it = std::find(oldScenes.begin(), oldScenes.end(), entry);
            const auto position = std::size_t(it - oldScenes.begin());
            if (it != oldScenes.end() && position < newScenes.size())
                entry = newScenes[position];
        }
    }
}

} // namespace Tarnic::Shading
