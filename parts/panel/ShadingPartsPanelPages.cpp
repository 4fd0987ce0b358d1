// The parts panel's pages: properties, tally and links, the tree menu, the search box and the
// stored parameters.
#include "ShadingPartsPanel.h"

#include "host/Commands.h"
#include "host/Host.h"
#include "parts/PartsOutline.h"
#include "parts/panel/PartsPanelWindow.h"
#include "parts/panel/PartsTallyView.h"
#include "parts/panel/PartsTreeModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace Tarnic::Shading {

using Application::CommandBuilder;

namespace {

// Limits the search box's list and the numbered Find entries that are read and written, so stored
// indices run from 0 to 9.
constexpr int HistorySize = 10;
const QString Prefix = QStringLiteral("ShadingPartsPanel.");
// The role after this one is taken as well: the key cell keeps its parameter name under OrderRole
// + 1.
constexpr int OrderRole = Qt::UserRole + 1;

// Names sort by the order the host delivered the properties in; the rest as text.
class PropertyItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Value cells carry no OrderRole, so a sort by the value column falls through to text, where
    // "10" comes before "9".
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant a = data(OrderRole), b = other.data(OrderRole);
        if (a.isValid() && b.isValid() && a.toInt() >= 0 && b.toInt() >= 0)
            return a.toInt() < b.toInt();
        return text() < other.text();
    }
};

} // namespace

// ---- properties ----

void ShadingPartsPanel::UpdatePartsOutlineProperties(const PartsProperties& properties)
{
    // Refilling deletes the grid's cells, including the one PropertyEdited is being called for, so
    // an answer that arrives during an edit is only stored here.
    if (inPropertyEdit) {
        const bool queued = pendingProperties.has_value();
        pendingProperties = properties;
        // Only the first stored answer starts a timer. Three answers during one edit therefore
        // give one refill, with the last of them.
        if (!queued)
            QTimer::singleShot(0, this, [this] {
                // An answer shown directly before the timer fires has already cleared the stored
                // one, and the older values must not replace it.
                if (!pendingProperties)
                    return;
                // Moved into a local first, because the call below resets pendingProperties and a
                // reference into it would dangle.
                const PartsProperties answer = std::move(*pendingProperties);
                pendingProperties.reset();
                UpdatePartsOutlineProperties(answer);
            });
        return;
    }
    pendingProperties.reset();
    fillingProperties = true;
    // With sorting on, the grid could move a row as soon as a cell is set, and the remaining cells
    // of that property would land in another row.
    propertyGrid->setSortingEnabled(false);
    propertyGrid->setRowCount(0);
    propertyKeys.clear();
    propertiesReadOnly = properties.ReadOnly();
    propertyGrid->setRowCount(properties.Count());
    for (int row = 0; row < properties.Count(); ++row) {
        const PartsProperty& p = properties.Properties()[size_t(row)];
        propertyKeys << p.Key;
        auto* key = new QTableWidgetItem(p.Key);
        // The parameter name travels with its row, so PropertyEdited finds the right one after any
        // sort.
        key->setData(OrderRole + 1, p.ParameterName);
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        auto* name = new PropertyItem(p.Name);
        name->setData(OrderRole, row);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        auto* value = new PropertyItem(p.Value);
        if (properties.ReadOnly() || p.Key.isEmpty())
            value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        propertyGrid->setItem(row, 0, key);
        propertyGrid->setItem(row, 1, name);
        propertyGrid->setItem(row, 2, value);
    }
    SortPropertyGrid();
    fillingProperties = false;
}

void ShadingPartsPanel::SortPropertyGrid()
{
    // The fill calls this with the flag already up and still needs it afterwards, so the earlier
    // value is restored instead of false.
    const bool filling = fillingProperties;
    fillingProperties = true;
    // While no column is chosen (-1) the name column is sorted ascending, which by OrderRole gives
    // the host's delivery order.
    const int column = propertySortColumn >= 0 ? propertySortColumn : 1;
    const Qt::SortOrder order = propertySortColumn >= 0 ? propertySortOrder : Qt::AscendingOrder;
    propertyGrid->sortItems(column, order);
    propertyGrid->horizontalHeader()->setSortIndicator(column, order);
    fillingProperties = filling;
}

