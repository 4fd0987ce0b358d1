/*
 * Drives the preset editing dialog and the view page that opens it. The dialog works on its own
 * list of presets: control changes go straight into the selected preset, and a preset whose
 * contents equal another's blocks adding, switching and closing. The fixture replaces the name
 * prompt with a function that records the suggested name and returns a prepared answer, while
 * message boxes are answered and recorded by the test host. Answers therefore have to be set
 * before the click that needs them.
 */
#include "host/Host.h"
#include "settings/pages/ViewSettingIndicationEditDialog.h"
#include "settings/pages/ViewSettingPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Forms::DialogResult;

const QString SameContents = QStringLiteral("It can not save with the same setting contents.");

// Builds P1, P2 and P3 with Ambient 10, 20 and 30 and the other values at their defaults. Since
// they differ in Ambient alone, moving that one slider is enough to make two presets equal.
ShadingIndicateSettings threePresets()
{
    ShadingIndicateSettings presets;
    for (int i = 0; i < 3; ++i) {
        ShadingIndicateSetting s;
        s.Ambient = std::int16_t(10 * (i + 1));
        presets.Add(QStringLiteral("P%1").arg(i + 1), s);
    }
    return presets;
}

class PresetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Recording the initial text lets a test prove both what was suggested and that no name
        // was asked for at all.
        dialog.AskName = [this](const QString& initial) -> std::optional<QString> {
            asked << initial;
            return answer;
        };
    }
    ScopedTestHost host;
    ViewSettingIndicationEditDialog dialog;
    QStringList asked;
    std::optional<QString> answer = QStringLiteral("New");
};

TEST_F(PresetDialogTest, OpensOnTheGivenPresetAndEveryChangeGoesIntoIt)
{
    // The second argument lists the presets in use, which cannot be deleted; the third names the
    // one to select. P2 is both here, so Delete stays disabled until another row is chosen.
    dialog.InitDialog(threePresets(), {QStringLiteral("P2")}, QStringLiteral("P2"));
    EXPECT_EQ(dialog.CurrentIndex(), 1);
    EXPECT_EQ(dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->value(), 20);
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled()); // in use
    dialog.Box(ViewSettingIndicationEditDialog::Diffuse)->setValue(150); // typed: clamped
    EXPECT_EQ(dialog.Slider(ViewSettingIndicationEditDialog::Diffuse)->value(), 100);
    EXPECT_EQ(dialog.Presets()[1].Setting.Diffuse, 100);
    dialog.ShowEdgeCheck()->setChecked(false);
    EXPECT_FALSE(dialog.Presets()[1].Setting.ShowEdge);
    // The edge options have no effect without edges, so switching edges off disables them too.
    EXPECT_FALSE(dialog.ShowEdgeByBlackCheck()->isEnabled());
    EXPECT_FALSE(dialog.Slider(ViewSettingIndicationEditDialog::EdgeLineBrightness)->isEnabled());
    dialog.List()->setCurrentRow(0);
    EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
}

TEST_F(PresetDialogTest, ADuplicatePresetIsRefusedBeforeTheNameIsAsked)
{
    dialog.InitDialog(threePresets(), {}, QStringLiteral("P1"));
    dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->setValue(20); // now equal to P2
    dialog.AddButton()->click();
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text, SameContents);
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, dialog.windowTitle());
    EXPECT_EQ(dialog.Presets().Count(), 3);
    // Leaving it for another preset is refused the same way and the selection stays.
    dialog.List()->setCurrentRow(2);
    // The list has already moved to row 2 when the dialog refuses, so the dialog must set it back
    // to row 0. Doing so must not start another check: the two messages are one from Add and one
    // from this switch.
    EXPECT_EQ(dialog.CurrentIndex(), 0);
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    EXPECT_EQ(host.MessageBox.Messages().size(), 2u);
}

TEST_F(PresetDialogTest, AddingAsksForANameMakesItUniqueAndSelectsTheNewPreset)
{
    dialog.InitDialog(threePresets(), {}, QStringLiteral("P3"));
    // The answer is trimmed to \"P1\" first, and as that name is taken it becomes \"P1 (2)\".
    // Comparing the untrimmed text would let a near-identical name through.
    answer = QStringLiteral("  P1  ");
    dialog.AddButton()->click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("P3")});
    ASSERT_EQ(dialog.Presets().Count(), 4);
    EXPECT_EQ(dialog.Presets()[3].Name, QStringLiteral("P1 (2)"));
    // The new preset starts with the values of P3, which was selected, so the two stay equal until
    // one of them is edited.
    EXPECT_EQ(dialog.Presets()[3].Setting, dialog.Presets()[2].Setting);
    EXPECT_EQ(dialog.CurrentIndex(), 3);
    EXPECT_EQ(dialog.List()->count(), 4);
}

