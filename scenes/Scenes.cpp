/*
 * Holds the scenes of all tabs in one flat list and works out where a scene belongs from its tab
 * name and the tab order. AddByTab is the basis for placing: the range, insert and interference
 * variants and Regroup come down to it, and it refuses a tab the order does not know. Scenes are
 * shared pointers compared by address, so the list holds the caller's object itself; only Copy
 * makes new ones. The layer methods walk every viewpoint's opacity tables, to pick the converter
 * entries in use and to move layer IDs from one drawing to another.
 */
#include "scenes/Scenes.h"

#include "host/Guid.h"
#include "host/NameToIdConverter.h"
#include "scenes/Scene.h"

#include <algorithm>

namespace Tarnic::Shading {

Scenes::Scenes() = default;

Scenes::~Scenes() = default;

// Created on first use, which is why there is no const version.
TabOrderInfo& Scenes::TabOrder()
{
    if (!tabOrder)
        tabOrder = std::make_unique<TabOrderInfo>(*this);
    return *tabOrder;
}

// The range covers only this tab's scenes as long as they stand together. In a list with tabs A,
// B, B, C, asking for B gives 1 and 2; a tab without scenes leaves both at -1.
bool Scenes::FindTabRange(const QString& tabName, int& first, int& last) const
{
    first = last = -1;
    for (int i = 0; i < Count(); ++i) {
        if (scenes[std::size_t(i)]->TabName() == tabName) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first >= 0;
}

// Searches backwards from the scene's own tab through the earlier ones. With order A, B, C and
// list a1, a2, c1, a scene of B finds no B, then finds a2 at 1 and goes in at 2, before c1.
bool Scenes::AddByTab(const ScenePtr& scene)
{
    if (!scene)
        return false;
    TabOrderInfo& order = TabOrder();
    const int tabIndex = order.IndexOf(scene->TabName());
    if (tabIndex < 0)
        return false;
    for (int t = tabIndex; t >= 0; --t) {
        for (int i = Count() - 1; i >= 0; --i) {
            if (scenes[std::size_t(i)]->TabName() == order[t]) {
                scenes.insert(scenes.begin() + i + 1, scene);
                return true;
            }
        }
    }
    // Neither its own tab nor an earlier one has scenes, so what is in the list belongs after it.
    scenes.insert(scenes.begin(), scene);
    return true;
}

bool Scenes::AddRangeByTab(const SceneList& list)
{
    TabOrderInfo& order = TabOrder();
    // Checked before anything is added, so a refusal leaves the list untouched. A null entry
    // refuses the range too, while an empty range succeeds.
    const bool allKnown = std::all_of(
        list.begin(), list.end(), [&order](const ScenePtr& s) { return s && order.Contains(s->TabName()); });
    if (!allKnown)
        return false;
    for (const auto& scene : list) {
        if (!AddByTab(scene))
            return false;
    }
    return true;
}

bool Scenes::InsertByTab(int index, const ScenePtr& scene)
{
    if (!scene || !TabOrder().Contains(scene->TabName()))
        return false;
    int first = 0;
    int last = 0;
    // The tab has no scenes yet, so there is no range to count in and the tab order decides the
    // place.
    if (!FindTabRange(scene->TabName(), first, last))
        return AddByTab(scene);
    // A negative index would land in the previous tab's group.
    const int position = first + std::max(index, 0);
    // If the tab occupies 3 to 5, index 1 inserts at 4, while 3 and 9 both insert at 6, right
    // after its last scene.
    scenes.insert(scenes.begin() + (position <= last ? position : last + 1), scene);
    return true;
}

bool Scenes::ReplaceByTab(const ScenePtr& oldScene, const ScenePtr& newScene)
{
    if (!oldScene || !newScene || IndexOf(oldScene.get()) < 0)
        return false;
    if (oldScene == newScene)
        return true;
    // The new scene may already be in the list, perhaps under another tab; taking it out first
    // keeps it from appearing twice. This can shift the old scene, so its index is looked up only
    // afterwards.
    Remove(newScene.get());
    newScene->SetTabName(oldScene->TabName());
    // Scenes of a tab are contiguous, so standing right before `old` is its place in the tab.
    scenes.insert(scenes.begin() + IndexOf(oldScene.get()), newScene);
    Remove(oldScene.get());
    return true;
}

// Counts the scenes of the same tab that come before it: in a1, b1, b2 the position of b2 is 1.
int Scenes::IndexOfByTab(const Scene* scene) const
{
    if (!scene)
        return -1;
    const QString tab = scene->TabName();
    int position = 0;
    for (const auto& s : scenes) {
        if (s.get() == scene)
            return position;
        if (s->TabName() == tab)
            ++position;
    }
    return -1;
}

bool Scenes::AddByTabForInterference(const ScenePtr& scene)
{
    if (!AddByTab(scene))
        return false;
    scene->IsAddByInterference = true;
    return true;
}

// Drops only the list's reference; the scene lives on while someone else holds it.
bool Scenes::Remove(const Scene* scene)
{
    const int index = IndexOf(scene);
    if (index < 0)
        return false;
    scenes.erase(scenes.begin() + index);
    return true;
}

int Scenes::IndexOf(const Scene* scene) const
{
    for (int i = 0; i < Count(); ++i) {
        if (scenes[std::size_t(i)].get() == scene)
            return i;
    }
    return -1;
}

Scenes::ScenePtr Scenes::Find(const QString& guid, const QString& tabName) const
{
    if (guid.isEmpty() || tabName.isEmpty())
        return nullptr;
    for (const auto& scene : scenes) {
        if (scene->TabName() == tabName && Tools::Guid::Equals(scene->Guid(), guid))
            return scene;
    }
    return nullptr;
}

Scenes::ScenePtr Scenes::Find(const MarkupItems* markupItems, int& viewpointIndex) const
{
    viewpointIndex = -1;
    // A viewpoint may have no markup layer, and a null argument would match the first such
    // viewpoint.
    if (!markupItems)
        return nullptr;
    for (const auto& scene : scenes) {
        for (int i = 0; i < scene->Viewpoints.Count(); ++i) {
            if (scene->Viewpoints[i].MarkupItems.get() == markupItems) {
                viewpointIndex = i;
                return scene;
            }
        }
    }
    return nullptr;
}

bool Scenes::ContainsName(const QString& name) const
{
    return std::any_of(scenes.begin(), scenes.end(), [&name](const ScenePtr& s) { return s->Name == name; });
}

// Gaps are filled: with "Scene 1" and "Scene 3" taken, the result is "Scene 2".
QString Scenes::GetNewName() const
{
    // At most Count() names are taken, so n never passes Count() + 1.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Scene %1").arg(n);
        if (!ContainsName(name))
            return name;
    }
}

int Scenes::GetCountInTab(const QString& tabName) const
{
    if (tabName.isEmpty())
        return 0;
    return int(std::count_if(
        scenes.begin(), scenes.end(), [&tabName](const ScenePtr& s) { return s->TabName() == tabName; }));
}

// Tabs come in the order of their first scene in the list; a tab without scenes is not named.
QStringList Scenes::GetTabNames() const
{
    QStringList names;
    for (const auto& scene : scenes) {
        const QString tab = scene->TabName();
        if (!names.contains(tab))
            names.append(tab);
    }
    return names;
}

// Each distinct text appears once, the empty status included if a scene has it.
QStringList Scenes::GetAllTopicStatus() const
{
    QStringList statuses;
    for (const auto& scene : scenes) {
        if (!statuses.contains(scene->TopicStatus))
            statuses.append(scene->TopicStatus);
    }
    return statuses;
}

bool Scenes::IsNeedSaveByViewer() const
{
    return std::any_of(scenes.begin(), scenes.end(), [](const ScenePtr& s) { return s->NeedSaveByViewer; });
}

void Scenes::SortByDate()
{
    std::stable_sort(scenes.begin(), scenes.end(),
        [](const ScenePtr& a, const ScenePtr& b) { return a->Date() < b->Date(); });
}

Scenes::SceneList Scenes::Filter() const
{
    return filterSetting.Filter(scenes);
}

void Scenes::Copy(const Scenes& source)
{
    if (this == &source)
        return;
    // The clones are collected aside and moved in at the end, so an exception while cloning leaves
    // this collection as it was.
    SceneList copies;
    copies.reserve(source.scenes.size());
    for (const auto& scene : source.scenes)
        copies.push_back(scene->Clone());
    scenes = std::move(copies);
    // The order is cloned for this collection, not the source. If the source has none yet,
    // TabOrder builds one here when first asked.
    tabOrder = source.tabOrder ? source.tabOrder->Clone(*this) : nullptr;
}

std::unique_ptr<Scenes> Scenes::Clone() const
{
    auto copy = std::make_unique<Scenes>();
    copy->Copy(*this);
    return copy;
}

// A layer ID has meaning only together with its externalID: 0 selects the viewpoint's
// LayerOpacities, any other value a table in ExternalLayerOpacities. Layer 5 under 0 and layer 5
// under 7 are therefore looked up separately.
bool Scenes::UsesLayer(std::uint32_t externalID, std::uint32_t layerID) const
{
    for (const auto& scene : scenes) {
        for (const auto& vp : scene->Viewpoints) {
            if (externalID == 0) {
                if (vp->LayerOpacities && vp->LayerOpacities->Contains(layerID))
                    return true;
            } else if (vp->ExternalLayerOpacities) {
                const Drawing::Opacities* table = vp->ExternalLayerOpacities->FindOpacities(externalID);
                if (table && table->Contains(layerID))
                    return true;
            }
        }
    }
    return false;
}

Drawing::NameToIdConverterDictionary Scenes::ReduceConverters(
    const Drawing::NameToIdConverterDictionary& converters) const
{
    Drawing::NameToIdConverterDictionary reduced;
    for (const auto& [externalID, converter] : converters) {
        Drawing::NameToIdConverter used;
        for (const auto& [name, layerID] : converter) {
            if (UsesLayer(externalID, layerID))
                used.Add(name, layerID);
        }
        if (!used.IsEmpty())
            reduced.Set(externalID, std::move(used));
    }
    return reduced;
}

// If a layer name has ID 5 in the file and 9 in the current drawing, 5 becomes 9 in every
// viewpoint. Run it once per set of file IDs: should the map also hold 9 to 12, a second run would
// move the same entry on to 12.
void Scenes::ReplaceLayerIDs(const Drawing::NameToIdConverterDictionary& fileConverters,
    const Drawing::NameToIdConverterDictionary& currentConverters)
{
    for (const auto& [externalID, fileConverter] : fileConverters) {
        const Drawing::NameToIdConverter* current = currentConverters.Find(externalID);
        // The current drawing has no converter for this externalID, so the IDs stored under it
        // stay.
        if (!current)
            continue;
        const auto map = fileConverter.GetIdMap(*current);
        if (map.isEmpty())
            continue;
        for (const auto& scene : scenes) {
            for (auto& vp : scene->Viewpoints) {
                if (externalID == 0) {
                    // The map is handed over whole. Applied pair by pair, a swap of 5 and 6 would
                    // turn 5 into 6 and then back into 5.
                    if (vp->LayerOpacities)
                        vp->LayerOpacities->ReplaceIDs(map);
                } else if (vp->ExternalLayerOpacities) {
                    if (Drawing::Opacities* table = vp->ExternalLayerOpacities->FindOpacities(externalID))
                        table->ReplaceIDs(map);
                }
            }
        }
    }
}

void Scenes::RemoveTabScenes(const QString& tabName)
{
    std::erase_if(scenes, [&tabName](const ScenePtr& s) { return s->TabName() == tabName; });
}

// Rebuilds the list to follow the present tab order while keeping the sequence within each tab.
// With order B, A, the list a1, b1, a2 is split into (a1, a2) and (b1) and becomes b1, a1, a2.
void Scenes::Regroup()
{
    std::vector<std::pair<QString, SceneList>> groups;
    for (const auto& scene : scenes) {
        const QString tab = scene->TabName();
        auto it
            = std::find_if(groups.begin(), groups.end(), [&tab](const auto& g) { return g.first == tab; });
        if (it == groups.end())
            it = groups.insert(groups.end(), {tab, {}});
        it->second.push_back(scene);
    }
    // The groups hold references to all scenes by now, so clearing the list destroys none.
    scenes.clear();
    SceneList orphans;
    for (const auto& [tab, group] : groups) {
        // A group whose tab is missing from the order is kept at the end rather than lost.
        if (!AddRangeByTab(group))
            orphans.insert(orphans.end(), group.begin(), group.end());
    }
    // All scenes of a group share one tab, so a refused group has put none of its scenes into the
    // list and nothing is entered twice here.
    scenes.insert(scenes.end(), orphans.begin(), orphans.end());
}

} // namespace Tarnic::Shading
