/*
 * Shows the scenes of one tab in two interchangeable styles, a thumbnail list and a grid, and
 * keeps their selections the same. SetScenes takes a collection and repairs its tab order, Redraw
 * rebuilds the tab bar, and SelectPage points currentList at the tab's list inside
 * filteredCollection and hands it to both views. User selections enter through SelectionChanged,
 * which mirrors them, feeds the comment window and updates the buttons. Edits have to reach both
 * the collection and the filtered lists before RefreshLists shows them. Since currentList points
 * into filteredCollection, it must be cleared before that object is replaced.
 */
#include "scenes/panel/ShadingScenePanel.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/panel/SceneDataGridView.h"
#include "scenes/panel/SceneThumbnailList.h"
#include "scenes/panel/ShadingSceneCommentDialog.h"
#include "scenes/panel/ShadingScenePanelWindow.h"
#include "scenes/panel/ShadingSceneTabDialogs.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace Tarnic::Shading {

namespace {

const QString KeyIsThumbnailStyle = QStringLiteral("ShadingScene.IsThumbnailStyle");
const QString KeyCommentPanelVisible = QStringLiteral("ShadingScenePanel.CommentPanelVisible");

} // namespace

// An unknown type falls back to the smallest size. The three sizes share the ratio 4:3, so
// changing the type does not change the shape of the picture.
QSize ShadingScenePanel::ThumbnailSize(int captureSizeType)
{
    switch (captureSizeType) {
    case 1:
        return {1600, 1200};
    case 2:
        return {2400, 1800};
    default:
        return {800, 600};
    }
}

QSize ShadingScenePanel::ThumbnailSize()
{
    if (!Host::IsInstalled())
        return ThumbnailSize(0);
    return ThumbnailSize(Host::Current().Parameters().GetInt32(QStringLiteral("SceneCaptureSizeType"), 0));
}

ShadingScenePanel::ShadingScenePanel(ShadingScenePanelWindow* window, QWidget* parent)
    : QWidget(parent)
    , window(window)
    , filteredCollection(std::make_unique<FilteredScenesCollection>())
{
    setObjectName(QStringLiteral("ShadingScenePanel"));
    // The questions to the user are stored as callables. For this one and the next, nullopt means
    // that the user cancelled, which keeps a cancelled dialog apart from an empty name.
    AskTabName = [this](const QString& title, const QString& proposed, const QStringList& names) {
        return AskTabNameDialog(title, proposed, names);
    };
    AskMoveTab
        = [this](const QStringList& tabs, const QString& current) { return AskMoveTabDialog(tabs, current); };
    // A cancelled file dialog gives an empty string here, not nullopt as the two above do.
    AskPngFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QString(), proposed, tr(" PNGファイル(*.png)"));
    };
    // UpdateButtons uses the buttons and both views without null checks, so the controls must
    // exist first.
    BuildControls();
    UpdateButtons();
}

ShadingScenePanel::~ShadingScenePanel()
{
    // The child widgets go after this; nothing they signal reaches the window any more.
    window = nullptr;
    if (commentDialog)
        delete commentDialog.data();
}

