/*
 * Pins down the geometry of ShadingView, an eye with a position, two angles and a distance to its
 * target. Elevation runs from 0, straight down, over 90, level, to 180, straight up; direction
 * turns clockwise from +Y as seen from above. The first tests fix the vectors derived from these
 * angles, and later ones use ViewVector and TargetPoint to judge moves and orbits. The sweep and
 * turn methods advance one tick per call and return true on arrival, so most of their tests loop
 * with a cap on the ticks.
 */
#include "view/ShadingView.h"

#include "host/ShadingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tarnic::Math::PointF;
using Tarnic::Shading::ShadingView;

namespace {

constexpr float eps = 1e-4f;

ShadingView MakeView(float elevation, float direction, PointF position = {}, float distance = 10000)
{
    ShadingView v;
    v.Elevation = elevation;
    v.Direction = direction;
    v.Position = position;
    v.Distance = distance;
    return v;
}

// A macro and not a function, so that a failure is reported at the line of the calling test. Each
// argument is evaluated once into a local, and the do-while makes the three checks one statement.
#define EXPECT_POINT_NEAR(actual, expected, tolerance)                                                       \
    do {                                                                                                     \
        const PointF a_ = (actual), e_ = (expected);                                                         \
        EXPECT_NEAR(a_.X, e_.X, tolerance);                                                                  \
        EXPECT_NEAR(a_.Y, e_.Y, tolerance);                                                                  \
        EXPECT_NEAR(a_.Z, e_.Z, tolerance);                                                                  \
    } while (0)

} // namespace

TEST(ShadingViewTest, NewViewLooksLevelAlongPlusY)
{
    const ShadingView v;
    EXPECT_EQ(v.Elevation, 90);
    EXPECT_EQ(v.Direction, 0);
    EXPECT_EQ(v.Distance, 10000);
    EXPECT_EQ(v.Position, PointF());
    EXPECT_POINT_NEAR(v.TargetPoint(), PointF(0, 10000, 0), 1e-2f);
}

