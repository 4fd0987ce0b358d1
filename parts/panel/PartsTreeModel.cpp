/*
 * Exposes a built PartsTree to Qt views without copying it: an index carries the raw pointer of
 * its tree node, so parent, row count and data are read straight from the node. Rebuild and Clear
 * change the tree between the reset calls, so that views drop their old indexes, whose pointers
 * may no longer be valid. For the same reason, node pointers and indexes taken before either call
 * must not be used after it.
 */
#include "parts/panel/PartsTreeModel.h"

namespace Tarnic::Shading {

PartsTreeModel::PartsTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{ }

void PartsTreeModel::Rebuild(
    const PartsOutlines* outlines, const QStringList& categoryOrders, const QStringList& customOrder)
{
    beginResetModel();
    tree.Build(outlines, categoryOrders, customOrder);
    endResetModel();
}

void PartsTreeModel::Clear()
{
    beginResetModel();
    tree.Clear();
    endResetModel();
}

PartsTreeNode* PartsTreeModel::Node(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<PartsTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex PartsTreeModel::Index(const PartsTreeNode* node) const
{
    return node ? createIndex(node->Row(), 0, const_cast<PartsTreeNode*>(node)) : QModelIndex();
}

QModelIndex PartsTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const PartsTree::Nodes& list = parent.isValid() ? Node(parent)->Children : tree.TopNodes();
    if (row < 0 || column != 0 || size_t(row) >= list.size())
        return {};
    return createIndex(row, 0, list[size_t(row)].get());
}

QModelIndex PartsTreeModel::parent(const QModelIndex& child) const
{
    const PartsTreeNode* node = Node(child);
    return node ? Index(node->Parent) : QModelIndex();
}

int PartsTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 can have children. The invalid root index has column -1, so it passes this
    // test and gets the top nodes' count.
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? Node(parent)->Children.size() : tree.TopNodes().size());
}

QVariant PartsTreeModel::data(const QModelIndex& index, int role) const
{
    const PartsTreeNode* node = Node(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->Text;
    case KeyRole:
        return node->Key;
    default:
        return {};
    }
}

} // namespace Tarnic::Shading
