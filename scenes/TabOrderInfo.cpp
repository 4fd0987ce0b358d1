/*
 * Maintains the ordered tab names of a scene collection and passes on to that collection the
 * changes that affect its scenes. Removing, renaming, swapping and clearing touch both sides,
 * while adding and inserting change only the names. Scenes refer to their tab by name, so a rename
 * has to update the list and the matching scenes together.
 */
#include "scenes/TabOrderInfo.h"

#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <algorithm>

namespace Tarnic::Shading {

TabOrderInfo::TabOrderInfo(Scenes& scenes)
    : scenes(scenes)
{ }

bool TabOrderInfo::Add(const QString& tabName)
{
    const QString name = tabName.trimmed();
    if (name.isEmpty() || Contains(name))
        return false;
    order.append(name);
    return true;
}

bool TabOrderInfo::Insert(int index, const QString& tabName)
{
    const QString name = tabName.trimmed();
    if (name.isEmpty())
        return false;
    // With three tabs, index 7 becomes 3 and appends, and -1 becomes 0 and prepends.
    order.insert(std::clamp(index, 0, Count()), name);
    return true;
}

// Also returns true for a name that is not in the order. All occurrences go, since Insert accepts
// duplicates.
bool TabOrderInfo::Remove(const QString& tabName)
{
    const QString name = tabName.trimmed();
    if (name.isEmpty())
        return false;
    scenes.RemoveTabScenes(name);
    order.removeAll(name);
    return true;
}

bool TabOrderInfo::Replace(const QString& replacedTabName, const QString& newTabName)
{
    const QString name = newTabName.trimmed();
    // An unchanged name has to be caught here, because the Contains test below would refuse it as
    // taken.
    if (replacedTabName == name)
        return true;
    const int index = IndexOf(replacedTabName);
    // A blank name would leave the tab's scenes under "Tab", outside this order.
    if (index < 0 || name.isEmpty() || Contains(name))
        return false;
    order[index] = name;
    for (const auto& scene : scenes) {
        if (scene->TabName() == replacedTabName) {
            scene->SetTabName(name);
            // Marks just the scenes whose tab name changed as needing a save.
            scene->NeedSaveByViewer = true;
        }
    }
    return true;
}

// Both names are turned into indices before the order changes. MovePrev and MoveNext rely on that,
// as they pass references to elements of the order itself.
bool TabOrderInfo::Swap(const QString& a, const QString& b)
{
    const int ia = IndexOf(a);
    const int ib = IndexOf(b);
    if (ia < 0 || ib < 0)
        return false;
    order.swapItemsAt(ia, ib);
    scenes.Regroup();
    return true;
}

bool TabOrderInfo::MovePrev(const QString& tabName)
{
    const int index = IndexOf(tabName);
    // Covers both refusals at once: -1 for an unknown tab and 0 for the first one.
    return index > 0 && Swap(order[index - 1], tabName);
}

bool TabOrderInfo::MoveNext(const QString& tabName)
{
    const int index = IndexOf(tabName);
    return index >= 0 && index + 1 < Count() && Swap(tabName, order[index + 1]);
}

void TabOrderInfo::Clear()
{
    order.clear();
    scenes.Clear();
    SelectedIndex = 0;
}

// With "Tab" and "Tab(2)" taken, "Tab" gives "Tab(3)". A blank base normally comes back empty, the
// same result as when every number is taken, so callers must test for an empty name.
QString TabOrderInfo::GetNumberedTabName(const QString& baseName) const
{
    const QString base = baseName.trimmed();
    if (!Contains(base))
        return base;
    for (int n = 2; n <= MaxTabNumber; ++n) {
        const QString name = QStringLiteral("%1(%2)").arg(base).arg(n);
        if (!Contains(name))
            return name;
    }
    return {};
}

// The reference member cannot be rebound, so a new object is built on the target and the values
// are copied over. The scenes are not copied, and the target must outlive the result.
std::unique_ptr<TabOrderInfo> TabOrderInfo::Clone(Scenes& target) const
{
    auto copy = std::make_unique<TabOrderInfo>(target);
    copy->order = order;
    copy->SelectedIndex = SelectedIndex;
    return copy;
}

} // namespace Tarnic::Shading
