/*
 * Drives the dialog on a fake view with a clock moved by hand, so distances and angles can be
 * worked out in advance. A press starts the hold timer; released within half a second it becomes a
 * click step run by the click timer, and held longer it moves the view until the release. The
 * tests start an action by mouse or by a direct call, let Advance run the timers and then read the
 * view back. One click is 1000 mm here, and holding moves 3000 mm a second at speed 1.
 */
#include "ControllerFixture.h"

#include "host/math/Angle.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

namespace Tarnic::Shading::Testing {
namespace {

using Types = ShadingControllerDialog::ActionTypes;

TEST_F(ControllerFixture, ShortPressOfTopMovesExactlyOneClickLengthAndThenStops)
{
    Press(PadPoint(80, 40));
    EXPECT_EQ(dialog.ActionType(), Types::MoveFront);
    Advance(300);
    EXPECT_EQ(Travelled(), 0) << "the first half second of a press does not move";
    Release(PadPoint(80, 40));
    EXPECT_FALSE(dialog.HoldTimerActive()) << "a click stops the hold timer";
    EXPECT_TRUE(dialog.ClickTimerActive());

    // Click steps run three times as fast as holding: 3000 mm/s * 3 covers 1000 mm in 120 ms.
    Advance(100);
    // At 9000 mm/s, 100 ms cover about 900 of the 1000 mm. The last tick would overshoot, so the
    // move has to be cut off at the target for the distance to come out as 1000.
    EXPECT_GT(Travelled(), 0);
    EXPECT_LT(Travelled(), 1000);
    Advance(30);
    EXPECT_NEAR(Travelled(), 1000, 1e-2);
    EXPECT_FALSE(dialog.ClickTimerActive());
    EXPECT_TRUE(dialog.WorkingAction()) << "a finished click step stays the action until the next stop";

    Advance(3000);
    EXPECT_NEAR(Travelled(), 1000, 1e-2) << "nothing moves once the click is done";
    EXPECT_NEAR(view.view.Position.Y, 1000, 1e-2) << "forward along the heading (+Y)";
}

TEST_F(ControllerFixture, SecondQuickClickAddsOneMoreLengthAndAnotherButtonDiscardsTheRest)
{
    Press(PadPoint(80, 40));
    Advance(100);
    Release(PadPoint(80, 40));
    Advance(40);
    // About 360 mm of the first click are done after 40 ms.
    const double partway = Travelled();
    ASSERT_GT(partway, 0);
    ASSERT_LT(partway, 1000);
    Press(PadPoint(80, 40));
    Advance(100);
    Release(PadPoint(80, 40));
    Advance(2000);
    // The second press keeps the unfinished part of the first click, so both lengths are covered
    // in full: 2 x 1000.
    EXPECT_NEAR(Travelled(), 2000, 1e-2);

    // A click of Back while Top's step still runs: Top's remainder is gone, Back moves one length.
    view.view.Position = Math::PointF(0, 0, 1500);
    // Press and release at the same clock time still make a click.
    Press(PadPoint(80, 40));
    Release(PadPoint(80, 40));
    Advance(40);
    const float forward = view.view.Position.Y;
    Press(PadPoint(80, 120));
    Release(PadPoint(80, 120));
    Advance(2000);
    // Measured from where Top was interrupted: had its remaining 640 mm or so survived, the eye
    // would end further forward than one length back.
    EXPECT_NEAR(view.view.Position.Y, forward - 1000, 1e-2);
}

TEST_F(ControllerFixture, HoldingTopForTwoSecondsMovesSecLengthTimesOneAndAHalfTimesSpeed)
{
    host.ShadingSettings.SetSpeed(2.0f);
    Press(PadPoint(80, 40));
    Advance(2000);
    Release(PadPoint(80, 40));
    EXPECT_FALSE(dialog.HoldTimerActive());
    EXPECT_FALSE(dialog.ClickTimerActive()) << "a release after the hold began is no click";
    // The first 500 ms do not count, which leaves 1.5 of the 2 seconds.
    EXPECT_NEAR(Travelled(), 3000 * 1.5 * 2, 0.5);
    Advance(1000);
    EXPECT_NEAR(Travelled(), 3000 * 1.5 * 2, 0.5);
}

TEST_F(ControllerFixture, ElevationAndHeightButtonsStepByTheirClickAmounts)
{
    // A click of the elevation-up button looks up by ControllerClickElevation (15).
    dialog.TimerStart(Types::ElevationUp);
    // TimerStart and ButtonUp take the place of the mouse; 100 ms is short enough to count as a
    // click.
    Advance(100);
    dialog.ButtonUp();
    Advance(2000);
    // The view starts level at 90, so one click ends at 90 + 15.
    EXPECT_NEAR(view.view.Elevation, 105, 1e-3);

    // A click of height-down lowers the eye by the pitch box (ControllerClickHeight, 500).
    dialog.TimerStart(Types::HeightDown);
    dialog.ButtonUp();
    Advance(2000);
    // The eye starts at 1500, and 1500 - 500 leaves 1000.
    EXPECT_NEAR(view.view.Position.Z, 1000, 1e-2);
}

struct CompassCase
{
    float Heading;
    double Angle;
    // The action chosen for the shorter side; left lowers the heading and right raises it.
    Types Turn;
    float Expected;
};

TEST_F(ControllerFixture, CompassPointsTurnTheShortWay)
{
    // From 10 to 270 is 260 to the right but 100 to the left, so the turn goes left and ends at
    // -90. From -90 to 135 is 225 to the right but 135 to the left.
    const CompassCase cases[] = {
        {170, 0, Types::RouteLeft90, 0},
        {-170, 0, Types::RouteRight90, 0},
        {10, 270, Types::RouteLeft90, -90},
        {-90, 135, Types::RouteLeft90, 135},
    };
    for (const CompassCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Heading << " to " << c.Angle);
        view.view.Direction = c.Heading;
        dialog.ButtonClickNews(c.Angle);
        EXPECT_EQ(dialog.ActionType(), c.Turn);
        Advance(10000);
        // Turning left by 135 from -90 leads to -225, a full turn away from the expected 135.
        // Revise lets such equal headings compare as equal.
        EXPECT_NEAR(Math::Angle::Revise(view.view.Direction - c.Expected), 0, 1e-3);
        EXPECT_FALSE(dialog.ClickTimerActive());
    }
}

TEST_F(ControllerFixture, ElevationResetLevelsTheViewInClickSteps)
{
    view.view.Elevation = 120;
    dialog.ElevationReset();
    EXPECT_EQ(dialog.ActionType(), Types::ElevationDown);
    Advance(10);
    // One tick must not finish the job: the view glides to level instead of jumping.
    EXPECT_GT(view.view.Elevation, 90);
    Advance(2000);
    EXPECT_NEAR(view.view.Elevation, 90, 1e-3);

    // Level is 50 degrees away, more than the 15 of one click, so the reset has to run for the
    // whole remaining angle.
    view.view.Elevation = 40;
    dialog.ElevationReset();
    EXPECT_EQ(dialog.ActionType(), Types::ElevationUp);
    Advance(3000);
    EXPECT_NEAR(view.view.Elevation, 90, 1e-3);
}

TEST_F(ControllerFixture, StickDragWalksAndTurnsByItsDeflection)
{
    // Has to be on before the drag, since the log lines checked at the end are looked for as debug
    // output.
    host.Message.SetDebug(QString::fromUtf8(Forms::Message::CGDebug), true);
    Press(PadPoint(80, 80));
    EXPECT_EQ(dialog.ActionType(), Types::MoveAnalog);
    const QPoint centre = PadPoint(80, 80);
    QTest::mouseMove(dialog.Button(), centre + QPoint(0, -50));
    // The pointer went up, which is negative y on the screen, yet the stick reads +2: up means
    // ahead.
    EXPECT_EQ(dialog.Button()->AnalogValue(), QPointF(0, 2));
    // The stick has no half-second wait, so the full second counts: 3000 x 2 = 6000 mm.
    Advance(1000);
    // A second of the stick at 2u ahead: twice ControllerSecLength, no turn.
    EXPECT_NEAR(Travelled(), 6000, 0.5);
    EXPECT_FLOAT_EQ(view.view.Direction, 0);
    // The 5 pixels upwards lie inside the vertical middle zone and count as 0, so walking stops
    // and only the turn is left.
    QTest::mouseMove(dialog.Button(), centre + QPoint(30, -5));
    EXPECT_EQ(dialog.Button()->AnalogValue(), QPointF(1, 0));
    Advance(1000);
    EXPECT_NEAR(view.view.Direction, 45, 1e-3) << "u to the right turns by ControllerSecAngle a second";
    EXPECT_NEAR(Travelled(), 6000, 0.5);
    Release(centre + QPoint(30, -5));
    const QStringList log = host.Log.Texts();
    EXPECT_TRUE(log.contains(QStringLiteral("AnalogValue 0,2")));
    EXPECT_TRUE(log.contains(QStringLiteral("ShadingControllerDialog::TimerAction 10")));
    // Letting go of the stick ends the movement and leaves no click step behind.
    EXPECT_FALSE(dialog.HoldTimerActive());
    EXPECT_FALSE(dialog.ClickTimerActive());
}

TEST_F(ControllerFixture, SpeedBarSetsSpeedLabelAndRescalesTheClickLength)
{
    // Above zero the factor is the bar's value + 1, so 9 gives 10 and 1 gives 2. Below zero it is
    // (10 + value) / 10, so -9 gives 0.1.
    dialog.SpeedBar()->setValue(-9);
    EXPECT_EQ(dialog.SpeedLabel()->text(), QStringLiteral("×0.1"));
    EXPECT_FLOAT_EQ(host.ShadingSettings.Speed(), 0.1f);
    EXPECT_DOUBLE_EQ(dialog.ClickLengthBox()->value(), 100);
    dialog.SpeedBar()->setValue(9);
    EXPECT_EQ(dialog.SpeedLabel()->text(), QStringLiteral("×10"));
    EXPECT_DOUBLE_EQ(dialog.ClickLengthBox()->value(), 10000);
    // The box shows the length times the speed, while GetClickLength gives the length without it:
    // 10000 / 10.
    EXPECT_DOUBLE_EQ(dialog.GetClickLength(), 1000);

    dialog.SetValue(1, 300, 250);
    EXPECT_EQ(dialog.SpeedLabel()->text(), QStringLiteral("×2"));
    EXPECT_DOUBLE_EQ(dialog.GetClickLength(), 300);
    EXPECT_DOUBLE_EQ(dialog.GetHeightPitch(), 250);
    EXPECT_EQ(dialog.GetSppedBarValue(), 1);
}

TEST_F(ControllerFixture, ChoosingAFloorMovesTheEyeToItsBaseHeight)
{
    view.floors = {{QStringLiteral("1F"), 0}, {QStringLiteral("2F"), 4500}};
    view.floorName = QStringLiteral("1F");
    dialog.SetFloorHeight();
    EXPECT_EQ(dialog.FloorCombo()->currentText(), QStringLiteral("1F"));
    EXPECT_DOUBLE_EQ(dialog.LockBase(), 1500);

    dialog.ChooseFloor(1);
    EXPECT_EQ(view.floorName, QStringLiteral("2F"));
    EXPECT_EQ(dialog.ActionType(), Types::HeightEditUp);
    // Stops partway up, so the height notice arrives during the move; taking it over would lock
    // the eye to a height it is only passing.
    Advance(50);
    dialog.OnViewPositionZChanged();
    EXPECT_DOUBLE_EQ(dialog.LockBase(), 1500) << "the lock base waits for the floor move";
    Advance(5000);
    EXPECT_NEAR(view.view.Position.Z, 4500, 1e-2);
}

TEST_F(ControllerFixture, SliderSetsTheElevationButNotWhenThePadFollowsTheView)
{
    dialog.ElevationSlider()->setValue(30);
    EXPECT_FLOAT_EQ(view.view.Elevation, 30);
    const int before = view.assignments;
    // Written to the field directly, so the count stays put. If the slider wrote its rounded 100
    // back, the view would lose the 0.4 and the count would rise.
    view.view.Elevation = 100.4f;
    dialog.OnViewElevationChanged();
    EXPECT_EQ(dialog.ElevationSlider()->value(), 100);
    EXPECT_EQ(view.assignments, before);
}

TEST_F(ControllerFixture, PanelClickStopsEverything)
{
    Press(PadPoint(80, 40));
    Release(PadPoint(80, 40));
    // Comes before any tick, so the waiting click step is dropped whole and the eye never leaves
    // its start.
    dialog.OnPanelMouseClick();
    EXPECT_FALSE(dialog.ClickTimerActive());
    EXPECT_FALSE(dialog.WorkingAction());
    Advance(1000);
    EXPECT_EQ(Travelled(), 0);
}

TEST_F(ControllerFixture, PositionIsStoredWhenThePadClosesAndRestoredNextTime)
{
    host.Parameters.SetDotsScale(1);
    dialog.RestoreBounds(QPoint(40, 30));
    EXPECT_EQ(dialog.pos(), QPoint(40, 30)) << "the fallback without stored bounds";
    dialog.move(120, 90);
    QSignalSpy closed(&dialog, &ShadingControllerDialog::Closed);
    dialog.show();
    dialog.close();
    EXPECT_EQ(closed.count(), 1);
    // The -1 is returned for a missing key, so it cannot pass for a stored position.
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("ShadingControllerDialog.Bounds.X"), -1), 120);
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("ShadingControllerDialog.Bounds.Y"), -1), 90);

    ShadingControllerDialog again;
    // The fallback differs from the stored point, so only a real restore gives (120, 90).
    again.RestoreBounds(QPoint(0, 0));
    EXPECT_EQ(again.pos(), QPoint(120, 90));
}

} // namespace
} // namespace Tarnic::Shading::Testing
