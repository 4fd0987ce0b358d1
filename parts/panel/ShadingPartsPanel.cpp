/*
 * Builds a panel with the parts tree above tabbed pages for properties, tally and links, and keeps
 * pages, window and host in step with the tree's current node. Selections by click, tally slot,
 * key or the previous and next buttons end in ApplySelection, mostly through the tree's
 * currentChanged signal, with two flags telling it what to highlight. Expansion, scroll position
 * and selection outlive a rebuild as node keys: UpdateExpand saves them and RestoreExpand applies
 * them, so the save has to come before the tree is replaced.
 */
#include "ShadingPartsPanel.h"

#include "host/Commands.h"
#include "host/Host.h"
#include "parts/PartsOutline.h"
#include "parts/panel/PartsCategorySortDialog.h"
#include "parts/panel/PartsPanelWindow.h"
#include "parts/panel/PartsTallyView.h"
#include "parts/panel/PartsTreeModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace Tarnic::Shading {

using Application::CommandBuilder;
using Kinds = PartsTreeNode::Kinds;

namespace {

// Without an installed host the command is silently dropped, so callers need no test of their own.
void sendMainForm(const QString& text)
{
    if (Host::IsInstalled())
        Host::Current().MainForm().OnCommand(text);
}

// Groups the names above a node: the first group's, four blanks, the second group's.
QString groupLabel(const PartsTreeNode* node)
{
    QString group1, group2;
    // The walk starts at the node itself and goes up; the nearest non-empty name of each group
    // kind wins.
    for (const PartsTreeNode* n = node; n; n = n->Parent) {
        if (n->Kind == Kinds::Group1 && group1.isEmpty())
            group1 = n->Group1->Name();
        else if (n->Kind == Kinds::Group2 && group2.isEmpty())
            group2 = n->Group2->Name();
    }
    QStringList parts;
    if (!group1.isEmpty())
        parts << group1;
    // A first-group node shows no second name even if one lies above it. Joining a list means that
    // the blanks appear only between two names: "A" and "B" give "A    B", "A" alone stays "A".
    if (!group2.isEmpty() && node->Kind != Kinds::Group1)
        parts << group2;
    return parts.join(QStringLiteral("    "));
}

} // namespace

ShadingPartsPanel::ShadingPartsPanel(ShadingPartsPanelWindow* window, QWidget* parent)
    : QWidget(parent)
    , window(window)
{
    // With no window passed in, the panel makes and owns one. This has to happen before
    // BuildControls, because the handlers connected there use window without a null test.
    if (!this->window) {
        ownWindow = std::make_unique<ShadingPartsPanelWindow>();
        this->window = ownWindow.get();
    }
    setObjectName(QStringLiteral("ShadingPartsPanel"));
    BuildControls();
}

ShadingPartsPanel::~ShadingPartsPanel() = default;

