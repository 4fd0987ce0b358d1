/*
 * Keeps two ordered, individually hideable lists of scene details and stores them in the
 * application settings. The table of display names filled by the constructor also decides which
 * keys are accepted when a list is read back. Both lists go through the same pair of helpers,
 * which differ only in the key prefix they are given.
 */
#include "scenes/ShadingSceneListDetail.h"

#include "host/SettingsProvider.h"

namespace Tarnic::Shading {

namespace {

// Both prefixes end in a dot, so clearing everything that starts with one of them cannot reach a
// sibling key that merely begins with the same word.
const QString ThumbnailOrderKey = QStringLiteral("ThumbnailOrder.");
const QString ListOrderKey = QStringLiteral("ListOrder.");

// Prefix "ThumbnailOrder.", index 2 and name "Key" give "ThumbnailOrder.2.Key".
QString ItemKey(const QString& prefix, std::size_t i, const char* name)
{
    return prefix + QString::number(i) + QLatin1Char('.') + QLatin1String(name);
}

} // namespace

// Void is left out on purpose: having no name is what makes ReadOrder drop it.
ShadingSceneListDetail::ShadingSceneListDetail()
    : displayNames{
        {ListDetail::Thumbnail, QStringLiteral("Thumbnail")},
        {ListDetail::SceneName, QStringLiteral("Scene name")},
        {ListDetail::Explanation, QStringLiteral("Explanation")},
        {ListDetail::StatusBCFStatus, QStringLiteral("Status/Type")},
        {ListDetail::Status, QStringLiteral("Status")},
        {ListDetail::BCFStatus, QStringLiteral("Type")},
        {ListDetail::DateTime, QStringLiteral("Date and time")},
        {ListDetail::Author, QStringLiteral("Creator")},
        {ListDetail::Comment1, QStringLiteral("Comment1")},
        {ListDetail::Comment2, QStringLiteral("Comment2")},
        {ListDetail::Comment3, QStringLiteral("Comment3")},
    }
{ }

QString ShadingSceneListDetail::DisplayName(ListDetail key) const
{
    const auto it = displayNames.find(key);
    return it == displayNames.end() ? QString() : it->second;
}

// Position counts as well as content: the same items in another order, or with another visibility,
// make the objects unequal.
bool ShadingSceneListDetail::Equals(const ShadingSceneListDetail& other) const
{
    return displayNames == other.displayNames && ThumbnailOrder == other.ThumbnailOrder
        && ListOrder == other.ListOrder;
}

// Replaces both lists outright; where no count is stored, the list ends up empty.
void ShadingSceneListDetail::AcquireParameters(
    const QString& key, const Application::SettingsProvider& settings)
{
    ThumbnailOrder = ReadOrder(key + ThumbnailOrderKey, settings);
    ListOrder = ReadOrder(key + ListOrderKey, settings);
}

void ShadingSceneListDetail::UpdateParameters(
    const QString& key, Application::SettingsProvider& settings) const
{
    WriteOrder(key + ThumbnailOrderKey, ThumbnailOrder, settings);
    WriteOrder(key + ListOrderKey, ListOrder, settings);
}

std::vector<ShadingSceneListDetailItem> ShadingSceneListDetail::ReadOrder(
    const QString& prefix, const Application::SettingsProvider& settings) const
{
    std::vector<ShadingSceneListDetailItem> order;
    const int count = settings.GetInt32(prefix + QStringLiteral("Count"), 0);
    // Items are stored without gaps; the first missing one ends the list, so a
    // damaged count cannot drive the loop.
    for (std::size_t i = 0; int(i) < count && settings.Contains(ItemKey(prefix, i, "Key")); ++i) {
        // An unreadable key falls back to Void, which has no name, so it is skipped like an
        // unknown number while the items after it are still read. Stored items 0, 1 and 2 with an
        // unknown key at 1 give a list of two, which the next write numbers 0 and 1.
        const auto itemKey = settings.GetEnum(ItemKey(prefix, i, "Key"), ListDetail::Void);
        const QString name = DisplayName(itemKey);
        if (name.isEmpty())
            continue;
        // The name comes from the table, not from the settings, so a changed display name also
        // shows for lists stored earlier.
        order.push_back({itemKey, name, settings.GetBoolean(ItemKey(prefix, i, "Visible"), true)});
    }
    return order;
}

void ShadingSceneListDetail::WriteOrder(const QString& prefix,
    const std::vector<ShadingSceneListDetailItem>& order, Application::SettingsProvider& settings)
{
    // Clears the old items first: going from five items to three would otherwise leave "3.Key" and
    // "4.Key" behind.
    settings.RemoveStartsWith(prefix);
    for (std::size_t i = 0; i < order.size(); ++i) {
        settings.SetValue(ItemKey(prefix, i, "Key"), order[i].Key);
        settings.SetValue(ItemKey(prefix, i, "Visible"), order[i].Visible);
    }
    settings.SetValue(prefix + QStringLiteral("Count"), std::int32_t(order.size()));
}

} // namespace Tarnic::Shading
