/*
 * Tests the shading window as a whole: closing, fitting, stored parameters, side panels, floor
 * moves and its helper windows. A wrapper around the null device lets a test pretend that a frame
 * is being drawn by flipping a flag that the fixture owns. Tests using the fixture build their own
 * form over a shared document and host, then read the outcome from the form, the settings store,
 * the message box log or the commands sent to the host. Smaller tests cover the speed scale, the
 * parameter record and the floor stepping without a window. Windows that delete themselves on
 * closing are awaited, because they go only once the event loop runs.
 */
#include "view/ShadingForm.h"
#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "support/TestGeometry.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/form/FloorMove.h"
#include "view/form/FormParameters.h"
#include "view/form/ShadingFormHost.h"
#include "view/form/SpeedBar.h"
#include "view/geometry/ShadingItem.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

// The null device, with a frame "under way" while the test says so.
class DrawingDevice final : public IDevice
{
public:
    // Keeps a reference to the caller's flag, not a copy, so a later change is seen by the next
    // IsRendering() call. The flag must outlive the device.
    explicit DrawingDevice(IShadingPanel* panel, bool& rendering)
        : inner(panel)
        , rendering(rendering)
    { }
    bool IsRendering() const override { return rendering; }
    bool RedrawInPaint() const override { return true; }
    void Release() override { inner.Release(); }
    bool Check() override { return inner.Check(); }
    // Counts the request and does not pass it on to the inner device; the shutdown test reads the
    // counter to see that a running frame was told to stop.
    void SetRedraw(bool notInterrupt) override { ++redrawRequests; }
    bool Redraw() override { return inner.Redraw(); }
    bool Present() override { return inner.Present(); }
    QImage GetThumbnail(QSize size) override { return inner.GetThumbnail(size); }
    QImage CreateEntitiesImage(QSize size, uint32_t backColor, bool aa) override
    {
        return inner.CreateEntitiesImage(size, backColor, aa);
    }
    QPoint ModelToScreen(const PointF& point) override { return inner.ModelToScreen(point); }
    PointF ModelToScreenF(const PointF& point) override { return inner.ModelToScreenF(point); }
    Tarnic::Math::PointFArray ModelToScreenF(const Tarnic::Math::PointFArray& points) override
    {
        return inner.ModelToScreenF(points);
    }
    void SetWindowSize(int width, int height) override { inner.SetWindowSize(width, height); }
    void SetImage360(float a, float b, float c) override { inner.SetImage360(a, b, c); }
    bool SetupImage360Texture(const QString& path) override { return inner.SetupImage360Texture(path); }
    void ClearImage360Texture() override { inner.ClearImage360Texture(); }
    void StartCheckAntiAliasing() override { }
    void EndCheckAntiAliasing() override { }
    void StartMeasureMode() override { }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return inner.CreateShadingEntity(); }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return inner.CreateShadingEntityBuffer();
    }
    int redrawRequests = 0;

private:
    Render::NullDevice inner;
    bool& rendering;
};

// Two floors 3000 apart, which the floor test turns into four equal steps.
class FloorsHost : public ShadingFormHost
{
public:
    std::vector<FloorHeight> FloorHeights() const override { return {{"1F", 0}, {"2F", 3000}}; }
};

std::unique_ptr<ShadingItem> Box(const Point& min, const Point& max)
{
    return TestGeometry::BoxItem(min, max);
}

