/*
 * Holds the sorting, numbering, lookup and counting for the parts hierarchy of categories, two
 * group levels, codes and parts. PartsOutlines::Sort drives the whole order and reaches down to
 * each code, which numbers its parts as it sorts them, so parts added later have no number until
 * the next sort. Groups and codes are held by pointer and keep their address when lists grow or
 * are sorted. Parts are stored by value, so adding to or sorting a code invalidates pointers to
 * its parts.
 */
#include "parts/PartsOutline.h"

#include "host/StringConvert.h"

#include <algorithm>
#include <array>

namespace Tarnic::Shading {

using Tools::StringConvert;

// Two empty names count as equal, which a sort needs for a consistent order.
int ComparePartsOutlineNames(const QString& name, const QString& other)
{
    if (other.isEmpty())
        return name.isEmpty() ? 0 : -1;
    if (name.isEmpty())
        return 1;
    return StringConvert::CompareDivideNumber(name, other);
}

namespace {

// The sort is stable because Add accepts duplicate names: entries of the same name stay in the
// order they were added.
template <typename T> void sortByName(std::vector<std::unique_ptr<T>>& list)
{
    std::stable_sort(list.begin(), list.end(),
        [](const auto& a, const auto& b) { return ComparePartsOutlineNames(a->Name(), b->Name()) < 0; });
}

// With duplicate names the first entry wins and the others cannot be reached through this lookup.
template <typename T> T* findByName(const std::vector<std::unique_ptr<T>>& list, const QString& name)
{
    for (const auto& entry : list)
        if (entry->Name() == name)
            return entry.get();
    return nullptr;
}

QString formatFloorRoom(const QString& floor, const QString& height, const QString& room)
{
    // Filling all three places in one arg call keeps a "%1" inside a name from being replaced in
    // turn. "2F", "+500" and "Hall" give "2F+500 Hall"; three empty values still leave the single
    // space.
    return QStringLiteral("%1%2 %3").arg(floor, height, room);
}

} // namespace

QString PartsOutlineItem::ItemNumberShowName() const
{
    if (!PartsSubCode.isEmpty())
        return PartsSubCode;
    if (!ItemNumberName.isEmpty())
        return ItemNumberName;
    return QStringLiteral("_");
}

QString PartsOutlineItem::GetFloorRoomText() const
{
    return formatFloorRoom(BaseFloorName, HeightFromBaseFloor, RoomName);
}

int PartsOutlineItem::CompareTo(const PartsOutlineItem& other) const
{
    return ComparePartsOutlineNames(Path, other.Path);
}

int PartsOutlineItemComparer::Compare(const PartsOutlineItem& item1, const PartsOutlineItem& item2)
{
    return StringConvert::CompareDivideNumber(item1.Path, item2.Path);
}

void PartsOutlineCode::Sort()
{
    std::stable_sort(items.begin(), items.end(),
        [](const PartsOutlineItem& a, const PartsOutlineItem& b) { return a.CompareTo(b) < 0; });
    // ItemIndex counts all parts, number only those without a sub-code. Sub-codes "", "A", "" give
    // the indexes 1, 2, 3 and the names "[1]", unchanged, "[2]".
    int index = 1;
    int number = 1;
    for (PartsOutlineItem& item : items) {
        item.ItemIndex = index++;
        if (item.PartsSubCode.isEmpty())
            item.ItemNumberName = QStringLiteral("[%1]").arg(number++);
    }
}

QString PartsOutlineCode::GetFloorRoomText() const
{
    if (items.empty())
        return formatFloorRoom({}, {}, {});
    std::array<QString, 3> kept{
        items.front().BaseFloorName, items.front().HeightFromBaseFloor, items.front().RoomName};
    // kept alone cannot tell a field cleared for differing from one that is empty in every part;
    // the flags can, and they let the loop stop once all three differ.
    std::array<bool, 3> blank{false, false, false};
    for (size_t i = 1; i < items.size(); ++i) {
        const std::array<const QString*, 3> values{
            &items[i].BaseFloorName, &items[i].HeightFromBaseFloor, &items[i].RoomName};
        for (size_t k = 0; k < 3; ++k) {
            if (!blank[k] && *values[k] != kept[k]) {
                blank[k] = true;
                kept[k].clear();
            }
        }
        if (blank[0] && blank[1] && blank[2])
            break;
    }
    return formatFloorRoom(kept[0], kept[1], kept[2]);
}

PartsOutlineCode* PartsOutlineGroup2::PartsOutlineCode(const QString& key) const
{
    return findByName(codes, key);
}

// Sums the parts inside the codes, not the codes themselves.
int PartsOutlineGroup2::Count() const
{
    int count = 0;
    for (const auto& code : codes)
        count += code->Count();
    return count;
}

PartsOutlineCode& PartsOutlineGroup2::Add(const QString& name)
{
    // The method PartsOutlineCode hides the class of the same name in here, so the class needs its
    // namespace.
    codes.push_back(std::make_unique<Shading::PartsOutlineCode>(name));
    return *codes.back();
}

void PartsOutlineGroup2::Sort()
{
    sortByName(codes);
}

PartsOutlineGroup2* PartsOutlineGroup1::PartsOutlineGroup2(const QString& key) const
{
    return findByName(groups, key);
}

int PartsOutlineGroup1::Count() const
{
    int count = 0;
    for (const auto& group : groups)
        count += group->Count();
    return count;
}

PartsOutlineGroup2& PartsOutlineGroup1::Add(const QString& name)
{
    groups.push_back(std::make_unique<Shading::PartsOutlineGroup2>(name));
    return *groups.back();
}

void PartsOutlineGroup1::Sort()
{
    sortByName(groups);
}

PartsOutlineGroup1* PartsOutlines::PartsOutlineGroup1(const QString& categoryKey, const QString& name) const
{
    // find, unlike the operator[] used in Add, does not create a category for an unknown key.
    const auto it = categories.find(categoryKey);
    return it == categories.end() ? nullptr : findByName(it->second, name);
}

PartsOutlineGroup1& PartsOutlines::Add(const QString& categoryKey, const QString& name)
{
    Category& category = categories[categoryKey];
    category.push_back(std::make_unique<Shading::PartsOutlineGroup1>(name));
    return *category.back();
}

// The categories themselves stay in the key order of the map; only the lists below them are
// sorted.
void PartsOutlines::Sort()
{
    for (auto& [key, category] : categories) {
        sortByName(category);
        for (auto& group1 : category) {
            group1->Sort();
            for (const auto& group2 : group1->PartsOutlineGroups()) {
                group2->Sort();
                for (const auto& code : group2->PartsOutlineCodes())
                    code->Sort();
            }
        }
    }
}

} // namespace Tarnic::Shading
