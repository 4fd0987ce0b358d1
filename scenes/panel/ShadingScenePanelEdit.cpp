// The scene panel's editing commands: adding, editing, deleting and reordering scenes, moving them
// to another tab, thumbnails, and the tab commands.

#include "scenes/panel/ShadingScenePanel.h"

#include "host/Host.h"
#include "markup/MarkupItems.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/SceneDataGridView.h"
#include "scenes/panel/SceneThumbnailList.h"
#include "scenes/panel/ShadingScenePanelWindow.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <set>

namespace Tarnic::Shading {

// Carries out scene and tab commands by keeping several holders of the same scenes in step: the
// scenes collection, the filtered collection and currentList, the rows that the grid and the
// thumbnails show. A command first checks its preconditions and asks the user where needed, and
// stops with nothing changed if either fails. Adding and reordering then edit the collection, let
// the grid edit currentList, reset the thumbnail model over the changed list, select the affected
// rows and mark the data dirty. MoveSelectedUp and MoveSelectedDown only compute a target for
// MoveScenes, which uses MoveInCollection; UpdateSelectedThumbnail hands several scenes to
// UpdateThumbnail.
bool ShadingScenePanel::AddScene()
{
    if (!scenes || !currentList || CurrentTabName().isEmpty())
        return false;
    auto scene = std::make_shared<Scene>();
    scene->Name = scenes->GetNewName();
    if (window) {
        scene->ViewportID = window->ViewportID();
        if (const ScenePtr status = window->GetCurrentStatus())
            scene->DefaultViewpoint().Copy(status->DefaultViewpoint());
    }
    // Assigned after the copy from the current status, so the new scene starts with an empty
    // markup set of its own whatever the copied viewpoint held.
    scene->DefaultViewpoint().MarkupItems = std::make_unique<MarkupItems>();
    // The ByTab calls below take no tab name, so the scene has to carry it before it is inserted.
    scene->SetTabName(CurrentTabName());
    if (Host::IsInstalled())
        scene->CreationAuthor
            = Host::Current().Parameters().GetString(QStringLiteral("ShadingMarkup.CreationAuthor"));
    scene->IsAddMode = true;
    scene->NeedSaveByViewer = true;

    const std::vector<int> rows = SelectedRows();
    ScenePtr lastSelectScene;
    // Without a selection the scene goes to the end of the list; otherwise it follows the last
    // selected row. With 5 rows, no selection gives row 5 and a selection of rows 1 and 3 gives
    // row 4.
    int row = int(currentList->size());
    if (!rows.empty()) {
        lastSelectScene = (*currentList)[std::size_t(rows.back())];
        row = rows.back() + 1;
        // Right after the selected scene within its tab too, which a filter may make differ from
        // the list position.
        scenes->InsertByTab(scenes->IndexOfByTab(lastSelectScene.get()) + 1, scene);
    } else {
        scenes->AddByTab(scene);
    }
    sceneDataGridView->InsertScene(row, scene);
    thumbnailList->ListModel()->Reset();
    SelectRows({row});
    SelectionChanged(false);
    MarkDirty();
    if (window)
        window->StartMarkupMode(scene, lastSelectScene);
    return true;
}

// Works on exactly one selected scene. Highlighting and targets-only display are switched off
// before the window changes to the scene's viewpoint and starts markup mode. No previous scene is
// passed, unlike in AddScene.
bool ShadingScenePanel::EditScene()
{
    const SceneList selected = SelectedScenes();
    if (selected.size() != 1)
        return false;
    const ScenePtr scene = selected.front();
    SetHighlightTargets(false);
    SetShowTargetsOnly(false);
    scene->IsNew = false;
    if (window) {
        window->ChangeSceneCurrentViewpoint(scene);
        window->StartMarkupMode(scene, nullptr);
    }
    InvalidateSceneLists();
    MarkDirty();
    return true;
}

// Without a host there is nobody to ask, so the deletion goes ahead unconfirmed. The rows are read
// before anything is removed, because the selection afterwards is derived from them.
bool ShadingScenePanel::DeleteSelectedScenes()
{
    const std::vector<int> rows = SelectedRows();
    const SceneList selected = SelectedScenes();
    if (selected.empty() || !scenes)
        return false;
    if (Host::IsInstalled()
        && !Host::Current().MessageBox().ShowOKCancel(
            tr("Delete {0}pcs scenes.\nText and line written in disappear when scene is deleted\n Are you "
               "sure ?")
                .replace(QStringLiteral("{0}"), QString::number(selected.size())),
            tr("Deletion of scene")))
        return false;
    const int scroll = thumbnailList->verticalScrollBar() ? thumbnailList->verticalScrollBar()->value() : 0;
    // The selected list holds shared pointers, so each scene stays alive while raw pointers to it
    // are passed around. SceneRemoved is emitted first, while the scene is still in the
    // collection.
    for (const ScenePtr& scene : selected) {
        emit SceneRemoved(scene);
        if (window)
            window->ReleaseViewMarkups(scene.get());
        sceneDataGridView->RemoveScene(scene.get());
        FilteredCollection().Remove(scene.get());
        thumbnailList->Delegate()->DropCachedImage(scene.get());
        scenes->Remove(scene.get());
    }
    thumbnailList->ListModel()->Reset();
    sceneDataGridView->SetScenes(currentList);
    thumbnailList->verticalScrollBar()->setValue(scroll);
    MarkDirty();
    const int count = currentList ? int(currentList->size()) : 0;
    // The row that moves into the first deleted place is selected, or the last row if the end was
    // deleted. Deleting rows 1 and 2 of 5 leaves 3 and selects row 1; deleting row 4 of 5 selects
    // row 3; an emptied list gives -1 and no selection.
    const int next = std::min(rows.front(), count - 1);
    SelectRows(next >= 0 ? std::vector<int>{next} : std::vector<int>{});
    SelectionChanged(false);
    return true;
}

// Reorders the underlying collection only; the caller updates the displayed list. The target must
// not be among the moved scenes, since they are taken out before its index is looked up. A null
// target means the end of the tab.
void ShadingScenePanel::MoveInCollection(const SceneList& moved, const ScenePtr& target)
{
    if (!scenes)
        return;
    for (const ScenePtr& scene : moved)
        scenes->Remove(scene.get());
    if (target) {
        // Looked up after the removal, because removing earlier scenes shifts the target. Moving A
        // and B before D in A B C D leaves C D, where D has index 1; A goes in at 1 and B at 2,
        // giving C A B D.
        int index = scenes->IndexOfByTab(target.get());
        for (const ScenePtr& scene : moved)
            scenes->InsertByTab(index++, scene);
    } else {
        for (const ScenePtr& scene : moved)
            scenes->AddByTab(scene);
    }
}

// Accepts rows in any order, with duplicates or out of range: invalid ones are dropped and the
// rest sorted, so the moved scenes keep their relative order. The target is a row number from
// before the move and may equal the list size, which means the end.
bool ShadingScenePanel::MoveScenes(const std::vector<int>& rowsIn, int target)
{
    if (!currentList)
        return false;
    std::vector<int> rows;
    for (int row : rowsIn)
        if (row >= 0 && row < int(currentList->size()))
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    target = std::clamp(target, 0, int(currentList->size()));
    // A block dropped on one of its own members stays where it is.
    if (rows.empty() || std::binary_search(rows.begin(), rows.end(), target))
        return false;
    SceneList moved;
    for (int row : rows)
        moved.push_back((*currentList)[std::size_t(row)]);
    // Both the moved scenes and the target are resolved to pointers here, while the row numbers
    // still match the list.
    const ScenePtr targetScene
        = target < int(currentList->size()) ? (*currentList)[std::size_t(target)] : nullptr;
    MoveInCollection(moved, targetScene);
    sceneDataGridView->MoveRowsInList(rows, target);
    thumbnailList->ListModel()->Reset();
    // The new rows are found by searching the list the grid has just rearranged, so the same
    // scenes stay selected after the move.
    std::vector<int> selected;
    for (const ScenePtr& scene : moved)
        selected.push_back(
            int(std::find(currentList->begin(), currentList->end(), scene) - currentList->begin()));
    SelectRows(selected);
    emit ScenesReordered(CurrentTabName());
    MarkDirty();
    return true;
}

// Relies on SelectedRows being in ascending order. Separated rows are gathered into one block:
// rows 1 and 3 of A B C D E go before row 0, giving B D A C E.
bool ShadingScenePanel::MoveSelectedUp()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || rows.front() < 1)
        return false;
    return MoveScenes(rows, rows.front() - 1);
}