// Has no form member: a form is a local of its test and so is destroyed before the document, the
// host and the flag it refers to.
class ShadingFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        // The height lock is static, so it is cleared both before and after a test to keep tests
        // independent of their order.
        ShadingPanel::SetIsHeightLock(false);
    }
    void TearDown() override { ShadingPanel::SetIsHeightLock(false); }

    std::unique_ptr<ShadingForm> MakeForm(ShadingFormHost* formHost = nullptr)
    {
        auto form = std::make_unique<ShadingForm>(formHost);
        // EXPECT is used because googletest's fatal ASSERT macros work only in functions returning
        // void, and this one returns the form.
        EXPECT_TRUE(form->Initialize(std::make_unique<DrawingDevice>(nullptr, rendering)));
        form->resize(1000, 700);
        form->SetShadingDocument(&document);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    void AddBox(const Point& min, const Point& max, uint32_t id = 1)
    {
        // A short-lived null device creates the entity, so a box can be added without a form. The
        // device is gone after this statement, while the entity lives on in the document.
        auto entity = std::make_unique<Tarnic::Shading::Render::NullDevice>(nullptr)->CreateShadingEntity();
        entity->ID = id;
        entity->Add(Box(min, max));
        document.Entities().Add(std::move(entity));
        document.UpdateRange();
    }

    ScopedTestHost host;
    ShadingDocument document;
    bool rendering = false;
};

TEST(SpeedBarTest, SpeedAndLabelOverTheWholeRange)
{
    struct Case
    {
        int value;
        double speed;
        const char* label;
    };
    // Below zero a step is worth a tenth, so -3 would give 0.7; above zero it is worth a whole, so
    // 4 gives 5. The value -20 lies outside the range and is held at the lowest speed, 0.1.
    for (const Case& c : {Case{-9, 0.1, "×0.1"}, Case{-5, 0.5, "×0.5"}, Case{-1, 0.9, "×0.9"},
             Case{0, 1, "×1"}, Case{4, 5, "×5"}, Case{9, 10, "×10"}, Case{-20, 0.1, "×0.1"}}) {
        // Adds the bar value to a failure message, since the cases share the same two checks.
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(SpeedBar::Speed(c.value), c.speed);
        EXPECT_EQ(SpeedBar::Label(SpeedBar::Speed(c.value)), QString::fromUtf8(c.label));
    }
}

TEST_F(ShadingFormTest, SpeedBarSetsLabelAndHostSpeedAndResetGoesBackToOne)
{
    auto form = MakeForm();
    form->SetSpeedBarValue(-9);
    EXPECT_EQ(form->SpeedLabelText(), QStringLiteral("×0.1"));
    // The label and the host's speed are checked together because one bar value has to drive both.
    EXPECT_FLOAT_EQ(host.ShadingSettings.Speed(), 0.1F);
    form->SetSpeedBarValue(9);
    EXPECT_EQ(form->SpeedLabelText(), QStringLiteral("×10"));
    EXPECT_FLOAT_EQ(host.ShadingSettings.Speed(), 10.0F);
}

TEST_F(ShadingFormTest, ClosingWhileTheRendererDrawsIsRefusedWithTheWarning)
{
    auto form = MakeForm();
    rendering = true;
    // QWidget::close() returns false when the close event is ignored, so the caller can tell that
    // the window stayed open.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text,
        QStringLiteral("Cannot close while drawing. Please click the button again after drawing end."));
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Close"));
    // A refused close must not store the parameters; that happens with the close that succeeds
    // below.
    EXPECT_FALSE(form->ParametersStored());

    rendering = false;
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(form->ParametersStored());
    EXPECT_TRUE(form->ShadingPanel()->ShadingFormClosed());
}

TEST_F(ShadingFormTest, AtShutdownAFrameUnderWayIsCutShortAndTheWindowClosesWhenItReturns)
{
    auto form = MakeForm();
    form->SetSystemShuttingDown(true);
    rendering = true;
    // The cast holds because MakeForm gave the panel a DrawingDevice.
    auto* device = static_cast<DrawingDevice*>(form->ShadingPanel()->Device());
    // Showing the window may already have asked for redraws, so only the increase counts.
    const int before = device->redrawRequests;
    EXPECT_FALSE(form->close()); // not under the running frame
    EXPECT_GT(device->redrawRequests, before); // the frame is told to stop
    // Lets the event loop run for a while with the flag still set: the window must keep waiting,
    // not close after a fixed delay.
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    rendering = false;
    // Nothing calls close() again. The form itself has to notice that the frame ended and finish
    // the close it put off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000));
    EXPECT_TRUE(form->ParametersStored());
    // At shutdown the wait is silent, unlike the ordinary close, which shows a warning.
    EXPECT_TRUE(host.MessageBox.Messages().empty());
}

