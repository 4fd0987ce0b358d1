#pragma once

#include "parts/PartsTree.h"

#include <QAbstractItemModel>

namespace Tarnic::Shading {

// The parts tree as an item model over one built PartsTree: a rebuild resets the model once,
// so a view of tens of thousands of parts makes no item objects of its own.
class PartsTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit PartsTreeModel(QObject* parent = nullptr);

    const PartsTree& Tree() const { return tree; }
    void Rebuild(
        const PartsOutlines* outlines, const QStringList& categoryOrders, const QStringList& customOrder);
    void Clear();

    PartsTreeNode* Node(const QModelIndex& index) const;
    QModelIndex Index(const PartsTreeNode* node) const;
    QModelIndex Index(const QString& key) const { return Index(tree.Find(key)); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    PartsTree tree;
};

} // namespace Tarnic::Shading