// Creates the widgets from top to bottom and connects them at the end. The order matters: ticking
// radioThumbnail happens before its toggled signal is connected, so the style handler does not run
// during construction.
void ShadingScenePanel::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);

    auto* tools = new QHBoxLayout;
    auto makeTool = [this, tools](const QString& text, const char* name) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setObjectName(QString::fromLatin1(name));
        tools->addWidget(button);
        return button;
    };
    buttonSceneTree = makeTool(tr("シーン一覧"), "buttonSceneTree");
    buttonFilter = makeTool(tr("絞り込み"), "buttonFilter");
    buttonListDetail = makeTool(QString(), "buttonListDetail");
    buttonListDetail->setArrowType(Qt::DownArrow);
    buttonListDetail->setToolTip(tr("表示内容"));
    buttonComment = makeTool(tr("コメントパネル"), "buttonComment");
    buttonComment->setCheckable(true);
    tools->addStretch(1);
    layout->addLayout(tools);

    tabBar = new QTabBar(this);
    tabBar->setObjectName(QStringLiteral("tabBar"));
    tabBar->setExpanding(false);
    tabBar->setUsesScrollButtons(true);
    tabBar->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tabBar);

    styleStack = new QStackedWidget(this);
    thumbnailList = new SceneThumbnailList(&listDetail, styleStack);
    thumbnailList->setObjectName(QStringLiteral("listBoxScene"));
    sceneDataGridView = new SceneDataGridView(styleStack);
    sceneDataGridView->setObjectName(QStringLiteral("sceneDataGridView"));
    sceneDataGridView->AddItemColor = AddItemColor;
    sceneDataGridView->ListDetail = &listDetail;
    sceneDataGridView->FuncIsActive = [this] { return !IsThumbnailStyle(); };
    // The thumbnails must be page 0 and the grid page 1, because the style handler below switches
    // by these numbers.
    styleStack->addWidget(thumbnailList);
    styleStack->addWidget(sceneDataGridView);
    layout->addWidget(styleStack, 1);

    auto* buttons = new QHBoxLayout;
    buttonAdd = new QPushButton(tr("追加"), this);
    buttonEdit = new QPushButton(tr("編集"), this);
    buttonDelete = new QPushButton(tr("削除"), this);
    buttonUp = new QToolButton(this);
    buttonUp->setArrowType(Qt::UpArrow);
    buttonDown = new QToolButton(this);
    buttonDown->setArrowType(Qt::DownArrow);
    buttonAdd->setObjectName(QStringLiteral("buttonAdd"));
    buttonEdit->setObjectName(QStringLiteral("buttonEdit"));
    buttonDelete->setObjectName(QStringLiteral("buttonDelete"));
    buttonUp->setObjectName(QStringLiteral("buttonUp"));
    buttonDown->setObjectName(QStringLiteral("buttonDown"));
    for (QWidget* w :
        std::initializer_list<QWidget*>{buttonAdd, buttonEdit, buttonDelete, buttonUp, buttonDown})
        buttons->addWidget(w);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* style = new QHBoxLayout;
    style->addWidget(new QLabel(tr("表示方法"), this));
    radioThumbnail = new QRadioButton(tr("サムネイル"), this);
    radioList = new QRadioButton(tr("リスト"), this);
    radioThumbnail->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(radioThumbnail);
    group->addButton(radioList);
    style->addWidget(radioThumbnail);
    style->addWidget(radioList);
    style->addStretch(1);
    layout->addLayout(style);

    connect(tabBar, &QTabBar::currentChanged, this, &ShadingScenePanel::tabBar_CurrentChanged);
    connect(tabBar, &QTabBar::tabBarClicked, this, [this](int index) {
        // Without tabs the page "追加" is the current one and selecting it again adds a tab.
        if (scenes && TabCount() == 0 && index == tabBar->count() - 1)
            AddTab(-1);
    });
    connect(tabBar, &QTabBar::customContextMenuRequested, this, &ShadingScenePanel::tabBar_ContextMenu);
    connect(buttonAdd, &QPushButton::clicked, this, [this] { AddScene(); });
    connect(buttonEdit, &QPushButton::clicked, this, [this] { EditScene(); });
    connect(buttonDelete, &QPushButton::clicked, this, [this] { DeleteSelectedScenes(); });
    connect(buttonUp, &QToolButton::clicked, this, [this] { MoveSelectedUp(); });
    connect(buttonDown, &QToolButton::clicked, this, [this] { MoveSelectedDown(); });
    connect(buttonSceneTree, &QToolButton::clicked, this, &ShadingScenePanel::ShowSceneTree);
    connect(buttonFilter, &QToolButton::clicked, this, &ShadingScenePanel::ShowFilterDropDown);
    connect(buttonListDetail, &QToolButton::clicked, this, &ShadingScenePanel::ShowListDetailDropDown);
    connect(buttonComment, &QToolButton::toggled, this, &ShadingScenePanel::SetCommentPanelVisible);
    // The two radio buttons exclude each other, so this one signal covers both directions. The
    // radio has already changed when the handler runs, so SelectedRows() would ask the new style;
    // the rows are therefore read directly from the style being left.
    connect(radioThumbnail, &QRadioButton::toggled, this, [this](bool checked) {
        // The selection travels with the style switch.
        const std::vector<int> rows
            = checked ? sceneDataGridView->SelectedRowIndexes() : thumbnailList->SelectedRows();
        styleStack->setCurrentIndex(checked ? 0 : 1);
        SelectRows(rows);
    });

    // The argument names the source of the selection: false for the thumbnails, true for the grid
    // further down. The other view is then brought into line.
    connect(thumbnailList, &SceneThumbnailList::SelectionChangedByUser, this,
        [this] { SelectionChanged(false); });
    connect(thumbnailList, &SceneThumbnailList::AddItemClicked, this, [this] { AddScene(); });
    connect(thumbnailList, &SceneThumbnailList::ItemDoubleClicked, this, [this] { ShowSelectedScene(); });
    connect(thumbnailList, &SceneThumbnailList::ShowRequested, this, &ShadingScenePanel::ShowSelectedScene);
    connect(thumbnailList, &SceneThumbnailList::EditRequested, this, [this] { EditScene(); });
    connect(thumbnailList, &SceneThumbnailList::DeleteRequested, this, [this] { DeleteSelectedScenes(); });
    connect(sceneDataGridView, &SceneDataGridView::DeleteRequested, this, [this] { DeleteSelectedScenes(); });
    // The row comes from a mouse click in the view, so it is checked against the current list
    // before it is used as an index.
    connect(thumbnailList, &SceneThumbnailList::ViewpointClicked, this, [this](int row, int viewpoint) {
        if (currentList && row >= 0 && row < int(currentList->size()))
            ShowSceneViewpoint((*currentList)[std::size_t(row)], viewpoint);
    });
    connect(
        thumbnailList, &SceneThumbnailList::ContextMenuRequested, this, &ShadingScenePanel::SceneContextMenu);
    connect(thumbnailList->ListModel(), &SceneListModel::MoveRequested, this,
        [this](const std::vector<int>& rows, int target) { MoveScenes(rows, target); });

    connect(
        sceneDataGridView, &SceneDataGridView::ItemSelectChanged, this, [this] { SelectionChanged(true); });
    connect(sceneDataGridView, &SceneDataGridView::AddItemClicked, this, [this] { AddScene(); });
    connect(sceneDataGridView, &SceneDataGridView::ItemDoubleClicked, this, [this] { ShowSelectedScene(); });
    connect(sceneDataGridView, &SceneDataGridView::ContextMenuRequested, this,
        &ShadingScenePanel::SceneContextMenu);
    // The rows are turned into scenes before the move, because row numbers lose their meaning once
    // the order changes. In a list of 5, target 2 passes the scene in row 2, while target 5 lies
    // past the last row and passes nullptr.
    connect(sceneDataGridView, &SceneDataGridView::ItemMoveInsert, this,
        [this](const std::vector<int>& rows, int target) {
            if (!currentList)
                return;
            SceneList moved;
            for (int row : rows)
                moved.push_back((*currentList)[std::size_t(row)]);
            MoveInCollection(
                moved, target < int(currentList->size()) ? (*currentList)[std::size_t(target)] : nullptr);
        });
    // After a move in the grid, its selection is the valid one. The thumbnails read the list again
    // and then take over those rows.
    connect(sceneDataGridView, &SceneDataGridView::ItemMoveInserted, this, [this] {
        const std::vector<int> rows = sceneDataGridView->SelectedRowIndexes();
        thumbnailList->ListModel()->Reset();
        thumbnailList->SetSelectedRows(rows);
        UpdateButtons();
        emit ScenesReordered(CurrentTabName());
        MarkDirty();
    });
}