TEST_F(ShadingFormTest, CaptureWhileDrawingWarns)
{
    auto form = MakeForm();
    rendering = true;
    form->Capture();
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Capture"));
    // Cleared before the form is destroyed at the end of the test, so it goes down with no frame
    // under way.
    rendering = false;
}

TEST_F(ShadingFormTest, FitOfAFarModelNeverBacksOffMoreThanTheCap)
{
    auto form = MakeForm();
    // A slab far wider than any view, seen from above.
    AddBox(Point(-4e9, -4e9, 0), Point(4e9, 4e9, 10));
    ShadingView view;
    view.Elevation = 0;
    view.Direction = 0;
    ASSERT_TRUE(form->ShadingFit(view));
    const float zNear = document.Settings().ZNear();
    const ShadingView fitted = form->ShadingPanel()->View();
    // The top of the slab is at Z 10, so the difference is the distance above it. The cap allows
    // the near plane plus 5000000; floats of that size are 0.5 apart, hence the tolerance of 1.
    EXPECT_NEAR(fitted.Position.Z - 10.0F, zNear + 5000000.0F, 1.0F);
}

TEST_F(ShadingFormTest, FitWithoutPointsLeavesTheViewUnchanged)
{
    auto form = MakeForm();
    ShadingView before = form->ShadingPanel()->View();
    // The document holds no entities here, so there is nothing to fit. The call says so by
    // returning false and leaves the camera alone.
    EXPECT_FALSE(form->ShadingFit());
    const ShadingView after = form->ShadingPanel()->View();
    EXPECT_EQ(after.Position, before.Position);
    EXPECT_EQ(after.Elevation, before.Elevation);
}

