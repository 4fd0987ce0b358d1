#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Tarnic::Drawing {

// Layer name -> layer ID of one drawing, in insertion order. Layer IDs only
// mean something within their drawing; names carry layers across drawings.
class NameToIdConverter
{
public:
    using Entry = std::pair<QString, std::uint32_t>;

    int Count() const { return int(entries.size()); }
    bool IsEmpty() const { return entries.empty(); }
    bool Contains(const QString& layerName) const { return index.contains(layerName); }
    std::optional<std::uint32_t> Find(const QString& layerName) const;
    // A name already present keeps its first ID (returns false).
    bool Add(const QString& layerName, std::uint32_t layerID);
    void Clear();
    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.cbegin(); }
    auto end() const { return entries.cend(); }
    bool operator==(const NameToIdConverter& other) const { return entries == other.entries; }

    // old ID -> new ID for every layer name this converter and `current` share.
    QHash<std::uint32_t, std::uint32_t> GetIdMap(const NameToIdConverter& current) const;

private:
    std::vector<Entry> entries;
    QHash<QString, int> index;
};

// One converter per external model ID (0 = the drawing itself).
class NameToIdConverterDictionary
{
public:
    using Map = std::map<std::uint32_t, NameToIdConverter>;

    int Count() const { return int(converters.size()); }
    bool IsEmpty() const { return converters.empty(); }
    bool Contains(std::uint32_t externalID) const { return converters.count(externalID) != 0; }
    const NameToIdConverter* Find(std::uint32_t externalID) const;
    // The model's converter, created when missing.
    NameToIdConverter& GetOrAdd(std::uint32_t externalID) { return converters[externalID]; }
    void Set(std::uint32_t externalID, NameToIdConverter converter)
    {
        converters[externalID] = std::move(converter);
    }
    bool Remove(std::uint32_t externalID) { return converters.erase(externalID) != 0; }
    void Clear() { converters.clear(); }
    const Map& Converters() const { return converters; }
    auto begin() const { return converters.cbegin(); }
    auto end() const { return converters.cend(); }
    bool operator==(const NameToIdConverterDictionary&) const = default;

private:
    Map converters;
};

} // namespace Tarnic::Drawing
