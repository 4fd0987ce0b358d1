#pragma once

#include "scenes/FilteredScenesCollection.h"
#include "scenes/ShadingSceneListDetail.h"
#include "scenes/panel/ShadingSceneCommentDialog.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace Tarnic::Shading {

class Scene;
class Scenes;
class SceneDataGridView;
class SceneFilterSetting;
class SceneThumbnailList;
class ShadingSceneCommentDialog;
class ShadingScenePanelWindow;

// The scene page of the shading window's side panel: the drawing's scenes by tab as thumbnails
// or as a grid, with adding, showing, editing, reordering, moving and deleting scenes and tabs,
// thumbnail updates, target highlighting, the comment window, the scene tree and the filter and
// list-detail drop-downs. Every change to scenes or tabs marks the drawing's scene data dirty.
class ShadingScenePanel : public QWidget
{
    Q_OBJECT
public:
    using ScenePtr = std::shared_ptr<Scene>;
    using SceneList = std::vector<ScenePtr>;

    static constexpr std::uint32_t AddItemColor = 0xFF3366FF;
    static constexpr int MarginImageToViewpoint = 5;
    static constexpr QSize ThumbnailSizeForScene{130, 100};
    static constexpr const char* HelpTopic = "Main.ShadingForm#CG_Scene";
    // Scene and comment images taken from the view, by "SceneCaptureSizeType" (0, 1, 2).
    static QSize ThumbnailSize();
    static QSize ThumbnailSize(int captureSizeType);

    explicit ShadingScenePanel(ShadingScenePanelWindow* window, QWidget* parent = nullptr);
    ~ShadingScenePanel() override;

    Shading::Scenes* Scenes() const { return scenes; }
    void SetScenes(Shading::Scenes* value);
    FilteredScenesCollection& FilteredCollection();
    ShadingSceneListDetail& ListDetail() { return listDetail; }
    QString CurrentTabName() const;
    void SetCurrentTabName(const QString& name);
    bool IsThumbnailStyle() const;
    void SetIsThumbnailStyle(bool value);

    void SetFocus(const ScenePtr& scene);
    void Redraw();
    void ReplaceScene(const ScenePtr& oldScene, const ScenePtr& newScene);
    void RemoveScene(const ScenePtr& scene);
    void CommentPanelActivate(bool show);
    void InvalidateSceneLists();
    void ClearSelectionsInSceneListBox();
    void SetCommentPanelScene(const ScenePtr& scene);
    void AcquireParameters();
    void UpdateParameters();
    // Renders each scene and stores its new thumbnail, with progress.
    void UpdateThumbnail(const SceneList& list);

    // Selection and the current tab's displayed list.
    SceneList SelectedScenes() const;
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    SceneList CurrentScenes() const;

    // The user's commands; false when they did nothing.
    bool AddScene();
    bool EditScene();
    bool DeleteSelectedScenes();
    bool MoveSelectedUp();
    bool MoveSelectedDown();
    // Rows of the current list placed before the target row (the add row: at the end).
    bool MoveScenes(const std::vector<int>& rows, int target);
    void ShowSelectedScene();
    void ShowSceneViewpoint(const ScenePtr& scene, int viewpoint);
    bool UpdateSelectedThumbnail();
    bool MoveSelectedToTab(const QString& tabName);
    void SendSceneLayers();
    bool AddTab(int afterIndex);
    bool RenameTab(int index);
    bool DeleteTab(int index);
    bool MoveTabPrev(int index);
    bool MoveTabNext(int index);
    void SetHighlightTargets(bool checked);
    void SetShowTargetsOnly(bool checked);
    bool HighlightTargets() const { return highlightTargets; }
    bool ShowTargetsOnly() const { return showTargetsOnly; }
    // A viewpoint chosen in the scene tree: shown even when the filter hides the scene.
    void ChooseSceneViewpoint(const ScenePtr& scene, int viewpoint);
    void ApplyFilterSetting(const SceneFilterSetting& setting);
    void ApplyListDetail(const ShadingSceneListDetail& detail);
    void SetCommentPanelVisible(bool visible);
    bool CommentPanelVisible() const;

    QMenu* BuildSceneMenu(QWidget* parent);
    QMenu* BuildTabMenu(int tabIndex, QWidget* parent);

