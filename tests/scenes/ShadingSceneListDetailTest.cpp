/*
 * Checks the display settings of a scene list: which fields are shown, in which order and whether
 * they are visible, for thumbnails and for the list separately. The orders are written to a
 * settings store under dotted, indexed keys and read back into a fresh object, with Equals as the
 * check. Other tests feed the reader hand-made settings, since stored values may name unknown
 * fields or claim more items than exist.
 */
#include "scenes/ShadingSceneListDetail.h"

#include "host/SettingsProvider.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Application::SettingsProvider;

namespace {

const QString Key = ShadingSceneListDetail::ParameterKey;

TEST(ShadingSceneListDetail, DisplayNames)
{
    ShadingSceneListDetail detail;
    EXPECT_EQ(detail.DisplayNames().size(), 11u);
    EXPECT_EQ(detail.DisplayName(ListDetail::StatusBCFStatus), "Status/Type");
    EXPECT_EQ(detail.DisplayName(ListDetail::BCFStatus), "Type");
    EXPECT_EQ(detail.DisplayName(ListDetail::Author), "Creator");
    EXPECT_TRUE(detail.DisplayName(ListDetail::Void).isEmpty());
    EXPECT_TRUE(detail.ThumbnailOrder.empty());
    EXPECT_TRUE(detail.ListOrder.empty());
}

TEST(ShadingSceneListDetail, ParametersRoundTrip)
{
    ShadingSceneListDetail detail;
    detail.ThumbnailOrder
        = {{ListDetail::DateTime, "Date and time", true}, {ListDetail::Author, "Creator", false}};
    detail.ListOrder = {{ListDetail::Comment2, "Comment2", true}};
    SettingsProvider settings;
    detail.UpdateParameters(Key, settings);
    // The defaults passed here differ from the expected values (0 against 2, Void against Author,
    // true against false), so a key that was never written fails the check.
    EXPECT_EQ(settings.GetInt32("ShadingScene.ListDetail.ThumbnailOrder.Count", 0), 2);
    EXPECT_EQ(settings.GetEnum("ShadingScene.ListDetail.ThumbnailOrder.1.Key", ListDetail::Void),
        ListDetail::Author);
    EXPECT_FALSE(settings.GetBoolean("ShadingScene.ListDetail.ThumbnailOrder.1.Visible", true));

    ShadingSceneListDetail read;
    read.AcquireParameters(Key, settings);
    EXPECT_TRUE(read.Equals(detail));

    // A shorter order leaves no stale items behind.
    detail.ThumbnailOrder.pop_back();
    // The settings still hold items 0 and 1 from the first save. Now one item is stored, so key 1
    // has to be removed and not merely left beyond the new count.
    detail.UpdateParameters(Key, settings);
    EXPECT_FALSE(settings.Contains("ShadingScene.ListDetail.ThumbnailOrder.1.Key"));
}

TEST(ShadingSceneListDetail, ReadingSkipsKeysWithoutDisplayName)
{
    SettingsProvider settings;
    const QString k = Key + "ListOrder.";
    settings.SetValue(k + "0.Key", ListDetail::Void);
    settings.SetValue(k + "1.Key", static_cast<ListDetail>(42));
    settings.SetValue(k + "2.Key", ListDetail::SceneName);
    // Three items are stored and only index 2 has a display name, so the list closes up to one
    // item. No Visible value is stored, and the item then counts as visible; its name comes from
    // the key.
    settings.SetValue(k + "Count", 3);
    ShadingSceneListDetail detail;
    detail.AcquireParameters(Key, settings);
    ASSERT_EQ(detail.ListOrder.size(), 1u);
    EXPECT_EQ(detail.ListOrder[0].Key, ListDetail::SceneName);
    EXPECT_TRUE(detail.ListOrder[0].Visible);
    EXPECT_EQ(detail.ListOrder[0].DisplayName, "Scene name");
}

TEST(ShadingSceneListDetail, DamagedCountStopsAtTheFirstMissingItem)
{
    SettingsProvider settings;
    settings.SetValue(Key + "ThumbnailOrder.0.Key", ListDetail::Author);
    // The count claims two billion items but only index 0 exists. Reading must end at index 1
    // instead of running up to the count.
    settings.SetValue(Key + "ThumbnailOrder.Count", 2000000000);
    ShadingSceneListDetail detail;
    detail.AcquireParameters(Key, settings);
    EXPECT_EQ(detail.ThumbnailOrder.size(), 1u);
}

TEST(ShadingSceneListDetail, EqualsComparesItemsInOrder)
{
    ShadingSceneListDetail a;
    a.ListOrder = {{ListDetail::Status, "Status", true}, {ListDetail::Author, "Creator", true}};
    ShadingSceneListDetail b = a.Clone();
    EXPECT_TRUE(a.Equals(b));
    std::swap(b.ListOrder[0], b.ListOrder[1]);
    EXPECT_FALSE(a.Equals(b));
    b = a.Clone();
    b.ListOrder[1].Visible = false;
    EXPECT_FALSE(a.Equals(b));
}

} // namespace