bool ShadingScenePanel::MoveSelectedDown()
{
    const std::vector<int> rows = SelectedRows();
    if (!currentList || rows.empty() || rows.back() >= int(currentList->size()) - 1)
        return false;
    // Before the row after the next one: the block goes down by one.
    return MoveScenes(rows, rows.back() + 2);
}

void ShadingScenePanel::ShowSelectedScene()
{
    const SceneList selected = SelectedScenes();
    if (selected.size() != 1)
        return;
    if (window)
        window->ChangeSceneCurrentViewpoint(selected.front());
    SetCommentPanelScene(selected.front());
}

// Valid viewpoints run from 0 to Count() - 1; anything else is ignored. The index is set before
// the window is told, since the window receives only the scene and has to find the chosen
// viewpoint in it.
void ShadingScenePanel::ShowSceneViewpoint(const ScenePtr& scene, int viewpoint)
{
    if (!scene || viewpoint < 0 || viewpoint >= scene->Viewpoints.Count())
        return;
    scene->Viewpoints.SetCurrentIndex(viewpoint);
    if (window)
        window->ChangeSceneCurrentViewpoint(scene);
    SetCommentPanelScene(scene);
    InvalidateSceneLists();
    emit SceneViewpointChanged(scene);
}

// Refuses while the window is rendering. A single scene is shown in the view and stays there,
// whereas several go to UpdateThumbnail, which puts the earlier status back.
bool ShadingScenePanel::UpdateSelectedThumbnail()
{
    const SceneList selected = SelectedScenes();
    if (selected.empty() || !window)
        return false;
    if (window->IsRendering()) {
        if (Host::IsInstalled())
            Host::Current().MessageBox().ShowWarning(tr("Cannot update a thumbnail during drawing.\n "
                                                        "Please go again after drawing was finished."),
                tr("サムネイルの更新"));
        return false;
    }
    if (selected.size() > 1) {
        UpdateThumbnail(selected);
        return true;
    }
    const ScenePtr scene = selected.front();
    window->ChangeScene(scene, SelectedRows().front());
    window->UpdateView();
    scene->Viewpoints.SetCurrentIndex(0);
    scene->Thumbnail = window->GetThumbnail(ThumbnailSize());
    scene->NeedSaveByViewer = true;
    // The grid and the thumbnail list each keep their own image of the scene, so both must be
    // dropped for the new thumbnail to appear.
    sceneDataGridView->RemoveSceneImage(*scene);
    thumbnailList->Delegate()->DropCachedImage(scene.get());
    MarkDirty();
    emit SceneViewpointChanged(scene);
    InvalidateSceneLists();
    return true;
}

