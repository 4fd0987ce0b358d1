/*
 * Takes the setting pages through a round trip: stored values go in through Import, a test moves
 * some controls, and Export returns a changed copy together with flags saying how much has to be
 * refreshed. The tests check that untouched controls write nothing, that input outside a limit is
 * either ignored or moved to the limit, and that the flags fit the change. Values must be placed
 * in the fixture's stored settings before Import, and the flags describe the latest Export alone.
 */
#include "host/Host.h"
#include "settings/pages/DivideSettingPanel.h"
#include "settings/pages/MoveSettingPanel.h"
#include "settings/pages/SettingWidgets.h"
#include "settings/pages/ShadingSettingPanel.h"
#include "settings/pages/ViewSettingBackgroundPanels.h"
#include "settings/pages/ViewSettingPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Settings = Tarnic::Application::ShadingSettings;

// A page imported from stored settings, then exported into a copy of them.
template <class Page> class PageFixture : public ::testing::Test
{
protected:
    void Import() { page.ImportSettings(stored); }
    Settings Export()
    {
        // Exporting into a copy leaves the stored settings as the reference that tests compare
        // with.
        Settings data = stored;
        // A test may export more than once, and a flag raised by an earlier export would otherwise
        // still be set.
        status = {};
        page.ExportSettings(data, status);
        return data;
    }
    ScopedTestHost host;
    Settings stored;
    Page page;
    SettingStatus status;
};

using ShadingPageTest = PageFixture<ShadingSettingPanel>;
using MovePageTest = PageFixture<MoveSettingPanel>;
using MarkerPageTest = PageFixture<MarkerSettingPanel>;
using DividePageTest = PageFixture<DivideSettingPanel>;
using ViewPageTest = PageFixture<ViewSettingPanel>;

TEST_F(ShadingPageTest, UnchangedControlsWriteNothing)
{
    // The page shows this scale as the denominator 50. Converting 50 back must not count as a
    // change, or opening and closing the page would write a new value.
    stored.SetScale(1.0 / 50);
    stored.SetCreatePoint(true);
    Import();
    const Settings data = Export();
    EXPECT_TRUE(Tarnic::Application::SettingsProvider::Equal(data.Values(), stored.Values()));
    EXPECT_FALSE(status.Any());
}

TEST_F(ShadingPageTest, AScaleOfZeroIsStoredAsOneToOneAndRebuilds)
{
    Import();
    // The box holds the denominator of the scale. Zero cannot be inverted, so it is taken as 1,
    // which gives the scale 1/1 = 1.0.
    page.ScaleBox()->setValue(0);
    const Settings data = Export();
    EXPECT_DOUBLE_EQ(data.Scale(), 1.0);
    EXPECT_TRUE(status.AllShadingUpdate);
}

TEST_F(ShadingPageTest, TargetsDivisionAndLanguageAreWrittenWhenChanged)
{
    Import();
    // Setting the opposite of the stored value makes this a real change whatever the default is.
    // The checks are found by position, so index 4 has to stay the one for CreatePoint.
    page.TargetChecks()[4]->setChecked(!stored.CreatePoint());
    page.DivideSlider()->setValue(5);
    page.LanguageBox()->setCurrentIndex(2);
    const Settings data = Export();
    EXPECT_EQ(data.CreatePoint(), !stored.CreatePoint());
    EXPECT_EQ(data.DivideLevel(), 5);
    EXPECT_EQ(data.Language(), QStringLiteral("en"));
    EXPECT_TRUE(status.AllShadingUpdate);
}

TEST_F(MovePageTest, APadClickLengthOfZeroOrLessLeavesTheStoredValue)
{
    stored.SetControllerClickLength(1234);
    for (double typed : {0.0, -5.0}) {
        SCOPED_TRACE(typed);
        // Importing again puts the box back to 1234, so the second value is not tested on top of
        // the first.
        Import();
        page.Box(MoveSettingPanel::ClickLength)->setValue(typed);
        EXPECT_DOUBLE_EQ(Export().ControllerClickLength(), 1234);
    }
    // The limit is zero itself, not 1: a fraction such as 0.5 is a valid length.
    page.Box(MoveSettingPanel::ClickLength)->setValue(0.5);
    EXPECT_DOUBLE_EQ(Export().ControllerClickLength(), 0.5);
}