void ShadingPartsPanel::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* buttons = new QHBoxLayout;
    auto* buttonUpdate = new QPushButton(tr("更新"), this);
    buttonUpdate->setObjectName(QStringLiteral("buttonUpdate"));
    auto* buttonSort = new QPushButton(tr("並び替え"), this);
    buttonSort->setObjectName(QStringLiteral("buttonSort"));
    auto* buttonExpand = new QToolButton(this);
    buttonExpand->setText(QStringLiteral("+"));
    buttonExpand->setToolTip(tr("すべて展開"));
    buttonExpand->setObjectName(QStringLiteral("buttonExpandAll"));
    auto* buttonCollapse = new QToolButton(this);
    buttonCollapse->setText(QStringLiteral("-"));
    buttonCollapse->setToolTip(tr("すべて折りたたむ"));
    buttonCollapse->setObjectName(QStringLiteral("buttonCollapseAll"));
    buttons->addWidget(buttonUpdate);
    buttons->addWidget(buttonSort);
    buttons->addStretch(1);
    buttons->addWidget(buttonExpand);
    buttons->addWidget(buttonCollapse);
    layout->addLayout(buttons);

    auto* search = new QHBoxLayout;
    searchBox = new QComboBox(this);
    searchBox->setEditable(true);
    searchBox->setInsertPolicy(QComboBox::NoInsert);
    searchBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* buttonSearch = new QPushButton(tr("検索"), this);
    buttonSearch->setObjectName(QStringLiteral("buttonSearch"));
    search->addWidget(searchBox, 1);
    search->addWidget(buttonSearch);
    layout->addLayout(search);

    splitter = new QSplitter(Qt::Vertical, this);
    model = new PartsTreeModel(this);
    treeView = new QTreeView(splitter);
    treeView->setModel(model);
    treeView->setHeaderHidden(true);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setContextMenuPolicy(Qt::CustomContextMenu);

    tabs = new QTabWidget(splitter);
    // Properties.
    auto* propertyPage = new QWidget;
    auto* propertyLayout = new QVBoxLayout(propertyPage);
    labelGroup = new QLabel(propertyPage);
    labelFloorRoom = new QLabel(propertyPage);
    auto* positionRow = new QHBoxLayout;
    labelPosition = new QLabel(propertyPage);
    buttonPrevious = new QPushButton(tr("戻る"), propertyPage);
    buttonNext = new QPushButton(tr("次へ"), propertyPage);
    buttonPrevious->hide();
    buttonNext->hide();
    positionRow->addWidget(labelPosition, 1);
    positionRow->addWidget(buttonPrevious);
    positionRow->addWidget(buttonNext);
    propertyGrid = new QTableWidget(0, 3, propertyPage);
    propertyGrid->setHorizontalHeaderLabels({QStringLiteral("ID"), tr("項目名"), tr("値")});
    propertyGrid->setColumnHidden(0, true);
    propertyGrid->verticalHeader()->hide();
    propertyGrid->verticalHeader()->setDefaultSectionSize(propertyGrid->fontMetrics().height() + 6);
    propertyGrid->horizontalHeader()->setStretchLastSection(true);
    propertyGrid->horizontalHeader()->setSortIndicatorShown(true);
    propertyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    propertyGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::SelectedClicked);
    propertyLayout->addWidget(labelGroup);
    propertyLayout->addWidget(labelFloorRoom);
    propertyLayout->addLayout(positionRow);
    propertyLayout->addWidget(propertyGrid, 1);
    tabs->addTab(propertyPage, tr("プロパティ"));
    // Tally.
    auto* tallyPage = new QWidget;
    auto* tallyLayout = new QVBoxLayout(tallyPage);
    labelTallyGroup = new QLabel(tallyPage);
    labelTallyCode = new QLabel(tallyPage);
    tally = new PartsTallyView(tallyPage);
    // The window is looked up through this at each call, so the tally needs no knowledge of the
    // panel's window.
    tally->FloorLevel = [this](const QString& floor) { return window->FloorLevel(floor); };
    tallyLayout->addWidget(labelTallyGroup);
    tallyLayout->addWidget(labelTallyCode);
    tallyLayout->addWidget(tally, 1);
    tabs->addTab(tallyPage, tr("台数"));
    // Links.
    auto* linkPage = new QWidget;
    auto* linkLayout = new QVBoxLayout(linkPage);
    linkList = new QTreeWidget(linkPage);
    linkList->setColumnCount(2);
    linkList->setHeaderLabels({tr("名前"), tr("パス")});
    linkList->setRootIsDecorated(false);
    labelNoLinks = new QLabel(tr("（ 設定されているハイパーリンクがありません ）"), linkPage);
    labelNoLinks->setAlignment(Qt::AlignCenter);
    buttonLinkSetting = new QPushButton(tr("ハイパーリンクの設定"), linkPage);
    buttonLinkSetting->setEnabled(false);
    linkLayout->addWidget(linkList, 1);
    linkLayout->addWidget(labelNoLinks);
    linkLayout->addWidget(buttonLinkSetting);
    tabs->addTab(linkPage, tr("ハイパーリンク"));
    // Both widgets already joined the splitter when they were created with it as parent. Adding
    // them again only settles their order, tree first, which the split ratio relies on: sizes()[0]
    // must be the tree's height.
    splitter->addWidget(treeView);
    splitter->addWidget(tabs);
    layout->addWidget(splitter, 1);

    connect(buttonUpdate, &QPushButton::clicked, this, &ShadingPartsPanel::UpdateButtonClicked);
    connect(buttonSort, &QPushButton::clicked, this, &ShadingPartsPanel::ShowCategorySortDialog);
    connect(buttonExpand, &QToolButton::clicked, this, [this] {
        window->StopMovie();
        treeView->expandAll();
    });
    connect(buttonCollapse, &QToolButton::clicked, this, [this] {
        window->StopMovie();
        treeView->collapseAll();
    });
    connect(buttonSearch, &QPushButton::clicked, this, &ShadingPartsPanel::SearchButtonClicked);
    connect(searchBox->lineEdit(), &QLineEdit::returnPressed, this, &ShadingPartsPanel::SearchButtonClicked);
    connect(searchBox, &QComboBox::editTextChanged, this, &ShadingPartsPanel::SearchTextChanged);
    // setModel gives the view a new selection model, so this connection has to come after it;
    // setting another model later would leave the connection on the old one.
    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { CurrentChanged(current); });
    connect(treeView, &QTreeView::customContextMenuRequested, this, &ShadingPartsPanel::ShowTreeMenu);
    connect(buttonPrevious, &QPushButton::clicked, this, &ShadingPartsPanel::SelectPreviousPart);
    connect(buttonNext, &QPushButton::clicked, this, &ShadingPartsPanel::SelectNextPart);
    connect(propertyGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires for cells written by code, so the flag keeps a refill from being
        // taken for an edit. Only column 2, the value, is editable in effect here.
        if (!fillingProperties && item->column() == 2)
            PropertyEdited(item->row());
    });
    connect(propertyGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on the same column turns ascending into descending and a third turns it
        // back; a click on another column starts with ascending. The order must be worked out
        // before propertySortColumn is overwritten.
        propertySortOrder = column == propertySortColumn && propertySortOrder == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
        propertySortColumn = column;
        SortPropertyGrid();
    });
    connect(tally, &PartsTallyView::PartClicked, this, &ShadingPartsPanel::TallySlotClicked);
    connect(linkList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            window->OpenHyperLink(item->text(1));
    });
    connect(buttonLinkSetting, &QPushButton::clicked, this, &ShadingPartsPanel::SetHyperLinks);
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        // A drag by the user updates the ratio that later resizes apply: sizes of 300 and 100 give
        // 0.75. A total of zero keeps the old ratio and avoids a division by zero.
        const QList<int> sizes = splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (total > 0)
            splitRatio = double(sizes.value(0)) / total;
    });
    // Touches widgets of all three pages, so it can only run once they exist.
    ClearPages();
}

