/*
 * Builds the menu's controls once in the constructor; the caller then picks a mode method to hide
 * or grey parts and fills the menu for an entity. SetDocument comes before the other fill methods,
 * because they read the drawing it stores. A view preset, colour or opacity choice is stored in
 * fields and announced through Raise, which emits a signal and closes the menu, while undo, redo,
 * hyperlinks and viewports go straight to the drawing. Tab, colour mode, measure mode and move
 * distance are kept in the host's settings, and tree expansion in the drawing's own parameters.
 */
#include "view/menus/ShadingPanelContextMenu.h"

#include "host/Host.h"
#include "host/SettingsProvider.h"
#include "host/ValueLists.h"
#include "view/menus/MenuControls.h"
#include "view/menus/MmSpinBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

// TabIndexKey and ColorModeKey are stored in the host's parameters and so are shared by every
// drawing; keys that start with TreePrefix go to the parameters of the current drawing.
const QString TabIndexKey = QStringLiteral("ShadingPanelContextMenu.TabIndex");
const QString ColorModeKey = QStringLiteral("ShadingPanelContextMenu.ColorMode");
const QString TreePrefix = QStringLiteral("ShadingPanelContextMenu.DrawingTreeView.");

// What a drawing-tree node stands for, and its group text, layout ID or viewport ID.
constexpr int KindRole = Qt::UserRole;
constexpr int IdRole = Qt::UserRole + 1;
enum NodeKind
{
    // Numbering starts at 1 because an item without KindRole data reads as 0 through toInt(),
    // which must not match a real kind.
    GroupNode = 1,
    LayoutNode,
    ViewportNode
};

QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Returns the new panel and hands its layout back through the reference, so a caller can reuse one
// pointer for panel after panel. The layout is installed on the panel and is deleted with it.
QWidget* Panel(QWidget* parent, QBoxLayout*& layout, bool horizontal)
{
    auto* panel = new QWidget(parent);
    // The cast gives both branches the common type QBoxLayout*; the two derived pointer types have
    // none of their own.
    layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(panel)) : new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return panel;
}

} // namespace

