/*
 * Lets the user reorder the groups of a parts tree in two levels and hands the result back as a
 * flat list of keys. Fill copies the source tree into the widget as texts and keys, so the dialog
 * holds no pointer into the source afterwards. The arrows work through Move and drops through
 * MoveAmongSiblings; both take an item out and put it back under the same parent, so a group stays
 * on its level. The widget itself is the one place where the order is kept: Reset refills it from
 * a fresh tree, and CustomOrderKeyList reads it off.
 */
#include "PartsCategorySortDialog.h"

#include "host/Host.h"
#include "parts/panel/PartsTreeModel.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

const QString Prefix = QStringLiteral("ShadingPartsPanelCategorySortDialog.");
constexpr int KeyRole = Qt::UserRole;

// Cuts at the last parenthesis, so one inside the name survives: "Beam (A) (12)" becomes "Beam
// (A)". A text without a parenthesis comes back unchanged.
QString withoutCount(const QString& text)
{
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    return open < 0 ? text : text.left(open).trimmed();
}

// Drops land only among the dragged node's siblings.
class SortTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        // The base handler is not called, and the drop reports no action: after a drag that ends
        // as a move, the item view would remove the dragged row itself, although MoveAmongSiblings
        // has already placed it.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // A drop on empty space has no target and moves nothing. The pointer in the lower half of
        // the target's row means below it, otherwise before it.
        if (target)
            ShadingPartsPanelCategorySortDialog::MoveAmongSiblings(
                *this, currentItem(), target, event->position().y() > visualItemRect(target).center().y());
    }
};

} // namespace

ShadingPartsPanelCategorySortDialog::ShadingPartsPanelCategorySortDialog(
    const PartsTreeModel& source, const QString& selectedKey, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("並び替え"));
    tree = new SortTree(this);
    tree->setHeaderHidden(true);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    buttonUp = new QPushButton(QStringLiteral("▲"), this);
    buttonUp->setObjectName(QStringLiteral("buttonUp"));
    buttonDown = new QPushButton(QStringLiteral("▼"), this);
    buttonDown->setObjectName(QStringLiteral("buttonDown"));
    auto* buttonExpand = new QPushButton(QStringLiteral("+"), this);
    auto* buttonCollapse = new QPushButton(QStringLiteral("-"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(buttonUp);
    side->addWidget(buttonDown);
    side->addStretch(1);
    side->addWidget(buttonExpand);
    side->addWidget(buttonCollapse);
    auto* body = new QHBoxLayout;
    body->addWidget(tree, 1);
    body->addLayout(side);
    auto* box = new QDialogButtonBox(this);
    box->addButton(QDialogButtonBox::Ok);
    box->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    QPushButton* buttonReset = box->addButton(tr("リセット"), QDialogButtonBox::ResetRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(box);

    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonReset, &QPushButton::clicked, this, &ShadingPartsPanelCategorySortDialog::Reset);
    connect(buttonUp, &QPushButton::clicked, this, &ShadingPartsPanelCategorySortDialog::MoveUp);
    connect(buttonDown, &QPushButton::clicked, this, &ShadingPartsPanelCategorySortDialog::MoveDown);
    connect(buttonExpand, &QPushButton::clicked, tree, &QTreeWidget::expandAll);
    connect(buttonCollapse, &QPushButton::clicked, tree, &QTreeWidget::collapseAll);
    connect(
        tree, &QTreeWidget::currentItemChanged, this, &ShadingPartsPanelCategorySortDialog::UpdateButtons);

    Fill(source);
    // A part preselects its code; the key is tried at its first three, two, then one pieces.
    QString key = selectedKey;
    if (const PartsTreeNode* node = source.Tree().Find(key); node && node->Kind == PartsTreeNode::Kinds::Item)
        key = node->Parent ? node->Parent->Key : QString();
    Select(key);
    // Select may match nothing and leave no current item; no signal then sets the arrows, so their
    // first state is set here.
    UpdateButtons();
    resize(Host::IsInstalled() ? Host::Current().Parameters().GetWindowSize(Prefix, QSize(360, 420))
                               : QSize(360, 420));
}

ShadingPartsPanelCategorySortDialog::~ShadingPartsPanelCategorySortDialog() = default;

bool ShadingPartsPanelCategorySortDialog::MoveAmongSiblings(
    QTreeWidget& tree, QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool below)
{
    // Two top-level items both have a null parent and so count as siblings.
    if (!dragged || !target || target == dragged || target->parent() != dragged->parent())
        return false;
    QTreeWidgetItem* parent = dragged->parent();
    auto indexOf = [&](QTreeWidgetItem* item) {
        return parent ? parent->indexOfChild(item) : tree.indexOfTopLevelItem(item);
    };
    // The view keeps the expanded state, not the item, so it is lost when the item is taken out
    // and has to be restored after the insertion.
    const bool expanded = dragged->isExpanded();
    parent ? parent->takeChild(indexOf(dragged)) : tree.takeTopLevelItem(indexOf(dragged));
    // The target's index is read after the dragged item is out, because the removal shifts later
    // siblings. Dragging A below C in A B C D leaves B C D with C at 1; inserting at 2 gives B C A
    // D.
    const int at = indexOf(target) + (below ? 1 : 0);
    parent ? parent->insertChild(at, dragged) : tree.insertTopLevelItem(at, dragged);
    dragged->setExpanded(expanded);
    // Taking the item out moved the current item elsewhere. Setting it back also raises
    // currentItemChanged, which refreshes the arrows after a drop.
    tree.setCurrentItem(dragged);
    return true;
}

void ShadingPartsPanelCategorySortDialog::Fill(const PartsTreeModel& source)
{
    // Deletes the old items, so an item pointer must not be kept across a refill; Reset carries
    // the selection over as a key instead.
    tree->clear();
    for (const auto& top : source.Tree().TopNodes()) {
        if (top->Kind == PartsTreeNode::Kinds::UnsetCollection)
            continue;
        auto* item = new QTreeWidgetItem({withoutCount(top->Text)});
        item->setData(0, KeyRole, top->Key);
        for (const auto& child : top->Children) {
            if (child->Kind == PartsTreeNode::Kinds::Code || child->Kind == PartsTreeNode::Kinds::Item)
                continue;
            auto* sub = new QTreeWidgetItem({withoutCount(child->Text)});
            sub->setData(0, KeyRole, child->Key);
            // A second-level item takes no drops onto itself, so the view offers only the places
            // between such items.
            sub->setFlags(sub->flags() & ~Qt::ItemIsDropEnabled);
            item->addChild(sub);
        }
        tree->addTopLevelItem(item);
    }
}

// Looks for the longest leading part of the key that the dialog shows. For
// "X\Group1:A\Group2:B\Code:C" it tries "X\Group1:A\Group2:B", then "X\Group1:A", then "X".
// Without a match the current item stays as it was.
void ShadingPartsPanelCategorySortDialog::Select(const QString& key)
{
    const QStringList pieces = PartsTree::SplitKey(key);
    if (key.isEmpty() || pieces.isEmpty() || pieces.front().isEmpty())
        return;
    for (int count = std::min<int>(3, int(pieces.size())); count >= 1; --count) {
        const QString candidate = QStringList(pieces.mid(0, count)).join(QString());
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, KeyRole).toString() == candidate) {
                tree->setCurrentItem(*it);
                (*it)->setExpanded(true);
                return;
            }
    }
}