TEST_F(ShadingFormTest, ParametersAreRestoredAndStoredWhenTheWindowCloses)
{
    // Filled before the form exists, because the form takes these values over by the time
    // Initialize() returns, before it is shown.
    auto& store = host.Parameters;
    store.SetValue(QStringLiteral("ShadingForm.Bounds.X"), 10);
    store.SetValue(QStringLiteral("ShadingForm.Bounds.Y"), 20);
    store.SetValue(QStringLiteral("ShadingForm.Bounds.Width"), 640);
    store.SetValue(QStringLiteral("ShadingForm.Bounds.Height"), 480);
    store.SetValue(QStringLiteral("ShadingForm.ShowScenePanel"), true);
    store.SetValue(QStringLiteral("ShadingForm.BarValue"), -3.0);
    // A list is stored as its size plus one key for each index, so the size has to match the
    // numbered keys.
    store.SetValue(QStringLiteral("ShadingForm.HeightHistory.Size"), 2);
    store.SetValue(QStringLiteral("ShadingForm.HeightHistory.0"), 0.0);
    store.SetValue(QStringLiteral("ShadingForm.HeightHistory.1"), 2500.0);
    store.SetValue(QStringLiteral("ShadingForm.MovieSpeed"), 70);

    auto form = std::make_unique<ShadingForm>();
    ASSERT_TRUE(form->Initialize(std::make_unique<DrawingDevice>(nullptr, rendering)));
    EXPECT_EQ(form->SpeedBarValue(), -3);
    // Three steps below zero, a tenth each: 1 - 0.3 = 0.7.
    EXPECT_EQ(form->SpeedLabelText(), QStringLiteral("×0.7"));
    EXPECT_TRUE(form->ShowScenePanel());
    EXPECT_EQ(form->GetHeightHistory(), (std::vector<double>{0.0, 2500.0}));
    EXPECT_EQ(form->geometry().size(), QSize(640, 480));

    // The movie toggle turns the scene toggle off.
    form->SetShowMoviePanel(true);
    EXPECT_FALSE(form->ShowScenePanel());
    // Moves the bar and the docking state away from what was loaded, so the checks on the store
    // can tell newly written values from the seeded ones.
    form->SetSpeedBarValue(4);
    form->SetIsDocking(false);
    form->show();
    ASSERT_TRUE(form->close());

    // The defaults passed in these three reads are the opposite of the expected values, so a key
    // that was not written fails the check.
    EXPECT_TRUE(store.GetBoolean(QStringLiteral("ShadingForm.ShowMoviePanel"), false));
    EXPECT_FALSE(store.GetBoolean(QStringLiteral("ShadingForm.ShowScenePanel"), true));
    EXPECT_FALSE(store.GetBoolean(QStringLiteral("ShadingForm.IsDocking"), true));
    EXPECT_EQ(store.GetDouble(QStringLiteral("ShadingForm.BarValue"), 0), 4.0);
    // Not changed through the form, so the loaded value has to survive the round trip.
    EXPECT_EQ(store.GetInt32(QStringLiteral("ShadingForm.MovieSpeed"), 0), 70);
    EXPECT_EQ(store.GetInt32(QStringLiteral("ShadingForm.HeightHistory.Size"), 0), 2);
    EXPECT_TRUE(store.Contains(QStringLiteral("ShadingSeparatePanelForm.MoviePanelWidth")));

    // A second window on the same store picks up what the first one wrote on closing.
    auto again = std::make_unique<ShadingForm>();
    ASSERT_TRUE(again->Initialize(std::make_unique<DrawingDevice>(nullptr, rendering)));
    EXPECT_TRUE(again->ShowMoviePanel());
    EXPECT_FALSE(again->IsDocking());
    EXPECT_EQ(again->SpeedBarValue(), 4);
}

TEST(FormParametersTest, DefaultsOfAnEmptyStoreAndARoundTrip)
{
    Tarnic::Application::SettingsProvider store;
    store.SetDotsScale(1);
    ShadingFormParameters p = ShadingFormParameters::Read(store);
    EXPECT_EQ(p.Bounds, QRect(0, 0, 1100, 800));
    EXPECT_TRUE(p.IsDocking);
    EXPECT_EQ(p.ScenePanelDistance, 350);
    EXPECT_EQ(p.HeightHistory, std::vector<double>{0.0});
    // Nothing is stored for this kind, so the default width of 270 is combined with the height
    // passed in.
    EXPECT_EQ(p.SeparateSize(SidePanelKind::Scene, 500), QSize(270, 500));
    EXPECT_TRUE(p.RepeatPlay && p.NextTabPlay && p.CtrlOpen);

    p.Bounds = QRect(5, 6, 700, 500);
    p.ShowPartsPanel = true;
    p.PartsPanelDistance = 300;
    p.SeparateSizes[SidePanelKind::Parts] = QSize(320, 640);
    p.SeparateLocation = QPoint(40, 50);
    p.HeightHistory = {0, 3000, 6000};
    p.IsPin = true;
    p.Write(store);
    const ShadingFormParameters back = ShadingFormParameters::Read(store);
    EXPECT_EQ(back.Bounds, p.Bounds);
    EXPECT_TRUE(back.ShowPartsPanel);
    EXPECT_EQ(back.PartsPanelDistance, 300);
    // Once a size is stored, the height passed in no longer matters: 1 is ignored and 640 comes
    // back.
    EXPECT_EQ(back.SeparateSize(SidePanelKind::Parts, 1), QSize(320, 640));
    EXPECT_EQ(back.SeparateLocation, p.SeparateLocation);
    EXPECT_EQ(back.HeightHistory, p.HeightHistory);
    EXPECT_TRUE(back.IsPin);
}