// The order matters here: the pages must exist before the settings are restored into their
// controls, and the handlers for the measure box and the tabs are connected only after that, so
// restoring does not write the settings back.
ShadingPanelContextMenu::ShadingPanelContextMenu(QWidget* parent)
    : DropDownWindow(parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(3);
    // The window is held at the layout's size hint, so it follows when a mode method hides a
    // panel, and the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    QBoxLayout* layout = nullptr;
    topPanel = Panel(this, layout, true);
    buttonEnter = AddButton(layout, tr("確定 (Enter)"), &ShadingPanelContextMenu::EnterButtonClick);
    root->addWidget(topPanel);

    middlePanel = Panel(this, layout, false);
    // This row has no parent widget yet, so AddButton first gives its buttons to the menu itself;
    // adding the row to the middle panel's layout below moves them there.
    commandRow = new QHBoxLayout;
    commandRow->setSpacing(2);
    buttonMove = AddButton(commandRow, tr("移動"), &ShadingPanelContextMenu::MoveButtonClick);
    buttonProperty = AddButton(commandRow, tr("プロパティ"), &ShadingPanelContextMenu::PropertyButtonClick);
    buttonUndo = new QPushButton(tr("元に戻す"), middlePanel);
    buttonRedo = new QPushButton(tr("やり直す"), middlePanel);
    // The drawing is read at click time, since none is set while the constructor runs. With no
    // drawing the click only closes the menu.
    connect(buttonUndo, &QPushButton::clicked, this, [this] {
        if (document)
            document->Undo();
        close();
    });
    connect(buttonRedo, &QPushButton::clicked, this, [this] {
        if (document)
            document->Redo();
        close();
    });
    commandRow->addWidget(buttonUndo);
    commandRow->addWidget(buttonRedo);
    layout->addLayout(commandRow);
    presetBar = new QWidget(middlePanel);
    presetRow = new QHBoxLayout(presetBar);
    presetRow->setContentsMargins(0, 0, 0, 0);
    presetRow->setSpacing(1);
    presetBar->setToolTip(tr("Turn round of object includes"));
    // Without a host, its value lists or a "View" list there are no preset buttons, and the row
    // holds just the look-up button.
    const Tools::ValueList* views = Host::IsInstalled() && Host::Current().ValueLists()
        ? Host::Current().ValueLists()->Find(QStringLiteral("View"))
        : nullptr;
    if (views) {
        for (int index = 0; index < views->Count(); ++index) {
            auto* b = new QPushButton(views->NameAt(index), presetBar);
            b->setFlat(true);
            // Only the position is captured; ClickViewPreset looks the name up again when the
            // button is pressed.
            connect(b, &QPushButton::clicked, this, [this, index] { ClickViewPreset(index); });
            presetRow->addWidget(b);
        }
    }
    // A plain toggle without a handler: its state is read when a preset is clicked, so it has to
    // be set before the preset.
    buttonLookUp = new QPushButton(tr("見上げ"), presetBar);
    buttonLookUp->setCheckable(true);
    presetRow->addWidget(buttonLookUp);
    layout->addWidget(presetBar);
    root->addWidget(middlePanel);

    tabs = new QTabWidget(this);
    // Pages are added in the order of the Tabs enum, because TabChanged compares the tab index
    // with those values.
    tabs->addTab(BuildSectionPage(), tr("カット"));
    tabs->addTab(BuildDrawingsPage(), tr("図面"));
    tabs->addTab(BuildDisplayPage(), tr("表示"));
    tabs->addTab(BuildHyperLinksPage(), tr("ハイパーリンク"));
    root->addWidget(tabs);
    sectionSeparator = Separator(this);
    colorSeparator = Separator(this);
    root->addWidget(sectionSeparator);
    root->addWidget(colorSeparator);

    moveStepPanel = Panel(this, layout, true);
    layout->addWidget(new QLabel(tr("移動ピッチ"), moveStepPanel));
    boxMoveStep = new MmSpinBox(moveStepPanel);
    layout->addWidget(boxMoveStep);
    root->addWidget(moveStepPanel);

    bottomPanel = Panel(this, layout, false);
    auto* operations = new QHBoxLayout;
    buttonBack = AddButton(operations, tr("戻る (BackSpace)"), &ShadingPanelContextMenu::BackButtonClick);
    buttonEnd = AddButton(operations, tr("キャンセル (ESC)"), &ShadingPanelContextMenu::EndButtonClick);
    layout->addLayout(operations);
    measureSeparator = Separator(bottomPanel);
    layout->addWidget(measureSeparator);
    checkMeasure = new QCheckBox(tr("２点目で正確な距離を測定する"), bottomPanel);
    layout->addWidget(checkMeasure);
    root->addWidget(bottomPanel);

    if (Host::IsInstalled()) {
        const Application::ShadingSettings& settings = Host::Current().ShadingSettings();
        // The check box says the opposite of the setting: checked means that one-point mode is
        // off.
        checkMeasure->setChecked(!settings.MeasureOnePointMode());
        boxMoveStep->setValue(settings.MoveEntityDistance());
        // With the text selected, typing a new distance replaces the old one.
        boxMoveStep->selectAll();
        const Application::Parameters& parameters = Host::Current().Parameters();
        // A stored 1 means layer colours; 0, any other number or a missing value means entity
        // colours.
        const bool layerMode = parameters.GetInt32(ColorModeKey, 0) == 1;
        radioLayerColor->setChecked(layerMode);
        radioEntityColor->setChecked(!layerMode);
        const int tab = parameters.GetInt32(TabIndexKey, 0);
        // A stored index outside the tabs falls back to the first one: with four tabs, 3 opens the
        // last, while 4 or -1 opens tab 0.
        tabs->setCurrentIndex(tab >= 0 && tab < tabs->count() ? tab : 0);
    }
    connect(checkMeasure, &QCheckBox::toggled, this, [](bool on) {
        if (Host::IsInstalled())
            Host::Current().ShadingSettings().SetMeasureOnePointMode(!on);
    });
    connect(tabs, &QTabWidget::currentChanged, this, &ShadingPanelContextMenu::TabChanged);
    // The tab was restored before the handler was connected, so the separators are set up by hand
    // once.
    TabChanged(tabs->currentIndex());
    UpdatePaletteZero();
    WatchRightClicks(this);
}