TEST_F(MovePageTest, ASweepAngleOf91IsIgnoredAnd90IsStored)
{
    Import();
    // An angle beyond the limit is dropped, not pulled back to 90, so the export keeps the stored
    // angle. The limit itself is allowed, as the next value shows.
    page.Box(MoveSettingPanel::SweepAngle)->setValue(91);
    EXPECT_FLOAT_EQ(Export().SweepAngle(), stored.SweepAngle());
    page.Box(MoveSettingPanel::SweepAngle)->setValue(90);
    EXPECT_FLOAT_EQ(Export().SweepAngle(), 90.0f);
}

TEST_F(MovePageTest, NegativeMovieSpeedsBecomeZeroAndRepaint)
{
    Import();
    page.Box(MoveSettingPanel::MovieLength)->setValue(-10);
    const Settings data = Export();
    EXPECT_FLOAT_EQ(data.MovieLength(), 0.0f);
    // A movie speed changes no geometry, so a redraw is enough and the buffers stay as they are.
    EXPECT_TRUE(status.AllShadingRedraw);
    EXPECT_FALSE(status.AllShadingBufferUpdate);
}

TEST_F(MovePageTest, QualityToFastQualityWritesTheThreeDrawingModeKeysAndRebuildsBatches)
{
    stored.SetUseVertexBuffer(false);
    stored.SetInterruptRender(false);
    // With this key gone the default applies, and the page must still come up in Quality mode. It
    // also proves that a mode change writes the key even though its value stays false.
    stored.Values().Remove(QLatin1String(Settings::Keys::InterruptRender));
    Import();
    EXPECT_TRUE(page.ModeButton(MoveSettingPanel::DrawingMode::Quality)->isChecked());
    EXPECT_FALSE(page.FrameTimeBox()->isEnabled());
    page.ModeButton(MoveSettingPanel::DrawingMode::FastQuality)->setChecked(true);
    const Settings data = Export();
    for (const char* key :
        {Settings::Keys::InterruptRender, Settings::Keys::InterruptTime, Settings::Keys::UseVertexBuffer})
        EXPECT_TRUE(data.Values().Contains(QLatin1String(key))) << key;
    // Between Quality and FastQuality the vertex buffer switch changes from false to true while
    // interrupted rendering stays off. That is why the buffers have to be rebuilt.
    EXPECT_TRUE(data.UseVertexBuffer());
    EXPECT_FALSE(data.InterruptRender());
    EXPECT_TRUE(status.AllShadingBufferUpdate);
}

TEST_F(MovePageTest, PerformanceModeEnablesTheFrameTimeAndStoresMilliseconds)
{
    Import();
    page.ModeButton(MoveSettingPanel::DrawingMode::Performance)->setChecked(true);
    EXPECT_TRUE(page.FrameTimeBox()->isEnabled());
    // The box takes seconds and the setting holds whole milliseconds: 0.35 * 1000 = 350.
    page.FrameTimeBox()->setValue(0.35);
    const Settings data = Export();
    EXPECT_TRUE(data.InterruptRender());
    EXPECT_EQ(data.InterruptTime(), 350);
}