    // Asking the user; the dialogs by default, replaced in tests. Empty optional: cancelled.
    std::function<std::optional<QString>(
        const QString& title, const QString& proposed, const QStringList& names)>
        AskTabName;
    std::function<std::optional<QString>(const QStringList& tabs, const QString& current)> AskMoveTab;
    // The file a parts picture is saved to, proposed in the remembered folder; empty: cancelled.
    std::function<QString(const QString& proposedPath)> AskPngFile;

    // Parts pictures (a debug feature of the host switch "部材HP作成"): the selected scene drawn at
    // that pixel size and saved as PNG. False when nothing was saved.
    static constexpr const char* PartsPictureDebugSwitch = "部材HP作成";
    bool SavePartsPicture(QSize size);
    // The scene name as a file name (no folder parts or reserved characters), numbered when the
    // folder has it already.
    static QString UniquePngName(const QString& folder, const QString& sceneName);

    // Controls.
    QTabBar* TabBar() const { return tabBar; }
    SceneThumbnailList* ThumbnailList() const { return thumbnailList; }
    SceneDataGridView* DataGridView() const { return sceneDataGridView; }
    QPushButton* ButtonAdd() const { return buttonAdd; }
    QPushButton* ButtonEdit() const { return buttonEdit; }
    QPushButton* ButtonDelete() const { return buttonDelete; }
    QToolButton* ButtonUp() const { return buttonUp; }
    QToolButton* ButtonDown() const { return buttonDown; }
    QToolButton* ButtonSceneTree() const { return buttonSceneTree; }
    QToolButton* ButtonFilter() const { return buttonFilter; }
    QToolButton* ButtonListDetail() const { return buttonListDetail; }
    QToolButton* ButtonComment() const { return buttonComment; }
    ShadingSceneCommentDialog* CommentDialog() const { return commentDialog; }

signals:
    // For panels that refer to scenes (the movie panel).
    void TabRenamed(const QString& oldTabName, const QString& newTabName);
    void SceneRemoved(const std::shared_ptr<Tarnic::Shading::Scene>& scene);
    void ScenesReordered(const QString& tabName);
    void SceneViewpointChanged(const std::shared_ptr<Tarnic::Shading::Scene>& scene);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void RebuildTabBar();
    void SelectPage(int index);
    void tabBar_CurrentChanged(int index);
    void tabBar_ContextMenu(const QPoint& pos);
    void UpdateButtons();
    void SelectionChanged(bool fromGrid);
    void SceneContextMenu(const QPoint& globalPos);
    void ShowSceneTree();
    void ShowFilterDropDown();
    void ShowListDetailDropDown();
    void ApplyTargets();
    void RefreshLists();
    void MarkDirty();
    // The tab's list, rebuilt from the filter.
    void RebuildFilteredLists();
    void DropRemovedScenes();
    void MoveInCollection(const SceneList& moved, const ScenePtr& target);
    std::optional<QString> AskTabNameDialog(
        const QString& title, const QString& proposed, const QStringList& names);
    std::optional<QString> AskMoveTabDialog(const QStringList& tabs, const QString& current);
    void OpenCommentDialog();
    int TabCount() const;

    ShadingScenePanelWindow* window;
    Shading::Scenes* scenes = nullptr;
    std::unique_ptr<FilteredScenesCollection> filteredCollection;
    ShadingSceneListDetail listDetail;
    SceneList* currentList = nullptr;
    bool isIgnoreSelectedIndexChanged = false;
    bool highlightTargets = false;
    bool showTargetsOnly = false;
    bool commentPanelWasVisible = false;
    bool shownOnce = false;

    QTabBar* tabBar = nullptr;
    QStackedWidget* styleStack = nullptr;
    SceneThumbnailList* thumbnailList = nullptr;
    SceneDataGridView* sceneDataGridView = nullptr;
    QPushButton* buttonAdd = nullptr;
    QPushButton* buttonEdit = nullptr;
    QPushButton* buttonDelete = nullptr;
    QToolButton* buttonUp = nullptr;
    QToolButton* buttonDown = nullptr;
    QToolButton* buttonSceneTree = nullptr;
    QToolButton* buttonFilter = nullptr;
    QToolButton* buttonListDetail = nullptr;
    QToolButton* buttonComment = nullptr;
    QRadioButton* radioThumbnail = nullptr;
    QRadioButton* radioList = nullptr;
    QPointer<ShadingSceneCommentDialog> commentDialog;
};

} // namespace Tarnic::Shading