QString ShadingPartsPanelCategorySortDialog::SelectedKey() const
{
    const QTreeWidgetItem* item = tree->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

// Walks items, not visible rows, so the children of a collapsed group are listed too.
QStringList ShadingPartsPanelCategorySortDialog::CustomOrderKeyList() const
{
    QStringList keys;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree->topLevelItem(i);
        keys << top->data(0, KeyRole).toString();
        for (int k = 0; k < top->childCount(); ++k)
            keys << top->child(k)->data(0, KeyRole).toString();
    }
    return keys;
}

void ShadingPartsPanelCategorySortDialog::UpdateButtons()
{
    const QTreeWidgetItem* item = tree->currentItem();
    const QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    // Without a current item the index is -1 and both arrows go off. For the last of three
    // siblings, 2 + 1 < 3 fails and only the down arrow does.
    const int index = !item ? -1
        : parent            ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))
                            : tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    buttonUp->setEnabled(item && index > 0);
    buttonDown->setEnabled(item && index + 1 < count);
}

void ShadingPartsPanelCategorySortDialog::Move(int delta)
{
    QTreeWidgetItem* item = tree->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    // The target index needs no correction for the removal: moving A down in A B C leaves B C, and
    // inserting at 1 gives B A C. A step past either end is ignored.
    const int to = index + delta;
    if (to < 0 || to >= count)
        return;
    const bool expanded = item->isExpanded();
    parent ? parent->takeChild(index) : tree->takeTopLevelItem(index);
    parent ? parent->insertChild(to, item) : tree->insertTopLevelItem(to, item);
    item->setExpanded(expanded);
    tree->setCurrentItem(item);
    UpdateButtons();
}

void ShadingPartsPanelCategorySortDialog::MoveUp()
{
    Move(-1);
}

void ShadingPartsPanelCategorySortDialog::MoveDown()
{
    Move(1);
}

void ShadingPartsPanelCategorySortDialog::Reset()
{
    // Without a tree source, or without a host to ask the question, nothing is reset.
    if (!ResetTree || !Host::IsInstalled()
        || !Host::Current().MessageBox().ShowYesNo(tr("Reset the sort.\nAre you sure ?"), tr("Sort reset")))
        return;
    const QString key = SelectedKey();
    // The fresh model may die at the end of this method, since Fill copies what it needs.
    const std::unique_ptr<PartsTreeModel> fresh = ResetTree();
    Fill(*fresh);
    Select(key);
    UpdateButtons();
}

// OK, Cancel and closing the window all end here, so the size is stored whatever the result. The
// constructor reads it under the same prefix.
void ShadingPartsPanelCategorySortDialog::done(int result)
{
    if (Host::IsInstalled())
        Host::Current().Parameters().SetWindowSize(Prefix, size());
    QDialog::done(result);
}

} // namespace Tarnic::Shading