PartsOutlineSettings& ShadingPartsPanel::Settings()
{
    // The window's settings win if there are any. Otherwise the panel's own object serves, and
    // only its category list is rebuilt on each call; the expansion keys and custom order stored
    // in it stay from one call to the next.
    if (PartsOutlineSettings* settings = window->PartsSettings())
        return *settings;
    // Without host settings every category shows, in key order.
    ownSettings.CategoryOrders.clear();
    if (outlines)
        for (const auto& [key, list] : outlines->PartsOutlineCategories())
            ownSettings.CategoryOrders << key;
    return ownSettings;
}

void ShadingPartsPanel::SetPartsOutlines(Tarnic::Shading::PartsOutlines* value)
{
    // The pages are emptied before the rebuild because they refer to a code of the outlines shown
    // so far. Setting the same pointer again still does the whole job, which
    // UpdatePartsOutline(true) depends on when the data behind the pointer has changed.
    outlines = value;
    ClearPages();
    RebuildTree();
}

void ShadingPartsPanel::UpdatePartsOutline(bool updateTreeData)
{
    if (updateTreeData)
        SetPartsOutlines(outlines);
    else
        treeView->viewport()->update();
}

void ShadingPartsPanel::RebuildTree()
{
    PartsOutlineSettings& settings = Settings();
    // Current-index changes raised during the reset are ignored, so they neither clear the pages
    // nor select anything. The flag is lowered before RestoreExpand because the restored selection
    // has to pass through CurrentChanged to fill the pages.
    skipSelectedTree = true;
    model->Rebuild(outlines, settings.CategoryOrders, settings.CustomOrderKeyList);
    skipSelectedTree = false;
    RestoreExpand();
}

