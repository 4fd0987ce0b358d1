/*
 * Searches, edits and compares an ordered list of strings. IndexOf does the one linear scan, and
 * both Contains and Remove build on it, so they agree on what counts as a match.
 */
#include "host/StringCollection.h"

namespace Tarnic::Tools {

int StringCollection::IndexOf(const QString& value, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].compare(value, cs) == 0)
            return i;
    }
    return -1;
}

bool StringCollection::Contains(const QString& value, Qt::CaseSensitivity cs) const
{
    return IndexOf(value, cs) >= 0;
}

bool StringCollection::Remove(const QString& value, Qt::CaseSensitivity cs)
{
    const int i = IndexOf(value, cs);
    if (i < 0)
        return false;
    items.removeAt(i);
    return true;
}

bool StringCollection::IsEqual(const StringCollection& a, const StringCollection& b, Qt::CaseSensitivity cs)
{
    if (a.Count() != b.Count())
        return false;
    // The counts are equal here, so one index is valid in both lists.
    for (int i = 0; i < a.Count(); ++i) {
        if (a.items[i].compare(b.items[i], cs) != 0)
            return false;
    }
    return true;
}

} // namespace Tarnic::Tools
