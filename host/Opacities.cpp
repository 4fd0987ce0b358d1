/*
 * Keeps layer opacities by ID, for one drawing or for each external model, and stores them as
 * numbered dictionary entries. ExternalOpacities hands each of its tables a longer key prefix and
 * lets Opacities write or read itself beneath it. Both Read methods replace the current content
 * and expect the key layout that the matching Write produces.
 */
#include "host/Opacities.h"

#include "host/Dictionary.h"

#include <algorithm>

namespace Tarnic::Drawing {

std::int16_t Opacities::Get(std::uint32_t layerID, std::int16_t fallback) const
{
    const auto it = values.find(layerID);
    return it == values.end() ? fallback : it->second;
}

void Opacities::ReplaceIDs(const QHash<std::uint32_t, std::uint32_t>& oldToNew)
{
    if (oldToNew.isEmpty())
        return;
    // Renamed entries are collected apart so that swaps work: {1: 50, 2: 80} with 1 -> 2 and 2 ->
    // 1 becomes {1: 80, 2: 50}. If two old IDs map to one new ID, the higher old ID wins, because
    // the table is walked in ascending order.
    Map kept;
    Map renamed;
    for (const auto& [id, opacity] : values) {
        const auto it = oldToNew.constFind(id);
        if (it == oldToNew.cend())
            kept[id] = opacity;
        else
            renamed[it.value()] = opacity;
    }
    for (const auto& [id, opacity] : renamed)
        kept[id] = opacity;
    values = std::move(kept);
}

bool Opacities::Equals(const Opacities* a, const Opacities* b)
{
    static const Opacities empty;
    return Equals(a ? *a : empty, b ? *b : empty);
}

// The pointer stays valid while other models are added, as std::map does not move its nodes, but
// not after this entry is removed or the tables are cleared.
const Opacities* ExternalOpacities::FindOpacities(std::uint32_t externalID) const
{
    const auto it = tables.find(externalID);
    return it == tables.end() ? nullptr : &it->second;
}

Opacities* ExternalOpacities::FindOpacities(std::uint32_t externalID)
{
    const auto it = tables.find(externalID);
    return it == tables.end() ? nullptr : &it->second;
}

// A null pointer equals an object without tables. A model with an empty table still counts as a
// difference, so a mere GetOrAdd for a new ID can make two objects unequal.
bool ExternalOpacities::Equals(const ExternalOpacities* a, const ExternalOpacities* b)
{
    static const ExternalOpacities empty;
    return Equals(a ? *a : empty, b ? *b : empty);
}

namespace {

// The number is the entry's position, not its ID: prefix "A.", 2 and "ID" give "A.2.ID".
QString ItemKey(const QString& prefix, int i, const char* name)
{
    return prefix + QString::number(i) + QLatin1Char('.') + QLatin1String(name);
}

} // namespace

void Opacities::Write(Tools::DictionaryWriter& writer, const QString& prefix) const
{
    writer.WriteInt32(prefix + QStringLiteral("Count"), Count());
    int i = 0;
    for (const auto& [id, opacity] : values) {
        writer.WriteUInt32(ItemKey(prefix, i, "ID"), id);
        writer.WriteInt32(ItemKey(prefix, i, "Opacity"), opacity);
        ++i;
    }
}

void Opacities::Read(const Tools::DictionaryReader& reader, const QString& prefix)
{
    values.clear();
    std::int32_t count = 0;
    reader.ReadInt32(prefix + QStringLiteral("Count"), count);
    // Entries are written without gaps; stopping at the first missing one keeps a
    // hostile count from driving the loop.
    for (int i = 0; i < count; ++i) {
        std::uint32_t id = 0;
        if (!reader.ReadUInt32(ItemKey(prefix, i, "ID"), id))
            break;
        std::int32_t opacity = 100;
        reader.ReadInt32(ItemKey(prefix, i, "Opacity"), opacity);
        // Clamping keeps an oversized value from wrapping: 40000 becomes 32767, not -25536. The
        // 0..100 range is not enforced here.
        values[id] = std::int16_t(std::clamp(opacity, -32768, 32767));
    }
}

void ExternalOpacities::Write(Tools::DictionaryWriter& writer, const QString& prefix) const
{
    writer.WriteInt32(prefix + QStringLiteral("Count"), Count());
    int i = 0;
    for (const auto& [externalID, table] : tables) {
        writer.WriteUInt32(ItemKey(prefix, i, "ExternalID"), externalID);
        // With prefix "E." the first table's count is stored as "E.0.Count" and its first layer as
        // "E.0.0.ID", next to "E.0.ExternalID".
        table.Write(writer, prefix + QString::number(i) + QLatin1Char('.'));
        ++i;
    }
}

void ExternalOpacities::Read(const Tools::DictionaryReader& reader, const QString& prefix)
{
    tables.clear();
    std::int32_t count = 0;
    reader.ReadInt32(prefix + QStringLiteral("Count"), count);
    for (int i = 0; i < count; ++i) {
        std::uint32_t externalID = 0;
        if (!reader.ReadUInt32(ItemKey(prefix, i, "ExternalID"), externalID))
            break;
        // The table is created even if it turns out empty. Its Read clears first, so a repeated
        // external ID keeps the last block instead of merging the two.
        tables[externalID].Read(reader, prefix + QString::number(i) + QLatin1Char('.'));
    }
}

} // namespace Tarnic::Drawing
