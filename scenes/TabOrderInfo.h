#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Tarnic::Shading {

class Scenes;

// The tab list of one scene collection. Tab removal and renaming reach into
// the collection, so the order keeps a reference to it.
class TabOrderInfo
{
public:
    // Highest number tried by GetNumberedTabName.
    static constexpr int MaxTabNumber = 999;

    explicit TabOrderInfo(Scenes& scenes);

    int SelectedIndex = 0; // -1: none

    int Count() const { return int(order.size()); }
    const QString& operator[](int index) const { return order[index]; }
    bool Contains(const QString& tabName) const { return order.contains(tabName); }
    int IndexOf(const QString& tabName) const { return int(order.indexOf(tabName)); }
    QStringList ToArray() const { return order; }
    auto begin() const { return order.cbegin(); }
    auto end() const { return order.cend(); }

    // Trims; false for a blank or existing name.
    bool Add(const QString& tabName);
    // Trims; false for a blank name; the index is clamped; no duplicate check.
    bool Insert(int index, const QString& tabName);
    // Removes the tab's scenes from the collection, then the name; false for a blank name.
    bool Remove(const QString& tabName);
    // Renames the tab and moves its scenes; false when the old name is missing or the
    // new one blank or taken.
    bool Replace(const QString& replacedTabName, const QString& newTabName);
    // Exchanges two tabs and regroups the scene list in the new order.
    bool Swap(const QString& a, const QString& b);
    bool MovePrev(const QString& tabName);
    bool MoveNext(const QString& tabName);
    // Empties the order and the whole scene collection.
    void Clear();

    // baseName when free, else baseName(2) .. baseName(999); empty when all are taken.
    QString GetNumberedTabName(const QString& baseName) const;

    // A copy bound to another collection.
    std::unique_ptr<TabOrderInfo> Clone(Scenes& scenes) const;

private:
    Scenes& scenes;
    QStringList order{QStringLiteral("Tab")};
};

} // namespace Tarnic::Shading