void ShadingPartsPanel::ClearPages()
{
    selectedPartsCode = nullptr;
    // Raised around the row change so that the itemChanged handler cannot treat it as a user's
    // edit.
    fillingProperties = true;
    propertyGrid->setRowCount(0);
    fillingProperties = false;
    propertyKeys.clear();
    tally->SetCode(nullptr);
    UpdateLabels(nullptr);
    linkList->clear();
    labelNoLinks->show();
    buttonLinkSetting->setEnabled(false);
}

PartsTreeNode* ShadingPartsPanel::CurrentNode() const
{
    return model->Node(treeView->currentIndex());
}

QString ShadingPartsPanel::SelectedKey() const
{
    const PartsTreeNode* node = CurrentNode();
    return node ? node->Key : QString();
}

std::vector<const PartsOutlineItem*> ShadingPartsPanel::SelectedItems() const
{
    const PartsTreeNode* node = CurrentNode();
    return node ? node->Items() : std::vector<const PartsOutlineItem*>();
}

// ---- expansion ----

void ShadingPartsPanel::UpdateExpand()
{
    // An empty tree saves nothing; otherwise hiding the panel before any data arrives would
    // overwrite the stored keys with empty ones.
    if (model->Tree().IsEmpty())
        return;
    PartsOutlineSettings& settings = Settings();
    QStringList expanded;
    std::vector<const PartsTreeNode*> stack;
    for (const auto& node : model->Tree().TopNodes())
        stack.push_back(node.get());
    while (!stack.empty()) {
        const PartsTreeNode* node = stack.back();
        stack.pop_back();
        // Children are visited only below expanded nodes, so a node left open under a collapsed
        // parent is not saved. The stack takes later siblings first; the keys are therefore not in
        // display order, which RestoreExpand does not need.
        if (node->Children.empty() || !treeView->isExpanded(model->Index(node)))
            continue;
        expanded << node->Key;
        for (const auto& child : node->Children)
            stack.push_back(child.get());
    }
    settings.SetExpandNodes(expanded);
    auto keyAt = [this](const QPoint& p) {
        const PartsTreeNode* node = model->Node(treeView->indexAt(p));
        return node ? node->Key : QString();
    };
    settings.FirstNodeKey = keyAt(QPoint(0, 0));
    // Probes 4 pixels above the lower edge. If the tree is shorter than the view, the point hits
    // no row and the key is empty.
    settings.LastNodeKey = keyAt(QPoint(0, treeView->viewport()->height() - 4));
    settings.SelectedNodeKey = SelectedKey();
}

void ShadingPartsPanel::RestoreExpand()
{
    PartsOutlineSettings& settings = Settings();
    // Keys that no longer exist in the tree are skipped, so a saved state can be applied to
    // changed data.
    for (const QString& key : settings.ExpandNodes()) {
        const QModelIndex index = model->Index(key);
        if (index.isValid())
            treeView->setExpanded(index, true);
    }
    // The last row is brought into view first and the first row after it, so the top position wins
    // when the two cannot both be met.
    if (const QModelIndex last = model->Index(settings.LastNodeKey); last.isValid())
        treeView->scrollTo(last);
    if (const QModelIndex first = model->Index(settings.FirstNodeKey); first.isValid())
        treeView->scrollTo(first, QAbstractItemView::PositionAtTop);
    // Highlighting is off: the pages are filled again, but the window gets no new targets from a
    // mere restore.
    if (!settings.SelectedNodeKey.isEmpty())
        SelectNode(settings.SelectedNodeKey, false);
}

// ---- selection ----