// --- collection and tabs ---

void ShadingScenePanel::SetScenes(Shading::Scenes* value)
{
    // A different collection discards the filtered lists and starts with an inactive filter, while
    // the same collection keeps its lists and only takes in scenes that were added or removed
    // elsewhere. Both cases end in Redraw.
    if (value != scenes) {
        if (scenes)
            scenes->FilterSetting().ResetAllActive();
        // The comment window and both views let go first, because the views hold pointers into the
        // filtered lists that reset() destroys. FilteredCollection() builds new lists when they
        // are next needed.
        SetCommentPanelScene(nullptr);
        thumbnailList->ListModel()->SetScenes(nullptr);
        sceneDataGridView->SetScenes(nullptr);
        currentList = nullptr;
        filteredCollection.reset();
        scenes = value;
        if (scenes)
            scenes->FilterSetting().ResetAllActive();
    } else if (scenes && filteredCollection) {
        // Scenes the host's clash check added meanwhile join their tabs' lists.
        for (const ScenePtr& scene : *scenes)
            if (scene->IsAddByInterference) {
                // The flag is cleared after the scene has joined its tab's list, so the next call
                // does not add it a second time.
                filteredCollection->AddByTab(scene);
                scene->IsAddByInterference = false;
            }
        DropRemovedScenes();
    }
    if (scenes) {
        TabOrderInfo& order = scenes->TabOrder();
        // A negative index means that no page was chosen yet: a collection without tabs gets the
        // default one, and the first page is selected.
        if (order.SelectedIndex < 0) {
            if (order.Count() == 0)
                order.Add(Scene::DefaultTabName);
            order.SelectedIndex = 0;
        }
        // An index left over from a longer tab list is pulled back, so 5 with 3 tabs becomes 2.
        // With no tabs it becomes -1, which SelectPage treats as no page.
        if (order.SelectedIndex >= order.Count())
            order.SelectedIndex = order.Count() - 1;
    }
    Redraw();
}

