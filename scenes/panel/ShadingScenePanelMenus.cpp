// The scene panel's menus, target highlighting, scene layers, the comment window and the
// drop-downs (scene tree, filter, list detail).

#include "scenes/panel/ShadingScenePanel.h"

#include "host/Commands.h"
#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/SceneDataGridView.h"
#include "scenes/panel/SceneThumbnailList.h"
#include "scenes/panel/ShadingSceneCommentDialog.h"
#include "scenes/panel/ShadingSceneFilterDropDown.h"
#include "scenes/panel/ShadingSceneListDetailDropDown.h"
#include "scenes/panel/ShadingScenePanelWindow.h"
#include "scenes/panel/ShadingSceneTreeDropDown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace Tarnic::Shading {

namespace {

// True as soon as one of the scenes has a target in its current viewpoint; an empty list gives
// false.
bool currentViewpointHasTargets(const ShadingScenePanel::SceneList& scenes)
{
    return std::any_of(scenes.begin(), scenes.end(),
        [](const auto& scene) { return !scene->CurrentViewpoint().TargetEntityIDs().IsEmpty(); });
}

} // namespace

// Enabled and checked states are a snapshot of the selection at build time, so the menu has to be
// built anew for each opening. The thumbnail picture and layer handlers fetch the selection again
// when triggered. The menu belongs to the parent unless the caller has it deleted earlier.
QMenu* ShadingScenePanel::BuildSceneMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const SceneList selected = SelectedScenes();
    const bool one = selected.size() == 1;
    const bool any = !selected.empty();

    QAction* show = menu->addAction(tr("表示"), this, &ShadingScenePanel::ShowSelectedScene);
    QFont bold = show->font();
    bold.setBold(true);
    show->setFont(bold);
    show->setEnabled(one);
    menu->addAction(tr("編集"), this, [this] { EditScene(); })->setEnabled(one);
    // The entry flips buttonComment instead of opening the dialog itself, so the menu and the
    // button share one state. Its enabled state is taken from the button for the same reason.
    QAction* comment = menu->addAction(
        tr("コメントパネル"), this, [this](bool checked) { buttonComment->setChecked(checked); });
    comment->setCheckable(true);
    comment->setChecked(CommentPanelVisible());
    comment->setEnabled(buttonComment->isEnabled());
    // One selected scene with targets is enough to enable both target entries, because
    // ApplyTargets merges the targets of the whole selection.
    const bool targets = any && currentViewpointHasTargets(selected);
    QAction* highlight
        = menu->addAction(tr("対象要素の強調表示"), this, &ShadingScenePanel::SetHighlightTargets);
    highlight->setCheckable(true);
    highlight->setChecked(highlightTargets);
    highlight->setEnabled(targets);
    QAction* only = menu->addAction(tr("対象要素のみを表示"), this, &ShadingScenePanel::SetShowTargetsOnly);
    only->setCheckable(true);
    only->setChecked(showTargetsOnly);
    only->setEnabled(targets);
    // One scene, or several with progress.
    menu->addAction(tr("サムネイルの更新"), this, [this] { UpdateSelectedThumbnail(); })->setEnabled(any);
    // The tab names are read when the entry is triggered, not when the menu is built. An empty
    // answer from AskMoveTab leaves the scenes where they are. With a single tab there is nowhere
    // to move to, hence the TabCount() condition.
    menu->addAction(tr("タブの移動"), this,
            [this] {
                const std::optional<QString> tab
                    = AskMoveTab(scenes ? scenes->TabOrder().ToArray() : QStringList(), CurrentTabName());
                if (tab)
                    MoveSelectedToTab(*tab);
            })
        ->setEnabled(any && TabCount() > 1);
    menu->addAction(tr("シーンのレイヤー編集"), this, &ShadingScenePanel::SendSceneLayers)->setEnabled(any);
    menu->addSeparator();
    menu->addAction(tr("削除"), this, [this] { DeleteSelectedScenes(); })->setEnabled(any);
    if (Host::IsInstalled()
        && Host::Current().Message().IsDebug(QString::fromUtf8(PartsPictureDebugSwitch))) {
        menu->addSeparator();
        // Each handler captures its size by value, since the loop variable is gone by the time the
        // entry is triggered.
        for (const QSize size : {QSize(190, 110), QSize(80, 85), QSize(32, 32), QSize(64, 48)})
            menu->addAction(tr("部材HP用画像の出力(%1×%2)").arg(size.width()).arg(size.height()), this,
                    [this, size] { SavePartsPicture(size); })
                ->setEnabled(one);
    }
    return menu;
}

