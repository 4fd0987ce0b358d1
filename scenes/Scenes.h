#pragma once

#include "scenes/SceneCommentTarget.h"
#include "scenes/SceneFilter.h"
#include "scenes/TabOrderInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnic::Drawing {
class NameToIdConverterDictionary;
}

namespace Tarnic::Shading {

class BCFVersion;
class FilteredScenesCollection;
class MarkupItems;
class Scene;

// All scenes of a drawing, grouped by tab in the tab order, within a tab in the
// user's order. A scene is identified by (GUID, tab name).
class Scenes
{
public:
    using ScenePtr = std::shared_ptr<Scene>;
    using SceneList = std::vector<ScenePtr>;

    Scenes();
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    TabOrderInfo& TabOrder();
    SceneFilterSetting& FilterSetting() { return filterSetting; }
    const SceneFilterSetting& FilterSetting() const { return filterSetting; }

    int Count() const { return int(scenes.size()); }
    const ScenePtr& operator[](int index) const { return scenes[std::size_t(index)]; }
    const SceneList& List() const { return scenes; }
    auto begin() const { return scenes.cbegin(); }
    auto end() const { return scenes.cend(); }

    // After the last scene of its tab, else after the nearest earlier tab's scenes,
    // else first. False when the tab is not in the order.
    bool AddByTab(const ScenePtr& scene);
    // All or nothing on the tabs: refused when any tab is unknown.
    bool AddRangeByTab(const SceneList& list);
    // index counts within the tab; past the tab's end appends to it.
    bool InsertByTab(int index, const ScenePtr& scene);
    // `newScene` takes the place and tab of `oldScene`.
    bool ReplaceByTab(const ScenePtr& oldScene, const ScenePtr& newScene);
    // Position among the scenes of its own tab; -1 when absent.
    int IndexOfByTab(const Scene* scene) const;
    bool AddByTabForInterference(const ScenePtr& scene);
    bool Remove(const Scene* scene);
    int IndexOf(const Scene* scene) const;
    void Clear() { scenes.clear(); }

    // GUID ignoring case and exact tab name; null for an empty GUID or tab name.
    ScenePtr Find(const QString& guid, const QString& tabName) const;

    // The scene and viewpoint index whose viewpoint holds exactly this markup layer.
    ScenePtr Find(const MarkupItems* markupItems, int& viewpointIndex) const;

    bool ContainsName(const QString& name) const;
    // "Scene {n}" for the first n no scene in any tab bears.
    QString GetNewName() const;
    int GetCountInTab(const QString& tabName) const;
    QStringList GetTabNames() const;
    QStringList GetAllTopicStatus() const;
    bool IsNeedSaveByViewer() const;
    // Ascending by date, stable.
    void SortByDate();
    // The scenes passed by FilterSetting.
    SceneList Filter() const;

    // Layer identity across drawings. The entries of the drawing's converters whose
    // layer ID some viewpoint's opacities use; models left without entries are dropped.
    Drawing::NameToIdConverterDictionary ReduceConverters(
        const Drawing::NameToIdConverterDictionary& converters) const;
    // Moves every viewpoint's layer IDs from the drawing that wrote fileConverters to the
    // current one, by layer name; IDs whose names the current drawing lacks stay.
    void ReplaceLayerIDs(const Drawing::NameToIdConverterDictionary& fileConverters,
        const Drawing::NameToIdConverterDictionary& currentConverters);

    // Scene file. A failed save leaves the previous file as it was; a failed load has told
    // the user why.
    bool Save(const QString& fileName, const Drawing::NameToIdConverterDictionary& converters);
    bool Load(const QString& fileName, const Drawing::NameToIdConverterDictionary& converters);

    // BCF exchange (scenes/bcf/): writes these scenes as topics of an archive; reads an archive
    // into a tab, replacing the collection's scenes by copies.
    bool SaveBCF(const QString& filename, const QString& docFilename, const QDateTime& docDate,
        const BCFVersion& bcfVer, const GetEntityGuidCallback& callback) const;
    bool LoadBCF(const QString& filename, const QString& tabName, const Scene* sceneCGTemplate,
        FilteredScenesCollection* filteredCollection, const GetEntityIDCallback& callback, QString& errmsg);

    // Deep copy of the scenes and the tab order; the filter setting stays.
    void Copy(const Scenes& source);
    std::unique_ptr<Scenes> Clone() const;

private:
    friend class TabOrderInfo;

    // First and last list position of the tab's scenes; false when it has none.
    bool UsesLayer(std::uint32_t externalID, std::uint32_t layerID) const;
    bool FindTabRange(const QString& tabName, int& first, int& last) const;
    void RemoveTabScenes(const QString& tabName);
    void Regroup();

    SceneList scenes;
    std::unique_ptr<TabOrderInfo> tabOrder;
    SceneFilterSetting filterSetting;
};

} // namespace Tarnic::Shading
