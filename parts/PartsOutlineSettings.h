#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace Tarnic::Shading {

// The host drawing's settings of its parts tree: which categories show and in what order, the
// user's group order, and the tree's expansion and scroll state between rebuilds.
class PartsOutlineSettings
{
public:
    // Category keys shown, in display order; categories not listed are not shown.
    QStringList CategoryOrders;
    // Node keys in the user's order (top-level keys each followed by their children's); empty:
    // the built order.
    QStringList CustomOrderKeyList;
    QString FirstNodeKey;
    QString LastNodeKey;
    QString SelectedNodeKey;

    void SetExpandNodes(const QStringList& keys) { expanded = QSet<QString>(keys.begin(), keys.end()); }
    bool IsExpand(const QString& key) const { return expanded.contains(key); }
    QStringList ExpandNodes() const { return QStringList(expanded.begin(), expanded.end()); }

private:
    QSet<QString> expanded;
};

} // namespace Tarnic::Shading