void ShadingPartsPanel::PropertyEdited(int row)
{
    const QTableWidgetItem* key = propertyGrid->item(row, 0);
    const QTableWidgetItem* value = propertyGrid->item(row, 2);
    const std::vector<const PartsOutlineItem*> items = SelectedItems();
    if (!value || items.empty() || propertiesReadOnly)
        return;
    window->StopMovie();
    // Raised before anything is sent: a property answer that comes back from within the calls
    // below is queued, and the grid's cells stay alive until this method is done.
    inPropertyEdit = true;
    const QString parameter = key && !key->text().isEmpty() ? key->data(OrderRole + 1).toString() : QString();
    const QString text = value->text();
    // One list of every part's id, and beside it each id's external reference.
    std::vector<uint32_t> ids, externals;
    // Both lists grow together, so position n in one belongs to position n in the other. Parts 5
    // and 9 of external 0 with part 7 of external 2 between them give ids "5,9,7" and externals
    // "0,0,2".
    for (const auto& [externalID, group] : GroupByExternal(items))
        for (uint32_t id : group) {
            ids.push_back(id);
            externals.push_back(externalID);
        }
    if (Host::IsInstalled())
        Host::Current().MainForm().OnCommand(
            CommandBuilder::Build(QStringLiteral("Cmd.Common.ParameterChange"), QStringLiteral("IDs"),
                IdListText(ids), IdListText(externals), parameter, text));
    SendSelectOnlyProperty(items);
    inPropertyEdit = false;
}

// ---- tally ----

void ShadingPartsPanel::UpdatePointDataGridView(const PartsOutlineCode* code)
{
    // The same code object is not loaded twice, but null goes through each time, so clearing the
    // page works even when no code is remembered.
    if (code && code == selectedPartsCode)
        return;
    selectedPartsCode = code;
    tally->SetCode(code);
}

// ---- links ----

Drawing::HyperLinks ShadingPartsPanel::CommonLinks(
    const std::vector<const PartsOutlineItem*>& items, const ShadingPartsPanelWindow& window)
{
    Drawing::HyperLinks common;
    bool first = true;
    for (const PartsOutlineItem* item : items) {
        const std::optional<Drawing::HyperLinks> links
            = window.EntityHyperLinks(item->ExternalID, item->EntityID);
        if (!links || links->empty())
            return {};
        // The first part supplies the starting set and later parts only remove from it, so the
        // result keeps the first part's order: A, B, C followed by a part with C, A leaves A, C.
        if (first) {
            common = *links;
            first = false;
            continue;
        }
        std::erase_if(common, [&](const Drawing::HyperLink& link) {
            return std::find(links->begin(), links->end(), link) == links->end();
        });
        // Once nothing is shared, no later part can bring a link back.
        if (common.empty())
            break;
    }
    return common;
}

void ShadingPartsPanel::UpdateHyperlinkPage()
{
    const std::vector<const PartsOutlineItem*> items = SelectedItems();
    linkList->clear();
    for (const Drawing::HyperLink& link : CommonLinks(items, *window))
        linkList->addTopLevelItem(new QTreeWidgetItem({link.Name, link.Address}));
    labelNoLinks->setVisible(linkList->topLevelItemCount() == 0);
    // One part with external id 0 is enough to enable the button, since SetHyperLinks passes over
    // the others in a mixed selection.
    buttonLinkSetting->setEnabled(std::any_of(
        items.begin(), items.end(), [](const PartsOutlineItem* i) { return i->ExternalID == 0; }));
}

void ShadingPartsPanel::SetHyperLinks()
{
    window->StopMovie();
    CommandBuilder command(QStringLiteral("Cmd.Common.HyperLink"));
    command.Arg(0);
    bool any = false;
    for (const PartsOutlineItem* item : SelectedItems())
        if (item->ExternalID == 0) {
            command.Arg(item->EntityID);
            any = true;
        }
    // Without a part of the drawing itself there is nothing to address, so no command is sent.
    if (!any)
        return;
    if (Host::IsInstalled())
        Host::Current().MainForm().OnCommand(command.ToString());
    // The links are read again after the command, so the list, the notice and the button follow
    // what the window now reports.
    UpdateHyperlinkPage();
}

