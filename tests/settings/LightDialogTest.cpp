/*
 * Checks that the light dialog edits a document's own settings while it is open: a control's
 * change goes into the document at once and then calls the redraw callback passed to the
 * constructor. Each test opens its dialog over the fixture's document and counts the callbacks.
 * The document gets its known values before the dialog is built, because the dialog fills its
 * controls from them.
 */
#include "host/Host.h"
#include "settings/light/ShadingLightSettingDialog.h"
#include "view/ShadingDocument.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Settings = Tarnic::Application::ShadingSettings;
using Dialog = ShadingLightSettingDialog;

class LightDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto settings = std::make_shared<Settings>();
        settings->SetLightElevation(30);
        settings->SetAlpha2(40);
        document.SetSettings(settings);
        // Copied before a dialog exists, so the first test can show that filling the controls
        // writes nothing back.
        before = document.Settings();
    }
    ScopedTestHost host;
    ShadingDocument document;
    Settings before;
    int redraws = 0;
};

TEST_F(LightDialogTest, OpeningChangesNothingAndDoesNotRedraw)
{
    Dialog dialog(document, [this] { ++redraws; });
    dialog.show();
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(Tarnic::Application::SettingsProvider::Equal(document.Settings().Values(), before.Values()));
    EXPECT_EQ(dialog.Control(Dialog::LightElevation).Slider->value(), 30);
    EXPECT_EQ(dialog.Control(Dialog::Alpha2).Box->value(), 40);
    EXPECT_FALSE(dialog.isModal());
}

TEST_F(LightDialogTest, OneSliderChangeWritesEveryControlAndRedrawsOnce)
{
    Dialog dialog(document, [this] { ++redraws; });
    // The offset relies on the order of the control numbers: inserting one after OtherAmbient
    // would make this line move another control.
    dialog.Control(Dialog::OtherAmbient + 1).Slider->setValue(77); // diffuse of equipment
    // The box follows the slider to 77, and that echo must not count as a second change.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(dialog.Control(Dialog::OtherAmbient + 1).Box->value(), 77);
    const Settings& s = document.Settings();
    EXPECT_EQ(s.OtherMaterial().Diffuse, 77);
    // Every control's key is now in the document's own settings, not only the changed one.
    for (const char* key : {Settings::Keys::AbsoluteLight, Settings::Keys::LightElevation,
             Settings::Keys::LightDirection, Settings::Keys::LightDistance, Settings::Keys::Alpha1,
             Settings::Keys::Alpha2, Settings::Keys::Alpha3, Settings::Keys::AlphaOfResistCover,
             Settings::Keys::AlphaOfInsulationWrap, Settings::Keys::RenderPerforatedDistance})
        EXPECT_TRUE(s.Values().Contains(QLatin1String(key))) << key;
    for (const char* key : {"Shading.ArchitectureAmbient", "Shading.ArchitectureLineLight",
             "Shading.OtherLineBrightness", "Shading.OtherSpecularSharpness"})
        EXPECT_TRUE(s.Values().Contains(QLatin1String(key))) << key;
    EXPECT_FLOAT_EQ(s.LightElevation(), 30);
    EXPECT_EQ(s.Alpha2(), 40);
    // Nothing reaches the host's stored options.
    EXPECT_EQ(host.ShadingSettings.Values().Count(), 0);
}

TEST_F(LightDialogTest, BoxMovesItsSliderAndRadioAndHoleDistanceWriteToo)
{
    Dialog dialog(document, [this] { ++redraws; });
    dialog.Control(Dialog::LightDirection).Box->setValue(-90);
    EXPECT_EQ(dialog.Control(Dialog::LightDirection).Slider->value(), -90);
    EXPECT_FLOAT_EQ(document.Settings().LightDirection(), -90);
    dialog.AbsoluteButton()->setChecked(true);
    EXPECT_TRUE(document.Settings().AbsoluteLight());
    dialog.LineLightButton(true)->setChecked(true);
    EXPECT_TRUE(document.Settings().ArchitectureMaterial().LineLight);
    dialog.HoleDistanceBox()->setCurrentText(QStringLiteral("75000"));
    EXPECT_FLOAT_EQ(document.Settings().RenderPerforatedDistance(), 75000);
    // Direction box, absolute button, line light button and hole distance make 1 + 1 + 1 + 1 = 4.
    // A slider following its box adds nothing to the count.
    EXPECT_EQ(redraws, 4);
}

} // namespace
