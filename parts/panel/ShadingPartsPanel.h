#pragma once

#include "host/HyperLinks.h"
#include "parts/PartsOutlineSettings.h"
#include "parts/PartsProperties.h"
#include "view/panel/EntityKeys.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTreeView;
class QTreeWidget;

namespace Tarnic::Shading {

class PartsOutlineCode;
class PartsOutlines;
class PartsTallyView;
class PartsTreeModel;
class ShadingPartsPanelWindow;
struct PartsOutlineItem;
struct PartsTreeNode;

// The side panel of the parts outline: the tree by category, group and code with counts; the
// selected node's properties (editable in the host drawing), its per-floor tally and its links;
// a search by part code. The host does the heavy work on the commands the panel sends.
class ShadingPartsPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* SearchCaption = "Search of equipment number ";

    explicit ShadingPartsPanel(ShadingPartsPanelWindow* window = nullptr, QWidget* parent = nullptr);
    ~ShadingPartsPanel() override;

    Tarnic::Shading::PartsOutlines* PartsOutlines() const { return outlines; }
    // Stores the outline, clears the pages, rebuilds the tree and restores its expansion.
    void SetPartsOutlines(Tarnic::Shading::PartsOutlines* value);
    // The outline was rebuilt in place (updateTreeData) or only needs repainting.
    void UpdatePartsOutline(bool updateTreeData);
    // The host's answer to a selection.
    void UpdatePartsOutlineProperties(const PartsProperties& properties);
    void UpdatePointDataGridView(const PartsOutlineCode* code);
    void UpdateHyperlinkPage();
    // Stores the expansion, scroll position and selection in the drawing's settings.
    void UpdateExpand();
    void AcquireParameters();
    void UpdateParameters() const;
    // Puts the key into the search box and searches.
    void Search(const QString& key);
    // The view's entity menu opened on that entity: its part node is selected and highlighted.
    void OnPanelContextMenuShow(uint32_t externalID, uint32_t entityID);

    // The update button, the order button and the search button, as the controls call them.
    void UpdateButtonClicked();
    void ShowCategorySortDialog();
    void SearchButtonClicked();
    void SelectPreviousPart();
    void SelectNextPart();
    // Selects the node of that key; with highlight the view shows (and for a part fits) it.
    bool SelectNode(const QString& key, bool highlight);
    // The search history, newest first.
    QStringList SearchHistory() const;
    double SplitRatio() const { return splitRatio; }
    void SetSplitRatio(double value);
    // The selected node's parts of the drawing itself get new links.
    void SetHyperLinks();

    // Parts of the selected node, and their keys as the host commands carry them.
    std::vector<const PartsOutlineItem*> SelectedItems() const;
    QString SelectedKey() const;
    QTreeView* TreeView() const { return treeView; }
    PartsTreeModel* Model() const { return model; }
    QTableWidget* PropertyGrid() const { return propertyGrid; }
    PartsTallyView* TallyView() const { return tally; }
    QTreeWidget* LinkList() const { return linkList; }
    QTabWidget* Tabs() const { return tabs; }
    QComboBox* SearchBox() const { return searchBox; }
    QLabel* GroupLabel() const { return labelGroup; }
    QLabel* FloorRoomLabel() const { return labelFloorRoom; }
    QLabel* PositionLabel() const { return labelPosition; }
    QPushButton* PreviousButton() const { return buttonPrevious; }
    QPushButton* NextButton() const { return buttonNext; }
    QPushButton* LinkSettingButton() const { return buttonLinkSetting; }

    // The ids of the parts by external id, externals in the order the parts first meet them.
    static std::vector<std::pair<uint32_t, std::vector<uint32_t>>> GroupByExternal(
        const std::vector<const PartsOutlineItem*>& items);
    // The host's text of an id list: the ids joined by ",".
    static QString IdListText(const std::vector<uint32_t>& ids);
    // The links shared by all parts: a part without links or without host entity empties them.
    static Drawing::HyperLinks CommonLinks(
        const std::vector<const PartsOutlineItem*>& items, const ShadingPartsPanelWindow& window);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    PartsOutlineSettings& Settings();
    void RebuildTree();
    void RestoreExpand();
    void CurrentChanged(const QModelIndex& current);
    void ApplySelection(const PartsTreeNode& node, bool partsSearch, bool sweep);
    void UpdateLabels(const PartsTreeNode* node);
    void ClearPages();
    void SendSelectOnlyProperty(const std::vector<const PartsOutlineItem*>& items) const;
    void PropertyEdited(int row);
    void SortPropertyGrid();
    void ShowTreeMenu(const QPoint& position);
    void TallySlotClicked(const PartsOutlineItem* item);
    void SearchTextChanged();
    void ApplySplitRatio();
    PartsTreeNode* CurrentNode() const;

    ShadingPartsPanelWindow* window;
    std::unique_ptr<ShadingPartsPanelWindow> ownWindow;
    Tarnic::Shading::PartsOutlines* outlines = nullptr;
    PartsOutlineSettings ownSettings;
    const PartsOutlineCode* selectedPartsCode = nullptr;
    QStringList propertyKeys; // the order the host delivered the properties in
    bool propertiesReadOnly = false;
    bool skipSelectedTree = false;
    bool findNextNode = false;
    bool fillingProperties = false;
    // The host answers an edit while the grid is still inside it; the answer waits until it returns.
    bool inPropertyEdit = false;
    std::optional<PartsProperties> pendingProperties;
    // The next tree selection's handling (programmatic selections turn highlighting off).
    bool selectPartsSearch = true;
    bool selectSweep = true;
    double splitRatio = 0.5;
    int propertySortColumn = -1;
    Qt::SortOrder propertySortOrder = Qt::AscendingOrder;

    PartsTreeModel* model = nullptr;
    QTreeView* treeView = nullptr;
    QSplitter* splitter = nullptr;
    QTabWidget* tabs = nullptr;
    QLabel* labelGroup = nullptr;
    QLabel* labelFloorRoom = nullptr;
    QLabel* labelPosition = nullptr;
    QPushButton* buttonPrevious = nullptr;
    QPushButton* buttonNext = nullptr;
    QTableWidget* propertyGrid = nullptr;
    QLabel* labelTallyGroup = nullptr;
    QLabel* labelTallyCode = nullptr;
    PartsTallyView* tally = nullptr;
    QTreeWidget* linkList = nullptr;
    QPushButton* buttonLinkSetting = nullptr;
    QLabel* labelNoLinks = nullptr;
    QComboBox* searchBox = nullptr;
};

} // namespace Tarnic::Shading