TEST_F(PresetDialogTest, RemovingTheLastPresetSelectsTheNewLast)
{
    dialog.InitDialog(threePresets(), {}, QStringLiteral("P3"));
    host.MessageBox.Answer(DialogResult::Yes);
    dialog.RemoveButton()->click();
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text, QStringLiteral("Delete \"P3\" setting. Are you sure?"));
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Delete"));
    ASSERT_EQ(dialog.Presets().Count(), 2);
    // P3 stood at index 2. With two presets left that index is past the end, so the selection
    // falls back to 1 and the controls must reload P2's values.
    EXPECT_EQ(dialog.CurrentIndex(), 1);
    EXPECT_EQ(dialog.List()->currentItem()->text(), QStringLiteral("P2"));
    EXPECT_EQ(dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->value(), 20);
}

TEST_F(PresetDialogTest, RemovingInTheMiddleSelectsTheSamePositionAndNoKeepsIt)
{
    dialog.InitDialog(threePresets(), {}, QStringLiteral("P1"));
    host.MessageBox.Answer(DialogResult::No);
    dialog.RemoveButton()->click();
    EXPECT_EQ(dialog.Presets().Count(), 3);
    host.MessageBox.Answer(DialogResult::Yes);
    dialog.RemoveButton()->click();
    ASSERT_EQ(dialog.Presets().Count(), 2);
    // Index 0 stays selected, but it now means P2, which moved up when P1 went.
    EXPECT_EQ(dialog.CurrentIndex(), 0);
    EXPECT_EQ(dialog.Presets()[0].Name, QStringLiteral("P2"));
}

TEST_F(PresetDialogTest, WithNoPresetsDeleteIsDisabledAndTheDefaultsShow)
{
    dialog.InitDialog({}, {}, QString());
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled());
    EXPECT_EQ(dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->value(),
        ShadingIndicateSettings::DefaultSetting().Ambient);
}

TEST_F(PresetDialogTest, ClosingWithADuplicateIsCancelled)
{
    dialog.InitDialog(threePresets(), {}, QStringLiteral("P1"));
    dialog.show();
    // Ambient 30 equals P3, so closing is refused; 31 below matches no preset and lets the dialog
    // close.
    dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->setValue(30);
    dialog.CloseButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(host.MessageBox.Texts(), QStringList{SameContents});
    dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->setValue(31);
    dialog.CloseButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ViewPagePresetsTest, EditingRefillsBothListsKeepingTheirSelections)
{
    ScopedTestHost host;
    ViewSettingPanel page;
    page.ImportSettings(Tarnic::Application::ShadingSettings());
    const QString other = page.PresetBox(ViewSettingPanel::Other)->currentText();
    // Runs in place of showing the dialog. The first change gives the selected preset Ambient 1,
    // Add copies it as \"Mine\" and selects the copy, and so the 2 goes into \"Mine\" while the
    // preset in use keeps 1.
    page.RunPresetDialog = [](ViewSettingIndicationEditDialog& dialog) {
        dialog.AskName = [](const QString&) { return std::optional<QString>(QStringLiteral("Mine")); };
        dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->setValue(1);
        dialog.AddButton()->click();
        dialog.Slider(ViewSettingIndicationEditDialog::Ambient)->setValue(2);
    };
    page.EditPresets();
    EXPECT_EQ(page.PresetBox(ViewSettingPanel::Other)->currentText(), other);
    EXPECT_GE(page.PresetBox(ViewSettingPanel::Architecture)->findText(QStringLiteral("Mine")), 0);
    Tarnic::Application::ShadingSettings data;
    SettingStatus status;
    page.ExportSettings(data, status);
    // The edited preset in use changed, so its values go to the stored material.
    EXPECT_EQ(data.OtherMaterial().Ambient, 1);
    // The new preset is appended after the three defaults, at index 3.
    EXPECT_EQ(ShadingIndicateSettings::Load(data.Values()).IndexOf(QStringLiteral("Mine")), 3);
}

} // namespace
