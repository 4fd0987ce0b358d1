/*
 * Finds layer IDs by name through a hash of positions into the ordered entry list; Add and Clear
 * change both together, since a position is useless once the list differs.
 */
#include "host/NameToIdConverter.h"

namespace Tarnic::Drawing {

std::optional<std::uint32_t> NameToIdConverter::Find(const QString& layerName) const
{
    const auto it = index.constFind(layerName);
    if (it == index.cend())
        return std::nullopt;
    return entries[it.value()].second;
}

bool NameToIdConverter::Add(const QString& layerName, std::uint32_t layerID)
{
    if (index.contains(layerName))
        return false;
    // The size before the append is the position the new entry will take, so this must come first.
    index.insert(layerName, int(entries.size()));
    entries.emplace_back(layerName, layerID);
    return true;
}

void NameToIdConverter::Clear()
{
    entries.clear();
    index.clear();
}

QHash<std::uint32_t, std::uint32_t> NameToIdConverter::GetIdMap(const NameToIdConverter& current) const
{
    // With Wall = 3 here and Wall = 7 in current, the map gets 3 -> 7. If two names share an old
    // ID, the later entry wins.
    QHash<std::uint32_t, std::uint32_t> map;
    for (const auto& [name, oldID] : entries) {
        if (const auto newID = current.Find(name))
            map.insert(oldID, *newID);
    }
    return map;
}

const NameToIdConverter* NameToIdConverterDictionary::Find(std::uint32_t externalID) const
{
    const auto it = converters.find(externalID);
    return it == converters.end() ? nullptr : &it->second;
}

} // namespace Tarnic::Drawing