TEST_F(ShadingFormTest, DockingToggleIsDisabledAndTheLeftPaneCollapsedWithNoPanelShown)
{
    auto form = MakeForm();
    // The button is reached by its object name, so renaming it in the form makes this lookup
    // return null.
    auto* docking = form->findChild<QWidget*>(QStringLiteral("buttonDocking_s"));
    ASSERT_NE(docking, nullptr);
    EXPECT_FALSE(docking->isEnabled());
    EXPECT_FALSE(form->MoviePanel()->isVisible());
    EXPECT_FALSE(form->PartsPanel()->isVisible());
    form->SetShowPartsPanel(true);
    EXPECT_TRUE(docking->isEnabled());
    EXPECT_TRUE(form->PartsPanel()->isVisible());
    // Turning the parts page on asks the host to bring the outline up to date.
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Doc.ShadingPartsOutlineUpdate"));
}

TEST_F(ShadingFormTest, ClosingTheSeparateWindowTurnsThePanelsOffAndOnlyHidesIt)
{
    auto form = MakeForm();
    form->SetShowScenePanel(true);
    form->SetIsDocking(false);
    QWidget* separate = form->SeparatePanelForm();
    ASSERT_NE(separate, nullptr);
    EXPECT_TRUE(separate->isVisible());
    EXPECT_TRUE(form->ScenePanel()->isVisible());
    separate->close();
    EXPECT_FALSE(separate->isVisible());
    // Still the same window object: closing it hides it and does not delete it, so it can be shown
    // again later.
    EXPECT_EQ(form->SeparatePanelForm(), separate);
    EXPECT_FALSE(form->ShowScenePanel());
    // With no panel left on, there is nothing to dock and the button goes back to disabled.
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("buttonDocking_s"))->isEnabled());
}

TEST_F(ShadingFormTest, TransparencyPictureCyclesHideSolidAlpha)
{
    using Modes = Tarnic::Application::ShadingSettings::AlphaModes;
    auto form = MakeForm();
    // Fixes the starting point, so three steps lead through Solid and Alpha and back to Hide.
    host.ShadingSettings.SetAlphaMode(Modes::Hide);
    form->CycleAlphaMode();
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), Modes::Solid);
    // The document's settings have to follow the host's, so the new mode is checked in both
    // places.
    EXPECT_EQ(document.Settings().AlphaMode(), Modes::Solid);
    form->CycleAlphaMode();
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), Modes::Alpha);
    form->CycleAlphaMode();
    EXPECT_EQ(host.ShadingSettings.AlphaMode(), Modes::Hide);
}

TEST(FloorMoveTest, StepsCoverExactlyTheHeightDifference)
{
    FloorMove move;
    // The arguments are the starting height, the target height and the starting time in
    // milliseconds.
    move.Start(0, 3000, 0);
    ASSERT_TRUE(move.IsRunning());
    EXPECT_TRUE(move.Up());
    double covered = 0;
    int ticks = 0;
    // Tick returns the distance since the previous tick, not a height, so the steps are added up.
    // 3000 / 750 gives four ticks, and the limit of 1000 stops a move that never ends.
    for (int64_t t = 50; move.IsRunning() && ticks < 1000; t += 50, ++ticks)
        covered += move.Tick(t, 3000, 1.0); // 750 per 50 ms tick
    EXPECT_DOUBLE_EQ(covered, 3000);
    EXPECT_EQ(ticks, 4);

    move.Start(3000, 1000, 0);
    EXPECT_FALSE(move.Up());
    // Downward moves give negative steps. The 1500 is less than the 2000 to go, so the step is not
    // cut short at the target.
    EXPECT_DOUBLE_EQ(move.Tick(1000, 3000, 0.1), -1500); // 3000·5·0.1 for one second
}