void ShadingScenePanel::DropRemovedScenes()
{
    // Scenes taken out of the collection elsewhere (a cancelled markup edit of a new scene).
    if (!scenes || !filteredCollection)
        return;
    // Raw pointers are enough for the lookup, since scenes are compared by identity and the
    // collection keeps them alive meanwhile.
    std::set<const Scene*> present;
    for (const ScenePtr& scene : *scenes)
        present.insert(scene.get());
    // Collected first and removed afterwards, because Remove changes the lists being walked. The
    // collected pointers also keep each scene alive until SceneRemoved has been emitted.
    SceneList removed;
    for (const QString& tab : scenes->TabOrder())
        for (const ScenePtr& scene : filteredCollection->GetScenes(tab))
            if (!present.count(scene.get()))
                removed.push_back(scene);
    for (const ScenePtr& scene : removed) {
        filteredCollection->Remove(scene.get());
        sceneDataGridView->RemoveSceneImage(*scene);
        thumbnailList->Delegate()->DropCachedImage(scene.get());
        emit SceneRemoved(scene);
    }
}

// Builds the lists on first use after SetScenes has dropped them. They are filled with the whole
// collection; the filter is applied only by RebuildFilteredLists.
FilteredScenesCollection& ShadingScenePanel::FilteredCollection()
{
    if (!filteredCollection) {
        filteredCollection = std::make_unique<FilteredScenesCollection>();
        if (scenes)
            filteredCollection->AddRangeByTab(scenes->List());
    }
    return *filteredCollection;
}

void ShadingScenePanel::RebuildFilteredLists()
{
    FilteredScenesCollection& filtered = FilteredCollection();
    // The lists are emptied before they are refilled, so scenes that still pass the filter do not
    // appear twice. The views are not told here and need a refresh afterwards.
    filtered.RemoveScenes();
    if (scenes)
        filtered.AddRangeByTab(scenes->Filter());
}

int ShadingScenePanel::TabCount() const
{
    return scenes ? scenes->TabOrder().Count() : 0;
}

// Gives an empty name for the adding page too, because its index equals TabCount() and lies
// outside the tab order.
QString ShadingScenePanel::CurrentTabName() const
{
    const int index = tabBar->currentIndex();
    if (!scenes || index < 0 || index >= TabCount())
        return {};
    return scenes->TabOrder()[index];
}

void ShadingScenePanel::SetCurrentTabName(const QString& name)
{
    if (!scenes)
        return;
    const int index = scenes->TabOrder().IndexOf(name);
    if (index >= 0)
        SelectPage(index);
}

void ShadingScenePanel::RebuildTabBar()
{
    // Removing and adding pages changes the current index and makes the bar signal it. Without
    // this flag, tabBar_CurrentChanged could take the passing state for a click on the adding page
    // and ask for a new tab.
    isIgnoreSelectedIndexChanged = true;
    while (tabBar->count() > 0)
        tabBar->removeTab(0);
    if (scenes)
        for (const QString& tab : scenes->TabOrder())
            tabBar->addTab(tab);
    // The adding page exists only in the bar, so the bar has one page more than the tab order: two
    // tabs give pages 0 and 1, and page 2 adds.
    tabBar->addTab(tr("追加"));
    isIgnoreSelectedIndexChanged = false;
}