bool ShadingPartsPanel::SelectNode(const QString& key, bool highlight)
{
    const PartsTreeNode* node = model->Tree().Find(key);
    if (!node)
        return false;
    const QModelIndex index = model->Index(node);
    // setCurrentIndex calls CurrentChanged before it returns, and these flags are how the
    // highlight choice reaches it. If the index is already current no signal comes, hence the
    // direct call. Both flags go back to true so that the next click in the tree highlights as
    // usual.
    selectPartsSearch = highlight;
    selectSweep = highlight;
    if (treeView->currentIndex() == index)
        ApplySelection(*node, highlight, highlight);
    else
        treeView->setCurrentIndex(index);
    selectPartsSearch = selectSweep = true;
    return true;
}

void ShadingPartsPanel::CurrentChanged(const QModelIndex& current)
{
    if (skipSelectedTree)
        return;
    const PartsTreeNode* node = model->Node(current);
    // No current node means there is nothing to describe, so the pages must not go on showing the
    // former one.
    if (!node) {
        ClearPages();
        return;
    }
    treeView->scrollTo(current);
    ApplySelection(*node, selectPartsSearch, selectSweep);
}

// Brings labels, property grid, link page, window and host in line with one node. partsSearch
// decides whether the window gets the node's parts as targets, and sweep matters only for a single
// part; a code or group passes false in its place. The property grid and host commands are updated
// whatever the flags say.
void ShadingPartsPanel::ApplySelection(const PartsTreeNode& node, bool partsSearch, bool sweep)
{
    window->StopMovie();
    // Dropping the current cell ends an open edit while the grid still holds the rows it was made
    // in; later steps refill the grid.
    propertyGrid->setCurrentItem(nullptr);
    const std::vector<const PartsOutlineItem*> items = node.Items();
    EntityKeys targets;
    targets.reserve(items.size());
    for (const PartsOutlineItem* item : items)
        targets.push_back({item->ExternalID, item->EntityID});
    UpdateLabels(&node);
    switch (node.Kind) {
    case Kinds::Code:
        UpdatePointDataGridView(node.Code);
        SendSelectOnlyProperty(items);
        if (partsSearch) {
            window->SetPartsOutlineTargets(targets, false);
            treeView->setFocus();
        }
        break;
    case Kinds::Item:
        // A part has no property rows of its own here: the grid shows those of the code above it,
        // or none without a parent.
        UpdatePointDataGridView(node.Parent ? node.Parent->Code : nullptr);
        sendMainForm(CommandBuilder::Build(QStringLiteral("Doc.ShadingPartsOutlineSelectChanged"),
            node.Item->ExternalID, node.Item->EntityID));
        if (partsSearch) {
            window->SetPartsOutlineTargets(targets, sweep);
            window->PartsSerchEntityID(node.Item->ExternalID, node.Item->EntityID);
        }
        // Sent even when highlighting is off, so a selection restored after a rebuild also reaches
        // the window.
        window->PartSelected(node.Item->ExternalID, node.Item->EntityID);
        break;
    default:
        fillingProperties = true;
        propertyGrid->setRowCount(0);
        fillingProperties = false;
        propertyKeys.clear();
        UpdatePointDataGridView(nullptr);
        if (partsSearch)
            window->SetPartsOutlineTargets(targets, false);
        break;
    }
    UpdateHyperlinkPage();
}

