/*
 * Tests typed shading properties laid over a store of text keys. One macro lists the properties
 * with type, name, key and default, and the first test expands it to check the keys themselves.
 * The others write raw values under the keys and read them through the accessors, or the other way
 * round, which pins the key spellings that stored settings depend on. Copies and files must carry
 * the values along unchanged.
 */
#include "host/ShadingSettings.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tarnic::Application::SettingsProvider;
using Tarnic::Application::ShadingSettings;
using AlphaModes = ShadingSettings::AlphaModes;
using AlphaTypes = ShadingSettings::AlphaTypes;

TEST(ShadingSettings, EveryPropertyHasItsOwnKey)
{
    QSet<QString> keys;
// The list macro calls its argument once per property. The set drops repeated keys while the
// counter below does not, so two properties sharing a key make the sizes differ.
#define TARNIC_COLLECT(type, name, key, fallback) keys.insert(QStringLiteral(key));
    TARNIC_SHADING_SETTINGS(TARNIC_COLLECT)
#undef TARNIC_COLLECT
    int count = 0;
#define TARNIC_COUNT(type, name, key, fallback) ++count;
    TARNIC_SHADING_SETTINGS(TARNIC_COUNT)
#undef TARNIC_COUNT
    EXPECT_EQ(keys.size(), count);
    for (const QString& key : keys)
        EXPECT_TRUE(key.startsWith("Shading.")) << key.toStdString();
}

TEST(ShadingSettings, ReadsTheOptionPagesKeysWithDefaults)
{
    SettingsProvider local;
    local.SetValue("Shading.SweepAngle", 60.0); // pages write doubles
    local.SetValue("Shading.PanelMouseAngle2", 2); // or ints
    // The key is spelled Buttom although the accessor says Bottom; changing the key would lose
    // stored values. The int is negative, and its 32 bits are read back as unsigned.
    local.SetValue("Shading.SkyButtomColor", int(0xFF102030)); // ARGB as a signed int
    local.SetValue("Shading.AlphaOfCoverMode", 1);
    local.SetValue("Shading.PanelRotateTargetAngle", 45.0);
    local.SetValue("Shading.MarkupRouteInfo.Duct", "{#Link#}");
    const ShadingSettings s(local);

    EXPECT_EQ(s.SweepAngle(), 60.0f);
    EXPECT_EQ(s.PanelMouseAngle(), 2.0f);
    EXPECT_EQ(s.SkyBottomColor(), 0xFF102030u);
    EXPECT_EQ(s.AlphaOfCoverMode(), AlphaModes::Hide);
    // The mode is chosen by type: Cover follows the value set above, while Normal keeps its
    // default, Alpha.
    EXPECT_EQ(s.AlphaModeOf(AlphaTypes::Cover), AlphaModes::Hide);
    EXPECT_EQ(s.AlphaModeOf(AlphaTypes::Normal), AlphaModes::Alpha);
    EXPECT_EQ(s.SweepDistance(), 2000.0f);
    EXPECT_EQ(s.Alpha1(), 75);
    EXPECT_EQ(s.PanelRotateTargetAngle(), 45.0f);
    EXPECT_EQ(s.PanelRotateTargetLength(), 5000.0f);
    EXPECT_EQ(s.DivideSetting().Level, 3);
    EXPECT_EQ(s.Values().GetString("Shading.MarkupRouteInfo.Duct"), "{#Link#}");
    EXPECT_STREQ(ShadingSettings::Keys::PanelMouseAngle, "Shading.PanelMouseAngle2");
}

TEST(ShadingSettings, MaterialsUseTheirKindKeys)
{
    ShadingSettings s;
    ShadingSettings::MaterialSetting m;
    m.LineLight = true;
    m.Ambient = 11;
    m.ShowEdge = false;
    m.UseEdgeLineBrightness = false;
    s.SetArchitectureMaterial(m);
    EXPECT_EQ(s.ArchitectureMaterial(), m);
    EXPECT_EQ(s.OtherMaterial(), ShadingSettings::MaterialSetting());
    EXPECT_EQ(s.Values().GetInt32("Shading.ArchitectureAmbient", 0), 11);
    // The fallback is true, so this fails if the material did not write the key at all.
    EXPECT_FALSE(s.Values().GetBoolean("Shading.CreateArchitectureEdgeLine", true));
    // Written past the accessors to test the reading side: 150 is limited to 100 when the material
    // is read.
    s.Values().SetValue("Shading.OtherDiffuse", 150);
    EXPECT_EQ(s.OtherMaterial().Diffuse, 100);
}

TEST(ShadingSettings, DocumentCopyIsIndependentAndFileKeepsValues)
{
    ShadingSettings host;
    host.SetZNear(5.0f);
    host.SetAlphaMode(AlphaModes::Solid);
    Tarnic::Tools::ShadingSettings document = host;
    document.SetAlpha2(10);
    EXPECT_EQ(host.Alpha2(), 50);

    QTemporaryDir dir;
    const QString path = dir.filePath("ShadingSettings.dat");
    ASSERT_TRUE(host.Save(path));
    ShadingSettings back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.ZNear(), 5.0f);
    EXPECT_EQ(back.AlphaMode(), AlphaModes::Solid);
    EXPECT_TRUE(SettingsProvider::Equal(back.Values(), host.Values()));
    // A missing file loads successfully and leaves no values, dropping those of the previous load.
    EXPECT_TRUE(back.Load(dir.filePath("missing.dat")));
    EXPECT_EQ(back.Values().Count(), 0);
}
