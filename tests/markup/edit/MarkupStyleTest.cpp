// The styles of new items as the sub panels keep them in the parameters store.
#include "markup/edit/MarkupStyle.h"
#include "host/SettingsProvider.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Application::SettingsProvider;

// Six keys are stored, and a field whose key is missing or belongs to another tool comes back at
// its default: Rectangle reads CloudSize 10 although 7 is stored, and Measure reads FontRatio 80.
TEST(MarkupStyle, EachToolReadsItsOwnKeys)
{
    SettingsProvider store;
    store.SetValue(QStringLiteral("ShadingMarkup.PenWidth"), 2.5);
    // Text and LineText fill the same TextDecoration field from separate keys, so the values must
    // differ (2 and 3) for a mix-up to show.
    store.SetValue(QStringLiteral("ShadingMarkup.TextDecoration1"), 2);
    store.SetValue(QStringLiteral("ShadingMarkup.TextDecoration2"), 3);
    store.SetValue(QStringLiteral("ShadingMarkup.MeasureColor"), 0xFF0000FFu);
    store.SetValue(QStringLiteral("ShadingMarkup.TextColor"), 0xFF00FF00u);
    store.SetValue(QStringLiteral("ShadingMarkup.CloudSize"), 7.0);

    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Line).PenWidth, 2.5f);
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Cloud).CloudSize, 7.0f);
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Rectangle).CloudSize, 10.0f); // not its key
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Text).TextDecoration, 2);
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::LineText).TextDecoration, 3);
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Text).TextColor, 0xFF00FF00u);
    // The dimension has keys of its own.
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Measure).TextColor, 0xFF0000FFu);
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::Measure).FontRatio, 80.0f);
}

TEST(MarkupStyle, WritingAToolKeepsOnlyItsKeys)
{
    SettingsProvider store;
    MarkupStyle style;
    // Both fields get a value, but only the radius belongs to RoundedRectangle. If CloudSize were
    // written too, saving one tool would overwrite the cloud's setting.
    style.RoundedRadius = 4;
    style.CloudSize = 3;
    style.Write(store, MarkupMode::RoundedRectangle);
    // The fallback 0 differs from 4, so a missing key fails here.
    EXPECT_EQ(store.GetDouble(QStringLiteral("ShadingMarkup.RoundedRadius"), 0), 4.0);
    EXPECT_FALSE(store.Contains(QStringLiteral("ShadingMarkup.CloudSize")));
    EXPECT_EQ(MarkupStyle::Read(store, MarkupMode::RoundedRectangle).RoundedRadius, 4.0f);
}

} // namespace
