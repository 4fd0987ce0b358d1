/*
 * Lets the user tick and order the items shown by one of the two panel styles. The constructor
 * fills the list from the stored order of that style, then adds the keys the order lacks. Ticks
 * pass through ItemChanged, which spreads them over the selection and keeps one item ticked, while
 * dragging and MoveSelected change the row order. ListDetail() reads rows and ticks back into a
 * copy, so the list widget is the working state in between.
 */
#include "scenes/panel/ShadingSceneListDetailDropDown.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarnic::Shading {

namespace {

constexpr int KeyRole = Qt::UserRole + 1;

} // namespace

// The status and the BCF status share one line here, while ListKeys() offers them as two columns.
// The thumbnail and the scene name are choices for the grid only.
const std::vector<Shading::ListDetail>& ShadingSceneListDetailDropDown::ThumbnailKeys()
{
    static const std::vector<Shading::ListDetail> keys{Shading::ListDetail::Explanation,
        ListDetail::StatusBCFStatus, ListDetail::DateTime, ListDetail::Author, ListDetail::Comment1,
        ListDetail::Comment2, ListDetail::Comment3};
    return keys;
}

const std::vector<Shading::ListDetail>& ShadingSceneListDetailDropDown::ListKeys()
{
    static const std::vector<Shading::ListDetail> keys{Shading::ListDetail::Thumbnail, ListDetail::SceneName,
        ListDetail::Explanation, ListDetail::Status, ListDetail::BCFStatus, ListDetail::DateTime,
        ListDetail::Author, ListDetail::Comment1, ListDetail::Comment2, ListDetail::Comment3};
    return keys;
}

ShadingSceneListDetailDropDown::ShadingSceneListDetailDropDown(
    const ShadingSceneListDetail& source, bool thumbnailStyle, QWidget* parent)
    : ShadingSceneDropDown(parent)
    , listDetail(source)
    , thumbnailStyle(thumbnailStyle)
    , list(new QListWidget(this))
{
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    const auto& order = thumbnailStyle ? listDetail.ThumbnailOrder : listDetail.ListOrder;
    auto add = [this](Shading::ListDetail key, const QString& name, bool visible) {
        auto* item = new QListWidgetItem(name, list);
        // Without the drop flag on the items, a drag lands between rows and not on top of one, so
        // a move never overwrites another item.
        item->setFlags(
            Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
        item->setData(KeyRole, int(key));
    };
    for (const ShadingSceneListDetailItem& item : order)
        add(item.Key, item.DisplayName.isEmpty() ? listDetail.DisplayName(item.Key) : item.DisplayName,
            item.Visible);
    // Keys the stored order lacks are offered too: unticked under the thumbnails (they add no line
    // there now), ticked in the grid (which shows unlisted columns).
    for (Shading::ListDetail key : thumbnailStyle ? ThumbnailKeys() : ListKeys())
        if (std::none_of(order.begin(), order.end(), [key](const auto& item) { return item.Key == key; }))
            add(key, listDetail.DisplayName(key), !thumbnailStyle);
    // A stored order can have everything hidden. The first row is then ticked, so the rule of at
    // least one ticked item holds from the start.
    bool anyChecked = false;
    for (int i = 0; i < list->count(); ++i)
        anyChecked = anyChecked || list->item(i)->checkState() == Qt::Checked;
    if (!anyChecked && list->count() > 0)
        list->item(0)->setCheckState(Qt::Checked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("表示内容"), this));
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(up, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QToolButton::clicked, this, [this] { MoveSelected(1); });
    // Connected last, so the ticks set while filling the list do not run ItemChanged.
    connect(list, &QListWidget::itemChanged, this, &ShadingSceneListDetailDropDown::ItemChanged);
}

void ShadingSceneListDetailDropDown::ItemChanged(QListWidgetItem* item)
{
    if (changing || !item)
        return;
    // setCheckState emits itemChanged again for each row it alters; the flag makes those nested
    // calls return at once.
    changing = true;
    // A selected row's tick applies to every selected row.
    if (item->isSelected())
        for (QListWidgetItem* other : list->selectedItems())
            other->setCheckState(item->checkState());
    bool anyChecked = false;
    for (int i = 0; i < list->count(); ++i)
        anyChecked = anyChecked || list->item(i)->checkState() == Qt::Checked;
    // Clearing the last tick is undone on the row that was changed. With A, B and C all selected,
    // unticking B clears all three and then ticks B again.
    if (!anyChecked)
        item->setCheckState(Qt::Checked);
    changing = false;
}

// Moves the selected rows one place as a block, or not at all when the block already touches the
// edge it moves towards.
void ShadingSceneListDetailDropDown::MoveSelected(int step)
{
    std::vector<int> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows.push_back(list->row(item));
    std::sort(rows.begin(), rows.end());
    if (rows.empty() || (step < 0 && rows.front() == 0) || (step > 0 && rows.back() == list->count() - 1))
        return;
    // Moving down has to start at the bottom. In a, b, c, d with b and c selected, c goes first
    // and then b, giving a, d, b, c; from the top, b would be moved twice and c would go up.
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (int row : rows) {
        QListWidgetItem* item = list->takeItem(row);
        list->insertItem(row + step, item);
        // Taking an item out drops its selection; selecting it again lets repeated clicks move the
        // same rows.
        item->setSelected(true);
    }
}

void ShadingSceneListDetailDropDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
        && !list->selectedItems().isEmpty()) {
        QListWidgetItem* item = list->currentItem() && list->currentItem()->isSelected()
            ? list->currentItem()
            : list->selectedItems().front();
        // Only one item is toggled here; ItemChanged carries the tick to the rest of the
        // selection.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    ShadingSceneDropDown::keyPressEvent(event);
}

ShadingSceneListDetail ShadingSceneListDetailDropDown::ListDetail() const
{
    ShadingSceneListDetail result = listDetail;
    // Only the order of the edited style is rewritten; the other style keeps the order it had in
    // the copy.
    auto& order = thumbnailStyle ? result.ThumbnailOrder : result.ListOrder;
    order.clear();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        // The qualifier is needed because the plain name ListDetail means this member function
        // inside the class.
        const auto key = Shading::ListDetail(item->data(KeyRole).toInt());
        order.push_back({key, result.DisplayName(key), item->checkState() == Qt::Checked});
    }
    return result;
}

} // namespace Tarnic::Shading
