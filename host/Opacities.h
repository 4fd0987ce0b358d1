#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>

namespace Tarnic::Tools {
class DictionaryReader;
class DictionaryWriter;
} // namespace Tarnic::Tools

namespace Tarnic::Drawing {

// Opacity (0..100, as the entities carry it) per layer ID of one drawing.
class Opacities
{
public:
    using Map = std::map<std::uint32_t, std::int16_t>;

    int Count() const { return int(values.size()); }
    bool IsEmpty() const { return values.empty(); }
    bool Contains(std::uint32_t layerID) const { return values.count(layerID) != 0; }
    // The layer's opacity, or fallback when the table has none for it.
    std::int16_t Get(std::uint32_t layerID, std::int16_t fallback = 100) const;
    void Set(std::uint32_t layerID, std::int16_t opacity) { values[layerID] = opacity; }
    bool Remove(std::uint32_t layerID) { return values.erase(layerID) != 0; }
    void Clear() { values.clear(); }
    const Map& Values() const { return values; }
    auto begin() const { return values.cbegin(); }
    auto end() const { return values.cend(); }

    // Renames layer IDs by the map (old -> new); IDs not in the map stay. Where
    // an entry is renamed onto an ID that also exists, the renamed entry wins.
    void ReplaceIDs(const QHash<std::uint32_t, std::uint32_t>& oldToNew);

    Opacities Clone() const { return *this; }
    void CopyTo(Opacities& target) const { target.values = values; }
    bool operator==(const Opacities&) const = default;
    static bool Equals(const Opacities& a, const Opacities& b) { return a == b; }
    // A missing table counts as an empty one.
    static bool Equals(const Opacities* a, const Opacities* b);

    // Keys: prefix + "Count", prefix + "<i>.ID", prefix + "<i>.Opacity".
    void Write(Tools::DictionaryWriter& writer, const QString& prefix) const;
    // Replaces the content; entries with a missing ID are skipped.
    void Read(const Tools::DictionaryReader& reader, const QString& prefix);

private:
    Map values;
};

// One Opacities table per external model ID (0 is the drawing itself, whose
// table is kept elsewhere, so it normally does not occur here).
class ExternalOpacities
{
public:
    using Map = std::map<std::uint32_t, Opacities>;

    int Count() const { return int(tables.size()); }
    bool IsEmpty() const { return tables.empty(); }
    bool Contains(std::uint32_t externalID) const { return tables.count(externalID) != 0; }
    // Null when the model has no table.
    const Opacities* FindOpacities(std::uint32_t externalID) const;
    Opacities* FindOpacities(std::uint32_t externalID);
    // The model's table, created when missing.
    Opacities& GetOrAdd(std::uint32_t externalID) { return tables[externalID]; }
    void Set(std::uint32_t externalID, Opacities opacities) { tables[externalID] = std::move(opacities); }
    bool Remove(std::uint32_t externalID) { return tables.erase(externalID) != 0; }
    void Clear() { tables.clear(); }
    const Map& Tables() const { return tables; }
    auto begin() const { return tables.cbegin(); }
    auto end() const { return tables.cend(); }

    ExternalOpacities Clone() const { return *this; }
    void CopyTo(ExternalOpacities& target) const { target.tables = tables; }
    bool operator==(const ExternalOpacities&) const = default;
    static bool Equals(const ExternalOpacities& a, const ExternalOpacities& b) { return a == b; }
    static bool Equals(const ExternalOpacities* a, const ExternalOpacities* b);

    // Keys: prefix + "Count", prefix + "<i>.ExternalID", prefix + "<i>." + Opacities keys.
    void Write(Tools::DictionaryWriter& writer, const QString& prefix) const;
    void Read(const Tools::DictionaryReader& reader, const QString& prefix);

private:
    Map tables;
};

} // namespace Tarnic::Drawing
