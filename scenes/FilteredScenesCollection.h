#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace Tarnic::Shading {

class Scene;

// The scenes each tab displays, in display order (the scene panel's view of
// the collection).
class FilteredScenesCollection
{
public:
    using ScenePtr = std::shared_ptr<Scene>;
    using SceneList = std::vector<ScenePtr>;

    void AddByTab(const ScenePtr& scene);
    void AddRangeByTab(const SceneList& scenes);
    bool Remove(const Scene* scene);
    // Empties every list but keeps the tabs.
    void RemoveScenes();
    void RemoveTab(const QString& tabName) { lists.erase(tabName); }
    // False when the old tab has no list or the new one has.
    bool RenameTab(const QString& oldTabName, const QString& newTabName);

    // The tab's list, created empty when missing.
    SceneList& GetScenes(const QString& tabName) { return lists[tabName]; }
    int GetScenesCount(const QString& tabName) const;
    bool ContainsTab(const QString& tabName) const { return lists.count(tabName) != 0; }
    // The tab has a list holding exactly these scene objects in this order.
    bool IsEqualOrder(const SceneList& scenes, const QString& tabName) const;
    bool Contains(const Scene* scene) const;

    // New lists holding the same scene objects.
    void Copy(const FilteredScenesCollection& source) { lists = source.lists; }
    FilteredScenesCollection Clone() const { return *this; }
    // Every entry becomes the scene at its position of `oldScenes` in `newScenes`.
    void Map(const SceneList& oldScenes, const SceneList& newScenes);

private:
    std::map<QString, SceneList> lists;
};

} // namespace Tarnic::Shading