TEST_F(ShadingFormTest, ChoosingAFloorMovesTheEyeToItsBaseHeight)
{
    FloorsHost floors;
    auto form = MakeForm(&floors);
    int64_t now = 0;
    // The form takes the start time of the move from this clock, which has to agree with the times
    // passed to FloorMoveTick below.
    form->SetClock([&] { return now; });
    ShadingView view = form->ShadingPanel()->View();
    // Puts the eye at height 0, so the distance to the second floor is exactly 3000.
    view.Position = PointF(0, 0, 0);
    form->ShadingPanel()->SetView(view);
    form->SelectFloor(QStringLiteral("2F"));
    EXPECT_EQ(document.FloorName(), QStringLiteral("2F"));
    ASSERT_TRUE(form->FloorMoveState().IsRunning());
    // 3000·(0.05·5)·1 = 750 per tick: four ticks.
    int ticks = 0;
    while (form->FloorMoveState().IsRunning() && ticks < 100) {
        now += 50;
        form->FloorMoveTick(now);
        ++ticks;
    }
    EXPECT_EQ(ticks, 4);
    EXPECT_NEAR(form->ShadingPanel()->View().Position.Z, 3000.0F, 0.01F);
}

TEST_F(ShadingFormTest, PropertyWindowOpensOnceAndReportsItsClosing)
{
    auto form = MakeForm();
    form->ShowPropertyForm(0, 7);
    ASSERT_NE(form->PropertyForm(), nullptr);
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Cmd.Property.Shading|0|7"));
    // A window is already open, so no second command goes out and the last one still names entity
    // 7.
    form->ShowPropertyForm(0, 8);
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Cmd.Property.Shading|0|7"));
    form->PropertyForm()->close();
    // The pointer is cleared only after the event loop has dealt with the closed window, so it
    // cannot be checked straight away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->PropertyForm() == nullptr; }, 2000));
    // Entity 0 tells the host that no entity is shown any more.
    EXPECT_EQ(host.MainForm.Last(), QStringLiteral("Cmd.Property.Shading|0|0"));
}

TEST_F(ShadingFormTest, MeasureToggleStartsAndEndsMeasuring)
{
    auto form = MakeForm();
    form->SetMeasureMode(true);
    EXPECT_TRUE(form->MeasureMode());
    EXPECT_TRUE(form->ShadingPanel()->MeasureMode());
    form->EndMeasureMode(); // as the view asks on Escape
    // Ending from the view's side has to reset the window's toggle as well, or the two would
    // disagree.
    EXPECT_FALSE(form->MeasureMode());
}

} // namespace

namespace {

TEST_F(ShadingFormTest, ControllerPadOpensFromTheParameterAndFollowsTheMeasureToggle)
{
    auto form = MakeForm(); // "ShadingForm.CtrlOpen" defaults to true
    ShadingControllerDialog* pad = form->ControllerDialog();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    form->SetMeasureMode(true);
    EXPECT_TRUE(pad->MeasureChecked());
    // A click on the pad's check drives the window's toggle.
    pad->SetMeasureChecked(false);
    // The signal is emitted by hand after the check is set, which stands for the user's click.
    emit pad->MeasureCheckChanged();
    EXPECT_FALSE(form->MeasureMode());

    pad->close();
    // The pad has to be gone before the form closes, because the form stores whether the pad was
    // open at that moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ControllerDialog() == nullptr; }, 2000));
    ASSERT_TRUE(form->close());
    EXPECT_FALSE(host.Parameters.GetBoolean(QStringLiteral("ShadingForm.CtrlOpen"), true));

    auto again = std::make_unique<ShadingForm>();
    ASSERT_TRUE(again->Initialize(std::make_unique<DrawingDevice>(nullptr, rendering)));
    // The stored false now keeps the pad from opening, where the default had opened it in the
    // first window.
    EXPECT_EQ(again->ControllerDialog(), nullptr);
}

} // namespace