TEST_F(MovePageTest, EnterWalksThroughTheBoxesOfItsGroupAndWraps)
{
    EnterKeyGroups groups;
    // The page fills the groups with its boxes. The sizes are checked first, since a box missing
    // from a group would break the walk below.
    page.MoveFocusByEnterKey(groups);
    ASSERT_EQ(groups.Group(0).size(), 6u);
    ASSERT_EQ(groups.Group(2).size(), 3u);
    page.show();
    // A widget gets keyboard focus only in an active window, so the page has to be shown and
    // activated before focus can be checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    QWidget* first = page.Box(MoveSettingPanel::SweepDistance);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(page.Box(MoveSettingPanel::SweepAngle)->hasFocus());
    // The walk goes from SweepDistance to SweepAngle to SweepLength, and Enter in the last box
    // leads back to the first.
    QTest::keyClick(page.Box(MoveSettingPanel::SweepAngle), Qt::Key_Return);
    QTest::keyClick(page.Box(MoveSettingPanel::SweepLength), Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(MarkerPageTest, APinWidthOf5IsStoredAs10AndRebuilds)
{
    stored.SetPinSizeW(300);
    Import();
    page.Box(MarkerSettingPanel::PinW)->setValue(5);
    // The typed 5 is raised to the minimum of 10, which differs from the stored 300 and so calls
    // for a rebuild. Export has to run before the flag is read, because it fills the status.
    EXPECT_DOUBLE_EQ(Export().PinSizeW(), 10);
    EXPECT_TRUE(status.AllShadingUpdate);
}

TEST_F(MarkerPageTest, ASmallPinWidthAlreadyStoredAs10DoesNotRebuild)
{
    stored.SetPinSizeW(10);
    Import();
    // The minimum is applied before the comparison: 5 becomes 10, and 10 equals the stored width.
    // Comparing the typed 5 instead would rebuild for nothing.
    page.Box(MarkerSettingPanel::PinW)->setValue(5);
    EXPECT_DOUBLE_EQ(Export().PinSizeW(), 10);
    EXPECT_FALSE(status.AllShadingUpdate);
}

TEST_F(DividePageTest, BalloonSizesHaveAMinimumAndTheViewpointCannotBeNegative)
{
    Import();
    // The size is raised from 3 to its minimum of 10, while the angle -20 and the length -1 both
    // end at 0.
    page.Box(DivideSettingPanel::SizeH)->setValue(3);
    page.Box(DivideSettingPanel::Angle)->setValue(-20);
    page.Box(DivideSettingPanel::Length)->setValue(-1);
    const Settings data = Export();
    EXPECT_DOUBLE_EQ(data.InterferenceSizeH(), 10);
    EXPECT_DOUBLE_EQ(data.InterferenceAngle(), 0);
    EXPECT_DOUBLE_EQ(data.InterferenceLength(), 0);
    EXPECT_TRUE(status.AllShadingUpdate);
    // This page asks for an update without a separate redraw flag, unlike the movie speeds above.
    EXPECT_FALSE(status.AllShadingRedraw);
}

TEST_F(ViewPageTest, TransparencyPercentagesAreClampedTo0Through100)
{
    Import();
    page.PercentBox(ViewSettingPanel::Alpha1)->setValue(150);
    page.PercentBox(ViewSettingPanel::Cover)->setValue(-5);
    const Settings data = Export();
    EXPECT_EQ(data.Alpha1(), 100);
    EXPECT_EQ(data.AlphaOfCover(), 0);
    EXPECT_TRUE(status.AllShadingRedraw);
}

TEST_F(ViewPageTest, AStoredShadeOf0Shows50PercentAnd0PercentStores100)
{
    stored.SetGradationShade(0);
    Import();
    // The stored shade runs from 100 down to -100 while the display runs from 0 to 100 percent, so
    // a stored 0 is the middle, 50.
    EXPECT_EQ(page.GradationPanel()->ShadeBox()->value(), 50);
    EXPECT_EQ(page.GradationPanel()->ShadeSlider()->value(), 50);
    page.GradationPanel()->ShadeBox()->setValue(0);
    EXPECT_EQ(page.GradationPanel()->ShadeSlider()->value(), 0);
    // The scale is reversed, so the lowest percentage gives the highest stored shade: 100 - 2 * 0
    // = 100.
    EXPECT_EQ(Export().GradationShade(), 100);
    EXPECT_TRUE(status.AllShadingRedraw);
}

TEST_F(ViewPageTest, AnImagePathDifferingOnlyInCaseWritesNothing)
{
    stored.SetImageFileName(QStringLiteral("/data/Sky.PNG"));
    Import();
    // Paths are compared without regard to case. The stored spelling is kept and no redraw is
    // asked for.
    page.ImagePanel()->SetFileName(QStringLiteral("/DATA/sky.png"));
    Settings data = Export();
    EXPECT_EQ(data.ImageFileName(), QStringLiteral("/data/Sky.PNG"));
    EXPECT_FALSE(status.Any());
    page.ImagePanel()->SetFileName(QStringLiteral("/data/other.png"));
    data = Export();
    EXPECT_EQ(data.ImageFileName(), QStringLiteral("/data/other.png"));
    EXPECT_TRUE(status.AllShadingRedraw);
}

TEST_F(ViewPageTest, ChoosingAnImageStartsAtTheStoredFolderAndRemembersTheNewOne)
{
    const QString key = ViewSettingBackgroundImagePanel::DirectoryKey();
    host.Parameters.SetValue(key, QStringLiteral(TARNIC_TEST_DATA_DIR));
    Import();
    QString startedAt;
    // Replaces the file dialog: it notes the folder offered as the start and returns a fixed path.
    // The captured locals outlive the click below, which runs the function.
    page.ImagePanel()->ChooseFile = [&](const QString& start) {
        startedAt = start;
        return QStringLiteral("/tmp/pictures/a.png");
    };
    page.BackgroundButton(2)->setChecked(true);
    // findChild returns the first push button it meets in the panel, so adding another button
    // there could make this click the wrong one.
    page.ImagePanel()->findChild<QPushButton*>()->click();
    EXPECT_EQ(startedAt, QStringLiteral(TARNIC_TEST_DATA_DIR));
    EXPECT_EQ(page.ImagePanel()->FileName(), QStringLiteral("/tmp/pictures/a.png"));
    // What is remembered is the folder of the chosen file, without the file name, ready to be the
    // next starting point.
    EXPECT_EQ(host.Parameters.GetString(key), QStringLiteral("/tmp/pictures"));
    const Settings data = Export();
    EXPECT_EQ(data.BackgroundType(), 2);
    EXPECT_EQ(data.ImageFileName(), QStringLiteral("/tmp/pictures/a.png"));
}

TEST_F(ViewPageTest, UnchangedControlsRaiseNoFlagAndKeepEveryValue)
{
    stored.SetAlpha2(33);
    stored.SetBackgroundType(1);
    Import();
    const Settings data = Export();
    EXPECT_FALSE(status.Any());
    // Export began with a copy of the stored values, so a key missing here would mean that the
    // page had removed it.
    for (const QString& key : stored.Values().Keys())
        EXPECT_TRUE(data.Values().Contains(key)) << key.toStdString();
    EXPECT_EQ(data.Alpha2(), 33);
}

TEST_F(ViewPageTest, ChoosingAnotherPresetWritesItsValuesAndAnEdgeChangeRebuilds)
{
    Import();
    const QString standard = page.PresetBox(ViewSettingPanel::Other)->currentText();
    ASSERT_FALSE(standard.isEmpty());
    // The defaults' third preset has no edges.
    const ShadingIndicateSettings& presets = page.Presets();
    int plain = -1;
    // Searching for a preset without edges, instead of using a fixed index, keeps the test valid
    // if the defaults are reordered. The value -1 marks that none was found, and the assertion
    // stops the test before it is used as an index.
    for (int i = 0; i < presets.Count(); ++i)
        if (!presets[i].Setting.ShowEdge)
            plain = i;
    ASSERT_GE(plain, 0);
    page.PresetBox(ViewSettingPanel::Other)->setCurrentIndex(plain);
    const Settings data = Export();
    EXPECT_FALSE(data.OtherMaterial().ShowEdge);
    EXPECT_EQ(data.OtherMaterial().Ambient, presets[plain].Setting.Ambient);
    // The two material groups have separate preset boxes, so a choice for one must leave the
    // other's values alone.
    EXPECT_EQ(data.ArchitectureMaterial(), stored.ArchitectureMaterial());
    // The values equal to the stored ones are not written.
    EXPECT_TRUE(data.Values().Contains(QStringLiteral("Shading.CreateOtherEdgeLine")));
    EXPECT_FALSE(data.Values().Contains(QStringLiteral("Shading.OtherAmbient")));
    EXPECT_TRUE(status.AllShadingRedraw);
    EXPECT_TRUE(status.AllShadingUpdate);
}

TEST_F(ViewPageTest, TheExternalColourCheckIsStoredNegated)
{
    stored.SetUseExternalColor(false);
    Import();
    // The check box shows the opposite of the setting: stored false appears checked, and clearing
    // the check stores true.
    EXPECT_TRUE(page.ExternalColorCheck()->isChecked());
    page.ExternalColorCheck()->setChecked(false);
    EXPECT_TRUE(Export().UseExternalColor());
}

} // namespace