void ShadingScenePanel::Redraw()
{
    RebuildTabBar();
    SelectPage(scenes ? scenes->TabOrder().SelectedIndex : -1);
}

// The one place that changes the shown tab. An index outside the tab order empties both views and
// stores -1; a valid one is stored, shown in the bar and its list given to both views, with the
// first scene selected if there is one.
void ShadingScenePanel::SelectPage(int index)
{
    if (!scenes || index < 0 || index >= TabCount()) {
        currentList = nullptr;
        thumbnailList->ListModel()->SetScenes(nullptr);
        sceneDataGridView->SetScenes(nullptr);
        if (scenes)
            scenes->TabOrder().SelectedIndex = -1;
        UpdateButtons();
        return;
    }
    // The bar's signal would call this method again through tabBar_CurrentChanged, so it is
    // ignored while the index is set.
    isIgnoreSelectedIndexChanged = true;
    tabBar->setCurrentIndex(index);
    isIgnoreSelectedIndexChanged = false;
    scenes->TabOrder().SelectedIndex = index;
    currentList = &FilteredCollection().GetScenes(scenes->TabOrder()[index]);
    thumbnailList->ListModel()->SetScenes(currentList);
    sceneDataGridView->SetScenes(currentList);
    SelectRows(currentList->empty() ? std::vector<int>{} : std::vector<int>{0});
    // SelectRows sets the rows in both views but does not reach the comment window; this call
    // does. Passing false is right in either style, as both views hold the same rows by now.
    SelectionChanged(false);
}

void ShadingScenePanel::tabBar_CurrentChanged(int index)
{
    if (isIgnoreSelectedIndexChanged || !scenes)
        return;
    if (index == tabBar->count() - 1) {
        // The last page adds a tab; cancelling keeps the page that was selected.
        const int previous = scenes->TabOrder().SelectedIndex;
        if (!AddTab(TabCount() - 1)) {
            isIgnoreSelectedIndexChanged = true;
            // SelectedIndex still holds the old page, because clicking the adding page did not
            // pass through SelectPage. The flag keeps the way back from being handled as another
            // page change.
            tabBar->setCurrentIndex(previous >= 0 && previous < TabCount() ? previous : -1);
            isIgnoreSelectedIndexChanged = false;
        }
        return;
    }
    SelectPage(index);
}

// --- selection ---

std::vector<int> ShadingScenePanel::SelectedRows() const
{
    // Asks the visible style only, which is why the two selections must be kept equal.
    return IsThumbnailStyle() ? thumbnailList->SelectedRows() : sceneDataGridView->SelectedRowIndexes();
}

ShadingScenePanel::SceneList ShadingScenePanel::SelectedScenes() const
{
    SceneList result;
    if (!currentList)
        return result;
    // Rows come from a view and may not match the list at that moment, so those out of range are
    // left out.
    for (int row : SelectedRows())
        if (row >= 0 && row < int(currentList->size()))
            result.push_back((*currentList)[std::size_t(row)]);
    return result;
}

// Returns a copy, so a caller can walk it while scenes are moved or removed.
ShadingScenePanel::SceneList ShadingScenePanel::CurrentScenes() const
{
    return currentList ? *currentList : SceneList();
}

// Sets the same rows in both styles, including the hidden one, and scrolls to the first of them.
// An empty vector clears the selection and leaves the scroll position alone.
void ShadingScenePanel::SelectRows(const std::vector<int>& rows)
{
    thumbnailList->SetSelectedRows(rows);
    sceneDataGridView->SetSelectedRowIndexes(rows);
    if (!rows.empty()) {
        thumbnailList->scrollTo(thumbnailList->ListModel()->index(rows.front()));
        sceneDataGridView->scrollTo(sceneDataGridView->model()->index(rows.front(), 0));
    }
    UpdateButtons();
}