// A null node empties all labels and hides the two step buttons. A part reads as index and count,
// so ItemIndex 3 under a code of 12 gives "3 / 12", with 1 as the count if there is no code above;
// other nodes read "Total 12".
void ShadingPartsPanel::UpdateLabels(const PartsTreeNode* node)
{
    const bool isPart = node && node->Kind == Kinds::Item;
    labelGroup->setText(node ? groupLabel(node) : QString());
    labelTallyGroup->setText(labelGroup->text());
    QString position, floorRoom, code;
    if (isPart) {
        const int count = node->Parent && node->Parent->Code ? node->Parent->Code->Count() : 1;
        position = QString::number(node->Item->ItemIndex) + QStringLiteral(" / ") + QString::number(count);
        floorRoom = node->Item->GetFloorRoomText();
        if (node->Parent && node->Parent->Code)
            code = node->Parent->Code->Name();
    } else if (node) {
        position = QStringLiteral("Total ") + QString::number(node->PartCount());
        if (node->Kind == Kinds::Code) {
            floorRoom = node->Code->GetFloorRoomText();
            code = node->Code->Name();
        }
    }
    labelPosition->setText(position);
    labelFloorRoom->setText(floorRoom.trimmed().isEmpty() ? QString() : floorRoom);
    labelTallyCode->setText(code);
    buttonPrevious->setVisible(isPart);
    buttonNext->setVisible(isPart);
    if (isPart) {
        // The buttons go by the row among the siblings, not by ItemIndex, in line with the steps
        // in SelectPreviousPart and SelectNextPart. With three siblings, row 0 disables the first
        // button and row 2 the second, since 2 + 1 is not below 3.
        const int row = node->Row();
        const size_t siblings = node->Parent ? node->Parent->Children.size() : 1;
        buttonPrevious->setEnabled(row > 0);
        buttonNext->setEnabled(size_t(row) + 1 < siblings);
    }
}

void ShadingPartsPanel::SelectPreviousPart()
{
    const PartsTreeNode* node = CurrentNode();
    if (!node || node->Kind != Kinds::Item || !node->Parent || node->Row() <= 0)
        return;
    propertyGrid->setCurrentItem(nullptr);
    // Goes through CurrentChanged with both flags at their usual true, so stepping highlights just
    // like a click in the tree.
    treeView->setCurrentIndex(model->Index(node->Parent->Children[size_t(node->Row() - 1)].get()));
}

void ShadingPartsPanel::SelectNextPart()
{
    const PartsTreeNode* node = CurrentNode();
    // The addition is done in size_t before comparing, so the last sibling stops here and the
    // access below stays in range.
    if (!node || node->Kind != Kinds::Item || !node->Parent
        || size_t(node->Row()) + 1 >= node->Parent->Children.size())
        return;
    propertyGrid->setCurrentItem(nullptr);
    treeView->setCurrentIndex(model->Index(node->Parent->Children[size_t(node->Row() + 1)].get()));
}

void ShadingPartsPanel::OnPanelContextMenuShow(uint32_t externalID, uint32_t entityID)
{
    // A hidden panel leaves its selection alone, and a part that is not in the tree is ignored.
    if (!isVisible())
        return;
    const PartsTreeNode* node = model->Tree().Find(PartsTree::ItemKey(externalID, entityID));
    if (!node)
        return;
    // The part is still highlighted, as selectPartsSearch stays true, but without the sweep. The
    // flag is raised again right after, because the signal has been handled by the time
    // setCurrentIndex returns.
    selectSweep = false;
    if (treeView->currentIndex() == model->Index(node))
        ApplySelection(*node, true, false);
    else
        treeView->setCurrentIndex(model->Index(node));
    selectSweep = true;
}

void ShadingPartsPanel::TallySlotClicked(const PartsOutlineItem* item)
{
    if (item)
        SelectNode(PartsTree::ItemKey(item->ExternalID, item->EntityID), true);
}

// ---- commands ----

std::vector<std::pair<uint32_t, std::vector<uint32_t>>> ShadingPartsPanel::GroupByExternal(
    const std::vector<const PartsOutlineItem*>& items)
{
    // Groups keep the order in which their external IDs first appear, and entity IDs keep the
    // order of the items, duplicates included. Items (1,10), (2,20), (1,11) become (1,{10,11}),
    // (2,{20}).
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> groups;
    for (const PartsOutlineItem* item : items) {
        auto it = std::find_if(
            groups.begin(), groups.end(), [&](const auto& g) { return g.first == item->ExternalID; });
        if (it == groups.end()) {
            groups.push_back({item->ExternalID, {}});
            // push_back may move the storage and invalidate it, so the iterator is taken afresh.
            it = groups.end() - 1;
        }
        it->second.push_back(item->EntityID);
    }
    return groups;
}

