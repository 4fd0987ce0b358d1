#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// What a thumbnail line or grid column of the scene list shows.
enum class ListDetail : std::int32_t
{
    Void = 0,
    Thumbnail = 1,
    SceneName = 2,
    Explanation = 3,
    StatusBCFStatus = 4,
    Status = 5,
    BCFStatus = 6,
    DateTime = 7,
    Author = 8,
    Comment1 = 9,
    Comment2 = 10,
    Comment3 = 11,
};

// Hash and equality by value.
struct ListDetailComparer
{
    std::size_t operator()(ListDetail key) const { return std::size_t(std::int32_t(key)); }
    bool operator()(ListDetail a, ListDetail b) const { return a == b; }
};

struct ShadingSceneListDetailItem
{
    ListDetail Key = ListDetail::Void;
    QString DisplayName;
    bool Visible = true;
    bool operator==(const ShadingSceneListDetailItem&) const = default;
};

// The lines under each thumbnail and the grid columns, each in the user's order.
class ShadingSceneListDetail
{
public:
    static constexpr const char* ParameterKey = "ShadingScene.ListDetail.";

    ShadingSceneListDetail();

    // Keys that have a display name (every value but Void).
    const std::map<ListDetail, QString>& DisplayNames() const { return displayNames; }
    // Empty for a key without a display name.
    QString DisplayName(ListDetail key) const;

    std::vector<ShadingSceneListDetailItem> ThumbnailOrder;
    std::vector<ShadingSceneListDetailItem> ListOrder;

    void Copy(const ShadingSceneListDetail& source) { *this = source; }
    ShadingSceneListDetail Clone() const { return *this; }
    bool Equals(const ShadingSceneListDetail& other) const;

    // Both orders under key + "ThumbnailOrder." and key + "ListOrder.": "Count",
    // "<i>.Key", "<i>.Visible". Items whose key has no display name are skipped.
    void AcquireParameters(const QString& key, const Application::SettingsProvider& settings);
    void UpdateParameters(const QString& key, Application::SettingsProvider& settings) const;

private:
    std::vector<ShadingSceneListDetailItem> ReadOrder(
        const QString& prefix, const Application::SettingsProvider& settings) const;
    static void WriteOrder(const QString& prefix, const std::vector<ShadingSceneListDetailItem>& order,
        Application::SettingsProvider& settings);

    std::map<ListDetail, QString> displayNames;
};

} // namespace Tarnic::Shading
