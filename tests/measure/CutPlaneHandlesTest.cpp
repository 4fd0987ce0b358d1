#include "measure/CutPlaneHandles.h"

#include "view/ShadingView.h"

#include <gtest/gtest.h>

#include <cmath>

using Tarnic::Math::PointF;
using Tarnic::Shading::CutPlaneTurn;
using Tarnic::Shading::FindCutPlane;
using Tarnic::Shading::ShadingView;

namespace {

constexpr float s45 = 0.70710678f;

ShadingView Camera(float elevation, float direction)
{
    ShadingView v;
    v.Elevation = elevation;
    v.Direction = direction;
    return v;
}

void ExpectNear(const PointF& actual, const PointF& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-5);
}

} // namespace

TEST(CutPlaneHandlesTest, FindCutPlaneHitsTheFirstHandleUnderTheCursor)
{
    const std::vector<PointF> projected = {
        {100.9f, 100, 0}, // at the near clip plane: not shown
        {100.9f, 100, 0.5f}, // handle 84..115 (integer x), 68..131 when large
        {110, 100, 0.5f}, // handle 94..125
        {300, 300, 1}, // at the far clip plane: not shown
        {300, 300, 0.99f}, {500, 500, -0.5f}, // behind the eye
    };
    struct Case
    {
        QPoint location;
        bool large;
        int index;
    };
    const Case cases[] = {
        {{100, 100}, false, 1},
        {{84, 84}, false, 1},
        {{115, 115}, false, 1},
        {{116, 100}, false, 2},
        {{126, 100}, false, -1},
        {{126, 100}, true, 1},
        {{131, 131}, true, 1},
        {{132, 100}, true, 2},
        {{142, 100}, true, -1},
        {{300, 300}, false, 4},
        {{500, 500}, false, -1},
        {{83, 100}, false, -1},
    };
    const QSize handle(32, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location.x() << "," << c.location.y() << " large " << c.large);
        EXPECT_EQ(FindCutPlane(projected, c.location, handle, c.large), c.index);
    }
    EXPECT_EQ(FindCutPlane({}, QPoint(0, 0), handle, false), -1);
    // Handles projected far beyond the screen are skipped, not wrapped into it.
    const std::vector<PointF> offScreen = {{1e20f, 100, 0.5f}, {100, -3e9f, 0.5f}, {100, 100, 0.5f}};
    EXPECT_EQ(FindCutPlane(offScreen, QPoint(100, 100), handle, true), 2);
}

TEST(CutPlaneHandlesTest, OffsetsRoundToWholeSteps)
{
    struct Case
    {
        double offset, degreesPerMm, pixelToMm, angle;
    };
    const Case cases[] = {
        {22, 1, 1, 0},
        {22.5, 1, 1, 45},
        {-23, 1, 1, -45},
        {67, 1, 1, 45},
        {68, 1, 1, 90},
        {40, 2, 4, 0},
        {100, 2, 4, 45},
        {100, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_DOUBLE_EQ(CutPlaneTurn::StepAngle(c.offset, c.degreesPerMm, c.pixelToMm), c.angle);
    }
}

TEST(CutPlaneHandlesTest, SmallDragsTurnNothingAndFixNoMode)
{
    CutPlaneTurn turn;
    const PointF base(1, 0, 0);
    EXPECT_FALSE(turn.Turn(QPoint(22, -22), 1, 1, base, base, Camera(90, 0)).has_value());
    EXPECT_EQ(turn.Mode(), CutPlaneTurn::Modes::None);
}

TEST(CutPlaneHandlesTest, HorizontalTurnIsAboutZAndKeepsItsMode)
{
    CutPlaneTurn turn;
    const PointF base(1, 0, 0);
    const auto first = turn.Turn(QPoint(45, 45), 1, 1, base, base, Camera(90, 0)); // a tie is horizontal
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(turn.Mode(), CutPlaneTurn::Modes::Horizontal);
    ExpectNear(*first, PointF(s45, s45, 0));

    // A larger vertical move later does not switch the mode; back at no horizontal step the base returns.
    const auto back = turn.Turn(QPoint(0, 200), 1, 1, base, *first, Camera(90, 0));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, base);
    EXPECT_FALSE(turn.Turn(QPoint(10, 300), 1, 1, base, base, Camera(90, 0)).has_value()); // unchanged

    turn.Reset();
    EXPECT_EQ(turn.Mode(), CutPlaneTurn::Modes::None);
    ASSERT_TRUE(turn.Turn(QPoint(10, -100), 1, 1, base, base, Camera(90, 0)).has_value());
    EXPECT_EQ(turn.Mode(), CutPlaneTurn::Modes::Vertical);
}

TEST(CutPlaneHandlesTest, VerticalTurnAxisOfALevelPlaneFollowsTheCamera)
{
    struct Case
    {
        float elevation, direction;
        PointF axis;
    };
    const Case cases[] = {
        {90, 0, {-1, 0, 0}}, // looking along +Y
        {90, 180, {1, 0, 0}}, // along -Y
        {90, 90, {0, 1, 0}}, // along +X
        {90, -90, {0, -1, 0}}, // along -X
        {60, 30, {-1, 0, 0}}, // more along Y than X
        {60, 60, {0, 1, 0}}, {0, 0, {0, -1, 0}}, // straight down: no level component at all
    };
    for (const PointF base : {PointF(0, 0, 1), PointF(0, 0, -1)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(
                testing::Message() << "base z " << base.Z << " camera " << c.elevation << "/" << c.direction);
            EXPECT_EQ(CutPlaneTurn::VerticalAxis(base, Camera(c.elevation, c.direction)), c.axis);
        }
    }
}

TEST(CutPlaneHandlesTest, VerticalTurnTiltsTheNormal)
{
    struct Case
    {
        const char* name;
        PointF base;
        ShadingView camera;
        QPoint offset;
        PointF expected;
    };
    const Case cases[] = {
        // A floor cut seen along +Y tilts about -X by -45, i.e. toward the camera.
        {"level plane", {0, 0, 1}, Camera(90, 0), {0, 45}, {0, -s45, s45}},
        {"level plane, seen along +X", {0, 0, 1}, Camera(90, 90), {0, 90}, {-1, 0, 0}},
        // A wall's normal tilts about its own horizontal perpendicular, whatever the camera.
        {"wall", {1, 0, 0}, Camera(90, 0), {0, 45}, {s45, 0, s45}},
        {"wall seen from elsewhere", {1, 0, 0}, Camera(30, 123), {0, -45}, {s45, 0, -s45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutPlaneTurn turn;
        const auto normal = turn.Turn(c.offset, 1, 1, c.base, c.base, c.camera);
        ASSERT_TRUE(normal.has_value());
        EXPECT_EQ(turn.Mode(), CutPlaneTurn::Modes::Vertical);
        ExpectNear(*normal, c.expected);
    }
}