QString ShadingPartsPanel::IdListText(const std::vector<uint32_t>& ids)
{
    QStringList texts;
    texts.reserve(qsizetype(ids.size()));
    for (uint32_t id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

void ShadingPartsPanel::SendSelectOnlyProperty(const std::vector<const PartsOutlineItem*>& items) const
{
    // Arguments come in pairs, an external ID and its comma-separated entity IDs: the groups
    // (1,{10,11}), (2,{20}) give 1, "10,11", 2, "20". With no items the command goes out without
    // arguments.
    CommandBuilder command(QStringLiteral("Doc.ShadingPartsOutlineSelectChanged.OnlyProperty"));
    for (const auto& [externalID, ids] : GroupByExternal(items))
        command.Arg(externalID).Arg(IdListText(ids));
    sendMainForm(command.ToString());
}

void ShadingPartsPanel::UpdateButtonClicked()
{
    window->StopMovie();
    propertyGrid->setCurrentItem(nullptr); // ends a cell edit
    // State is saved before the command, since the host may replace the tree while handling it and
    // RestoreExpand then reads what was saved here. The selection is remembered as a key because
    // node pointers may not outlast that.
    UpdateExpand();
    const QString key = SelectedKey();
    sendMainForm(QStringLiteral("Doc.ShadingPartsOutlineUpdate"));
    // A host that rebuilt at once has restored the selection already.
    if (!key.isEmpty() && SelectedKey() != key)
        SelectNode(key, false);
}

void ShadingPartsPanel::ShowCategorySortDialog()
{
    window->StopMovie();
    if (!outlines)
        return;
    // Accepting the dialog ends in RebuildTree, which restores the state saved here.
    UpdateExpand();
    PartsOutlineSettings& settings = Settings();
    ShadingPartsPanelCategorySortDialog dialog(*model, SelectedKey(), this);
    dialog.ResetTree = [this, &settings] {
        // A reset builds a separate model with the category order but no custom order, so the
        // panel's own tree stays as it is until the dialog is accepted. Capturing settings by
        // reference works because exec returns before the local goes out of scope.
        auto fresh = std::make_unique<PartsTreeModel>();
        fresh->Rebuild(outlines, settings.CategoryOrders, {});
        return fresh;
    };
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored before the rebuild, which reads the list from the settings; a cancelled dialog has
    // returned above and changes nothing.
    settings.CustomOrderKeyList = dialog.CustomOrderKeyList();
    RebuildTree();
}

void ShadingPartsPanel::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys hand the focus to the view and go no further; other keys take the default
    // route.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        window->FocusView();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShadingPartsPanel::hideEvent(QHideEvent* event)
{
    // The targets are dropped when the panel goes out of sight, and the tree's state is saved so
    // that a rebuild made while hidden can restore it.
    window->ClearPartsOutlineTargets();
    UpdateExpand();
    QWidget::hideEvent(event);
}

void ShadingPartsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplySplitRatio();
}

void ShadingPartsPanel::SetSplitRatio(double value)
{
    // Values outside the range are pulled in, so 1.4 becomes 1.0. The ratio is kept even if the
    // sizes cannot be set yet, and the next resize applies it.
    splitRatio = std::clamp(value, 0.0, 1.0);
    ApplySplitRatio();
}

void ShadingPartsPanel::ApplySplitRatio()
{
    // The handle takes part of the height, so only the rest can be shared. With nothing to share
    // the sizes are left alone.
    const int total = splitter->height() - splitter->handleWidth();
    if (total <= 0)
        return;
    // The tree's share is taken of the panel's height and capped at total, so the tabs never get a
    // negative size. A height of 600, a ratio of 0.5 and a total of 520 give 300 and 220. setSizes
    // does not emit splitterMoved, so rounding here does not alter the stored ratio.
    const int first = int(std::lround(height() * splitRatio));
    splitter->setSizes({std::min(first, total), std::max(0, total - first)});
}

} // namespace Tarnic::Shading