// Makes a button whose click passes the given signal to Raise, and appends it to the layout.
// closeFirst decides whether the menu closes before or after the signal is emitted.
QPushButton* ShadingPanelContextMenu::AddButton(
    QLayout* layout, const QString& text, void (ShadingPanelContextMenu::*event)(), bool closeFirst)
{
    auto* b = new QPushButton(text, layout->parentWidget() ? layout->parentWidget() : this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, event, closeFirst] { Raise(event, closeFirst); });
    layout->addWidget(b);
    return b;
}

QWidget* ShadingPanelContextMenu::BuildSectionPage()
{
    QBoxLayout* layout = nullptr;
    QWidget* page = Panel(this, layout, false);
    layout->setContentsMargins(4, 4, 4, 4);
    AddButton(layout, tr("建築をカット"), &ShadingPanelContextMenu::CutButtonClick);
    AddButton(layout, tr("すべてカット"), &ShadingPanelContextMenu::AllCutButtonClick);
    // Closes before the signal, so that whatever the receiver opens does not have to share the
    // screen with this menu.
    AddButton(layout, tr("カットするレイヤーを指定"), &ShadingPanelContextMenu::LayerCutButtonClick, true);
    buttonCutDeleteAll
        = AddButton(layout, tr("すべて削除"), &ShadingPanelContextMenu::CutDeleteAllButtonClick);
    return page;
}

QWidget* ShadingPanelContextMenu::BuildDrawingsPage()
{
    QBoxLayout* layout = nullptr;
    QWidget* page = Panel(this, layout, false);
    drawingTree = new QTreeWidget(page);
    drawingTree->setHeaderHidden(true);
    drawingTree->setMinimumHeight(120);
    // Clicks on groups and layouts do nothing here; only a viewport node carries an ID that the
    // drawing can look at.
    connect(drawingTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, KindRole).toInt() == ViewportNode)
            ChooseViewport(item->data(0, IdRole).toString());
    });
    layout->addWidget(drawingTree);
    noDrawings = new QLabel(tr("（ 表示されているビューがありません ）"), page);
    layout->addWidget(noDrawings);
    // Until SetDrawingList finds something, the label stands in for the tree.
    drawingTree->hide();
    return page;
}

// Creates the colour radio buttons and the palette that the constructor restores and
// UpdatePaletteZero reads, so it has to run before both.
QWidget* ShadingPanelContextMenu::BuildDisplayPage()
{
    QBoxLayout* layout = nullptr;
    displayPage = Panel(this, layout, false);
    layout->setContentsMargins(4, 4, 4, 4);
    QBoxLayout* colorLayout = nullptr;
    colorPanel = Panel(displayPage, colorLayout, false);
    auto* modes = new QHBoxLayout;
    radioLayerColor = new QRadioButton(tr("レイヤーのＣＧ色"), colorPanel);
    radioEntityColor = new QRadioButton(tr("要素のＣＧ色"), colorPanel);
    modes->addWidget(radioLayerColor);
    modes->addWidget(radioEntityColor);
    colorLayout->addLayout(modes);
    palette = new ColorPalette(colorPanel);
    colorLayout->addWidget(palette);
    layout->addWidget(colorPanel);
    // clicked is used rather than toggled: it is not emitted by setChecked, so restoring the mode
    // or setting it in ChooseLayerColorMode does not call back into the handler.
    connect(radioLayerColor, &QRadioButton::clicked, this, [this] { ChooseLayerColorMode(true); });
    connect(radioEntityColor, &QRadioButton::clicked, this, [this] { ChooseLayerColorMode(false); });
    connect(palette, &ColorPalette::ColorChosen, this, &ShadingPanelContextMenu::ChooseColor);

    auto* rows = new QGridLayout;
    layerDisplay = new DisplayButton(displayPage);
    groupDisplay = new DisplayButton(displayPage);
    layerOpacity = new OpacityList(displayPage);
    groupOpacity = new OpacityList(displayPage);
    layerName = new QLabel(displayPage);
    groupName = new QLabel(displayPage);
    rows->addWidget(layerDisplay, 0, 0);
    rows->addWidget(layerOpacity, 0, 1);
    rows->addWidget(layerName, 0, 2);
    rows->addWidget(groupDisplay, 1, 0);
    rows->addWidget(groupOpacity, 1, 1);
    rows->addWidget(groupName, 1, 2);
    layout->addLayout(rows);
    // In these handlers false stands for the layer row and true for the group row; the same flag
    // ends up in isLayerGroupOpacityChanged.
    connect(layerDisplay, &QToolButton::clicked, this, [this] { ToggleDisplay(false); });
    connect(groupDisplay, &QToolButton::clicked, this, [this] { ToggleDisplay(true); });
    // activated is emitted for a user's choice only, so filling the list in SetColorAndOpacity
    // raises no OpacityChanged.
    connect(layerOpacity, QOverload<int>::of(&QComboBox::activated), this,
        [this](int i) { ChooseOpacity(false, i); });
    connect(groupOpacity, QOverload<int>::of(&QComboBox::activated), this,
        [this](int i) { ChooseOpacity(true, i); });
    // Stays greyed until SetColorAndOpacity gets values for an entity.
    displayPage->setEnabled(false);
    return displayPage;
}

