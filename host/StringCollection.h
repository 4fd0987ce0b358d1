#pragma once

#include <QString>
#include <QStringList>

namespace Tarnic::Tools {

// An ordered list of strings. Comparisons are exact unless a caller asks
// otherwise (GUID lists compare without regard to case).
class StringCollection
{
public:
    StringCollection() = default;
    explicit StringCollection(QStringList items)
        : items(std::move(items))
    { }

    int Count() const { return int(items.size()); }
    bool IsEmpty() const { return items.isEmpty(); }
    const QString& operator[](int index) const { return items[index]; }
    const QStringList& Items() const { return items; }
    auto begin() const { return items.cbegin(); }
    auto end() const { return items.cend(); }

    bool Contains(const QString& value, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    int IndexOf(const QString& value, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    void Add(const QString& value) { items.append(value); }
    // Removes the first matching entry; false when there is none.
    bool Remove(const QString& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    void Clear() { items.clear(); }
    StringCollection Clone() const { return *this; }

    // Same count and pairwise equal entries in order.
    static bool IsEqual(
        const StringCollection& a, const StringCollection& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

private:
    QStringList items;
};

} // namespace Tarnic::Tools
