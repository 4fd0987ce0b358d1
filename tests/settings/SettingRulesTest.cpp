/*
 * Checks the conversions between stored settings and what the pages display, and the list of
 * indication presets with its saving and loading. The conversions are plain functions from one
 * number to another, tested at their limits and with bad input. The preset tests pass a list
 * through a settings provider and back, and convert a single preset to a material and back.
 */
#include "settings/SettingRules.h"
#include "settings/ShadingIndicateSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Application::SettingsProvider;

TEST(SettingRulesTest, ScaleDenominatorAndStoredScaleConvertBothWays)
{
    EXPECT_DOUBLE_EQ(SettingRules::ScaleFromDenominator(100), 0.01);
    EXPECT_DOUBLE_EQ(SettingRules::ScaleFromDenominator(0), 1.0);
    // A denominator of zero or less counts as 1, so the result is a usable positive scale.
    EXPECT_DOUBLE_EQ(SettingRules::ScaleFromDenominator(-7), 1.0);
    EXPECT_EQ(SettingRules::ScaleDenominator(0.01), 100);
    EXPECT_EQ(SettingRules::ScaleDenominator(1.0 / 3.0), 3);
    // A damaged stored scale shows as 1/1 rather than dividing by zero.
    EXPECT_EQ(SettingRules::ScaleDenominator(0), 1);
    EXPECT_EQ(SettingRules::ScaleDenominator(-0.5), 1);
}

TEST(SettingRulesTest, ShadeAndPercentageFollowTheDisplayFormula)
{
    struct Case
    {
        int stored, shown;
    };
    // The shown value is (100 - stored) / 2 with halves rounded up: -1 gives 50.5, shown as 51,
    // and 1 gives 49.5, shown as 50.
    for (const Case& c :
        {Case{0, 50}, Case{100, 0}, Case{-100, 100}, Case{50, 25}, Case{-1, 51}, Case{1, 50}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(SettingRules::ShadePercent(c.stored), c.shown);
    }
    // The way back is 100 - 2 * percent, so 50 gives 0. Because of the rounding above it is no
    // exact inverse: a stored -1 shows as 51, which converts to -2.
    EXPECT_EQ(SettingRules::StoredShade(0), 100);
    EXPECT_EQ(SettingRules::StoredShade(50), 0);
    EXPECT_EQ(SettingRules::StoredShade(100), -100);
    EXPECT_EQ(SettingRules::StoredShade(140), -100); // clamped to 0 .. 100 first
    EXPECT_EQ(SettingRules::StoredShade(-3), 100);
}

TEST(SettingRulesTest, FrameTimeSecondsBecomeWholeMilliseconds)
{
    EXPECT_EQ(SettingRules::InterruptTimeMilliseconds(0.2), 200);
    EXPECT_EQ(SettingRules::InterruptTimeMilliseconds(0.29), 290); // 289.999... in binary
    // The part below a millisecond is dropped: 1234.5 gives 1234, not 1235.
    EXPECT_EQ(SettingRules::InterruptTimeMilliseconds(1.2345), 1234);
    EXPECT_EQ(SettingRules::InterruptTimeMilliseconds(-1), 0);
}

TEST(ShadingIndicateSettingsTest, WithoutStoredPresetsTheDefaultsComeAndTheStoredMaterialIsFound)
{
    const ShadingIndicateSettings presets = ShadingIndicateSettings::Load(SettingsProvider());
    ASSERT_GE(presets.Count(), 2);
    const Tarnic::Application::ShadingSettings settings;
    // The default material has to equal the first default preset, otherwise fresh settings would
    // match no preset name. Change the two sets of defaults together.
    const auto material = settings.OtherMaterial();
    EXPECT_EQ(presets.FindName(ShadingIndicateSetting::CreateMaterialSetting(material, material.ShowEdge)),
        presets[0].Name);
}

TEST(ShadingIndicateSettingsTest, SavedPresetsLoadBackAndDamagedEntriesAreSkipped)
{
    ShadingIndicateSettings presets;
    ShadingIndicateSetting a;
    a.LineLight = true;
    a.StripedBrightness = 12;
    a.ShowEdgeByBlack = true;
    presets.Add(QStringLiteral("A"), a);
    presets.Add(QStringLiteral("B"), {});
    EXPECT_EQ(presets.Add(QStringLiteral("A"), {}), 2);
    EXPECT_EQ(presets[2].Name, QStringLiteral("A (2)"));
    SettingsProvider values;
    // An entry numbered beyond the three being saved. Save has to clear old entries first, or a
    // shorter list would leave the rest of a longer one behind.
    values.SetValue(QStringLiteral("Shading.IndicateSettings.7.Name"), QStringLiteral("stale"));
    presets.Save(values);
    EXPECT_FALSE(values.Contains(QStringLiteral("Shading.IndicateSettings.7.Name")));
    EXPECT_EQ(ShadingIndicateSettings::Load(values), presets);

    // The nameless entry 1, B, is skipped and the later one moves up, so \"A (2)\" loads at index
    // 1. The Ambient of 900 does not cost entry 0 its place; it is limited to 100.
    values.SetValue(QStringLiteral("Shading.IndicateSettings.1.Name"), QString()); // nameless
    values.SetValue(QStringLiteral("Shading.IndicateSettings.0.Ambient"), 900); // out of range
    const ShadingIndicateSettings loaded = ShadingIndicateSettings::Load(values);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded[0].Setting.Ambient, 100);
    EXPECT_EQ(loaded[1].Name, QStringLiteral("A (2)"));
}

TEST(ShadingIndicateSettingsTest, PresetAndMaterialConvertWithTheEdgeFlags)
{
    ShadingIndicateSetting s;
    s.Ambient = 11;
    s.StripedBrightness = 22;
    s.ShowEdge = false;
    s.ShowEdgeByBlack = true;
    // ShowEdgeByBlack is stored inverted in the material, as UseEdgeLineBrightness. It must
    // survive the round trip even while edges are switched off.
    const auto m = s.ToMaterial();
    EXPECT_EQ(m.LineBrightness, 22);
    EXPECT_FALSE(m.UseEdgeLineBrightness);
    EXPECT_FALSE(m.ShowEdge);
    EXPECT_EQ(ShadingIndicateSetting::CreateMaterialSetting(m, m.ShowEdge), s);
}

} // namespace
