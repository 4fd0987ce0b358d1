#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Tarnic::Shading {

// One part (one entity) of the parts outline.
struct PartsOutlineItem
{
    uint32_t ExternalID = 0;
    uint32_t EntityID = 0;
    QString PartsSubCode;
    QString Path;
    QString Name;
    QString BaseFloorName;
    QString HeightFromBaseFloor;
    QString RoomName;
    QString ItemNumberName;
    int32_t ItemIndex = 0;
    bool IsEmpty = false;

    // The sub-code, else the sorted number, else "_".
    QString ItemNumberShowName() const;
    QString GetFloorRoomText() const;
    // Orders by Path; a part with a path sorts before one without.
    int CompareTo(const PartsOutlineItem& other) const;
};

struct PartsOutlineItemComparer
{
    // The plain host comparison of the paths, without the empty-name rule.
    static int Compare(const PartsOutlineItem& item1, const PartsOutlineItem& item2);
};

class PartsOutlineCode
{
public:
    explicit PartsOutlineCode(QString name = {})
        : name(std::move(name))
    { }

    const QString& Name() const { return name; }
    void SetName(const QString& value) { name = value; }
    std::vector<PartsOutlineItem>& PartsOutlineItems() { return items; }
    const std::vector<PartsOutlineItem>& PartsOutlineItems() const { return items; }
    int Count() const { return static_cast<int>(items.size()); }
    void Add(const PartsOutlineItem& item) { items.push_back(item); }
    // Sorts the items by path and numbers them: every item gets its 1-based
    // ItemIndex, items without a sub-code get "[n]" counted among themselves.
    void Sort();
    // Floor, height and room shared by all items; differing values are blank.
    QString GetFloorRoomText() const;

private:
    QString name;
    std::vector<PartsOutlineItem> items;
};

class PartsOutlineGroup2
{
public:
    explicit PartsOutlineGroup2(QString name = {})
        : name(std::move(name))
    { }

    const QString& Name() const { return name; }
    void SetName(const QString& value) { name = value; }
    const std::vector<std::unique_ptr<Shading::PartsOutlineCode>>& PartsOutlineCodes() const { return codes; }
    Shading::PartsOutlineCode* PartsOutlineCode(const QString& key) const;
    int Count() const;
    bool Contains(const QString& name) const { return PartsOutlineCode(name) != nullptr; }
    Shading::PartsOutlineCode& Add(const QString& name);
    void Sort();

private:
    QString name;
    std::vector<std::unique_ptr<Shading::PartsOutlineCode>> codes;
};

class PartsOutlineGroup1
{
public:
    explicit PartsOutlineGroup1(QString name = {})
        : name(std::move(name))
    { }

    const QString& Name() const { return name; }
    void SetName(const QString& value) { name = value; }
    const std::vector<std::unique_ptr<Shading::PartsOutlineGroup2>>& PartsOutlineGroups() const
    {
        return groups;
    }
    Shading::PartsOutlineGroup2* PartsOutlineGroup2(const QString& key) const;
    int Count() const;
    bool Contains(const QString& name) const { return PartsOutlineGroup2(name) != nullptr; }
    Shading::PartsOutlineGroup2& Add(const QString& name);
    void Sort();

private:
    QString name;
    std::vector<std::unique_ptr<Shading::PartsOutlineGroup2>> groups;
};

// The model's parts as category → first group → second group → code → parts.
// The host fills it; the display order of the categories is kept by the host.
class PartsOutlines
{
public:
    using Category = std::vector<std::unique_ptr<Shading::PartsOutlineGroup1>>;

    QString Name;
    bool IsInitialized = false;

    const std::map<QString, Category>& PartsOutlineCategories() const { return categories; }
    Shading::PartsOutlineGroup1* PartsOutlineGroup1(const QString& categoryKey, const QString& name) const;
    bool Contains(const QString& categoryKey, const QString& name) const
    {
        return PartsOutlineGroup1(categoryKey, name) != nullptr;
    }
    // Always appends a new first group, also when one of that name exists.
    Shading::PartsOutlineGroup1& Add(const QString& categoryKey, const QString& name);
    void Sort();
    void Clear() { categories.clear(); }

private:
    std::map<QString, Category> categories;
};

// The name order shared by groups and codes: named before unnamed, then the
// host's number-aware comparison.
int ComparePartsOutlineNames(const QString& name, const QString& other);

} // namespace Tarnic::Shading