void ShadingPartsPanel::ShowTreeMenu(const QPoint& position)
{
    const QModelIndex index = treeView->indexAt(position);
    if (!index.isValid())
        return;
    // The links below are gathered from the selection, so the node under the pointer has to become
    // current first.
    if (treeView->currentIndex() != index)
        treeView->setCurrentIndex(index);
    QMenu menu(this);
    const Drawing::HyperLinks links = CommonLinks(SelectedItems(), *window);
    for (const Drawing::HyperLink& link : links) {
        QAction* action = menu.addAction(link.Name);
        action->setToolTip(link.Address);
        const QString address = link.Address;
        connect(action, &QAction::triggered, this, [this, address] { window->OpenHyperLink(address); });
    }
    if (!links.empty())
        menu.addSeparator();
    QAction* setting = menu.addAction(tr("ハイパーリンクの設定"));
    setting->setEnabled(buttonLinkSetting->isEnabled());
    connect(setting, &QAction::triggered, this, &ShadingPartsPanel::SetHyperLinks);
    menu.setToolTipsVisible(true);
    menu.exec(treeView->viewport()->mapToGlobal(position));
}

// ---- search ----

QStringList ShadingPartsPanel::SearchHistory() const
{
    QStringList history;
    for (int i = 0; i < searchBox->count(); ++i)
        history << searchBox->itemText(i);
    return history;
}

void ShadingPartsPanel::Search(const QString& key)
{
    searchBox->setEditText(key);
    SearchButtonClicked();
}

void ShadingPartsPanel::SearchTextChanged()
{
    // The next search starts from the beginning of the tree instead of going on from the current
    // node.
    findNextNode = false;
}

void ShadingPartsPanel::SearchButtonClicked()
{
    window->StopMovie();
    // An empty tree ends the search silently, before the text is checked or remembered.
    if (model->Tree().IsEmpty())
        return;
    const QString text = searchBox->currentText();
    const QString caption = tr("Search of equipment number ");
    auto& messages = Host::Current().MessageBox();
    if (text.isEmpty()) {
        messages.ShowWarning(tr("Please input equipment number."), caption);
        return;
    }
    // Case counts, so "ab1" and "AB1" are separate entries. A text already listed keeps its place.
    if (searchBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // Inserting, trimming and rewriting the edit text would otherwise emit the box's change
        // signals in the middle of a search.
        const QSignalBlocker block(searchBox);
        searchBox->insertItem(0, text);
        while (searchBox->count() > HistorySize)
            searchBox->removeItem(searchBox->count() - 1);
        searchBox->setCurrentIndex(0);
        searchBox->setEditText(text);
    }
    // Going on needs both an earlier hit and a current node; otherwise the whole tree is searched.
    // The flag also picks the wording of the message when nothing is found.
    const bool continuing = findNextNode && CurrentNode();
    const PartsTreeNode* found = model->Tree().Search(text, continuing ? CurrentNode() : nullptr, continuing);
    if (found) {
        SelectNode(found->Key, true);
        findNextNode = true;
        return;
    }
    // After a miss the next click searches from the start again, so repeated clicks go round the
    // matches.
    findNextNode = false;
    messages.ShowInformation(continuing
            ? tr("Equipment number the same to \"%1\" was not found after current position.").arg(text)
            : tr("Equipment number the same to \"%1\" was not found.").arg(text),
        caption);
}

// ---- parameters ----

void ShadingPartsPanel::AcquireParameters()
{
    if (!Host::IsInstalled())
        return;
    const auto& store = Host::Current().Parameters();
    const QSignalBlocker block(searchBox);
    searchBox->clear();
    // Missing numbers are skipped, so gaps in the stored entries close up in the list.
    for (int i = 0; i < HistorySize; ++i) {
        const QString key = Prefix + QStringLiteral("Find") + QString::number(i);
        if (store.Contains(key))
            searchBox->addItem(store.GetString(key));
    }
    // Adding the first item to an empty combo box makes it current and shows its text, so the edit
    // field is emptied after the list is filled.
    searchBox->setEditText(QString());
    SetSplitRatio(store.GetDouble(Prefix + QStringLiteral("SplitRatio"), 0.5));
}

void ShadingPartsPanel::UpdateParameters() const
{
    if (!Host::IsInstalled())
        return;
    auto& store = Host::Current().Parameters();
    // Old entries go first: if seven were stored and three remain, Find3 to Find6 would otherwise
    // return at the next load.
    store.RemoveStartsWith(Prefix + QStringLiteral("Find"));
    for (int i = 0; i < std::min(searchBox->count(), HistorySize); ++i)
        store.SetValue(Prefix + QStringLiteral("Find") + QString::number(i), searchBox->itemText(i));
    store.SetValue(Prefix + QStringLiteral("SplitRatio"), splitRatio);
}

} // namespace Tarnic::Shading