void ShadingScenePanel::SelectionChanged(bool fromGrid)
{
    // Each style mirrors the other's selection.
    if (fromGrid)
        thumbnailList->SetSelectedRows(sceneDataGridView->SelectedRowIndexes());
    else
        sceneDataGridView->SetSelectedRowIndexes(thumbnailList->SelectedRows());
    // The highlighting belongs to the previous selection, so a new one switches it off. Both flags
    // are cleared before the window is called.
    if (highlightTargets || showTargetsOnly) {
        highlightTargets = showTargetsOnly = false;
        if (window)
            window->ClearSceneCommentTargets();
    }
    const SceneList selected = SelectedScenes();
    // The comment window shows one scene at a time; no selection or several scenes give it
    // nullptr.
    if (commentDialog)
        commentDialog->SetScene(selected.size() == 1 ? selected.front() : nullptr);
    UpdateButtons();
}

void ShadingScenePanel::UpdateButtons()
{
    const std::vector<int> rows = currentList ? SelectedRows() : std::vector<int>{};
    const int count = currentList ? int(currentList->size()) : 0;
    const bool hasTab = currentList != nullptr;
    buttonAdd->setEnabled(hasTab);
    buttonEdit->setEnabled(rows.size() == 1);
    // A button that is already pressed stays enabled whatever the selection is, so the comment
    // panel can still be switched off.
    buttonComment->setEnabled(rows.size() == 1 || buttonComment->isChecked());
    buttonDelete->setEnabled(!rows.empty());
    // The tests rely on rows in ascending order. With 5 scenes and rows 3 and 4 selected, up is
    // possible because 3 is at least 1, while down is not because 4 is the last row.
    buttonUp->setEnabled(!rows.empty() && rows.front() >= 1 && rows.front() <= count - 1);
    buttonDown->setEnabled(!rows.empty() && rows.back() < count - 1);
    buttonSceneTree->setEnabled(hasTab);
    buttonFilter->setEnabled(hasTab);
}

void ShadingScenePanel::SetFocus(const ScenePtr& scene)
{
    if (!scene || !scenes)
        return;
    const int tab = scenes->TabOrder().IndexOf(scene->TabName());
    if (tab < 0)
        return;
    // On the tab already shown, a refresh is enough and avoids the selection of the first row that
    // SelectPage makes. After this step currentList is set, since the tab index is a valid one.
    if (tab != scenes->TabOrder().SelectedIndex || !currentList)
        SelectPage(tab);
    else
        RefreshLists();
    const auto it = std::find(currentList->begin(), currentList->end(), scene);
    // The filter may hide the scene, and then no row can be selected for it.
    if (it == currentList->end())
        return;
    SelectRows({int(it - currentList->begin())});
    SelectionChanged(false);
    if (IsThumbnailStyle())
        thumbnailList->setFocus();
    else
        sceneDataGridView->setFocus();
}

void ShadingScenePanel::ClearSelectionsInSceneListBox()
{
    SelectRows({});
    SelectionChanged(false);
}

// Only repaints what the views already hold. When scenes were added, removed or reordered,
// RefreshLists is needed instead.
void ShadingScenePanel::InvalidateSceneLists()
{
    thumbnailList->viewport()->update();
    sceneDataGridView->viewport()->update();
}

void ShadingScenePanel::RefreshLists()
{
    // Read before the views are given their data again, because that can drop the selection. It
    // comes back by row number, not by scene, so a row whose content has shifted is selected with
    // its new scene.
    const std::vector<int> rows = SelectedRows();
    thumbnailList->ListModel()->Reset();
    sceneDataGridView->SetScenes(currentList);
    SelectRows(rows);
}

void ShadingScenePanel::ReplaceScene(const ScenePtr& oldScene, const ScenePtr& newScene)
{
    // The collection decides first: when it does not accept the exchange, the filtered lists and
    // the views stay untouched.
    if (!scenes || !oldScene || !newScene || !scenes->ReplaceByTab(oldScene, newScene))
        return;
    FilteredScenesCollection& filtered = FilteredCollection();
    SceneList& list = filtered.GetScenes(newScene->TabName());
    // The new scene takes the same position in the tab's list. If the filter had hidden the old
    // scene, nothing matches and the list stays as it is.
    std::replace(list.begin(), list.end(), oldScene, newScene);
    // Both views keep images by scene, so those of the old scene are dropped here and would
    // otherwise stay behind.
    sceneDataGridView->RemoveSceneImage(*oldScene);
    thumbnailList->Delegate()->DropCachedImage(oldScene.get());
    RefreshLists();
    MarkDirty();
}