QWidget* ShadingPanelContextMenu::BuildHyperLinksPage()
{
    QBoxLayout* layout = nullptr;
    QWidget* page = Panel(this, layout, false);
    hyperLinkList = new QTreeWidget(page);
    hyperLinkList->setColumnCount(2);
    hyperLinkList->setHeaderLabels({tr("名前"), tr("パス")});
    hyperLinkList->setRootIsDecorated(false);
    hyperLinkList->setMinimumHeight(100);
    // The row number serves as the index into hyperLinks, so the list must keep the order in which
    // SetHyperLinks filled it.
    connect(hyperLinkList, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem* item) { ChooseHyperLink(hyperLinkList->indexOfTopLevelItem(item)); });
    layout->addWidget(hyperLinkList);
    noHyperLinks = new QLabel(tr("（ 設定されているハイパーリンクがありません ）"), page);
    layout->addWidget(noHyperLinks);
    hyperLinkList->hide();
    buttonHyperLinkSetting = AddButton(
        layout, tr("ハイパーリンクの設定"), &ShadingPanelContextMenu::HyperLinkSettingButtonClick, true);
    return page;
}

// Searches the whole widget tree below the menu and returns the first button with exactly this
// text, or null. The text is the translated one, as shown on the button.
QPushButton* ShadingPanelContextMenu::Button(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// ---- layout modes ----

void ShadingPanelContextMenu::Shrink()
{
    // Called at the end of a mode change, after the parts have been hidden, so that the new size
    // leaves them out.
    adjustSize();
}

void ShadingPanelContextMenu::SetNormalMode()
{
    moveStepPanel->hide();
    // Tells OnClosing to leave the stored distance alone, since the user could not edit it.
    moveStepShown = false;
    Shrink();
}

// Greys the commands that this mode does not offer but keeps them in sight; SetViewerMode hides
// them instead.
void ShadingPanelContextMenu::SetExternalMode()
{
    SetNormalMode();
    buttonMove->setEnabled(false);
    buttonHyperLinkSetting->setEnabled(false);
    colorPanel->setEnabled(false);
}

void ShadingPanelContextMenu::SetViewerMode()
{
    buttonMove->hide();
    buttonUndo->hide();
    buttonRedo->hide();
    buttonHyperLinkSetting->hide();
    colorPanel->hide();
    SetNormalMode();
}

// Leaves the move-step panel as it is. On a new menu the panel is visible and moveStepShown is
// true, so the distance is stored on closing; after SetNormalMode it would stay hidden.
void ShadingPanelContextMenu::SetMoveEntityMode()
{
    middlePanel->hide();
    tabs->hide();
    sectionSeparator->hide();
    colorSeparator->hide();
    checkMeasure->hide();
    Shrink();
}

// Leaves the top panel and the Back and Cancel buttons, without the move step that
// SetMoveEntityMode keeps.
void ShadingPanelContextMenu::SetSelectEntityMode()
{
    middlePanel->hide();
    tabs->hide();
    sectionSeparator->hide();
    colorSeparator->hide();
    checkMeasure->hide();
    measureSeparator->hide();
    SetNormalMode();
}

// For a menu without an entity: the tabs, Move and Property go, and the preset row takes over Undo
// and Redo.
void ShadingPanelContextMenu::SetNoneSelectMode()
{
    tabs->hide();
    sectionSeparator->hide();
    colorSeparator->hide();
    buttonMove->hide();
    buttonProperty->hide();
    // Undo and Redo go into the preset row.
    presetRow->insertWidget(0, buttonRedo);
    // Each insertion goes to position 0, so Redo first and Undo second gives the order Undo, Redo,
    // presets.
    presetRow->insertWidget(0, buttonUndo);
    buttonUndo->setParent(presetBar);
    buttonRedo->setParent(presetBar);
    // A widget is hidden when it gets a new parent, so both buttons must be shown again after the
    // move.
    buttonUndo->show();
    buttonRedo->show();
    SetNormalMode();
}

void ShadingPanelContextMenu::HideEnterButton()
{
    topPanel->hide();
    Shrink();
}

void ShadingPanelContextMenu::HideOperationButtons()
{
    topPanel->hide();
    bottomPanel->hide();
    Shrink();
}

void ShadingPanelContextMenu::HideMeasureSetting()
{
    checkMeasure->hide();
    Shrink();
}

void ShadingPanelContextMenu::DisableMove(const QString& why)
{
    buttonMove->setEnabled(false);
    buttonMove->setToolTip(why);
}

// Greys the look-up button too, since it lives in the same bar and has no use without the presets.
void ShadingPanelContextMenu::DisableViewPresets(const QString& why)
{
    for (QPushButton* b : presetBar->findChildren<QPushButton*>())
        if (b != buttonUndo && b != buttonRedo) {
            b->setEnabled(false);
            b->setToolTip(why);
        }
}

bool ShadingPanelContextMenu::EnabledEnterButton() const
{
    return buttonEnter->isEnabled();
}
void ShadingPanelContextMenu::SetEnabledEnterButton(bool value)
{
    buttonEnter->setEnabled(value);
}
bool ShadingPanelContextMenu::EnabledBackButton() const
{
    return buttonBack->isEnabled();
}
void ShadingPanelContextMenu::SetEnabledBackButton(bool value)
{
    buttonBack->setEnabled(value);
}
bool ShadingPanelContextMenu::EnabledCutDeleteAllButton() const
{
    return buttonCutDeleteAll->isEnabled();
}
void ShadingPanelContextMenu::SetEnabledCutDeleteAllButton(bool value)
{
    buttonCutDeleteAll->setEnabled(value);
}

// ---- filling ----

void ShadingPanelContextMenu::SetDocument(ContextMenuDrawing* value)
{
    // The pointer is kept but not owned, so the drawing must outlive its use by the menu. Null is
    // allowed: it greys Undo and Redo, and the fill methods then show empty pages.
    document = value;
    const bool undo = document && document->CanUndo(), redo = document && document->CanRedo();
    buttonUndo->setEnabled(undo);
    buttonRedo->setEnabled(redo);
    buttonUndo->setToolTip(undo ? QString() : tr("Nothing to undo"));
    buttonRedo->setToolTip(redo ? QString() : tr("Nothing to redo"));
}

void ShadingPanelContextMenu::SetHyperLinks(const MenuEntity& entity)
{
    // The links are kept beside the list because ChooseHyperLink takes the address from here and
    // not from the row's text.
    hyperLinks = document ? document->GetHyperLinks(entity) : Drawing::HyperLinks();
    hyperLinkList->clear();
    for (const Drawing::HyperLink& link : hyperLinks)
        hyperLinkList->addTopLevelItem(new QTreeWidgetItem({link.Name, link.Address}));
    hyperLinkList->setVisible(!hyperLinks.empty());
    noHyperLinks->setVisible(hyperLinks.empty());
}

// Drawing texts become one key segment whatever they hold: "." and every character outside the
// unreserved set are percent-encoded.
QString ShadingPanelContextMenu::GroupKey(const QString& text)
{
    // For example, the text "A.1" gives a key ending in "Group.A%2E1", so its dot cannot be taken
    // for a key separator. Groups with equal text share one key.
    return TreePrefix + QStringLiteral("Group.")
        + QString::fromLatin1(QUrl::toPercentEncoding(text, {}, "."));
}

// The "Layout." part keeps a layout ID apart from a group with the same text.
QString ShadingPanelContextMenu::LayoutKey(const QString& id)
{
    return TreePrefix + QStringLiteral("Layout.") + QString::fromLatin1(QUrl::toPercentEncoding(id, {}, "."));
}

// Rebuilds the tree as group, layout and viewport levels, with the current viewport in bold.
// Expansion comes from the drawing's parameters under the keys that StoreTreeExpansion writes.
void ShadingPanelContextMenu::SetDrawingList(const MenuEntity& entity)
{
    drawingTree->clear();
    const std::vector<DrawingLayoutGroup> groups
        = document ? document->GetDrawingRanges(entity) : std::vector<DrawingLayoutGroup>();
    const QString current = document ? document->CurrentViewportID() : QString();
    const Application::SettingsProvider* parameters = document ? document->Parameters() : nullptr;
    // A node is open unless a stored value says otherwise, and so is every node when the drawing
    // has no parameters.
    auto expanded
        = [parameters](const QString& key) { return !parameters || parameters->GetBoolean(key, true); };
    for (const DrawingLayoutGroup& group : groups) {
        auto* groupItem = new QTreeWidgetItem({group.Text});
        groupItem->setData(0, KindRole, GroupNode);
        groupItem->setData(0, IdRole, group.Text);
        // The group joins the tree before its children are made, because setExpanded works only on
        // items that already belong to a tree.
        drawingTree->addTopLevelItem(groupItem);
        for (const DrawingLayout& layout : group.Layouts) {
            auto* layoutItem = new QTreeWidgetItem(groupItem, {layout.Name});
            layoutItem->setData(0, KindRole, LayoutNode);
            layoutItem->setData(0, IdRole, layout.ID);
            layoutItem->setIcon(0, SwatchIcon(layout.TabColor));
            for (const DrawingViewport& viewport : layout.Viewports) {
                auto* viewportItem = new QTreeWidgetItem(layoutItem, {viewport.Title});
                viewportItem->setData(0, KindRole, ViewportNode);
                viewportItem->setData(0, IdRole, viewport.ID);
                // An empty current ID means that no viewport is current, and must not match a
                // viewport whose ID is empty.
                if (!current.isEmpty() && viewport.ID == current) {
                    QFont bold = viewportItem->font(0);
                    bold.setBold(true);
                    viewportItem->setFont(0, bold);
                    drawingTree->setCurrentItem(viewportItem);
                }
            }
            layoutItem->setExpanded(expanded(LayoutKey(layout.ID)));
        }
        groupItem->setExpanded(expanded(GroupKey(group.Text)));
    }
    drawingTree->setVisible(!groups.empty());
    noDrawings->setVisible(groups.empty());
}

// Keeps the entity's values in colors for later palette updates. Without a value the page is only
// greyed, and its controls keep what they showed before.
void ShadingPanelContextMenu::SetColorAndOpacity(const MenuEntity& entity)
{
    colors = document ? document->GetColorAndOpacity(entity) : std::nullopt;
    displayPage->setEnabled(colors.has_value());
    if (!colors)
        return;
    layerDisplay->SetOpacity(colors->LayerOpacity, false);
    groupDisplay->SetOpacity(colors->LayerGroupOpacity, true);
    layerOpacity->SetOpacity(colors->LayerOpacity);
    groupOpacity->SetOpacity(colors->LayerGroupOpacity);
    layerName->setText(colors->LayerName);
    groupName->setText(colors->LayerGroupName);
    UpdatePaletteZero();
}

// Refills the palette's zero cell and current colour for the chosen mode. It runs again whenever
// the mode or the entity's colours change.
void ShadingPanelContextMenu::UpdatePaletteZero()
{
    // Before an entity is set, default values stand in, which lets the constructor call this.
    const EntityColorOpacity shown = colors.value_or(EntityColorOpacity());
    if (radioLayerColor->isChecked()) {
        palette->SetZeroColor(tr("Layer color"), shown.LayerPenColor);
        palette->SetCurrentColor(shown.LayerCGColor);
    } else {
        // A layer CG colour of 0 counts as not set, and the pen colour is shown in its place: CG 0
        // with pen 7 shows 7, CG 5 with pen 7 shows 5.
        palette->SetZeroColor(
            tr("Layer CG color"), shown.LayerCGColor ? shown.LayerCGColor : shown.LayerPenColor);
        palette->SetCurrentColor(shown.EntityColor);
    }
}

// ---- choices ----

void ShadingPanelContextMenu::Raise(void (ShadingPanelContextMenu::*event)(), bool closeFirst)
{
    // The signal is emitted on this object even after close(), so closing must not destroy the
    // menu at once. Results have to be stored before Raise is called, as receivers read them
    // through the getters.
    if (closeFirst)
        close();
    emit(this->*event)();
    if (!closeFirst)
        close();
}

void ShadingPanelContextMenu::ClickViewPreset(int index)
{
    const Tools::ValueList* views = Host::IsInstalled() && Host::Current().ValueLists()
        ? Host::Current().ValueLists()->Find(QStringLiteral("View"))
        : nullptr;
    const QString name = views ? views->NameAt(index) : QString();
    // The name is missing when the list is gone or has no name at this position; the menu then
    // closes without an event.
    if (name.isEmpty()) {
        close();
        return;
    }
    viewName = name;
    isLookUp = buttonLookUp->isChecked();
    Raise(&ShadingPanelContextMenu::ViewButtonClick, false);
}

// Opens the link through the drawing and closes the menu; it raises no signal.
void ShadingPanelContextMenu::ChooseHyperLink(int row)
{
    // Covers the -1 that indexOfTopLevelItem returns for an item that is not top-level.
    if (row < 0 || row >= int(hyperLinks.size()))
        return;
    if (document)
        document->OpenHyperLink(hyperLinks[size_t(row)].Address);
    close();
}

// Called when a viewport is chosen, so expanding or collapsing nodes is stored at that moment and
// not on each change.
void ShadingPanelContextMenu::StoreTreeExpansion()
{
    Application::SettingsProvider* parameters = document ? document->Parameters() : nullptr;
    if (!parameters)
        return;
    for (int g = 0; g < drawingTree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = drawingTree->topLevelItem(g);
        // The key is built from the text in IdRole, the same value SetDrawingList used to look it
        // up.
        parameters->SetValue(GroupKey(group->data(0, IdRole).toString()), group->isExpanded());
        for (int l = 0; l < group->childCount(); ++l) {
            const QTreeWidgetItem* layout = group->child(l);
            parameters->SetValue(LayoutKey(layout->data(0, IdRole).toString()), layout->isExpanded());
        }
    }
}

void ShadingPanelContextMenu::ChooseViewport(const QString& viewportID)
{
    // Stored first, while the tree and the drawing are still as the user left them.
    StoreTreeExpansion();
    if (document) {
        // Override cursors form a stack, so this call needs exactly one matching restore.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        document->LookAt(viewportID);
        QGuiApplication::restoreOverrideCursor();
    }
    close();
}

void ShadingPanelContextMenu::ChooseLayerColorMode(bool layer)
{
    // Both buttons are set explicitly so that a call from code gives the same state as a click.
    radioLayerColor->setChecked(layer);
    radioEntityColor->setChecked(!layer);
    if (Host::IsInstalled())
        Host::Current().Parameters().SetValue(ColorModeKey, layer ? 1 : 0);
    UpdatePaletteZero();
}

void ShadingPanelContextMenu::ChooseColor(uint32_t value)
{
    // The palette serves both modes, so the radio button decides whether the colour is for the
    // layer or the entity.
    isLayerColorChanged = radioLayerColor->isChecked();
    color = value;
    Raise(&ShadingPanelContextMenu::ColorChanged, false);
}

void ShadingPanelContextMenu::ToggleDisplay(bool group)
{
    // The button works out the value to switch to from the opacity it was last given.
    opacity = int16_t((group ? groupDisplay : layerDisplay)->ToggledOpacity());
    isLayerGroupOpacityChanged = group;
    Raise(&ShadingPanelContextMenu::OpacityChanged, false);
}

void ShadingPanelContextMenu::ChooseOpacity(bool group, int index)
{
    // A combo box uses -1 for no selection, which stands for no opacity.
    if (index < 0)
        return;
    opacity = int16_t(OpacityList::OpacityOfIndex(index));
    isLayerGroupOpacityChanged = group;
    Raise(&ShadingPanelContextMenu::OpacityChanged, false);
}

// Shows each separator only beside its own tab; on the other two tabs both are hidden.
void ShadingPanelContextMenu::TabChanged(int index)
{
    sectionSeparator->setVisible(index == int(Tabs::Section));
    colorSeparator->setVisible(index == int(Tabs::Display));
}

// Stores the open tab, and the move distance only when its box was on offer. The colour and
// measure modes are stored at once when they change.
void ShadingPanelContextMenu::OnClosing()
{
    if (!Host::IsInstalled())
        return;
    Host::Current().Parameters().SetValue(TabIndexKey, tabs->currentIndex());
    if (moveStepShown)
        Host::Current().ShadingSettings().SetMoveEntityDistance(boxMoveStep->value());
}

} // namespace Tarnic::Shading