TEST(ShadingViewTest, DerivedVectorsFollowElevationAndDirection)
{
    struct Case
    {
        float elevation, direction;
        PointF view, skyX, skyY, screenUp, walkX, walkY;
    };
    // With elevation e and direction d the view vector is (sin e sin d, sin e cos d, -cos e): 90
    // and 90 give (1, 0, 0). SkyX depends on d alone and points left, WalkX is its opposite, and
    // the screen's up is the opposite of SkyY. Looking straight down or up, the view vector says
    // nothing of the heading, so only d settles the other axes.
    const Case cases[] = {
        // level, heading +Y: left is -X, screen up is +Z
        {90, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        // level, heading +X (clockwise from above): left is +Y
        {90, 90, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        // straight down: screen up is the heading
        {0, 0, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        // straight up, heading -X
        {180, -90, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elevation " << c.elevation << " direction " << c.direction);
        const ShadingView v = MakeView(c.elevation, c.direction);
        EXPECT_POINT_NEAR(v.ViewVector(), c.view, eps);
        EXPECT_POINT_NEAR(v.SkyZVector(), c.view, eps);
        EXPECT_POINT_NEAR(v.SkyXVector(), c.skyX, eps);
        EXPECT_POINT_NEAR(v.SkyYVector(), c.skyY, eps);
        EXPECT_POINT_NEAR(v.ViewZVector(), c.screenUp, eps);
        EXPECT_POINT_NEAR(v.WalkXVector(), c.walkX, eps);
        EXPECT_POINT_NEAR(v.WalkYVector(), c.walkY, eps);
        EXPECT_EQ(v.WalkZVector(), PointF(0, 0, 1));
    }
}

// The setter takes a vector of any nonzero length, turns it into the two angles and leaves
// position and distance alone. For example, (0, 1, 1) climbs 45 degrees above level and gives an
// elevation of 135.
TEST(ShadingViewTest, ViewVectorSetterRoundTrips)
{
    struct Case
    {
        PointF v;
        float elevation, direction; // NAN: not checked
    };
    const float any = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0, 0, -1}, 0, 90}, // vertical vectors face +X
        {{0, 0, 1}, 180, 90},
        {{0, 0, -5}, 0, 90},
        {{1, 0, 0}, 90, 90},
        {{0, 1, 0}, 90, 0},
        {{0, -1, 0}, 90, 180},
        {{-1, 0, 0}, 90, -90},
        {{1, 1, 0}, 90, 45},
        {{0, 1, 1}, 135, 0},
        {{0, 1, -1}, 45, 0},
        {{-2, -3, 4}, any, any},
        {{3, -0.5f, -7}, any, any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v.X << "," << c.v.Y << "," << c.v.Z);
        ShadingView view = MakeView(10, 20, PointF(1, 2, 3), 55);
        view.SetViewVector(c.v);
        // NaN marks a case with no simple angle to expect, and a comparison with NaN would fail.
        // The round trip through ViewVector still covers such a case.
        if (!std::isnan(c.elevation)) {
            EXPECT_NEAR(view.Elevation, c.elevation, eps);
        }
        if (!std::isnan(c.direction)) {
            EXPECT_NEAR(view.Direction, c.direction, eps);
        }
        EXPECT_GE(view.Elevation, 0);
        EXPECT_LE(view.Elevation, 180);
        EXPECT_POINT_NEAR(view.ViewVector(), c.v.Normalize(), eps);
        EXPECT_EQ(view.Position, PointF(1, 2, 3));
        EXPECT_EQ(view.Distance, 55);
    }
}

TEST(ShadingViewTest, RotateRevisesDirectionAndClampsElevation)
{
    struct Case
    {
        float elevation, direction, rotateXY, rotateZ, expectedElevation, expectedDirection;
    };
    // rotateZ is subtracted from the elevation, which is clamped: 90 + 200 stops at 180. The
    // direction wraps instead, so 170 + 20 = 190 becomes -170. A result of exactly -180 turns into
    // 180, as -90 - 90 shows in the last case.
    const Case cases[] = {
        {90, 0, 0, -200, 180, 0},
        {90, 0, 0, 200, 0, 0},
        {90, 0, 190, 0, 90, -170},
        {90, 0, -190, 0, 90, 170},
        {90, 170, 20, 30, 60, -170},
        {10, -90, -90, 15, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotate " << c.rotateXY << ", " << c.rotateZ);
        ShadingView v = MakeView(c.elevation, c.direction);
        v.Rotate(c.rotateXY, c.rotateZ);
        EXPECT_FLOAT_EQ(v.Elevation, c.expectedElevation);
        EXPECT_FLOAT_EQ(v.Direction, c.expectedDirection);
    }
}

TEST(ShadingViewTest, RotateHorizonStepsThreeDegreesAndStopsLevel)
{
    struct Case
    {
        float from, to;
        bool level;
    };
    // Each call moves up to 3 degrees toward 90 from either side. 88.5 is only 1.5 away, so it
    // lands on 90 and does not overshoot to 91.5.
    const Case cases[] = {
        {88.5f, 90, true}, {92, 90, true}, {30, 33, false}, {150, 147, false}, {90, 90, true}, {0, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ShadingView v = MakeView(c.from, 0);
        EXPECT_EQ(v.RotateHorizon(), c.level);
        EXPECT_FLOAT_EQ(v.Elevation, c.to);
    }
}

TEST(ShadingViewTest, RoundSnapsWithinFiveDegrees)
{
    struct Case
    {
        float elevation, direction, expectedElevation, expectedDirection;
    };
    // A gap of exactly 5 degrees still snaps, so 95 becomes 90, but 84.9 is 5.1 away and stays.
    // -177 becomes -180 and not 180, so the sign survives.
    const Case cases[] = {
        {86, 4, 90, 0},
        {95, 93, 90, 90},
        {84.9f, 5.1f, 84.9f, 5.1f},
        {45, 176, 45, 180},
        {45, -177, 45, -180},
        {120, -94, 120, -90},
        {120, 45, 120, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elevation << " " << c.direction);
        ShadingView v = MakeView(c.elevation, c.direction);
        v.Round();
        EXPECT_FLOAT_EQ(v.Elevation, c.expectedElevation);
        EXPECT_FLOAT_EQ(v.Direction, c.expectedDirection);
    }
}

TEST(ShadingViewTest, ReviseBringsAnglesIntoRange)
{
    // An elevation past straight up is mirrored, 360 - 190 = 170, where Rotate would stop at 180.
    ShadingView v = MakeView(190, 350);
    v.Revise();
    EXPECT_FLOAT_EQ(v.Direction, -10);
    EXPECT_FLOAT_EQ(v.Elevation, 170);
}

TEST(ShadingViewTest, PanelAnglesKeepAHalfTurnAndThreeDecimals)
{
    struct Case
    {
        double angle, revised, half180;
    };
    // The second result drops the sign of the first, so 190 becomes -170 and then 170, except that
    // -180 stays. Rounding comes into play in the last case: 370.0004 - 360 = 10.0004 becomes 10.
    const Case cases[] = {
        {-180, -180, -180},
        {180, 180, 180},
        {10.12345, 10.123, 10.123},
        {190, -170, 170},
        {-10, -10, 10},
        {370.0004, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_DOUBLE_EQ(ShadingView::GetReviseAngle(c.angle), c.revised);
        EXPECT_DOUBLE_EQ(ShadingView::GetReviseHalf180Angle(c.angle), c.half180);
    }
}

TEST(ShadingViewTest, MoveIsScreenRelativeAndStopsDistanceAtZero)
{
    ShadingView v = MakeView(90, 0, PointF(0, 0, 0), 1000);
    v.Move(10, 0, 0); // to the screen's left
    EXPECT_POINT_NEAR(v.Position, PointF(-10, 0, 0), eps);
    v.Move(0, 20, 0); // up the screen
    EXPECT_POINT_NEAR(v.Position, PointF(-10, 0, 20), eps);
    v.Move(0, 0, 300); // forward
    EXPECT_POINT_NEAR(v.Position, PointF(-10, 300, 20), eps);
    EXPECT_FLOAT_EQ(v.Distance, 700);
    v.Move(0, 0, 2000); // past the target: the eye still goes the full way
    EXPECT_POINT_NEAR(v.Position, PointF(-10, 2300, 20), 1e-3f);
    EXPECT_FLOAT_EQ(v.Distance, 0);
    // Backing away counts up from the 0 reached before, not from the 1300 by which the eye passed
    // the target.
    v.Move(0, 0, -50);
    EXPECT_FLOAT_EQ(v.Distance, 50);
}

TEST(ShadingViewTest, WalkKeepsLevelWhateverTheElevation)
{
    ShadingView v = MakeView(10, 90); // looking steeply down, heading +X
    // With this heading the right is -Y, so the first argument lowers Y by 1; Move counts its
    // first argument to the left instead. The low elevation must not turn the 100 forward into a
    // descent.
    v.Walk(1, 100, 5);
    EXPECT_POINT_NEAR(v.Position, PointF(100, -1, 5), eps);
}

TEST(ShadingViewTest, TargetOperationsOrbitThePivot)
{
    ShadingView v = MakeView(60, 30, PointF(100, 200, 300), 5000);
    const PointF target = v.TargetPoint();
    EXPECT_NEAR(v.Position.Distance(target), 5000, 1e-2);

    // The target stays while the eye swings round it: direction becomes 30 + 45 = 75 and elevation
    // 60 - (-20) = 80. Turning in place would move the target instead.
    v.RotateTarget(45, -20);
    EXPECT_FLOAT_EQ(v.Direction, 75);
    EXPECT_FLOAT_EQ(v.Elevation, 80);
    EXPECT_POINT_NEAR(v.TargetPoint(), target, 1e-2f);

    v.SetTarget(PointF(0, 0, 0));
    EXPECT_POINT_NEAR(v.TargetPoint(), PointF(0, 0, 0), 1e-2f);
    EXPECT_POINT_NEAR(v.Position, v.ViewVector() * -5000.0f, 1e-2f);
}

TEST(ShadingViewTest, ViewPointAndEquality)
{
    const ShadingView v = MakeView(0, 0, PointF(1, 2, 3), 10);
    const auto point = v.GetViewPoint();
    EXPECT_EQ(point.Position, PointF(1, 2, 3));
    EXPECT_POINT_NEAR(point.Vector, PointF(0, 0, -1), eps);

    ShadingView w = v;
    EXPECT_TRUE(v == w);
    w.Distance = 11;
    EXPECT_TRUE(v != w);
    w = v;
    // Equality is exact: a difference of 0.0001 in one coordinate is enough to break it.
    w.Position.Z = 3.0001f;
    EXPECT_FALSE(v == w);
}

TEST(ShadingViewTest, SweepMoveStepsAndArrives)
{
    struct Case
    {
        float goalY, moveLength, sweepDistance;
        int ticks; // until it returns true
    };
    // In the fourth case the limit is 2 * 1000, and the way left shrinks by a quarter each tick:
    // 10000, 7500, 5625, 4219, 3164, 2373, 1780. After these 6 ticks a step of 1000 leaves 780,
    // and the eighth tick jumps. With a SweepDistance of 6000 the limit is 12000, so each tick
    // covers 1000.
    const Case cases[] = {
        {0.5f, 10, 1000, 1}, // within 1 unit: jumps at once
        {100, 10, 1000, 10}, // short: moveLength a tick
        {100, 150, 1000, 1}, // a step longer than the way jumps
        {10000, 1000, 1000, 8}, // long: a quarter of what is left while beyond twice SweepDistance
        {10000, 1000, 6000, 10}, // within twice SweepDistance: moveLength only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goalY);
        ShadingView v = MakeView(90, 0);
        const ShadingView goal = MakeView(45, 45, PointF(0, c.goalY, 0));
        int ticks = 0;
        bool done = false;
        while (!done && ticks < 1000) {
            done = v.SweepMove(goal, c.moveLength, {c.sweepDistance, 30});
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(v.Position, goal.Position);
        EXPECT_EQ(v.Elevation, 90); // angles untouched
        EXPECT_EQ(v.Direction, 0);
    }
}

TEST(ShadingViewTest, SweepWalkStopsShortAndLooksAtTheGoal)
{
    struct Case
    {
        PointF goal;
        float sweepAngle;
        PointF expectedEye;
        float expectedElevation;
    };
    const float h30 = 3000.0f / std::tan(30.0f * 3.14159265f / 180); // walked back from a goal 3000 up
    // At equal height the eye stops 1000 * cos 30 = 866.03 short. With the goal 3000 higher or
    // lower the angle sets the place: 3000 / tan 30 = 5196.2 back, at Y 4803.8, with the elevation
    // 30 degrees off level. The eye keeps its own height in each case.
    const Case cases[] = {
        // same height: stops cos(a) * SweepDistance short, looking level
        {{0, 10000, 0}, 30, {0, 10000 - 866.0254f, 0}, 90},
        // goal above: stops where it is seen 30 degrees up
        {{0, 10000, 3000}, 30, {0, 10000 - h30, 0}, 120},
        // goal below: looks down
        {{0, 10000, -3000}, 30, {0, 10000 - h30, 0}, 60},
        // a zero angle stands for a tiny one: the goal at the same height is walked up to SweepDistance
        {{0, 10000, 0}, 0, {0, 9000, 0}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goal.Z << " at " << c.sweepAngle);
        ShadingView v = MakeView(90, 0);
        const ShadingView goal = MakeView(90, 0, c.goal);
        int ticks = 0;
        bool done = false;
        while (!done && ticks < 1000) {
            done = v.SweepWalk(goal, 100, {1000, c.sweepAngle});
            ++ticks;
        }
        EXPECT_TRUE(done);
        EXPECT_POINT_NEAR(v.Position, c.expectedEye, 0.5f);
        EXPECT_NEAR(v.Elevation, c.expectedElevation, 1e-3);
    }
}

TEST(ShadingViewTest, SweepSettingsComeFromTheShadingSettings)
{
    Tarnic::Application::ShadingSettings settings;
    settings.SetSweepDistance(1234);
    settings.SetSweepAngle(12.5f);
    const auto sweep = ShadingView::SweepSettings::From(settings);
    EXPECT_EQ(sweep.SweepDistance, 1234);
    EXPECT_EQ(sweep.SweepAngle, 12.5f);
}

TEST(ShadingViewTest, SweepWalkTiltsGraduallyOnTheWay)
{
    ShadingView v = MakeView(90, 0);
    // At this distance one tick is far from enough, so an elevation strictly between level and the
    // final 120 shows that the tilt is spread over the walk.
    const ShadingView goal = MakeView(90, 0, PointF(0, 20000, 3000));
    EXPECT_FALSE(v.SweepWalk(goal, 100, {1000, 30}));
    EXPECT_EQ(v.Position.Z, 0); // height kept
    EXPECT_GT(v.Elevation, 90);
    EXPECT_LT(v.Elevation, 120);
}

namespace {

// A view at distance from the pivot, looking at it.
ShadingView LookingAt(const PointF& pivot, float elevation, float direction, float distance)
{
    // SetTarget places the eye from the angles and the distance, so these must be set before it.
    ShadingView v = MakeView(elevation, direction, {}, distance);
    v.SetTarget(pivot);
    return v;
}

} // namespace

TEST(ShadingViewTest, RotateTargetViewConvergesWithoutPassingThePivot)
{
    struct Case
    {
        float startDistance, goalDistance;
    };
    // Farther than three times the goal distance is where halving toward it overshot the pivot.
    const Case cases[] = {{5000, 1000}, {3500, 1000}, {1200, 1000}, {300, 1000}};
    const PointF pivot(100, -200, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDistance);
        ShadingView v = LookingAt(pivot, 60, 0, c.startDistance);
        const ShadingView goal = LookingAt(pivot, 90, 90, c.goalDistance);
        bool done = false;
        int ticks = 0;
        // The gap to the goal distance must not grow from tick to tick, whether the eye starts too
        // far out or too close; the small allowance below is for rounding.
        float previousGap = std::abs(c.startDistance - c.goalDistance);
        while (!done && ticks < 200) {
            done = v.RotateTargetView(goal, pivot, 100, 5);
            ++ticks;
            // A positive dot product means the pivot lies in front of the eye; had the eye passed
            // it, the sign would turn.
            const PointF toPivot = pivot - v.Position;
            EXPECT_GT(toPivot.Dot(v.ViewVector()), 0) << "tick " << ticks; // pivot still ahead
            const float gap = std::abs(pivot.Distance(v.Position) - c.goalDistance);
            EXPECT_LE(gap, previousGap + 1e-2f) << "tick " << ticks;
            previousGap = gap;
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(v.Position, goal.Position);
        EXPECT_EQ(v.Elevation, 90);
        EXPECT_EQ(v.Direction, 90);
        EXPECT_EQ(v.Distance, c.startDistance); // Distance is not the turn's business
    }
}

TEST(ShadingViewTest, RotateTargetViewTurnsTheShortWay)
{
    struct Case
    {
        float from, to;
        std::vector<float> steps;
    };
    // Steps are 5 degrees at most, and the last is cut to what is left, as from 10 to 12. From 170
    // to -170 the way over the half turn is 20 degrees against 340, and that half turn reads 180
    // from either side.
    const Case cases[] = {
        {170, -170, {175, 180, -175, -170}},
        {-170, 170, {-175, 180, 175, 170}},
        {10, -10, {5, 0, -5, -10}},
        {0, 12, {5, 10, 12}},
    };
    const PointF pivot;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ShadingView v = LookingAt(pivot, 90, c.from, 1000);
        const ShadingView goal = LookingAt(pivot, 90, c.to, 1000);
        for (float expected : c.steps) {
            v.RotateTargetView(goal, pivot, 100, 5);
            EXPECT_FLOAT_EQ(v.Direction, expected);
        }
    }
}

TEST(ShadingViewTest, LapTimeIsTheSlowestPart)
{
    struct Case
    {
        ShadingView next;
        double distancePerSecond, anglePerSecond, seconds;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const ShadingView from = MakeView(90, 170);
    // The longer of move time and turn time counts: in the second case 100 / 500 = 0.2 seconds
    // against 30 / 10 = 3. Without any change, zero speed must give 0 and not the NaN of 0 / 0.
    const Case cases[] = {
        {MakeView(90, 170, PointF(0, 1000, 0)), 500, 10, 2},
        {MakeView(60, 170, PointF(0, 100, 0)), 500, 10, 3},
        {MakeView(90, -170, PointF(0, 100, 0)), 500, 10, 2}, // 20 degrees the short way, not 340
        {from, 0, 0, 0}, // nothing changes: no time even at zero speed
        {MakeView(90, 170, PointF(1, 0, 0)), 0, 10, inf},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(from.GetLapTime(c.next, c.distancePerSecond, c.anglePerSecond), c.seconds);
    }
}

TEST(ShadingViewTest, MovieViewInterpolatesTheShortWayRound)
{
    const ShadingView a = MakeView(60, 170, PointF(0, 0, 0), 500);
    const ShadingView b = MakeView(120, -170, PointF(100, 200, -300), 900);
    // The directions lie 20 degrees apart across the half turn, so the middle is 170 + 10 = 180; a
    // plain average of 170 and -170 would give 0 and look the opposite way. Distance comes from
    // the first view and is not blended to 700.
    const ShadingView half = a.GetMovieView(b, 0.5);
    EXPECT_FLOAT_EQ(half.Direction, 180);
    EXPECT_FLOAT_EQ(half.Elevation, 90);
    EXPECT_POINT_NEAR(half.Position, PointF(50, 100, -150), eps);
    EXPECT_EQ(half.Distance, 500);

    const ShadingView end = a.GetMovieView(b, 1);
    EXPECT_FLOAT_EQ(end.Direction, 190); // not brought back into -180..180
    // Compared with exact equality, so a fraction of 0 must give back the first view without any
    // rounding.
    EXPECT_EQ(a.GetMovieView(b, 0), a);
}