void ShadingScenePanel::SceneContextMenu(const QPoint& globalPos)
{
    if (!currentList)
        return;
    QMenu* menu = BuildSceneMenu(this);
    // popup() returns at once, so the menu must live on the heap past this function. Without the
    // attribute each right click would leave another menu behind as a child of the panel.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// The handlers keep the index they were built with, so the entries act on the tab that was clicked
// even if another one is current. The index must lie in 0 .. TabCount() - 1. With three tabs,
// index 0 cannot move back and index 2 cannot move on.
QMenu* ShadingScenePanel::BuildTabMenu(int tabIndex, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addAction(tr("新しいタブの追加"), this, [this, tabIndex] { AddTab(tabIndex); });
    menu->addAction(tr("タブ名の変更"), this, [this, tabIndex] { RenameTab(tabIndex); });
    menu->addAction(tr("タブの削除"), this, [this, tabIndex] { DeleteTab(tabIndex); });
    menu->addSeparator();
    menu->addAction(tr("一つ前に移動"), this, [this, tabIndex] { MoveTabPrev(tabIndex); })
        ->setEnabled(tabIndex > 0);
    menu->addAction(tr("一つ後に移動"), this, [this, tabIndex] { MoveTabNext(tabIndex); })
        ->setEnabled(tabIndex < TabCount() - 1);
    return menu;
}

void ShadingScenePanel::tabBar_ContextMenu(const QPoint& pos)
{
    // tabAt() answers -1 where there is no tab, which the check below turns away together with
    // indices past the real tabs.
    const int index = tabBar->tabAt(pos);
    if (!scenes || index < 0 || index >= TabCount())
        return; // not on "追加"
    QMenu* menu = BuildTabMenu(index, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(tabBar->mapToGlobal(pos));
}

// --- parts pictures ---

QString ShadingScenePanel::UniquePngName(const QString& folder, const QString& sceneName)
{
    // Only a plain name: separators, reserved characters and leading dots cannot reach the path.
    QString base = sceneName;
    // Static, so the pattern is compiled once. Each match becomes one underscore: "A/B:1" turns
    // into "A_B_1".
    static const QRegularExpression reserved(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    base.replace(reserved, QStringLiteral("_"));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = base.trimmed();
    // A name made only of dots or blanks has nothing left by now and still needs a file name.
    if (base.isEmpty())
        base = QStringLiteral("scene");
    const QDir dir(folder);
    QString name = base + QStringLiteral(".png");
    // Numbering starts at 2: with "roof.png" and "roof(2).png" in the folder the result is
    // "roof(3).png". The bound on n ends the search in a folder full of such names; the last name
    // tried, with 9999, is then returned unchecked.
    for (int n = 2; dir.exists(name) && n < 10000; ++n)
        name = QStringLiteral("%1(%2).png").arg(base).arg(n);
    return name;
}

// Returns true only once the file is written. A wrong selection or a cancelled file dialog ends it
// quietly, while a running drawing or a failed save shows a message. The file is asked for before
// the scene is changed, so cancelling leaves the view as it was.
bool ShadingScenePanel::SavePartsPicture(QSize size)
{
    const SceneList selected = SelectedScenes();
    if (selected.size() != 1 || !window || !Host::IsInstalled())
        return false;
    const QString caption = tr("部材HP用画像の出力(%1×%2)").arg(size.width()).arg(size.height());
    if (window->IsRendering()) {
        Host::Current().MessageBox().ShowWarning(
            tr("Cannot update a thumbnail during drawing.\n Please go again after drawing was finished."),
            caption);
        return false;
    }
    Application::Parameters& parameters = Host::Current().Parameters();
    const QString folderKey = QStringLiteral("ShadingScene.PartsPngFolder");
    const QString folder = parameters.GetString(folderKey, QDir::homePath());
    const QString path = AskPngFile(QDir(folder).filePath(UniquePngName(folder, selected.front()->Name)));
    if (path.isEmpty())
        return false;
    // The order matters: the scene is switched, then the view is painted without interruption, and
    // only then is the picture taken. Without UpdateView() the picture could still show the
    // previous scene. The view stays on this scene afterwards.
    window->ChangeScene(selected.front(), SelectedRows().front());
    window->UpdateView();
    const QImage picture = window->GetThumbnail(size);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure at
    // any earlier step of this chain keeps an existing picture intact. A null picture stops the
    // chain before a file is opened.
    QSaveFile file(path);
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG")
        || !file.commit()) {
        Host::Current().MessageBox().ShowError(tr("Failed in save of picture file."), caption);
        return false;
    }
    // The folder is remembered only after a successful save and is the proposal for the next one.
    parameters.SetValue(folderKey, QFileInfo(path).absolutePath());
    return true;
}

// --- targets and layers ---

void ShadingScenePanel::SetHighlightTargets(bool checked)
{
    // Highlighting and showing targets only exclude each other: switching one on switches the
    // other off here and in SetShowTargetsOnly. Both may be off, and unchecking one does not bring
    // the other back.
    highlightTargets = checked;
    if (checked)
        showTargetsOnly = false;
    ApplyTargets();
}

void ShadingScenePanel::SetShowTargetsOnly(bool checked)
{
    showTargetsOnly = checked;
    if (checked)
        highlightTargets = false;
    ApplyTargets();
}

// Rebuilds the view's targets from the two flags and the current selection. The old targets are
// cleared first, so the early returns for flags off or nothing selected leave the view without
// any.
void ShadingScenePanel::ApplyTargets()
{
    if (!window)
        return;
    window->ClearSceneCommentTargets();
    if (!highlightTargets && !showTargetsOnly)
        return;
    const SceneList selected = SelectedScenes();
    if (selected.empty())
        return;
    // A single scene brings the view to its current viewpoint. With several there is no one camera
    // to go to, so the camera stays; if it matches none of them, the markups on show belong to no
    // selected scene's viewpoint and are released, null meaning those of any scene.
    if (selected.size() == 1)
        window->ChangeSceneCurrentViewpoint(selected.front());
    else if (std::none_of(selected.begin(), selected.end(),
                 [this](const ScenePtr& scene) { return window->HasCurrentCamera(*scene); }))
        window->ReleaseViewMarkups(nullptr);
    // Several scenes may name the same entity. The pair of ExternalID and EntityID decides whether
    // a target is already in the list, so each is added once.
    SceneCommentTargets targets;
    for (const ScenePtr& scene : selected)
        for (const SceneCommentTarget& target : scene->CurrentViewpoint().TargetEntityIDs())
            if (!targets.Contains(target.ExternalID, target.EntityID))
                targets.Add(target);
    window->AddSceneCommentTargets(targets, showTargetsOnly);
}

void ShadingScenePanel::SendSceneLayers()
{
    // The command carries the tab name of the first selected scene, followed by the Guid of every
    // selected one, in selection order.
    const SceneList selected = SelectedScenes();
    if (selected.empty() || !Host::IsInstalled())
        return;
    // Built escaped: a "|" in a tab name stays inside its field.
    Application::CommandBuilder command(QStringLiteral("Cmd.Drawing.ShadingLayersSetting"));
    command.Arg(selected.front()->TabName());
    for (const ScenePtr& scene : selected)
        command.Arg(scene->Guid());
    Host::Current().MainForm().OnCommand(command.ToString());
    // The grid and the thumbnail list hold their pictures separately, so each scene is dropped
    // from both before the lists are invalidated; otherwise an old picture could be shown again.
    for (const ScenePtr& scene : selected) {
        sceneDataGridView->RemoveSceneImage(*scene);
        thumbnailList->Delegate()->DropCachedImage(scene.get());
    }
    InvalidateSceneLists();
}

// --- comment window ---

bool ShadingScenePanel::CommentPanelVisible() const
{
    return commentDialog && commentDialog->isVisible();
}

// Creates the dialog and wires it up, but neither shows it nor gives it a scene;
// SetCommentPanelVisible does that. Returning early for an existing dialog also keeps the signals
// from being connected twice.
void ShadingScenePanel::OpenCommentDialog()
{
    if (commentDialog)
        return;
    // The member named window hides QWidget::window(), so the qualified call is needed to get the
    // top-level widget as parent.
    commentDialog = new ShadingSceneCommentDialog(QWidget::window());
    commentDialog->setAttribute(Qt::WA_DeleteOnClose);
    commentDialog->LoadPanelBounds(window ? window->ViewScreenRect() : QRect());
    connect(commentDialog, &ShadingSceneCommentDialog::ViewpointSelectChanged, this, [this](int viewpoint) {
        if (commentDialog && commentDialog->CurrentScene())
            ShowSceneViewpoint(commentDialog->CurrentScene(), viewpoint);
    });
    // Runs when the user closes the dialog, not for CloseByOwner(). Clearing
    // commentPanelWasVisible keeps CommentPanelActivate(true) from reopening what the user closed,
    // and the choice is stored in the parameters as well.
    connect(commentDialog, &ShadingSceneCommentDialog::ClosedByUser, this, [this] {
        commentPanelWasVisible = false;
        if (Host::IsInstalled())
            Host::Current().Parameters().SetValue(
                QStringLiteral("ShadingScenePanel.CommentPanelVisible"), false);
        // Unchecking the button would emit its signals and could lead back into showing or hiding
        // the panel while the close is still being handled.
        const QSignalBlocker block(buttonComment);
        buttonComment->setChecked(false);
        UpdateButtons();
    });
}

// Brings the dialog, commentPanelWasVisible and the button to the same state. The signals of the
// button are blocked, so a call from its own handler does not start a second round.
void ShadingScenePanel::SetCommentPanelVisible(bool visible)
{
    if (visible) {
        OpenCommentDialog();
        const SceneList selected = SelectedScenes();
        // Comments are shown for exactly one scene; none or several selected give the dialog a
        // null scene. It is set before show(), so the dialog does not appear with an earlier
        // scene.
        commentDialog->SetScene(selected.size() == 1 ? selected.front() : nullptr);
        commentDialog->show();
    } else if (commentDialog) {
        // The bounds have to be saved before closing, because the dialog deletes itself on close.
        commentDialog->SavePanelBounds();
        commentDialog->CloseByOwner();
    }
    commentPanelWasVisible = visible;
    const QSignalBlocker block(buttonComment);
    buttonComment->setChecked(visible);
    UpdateButtons();
}

void ShadingScenePanel::SetCommentPanelScene(const ScenePtr& scene)
{
    if (commentDialog)
        commentDialog->SetScene(scene);
}

void ShadingScenePanel::CommentPanelActivate(bool show)
{
    if (show) {
        if (commentPanelWasVisible)
            SetCommentPanelVisible(true);
    } else {
        // Hidden by the window (markup editing): it comes back afterwards.
        const bool wasVisible = CommentPanelVisible();
        // Hiding sets commentPanelWasVisible to false, so the state read beforehand is written
        // back after the call. A visible panel leaves true behind and is reopened by the next call
        // with show set; one that was already closed leaves false and stays closed.
        SetCommentPanelVisible(false);
        commentPanelWasVisible = wasVisible;
    }
}

// --- drop-downs ---

void ShadingScenePanel::ShowSceneTree()
{
    if (!scenes)
        return;
    auto* dropDown
        = new ShadingSceneTreeDropDown(QStringLiteral("ShadingScene.ShadingSceneTreeDropDown."), this);
    dropDown->setAttribute(Qt::WA_DeleteOnClose);
    dropDown->BuildSceneTree(*scenes);
    // ClickedScene() stays null unless a viewpoint number was clicked, so closing the tree in
    // another way changes nothing.
    connect(dropDown, &ShadingSceneTreeDropDown::Closed, this, [this, dropDown] {
        if (dropDown->ClickedScene())
            ChooseSceneViewpoint(dropDown->ClickedScene(), dropDown->ClickedViewpointIndex());
    });
    dropDown->ShowBelow(buttonSceneTree);
}

void ShadingScenePanel::ChooseSceneViewpoint(const ScenePtr& scene, int viewpoint)
{
    if (!scene || !scenes)
        return;
    // A scene that the filter hides is not in the lists, so focus cannot reach it. The filter is
    // reset, the lists are rebuilt and redrawn, and only then is the scene focused and shown.
    if (!FilteredCollection().Contains(scene.get())) {
        // The filter hides it: the filter goes off so the scene can be shown.
        scenes->FilterSetting().ResetAllActive();
        RebuildFilteredLists();
        Redraw();
    }
    SetFocus(scene);
    ShowSceneViewpoint(scene, viewpoint);
}

void ShadingScenePanel::ShowFilterDropDown()
{
    if (!scenes)
        return;
    auto* dropDown
        = new ShadingSceneFilterDropDown(scenes->FilterSetting(), scenes->GetAllTopicStatus(), this);
    dropDown->setAttribute(Qt::WA_DeleteOnClose);
    connect(dropDown, &ShadingSceneFilterDropDown::Closed, this, [this, dropDown] {
        // Any way of closing except Escape applies the setting, so clicking elsewhere counts as
        // accepting it.
        if (!dropDown->ClosedByEscape())
            ApplyFilterSetting(dropDown->Setting());
    });
    dropDown->ShowBelow(buttonFilter);
}

void ShadingScenePanel::ApplyFilterSetting(const SceneFilterSetting& setting)
{
    if (!scenes)
        return;
    const QString tab = CurrentTabName();
    // Copied before the rebuild, since the lists that currentList refers to are about to change
    // and the old order is needed for the comparison below.
    const SceneList before = currentList ? *currentList : SceneList();
    scenes->FilterSetting().Copy(setting);
    RebuildFilteredLists();
    // The grid gets the list even when the order turns out equal; only the full redraw is skipped
    // then. The change is marked dirty in both cases, because the setting belongs to the scenes.
    sceneDataGridView->SetScenes(currentList);
    if (!currentList || !FilteredCollection().IsEqualOrder(before, tab))
        Redraw();
    MarkDirty();
}

void ShadingScenePanel::ShowListDetailDropDown()
{
    auto* dropDown = new ShadingSceneListDetailDropDown(listDetail, IsThumbnailStyle(), this);
    dropDown->setAttribute(Qt::WA_DeleteOnClose);
    connect(dropDown, &ShadingSceneListDetailDropDown::Closed, this, [this, dropDown] {
        if (!dropDown->ClosedByEscape())
            ApplyListDetail(dropDown->ListDetail());
    });
    dropDown->ShowBelow(buttonListDetail);
}

void ShadingScenePanel::ApplyListDetail(const ShadingSceneListDetail& detail)
{
    // An unchanged detail, such as a drop-down closed without a choice, costs no repaint.
    if (detail.Equals(listDetail))
        return;
    listDetail.Copy(detail);
    // Thumbnails only need painting again, whereas the grid has to adapt its columns. Only the
    // style in use is updated.
    if (IsThumbnailStyle())
        thumbnailList->viewport()->update();
    else
        sceneDataGridView->UpdateColumns();
}

} // namespace Tarnic::Shading