void ShadingScenePanel::RemoveScene(const ScenePtr& scene)
{
    if (!scenes || !scene)
        return;
    // The window gives up the scene's markups before the scene leaves any list. The grid, the
    // filtered lists and the thumbnail cache follow, and the collection comes last.
    if (window)
        window->ReleaseViewMarkups(scene.get());
    sceneDataGridView->RemoveScene(scene.get());
    FilteredCollection().Remove(scene.get());
    thumbnailList->Delegate()->DropCachedImage(scene.get());
    scenes->Remove(scene.get());
    // Emitted when the collection and the filtered lists no longer contain the scene, so a
    // receiver that looks there sees the final state.
    emit SceneRemoved(scene);
    RefreshLists();
    MarkDirty();
}

bool ShadingScenePanel::IsThumbnailStyle() const
{
    return radioThumbnail->isChecked();
}

// Works through the radio buttons, whose toggled signal then switches the page and carries the
// selection along. Setting the style that is already active changes nothing.
void ShadingScenePanel::SetIsThumbnailStyle(bool value)
{
    (value ? radioThumbnail : radioList)->setChecked(true);
}

void ShadingScenePanel::AcquireParameters()
{
    if (!Host::IsInstalled())
        return;
    const Application::Parameters& parameters = Host::Current().Parameters();
    listDetail.AcquireParameters(QString::fromLatin1(ShadingSceneListDetail::ParameterKey), parameters);
    sceneDataGridView->AcquireParameters(QString::fromLatin1(SceneDataGridView::ParameterKey), parameters);
    SetIsThumbnailStyle(parameters.GetBoolean(KeyIsThumbnailStyle, true));
    commentPanelWasVisible = parameters.GetBoolean(KeyCommentPanelVisible, false);
    // The grid points at listDetail, so its columns are updated once the stored order has been
    // read. The defaults without stored values are the thumbnail style and a closed comment
    // window.
    sceneDataGridView->UpdateColumns();
}

void ShadingScenePanel::UpdateParameters()
{
    // Done before the host check, so the filter is switched off even when there is nowhere to
    // store parameters.
    if (scenes)
        scenes->FilterSetting().ResetAllActive();
    if (!Host::IsInstalled())
        return;
    Application::Parameters& parameters = Host::Current().Parameters();
    listDetail.UpdateParameters(QString::fromLatin1(ShadingSceneListDetail::ParameterKey), parameters);
    sceneDataGridView->UpdateParameters(QString::fromLatin1(SceneDataGridView::ParameterKey), parameters);
    parameters.SetValue(KeyIsThumbnailStyle, IsThumbnailStyle());
    // Remembers the comment window as open if it is visible now or was noted as open earlier, so
    // one that is merely hidden at this moment still counts.
    parameters.SetValue(KeyCommentPanelVisible, commentPanelWasVisible || CommentPanelVisible());
    if (commentDialog)
        commentDialog->SavePanelBounds();
}

void ShadingScenePanel::MarkDirty()
{
    // A panel without a window has nothing to mark; the destructor also clears the pointer, so
    // late calls end here.
    if (window)
        window->SetDirtyOfShadingScene();
}

void ShadingScenePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    thumbnailList->UpdateItemHeight();
}

void ShadingScenePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The comment window left open last time comes back with the panel.
    if (!shownOnce) {
        // Set before the call, so a show event raised meanwhile does not activate the comment
        // panel again. Hiding and showing the panel later leaves the comment window alone.
        shownOnce = true;
        CommentPanelActivate(true);
    }
}

std::optional<QString> ShadingScenePanel::AskTabNameDialog(
    const QString& title, const QString& proposed, const QStringList& names)
{
    // The dialog receives the names given by the caller along with the proposed one. It lives on
    // the stack, so its text is read before it goes out of scope.
    ShadingSceneAddTabDialog dialog(names, this);
    dialog.setWindowTitle(title);
    dialog.SetTabName(proposed);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.TabName();
}

std::optional<QString> ShadingScenePanel::AskMoveTabDialog(const QStringList& tabs, const QString& current)
{
    ShadingSceneMoveTabDialog dialog(tabs, current, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.TabName();
}

} // namespace Tarnic::Shading