// Makes each scene the window's current status in turn, takes its picture, and finally restores
// the status that was current before. Without a host it runs with no progress display and cannot
// be stopped.
void ShadingScenePanel::UpdateThumbnail(const SceneList& list)
{
    if (!window || list.empty())
        return;
    window->EndMeasureMode();
    window->BackupPaintImageForProgress();
    Forms::ProgressBar* progress = Host::IsInstalled() ? &Host::Current().ProgressBar() : nullptr;
    if (progress)
        progress->Start(tr("Update of thumbnail"), int(list.size()));
    const ScenePtr remembered = window->GetCurrentStatus();
    for (const ScenePtr& scene : list) {
        window->SetCurrentStatus(scene, false);
        window->UpdateShadingEntityByLayer();
        scene->Thumbnail = window->GetThumbnail(ThumbnailSize());
        scene->NeedSaveByViewer = true;
        sceneDataGridView->RemoveSceneImage(*scene);
        thumbnailList->Delegate()->DropCachedImage(scene.get());
        // The step is reported after the thumbnail is stored, so stopping at the third of ten
        // scenes keeps three new thumbnails. Leaving by break still runs the restoring steps
        // below.
        if (progress && progress->PerformStep()) // the user stopped it
            break;
    }
    window->SetCurrentStatus(remembered, false);
    window->UpdateShadingEntityByLayer();
    MarkDirty();
    if (progress)
        progress->End();
    window->DeletePaintImageForProgress();
    window->UpdateView();
    InvalidateSceneLists();
}

// The target must be an existing tab other than the current one. All GUID clashes are collected
// and confirmed before any scene is touched, so a refusal leaves everything in place. Without a
// host a clashing move is refused, whereas deletion without a host proceeds.
bool ShadingScenePanel::MoveSelectedToTab(const QString& tabName)
{
    const SceneList selected = SelectedScenes();
    if (selected.empty() || !scenes || !scenes->TabOrder().Contains(tabName) || tabName == CurrentTabName())
        return false;
    SceneList clashing;
    for (const ScenePtr& scene : selected)
        if (scenes->Find(scene->Guid(), tabName))
            clashing.push_back(scene);
    if (!clashing.empty()) {
        if (!Host::IsInstalled()
            || !Host::Current().MessageBox().ShowYesNo(
                tr("There is a scene with the same GUID. Change GUID and move?"), tr("Movement of tab")))
            return false;
        for (const ScenePtr& scene : clashing)
            scene->SetGuid(QString()); // a new one
    }
    FilteredScenesCollection& filtered = FilteredCollection();
    // Each scene leaves the grid and both collections under its old tab name and joins them again
    // under the new one, because the ByTab calls take the tab from the scene itself.
    for (const ScenePtr& scene : selected) {
        sceneDataGridView->RemoveScene(scene.get());
        filtered.Remove(scene.get());
        scenes->Remove(scene.get());
        scene->SetTabName(tabName);
        scene->NeedSaveByViewer = true;
        scenes->AddByTab(scene);
        filtered.AddByTab(scene);
    }
    SelectPage(scenes->TabOrder().IndexOf(tabName));
    std::vector<int> rows;
    for (const ScenePtr& scene : selected)
        rows.push_back(
            int(std::find(currentList->begin(), currentList->end(), scene) - currentList->begin()));
    SelectRows(rows);
    SelectionChanged(false);
    MarkDirty();
    return true;
}

// --- tabs ---

bool ShadingScenePanel::AddTab(int afterIndex)
{
    if (!scenes)
        return false;
    TabOrderInfo& order = scenes->TabOrder();
    const QString proposed = order.GetNumberedTabName(Scene::DefaultTabName);
    if (proposed.isEmpty())
        return false; // every numbered name is taken
    const std::optional<QString> name = AskTabName(tr("Addition of tab"), proposed, order.ToArray());
    // A cancelled dialog becomes an empty name, so one test covers cancelling and blank input.
    // Duplicates are checked here as well, since AskTabName can be replaced and may return any
    // text.
    const QString trimmed = name ? name->trimmed() : QString();
    if (trimmed.isEmpty() || order.Contains(trimmed))
        return false;
    // The new tab goes right after the given one: with 3 tabs, afterIndex 0 gives 1, 2 gives 3
    // (the end) and -1 gives 0.
    const int index = std::clamp(afterIndex + 1, 0, order.Count());
    order.Insert(index, trimmed);
    RebuildTabBar();
    SelectPage(index);
    MarkDirty();
    return true;
}

// Entering the old name again is accepted by the dialog but returns false, so nothing is renamed
// or marked dirty. The filtered collection is renamed together with the tab order, as both refer
// to tabs by name.
bool ShadingScenePanel::RenameTab(int index)
{
    if (!scenes || index < 0 || index >= TabCount())
        return false;
    TabOrderInfo& order = scenes->TabOrder();
    const QString oldName = order[index];
    QStringList names = order.ToArray();
    names.removeAll(oldName); // keeping the name is allowed
    const std::optional<QString> name = AskTabName(tr("Change of tab name"), oldName, names);
    const QString trimmed = name ? name->trimmed() : QString();
    if (trimmed.isEmpty() || trimmed == oldName || names.contains(trimmed))
        return false;
    const bool wasCurrent = index == order.SelectedIndex;
    if (!order.Replace(oldName, trimmed))
        return false;
    FilteredCollection().RenameTab(oldName, trimmed);
    emit TabRenamed(oldName, trimmed);
    isIgnoreSelectedIndexChanged = true;
    tabBar->setTabText(index, trimmed);
    isIgnoreSelectedIndexChanged = false;
    if (wasCurrent)
        SelectPage(index);
    MarkDirty();
    return true;
}

bool ShadingScenePanel::DeleteTab(int index)
{
    if (!scenes || index < 0 || index >= TabCount())
        return false;
    if (Host::IsInstalled()
        && !Host::Current().MessageBox().ShowYesNo(
            tr("Do delete tab?\nThe scene where it is enrolled in a tab is deleted when you delete it."),
            tr("Delete of tab")))
        return false;
    TabOrderInfo& order = scenes->TabOrder();
    const QString tabName = order[index];
    // Goes through the whole collection rather than currentList, so scenes hidden by the filter or
    // belonging to a tab not on display are announced and released too.
    for (const ScenePtr& scene : scenes->List())
        if (scene->TabName() == tabName) {
            if (window)
                window->ReleaseViewMarkups(scene.get());
            emit SceneRemoved(scene);
            thumbnailList->Delegate()->DropCachedImage(scene.get());
        }
    // The previous tab, the next one when the first goes, none when it was the only one.
    const int next = order.Count() == 1 ? -1 : std::max(0, index - 1);
    // currentList is a raw pointer, so it and both views let go of their list before the tab is
    // removed from the order and the filtered collection. Redraw comes last, when SelectedIndex
    // already names the tab to show.
    currentList = nullptr;
    thumbnailList->ListModel()->SetScenes(nullptr);
    sceneDataGridView->SetScenes(nullptr);
    order.Remove(tabName);
    FilteredCollection().RemoveTab(tabName);
    order.SelectedIndex = next;
    Redraw();
    MarkDirty();
    return true;
}

bool ShadingScenePanel::MoveTabPrev(int index)
{
    if (!scenes || index <= 0 || index >= TabCount())
        return false;
    // The current tab is remembered by name because the move shifts indexes. With tabs A B C and B
    // current, moving C back gives A C B, and B is found again at index 2 instead of 1.
    const QString current = CurrentTabName();
    if (!scenes->TabOrder().MovePrev(scenes->TabOrder()[index]))
        return false;
    scenes->TabOrder().SelectedIndex = scenes->TabOrder().IndexOf(current);
    Redraw();
    MarkDirty();
    return true;
}

// The last tab has nowhere to go, hence the stricter upper bound. The current tab stays current:
// moving current tab A of A B C gives B A C and SelectedIndex 1.
bool ShadingScenePanel::MoveTabNext(int index)
{
    if (!scenes || index < 0 || index >= TabCount() - 1)
        return false;
    const QString current = CurrentTabName();
    if (!scenes->TabOrder().MoveNext(scenes->TabOrder()[index]))
        return false;
    scenes->TabOrder().SelectedIndex = scenes->TabOrder().IndexOf(current);
    Redraw();
    MarkDirty();
    return true;
}

} // namespace Tarnic::Shading
