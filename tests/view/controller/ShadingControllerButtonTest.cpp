/*
 * Checks the pad's button in two ways. HitTest and AnalogValueOf are fed tables of points or
 * offsets and need no widget, while the fixture tests send mouse events to the button inside the
 * dialog and count its signals with QSignalSpy. Points are in the 160 x 160 grid with its centre
 * at (80, 80), and PadPoint turns them into pixels. The ring drag is followed through to the
 * heading that the dialog writes to the fake view.
 */
#include "ControllerFixture.h"

#include <QSignalSpy>

#include <cmath>

namespace Tarnic::Shading::Testing {
namespace {

using Types = ShadingControllerButton::ButtonTypes;

// A point on the ring (radius 70) at a clockwise screen angle.
QPointF Ring(double degrees)
{
    // Sine goes to x and minus cosine to y because y grows downwards, so 0 is the top of the ring
    // and Ring(90) is (150, 80).
    const double a = degrees * M_PI / 180;
    return {80 + 70 * std::sin(a), 80 - 70 * std::cos(a)};
}

struct HitCase
{
    QPointF Point;
    // The view's heading in degrees, which is added to the screen angle.
    int Direction;
    Types Type;
    // Compared for compass hits only; the other rows leave it 0.
    double Angle;
};

TEST(ShadingControllerButtonTest, HitZonesOnTheGrid)
{
    // Near a compass point the angle snaps: 3 and 358 give 0, 46 gives 45, while 20 stays as it
    // is. The heading is added and wrapped: 270 + 90 gives 0, 200 + 45 gives 245.
    const HitCase cases[] = {
        {{85, 85}, 0, Types::Analog, 0},
        {{80, 40}, 0, Types::Top, 0},
        {{80, 120}, 0, Types::Bottom, 0},
        {{40, 80}, 0, Types::Left, 0},
        {{130, 80}, 0, Types::Right, 0},
        {{110, 50}, 0, Types::Right, 0}, // equal axes: the x side
        {{80, 18.5}, 0, Types::None, 0}, // between the pad and the ring
        {Ring(0), 0, Types::NewsN, 0},
        {Ring(3), 0, Types::NewsN, 0},
        {Ring(358), 0, Types::NewsN, 0},
        {Ring(46), 0, Types::NewsNE, 45},
        {Ring(20), 0, Types::NewsAnalog, 20},
        {Ring(270), 90, Types::NewsN, 0}, // heading east puts north at the screen's left
        {Ring(0), 90, Types::NewsE, 90},
        {Ring(200), 45, Types::NewsAnalog, 245},
        {{5, 155}, 0, Types::MoveL, 0},
        {{155, 155}, 0, Types::MoveR, 0},
        {{155, 5}, 0, Types::None, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Point.x() << "," << c.Point.y() << " heading " << c.Direction);
        const ShadingControllerButton::Hit hit = ShadingControllerButton::HitTest(c.Point, c.Direction);
        EXPECT_EQ(hit.Type, c.Type);
        if (ShadingControllerButton::IsCompass(c.Type)) {
            EXPECT_NEAR(hit.Angle, c.Angle, 1e-6);
        }
    }
}

TEST(ShadingControllerButtonTest, StickDeflectionSteps)
{
    const struct
    {
        QPointF Offset;
        QPointF Expected;
    } cases[] = {
        {{8, 0}, {0, 0}},
        {{12, 0}, {0.5, 0}},
        {{30, 0}, {1, 0}},
        {{50, 0}, {2, 0}},
        {{-50, 0}, {-2, 0}},
        {{200, 0}, {2, 0}},
        {{0, 20}, {0, 0.5}}, // the vertical middle threshold is 15
        {{0, 30}, {0, 1}},
        {{0, -12}, {0, -0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset.x() << "," << c.Offset.y());
        EXPECT_EQ(ShadingControllerButton::AnalogValueOf(c.Offset, 1), c.Expected);
    }
    // The offset of 30 that gives 1 in the table gives 2 here.
    EXPECT_EQ(ShadingControllerButton::AnalogValueOf({30, 0}, 2), QPointF(2, 0))
        << "u scales with the screen";
}

TEST_F(ControllerFixture, RingDragSetsTheDirectionFollowingThePointer)
{
    ShadingControllerButton& button = *dialog.Button();
    QSignalSpy news(&button, &ShadingControllerButton::ButtonClickAnalogNews);
    QSignalSpy up(&button, &ShadingControllerButton::ButtonUp);
    const QPointF start = Ring(60);
    Press(PadPoint(start.x(), start.y()));
    ASSERT_EQ(news.count(), 1);
    // The press alone turns nothing, and takeFirst empties the spy so the next count starts from
    // zero.
    EXPECT_EQ(news.takeFirst().at(0).toInt(), 0);
    const QPointF moved = Ring(100);
    QTest::mouseMove(&button, PadPoint(moved.x(), moved.y()));
    ASSERT_EQ(news.count(), 1);
    // Dragging from 60 to 100 gives 60 - 100 = -40. The tolerance covers PadPoint's rounding to
    // whole pixels.
    EXPECT_NEAR(news.takeFirst().at(0).toInt(), -40, 1);
    EXPECT_NEAR(view.view.Direction, -40, 1);
    Release(PadPoint(moved.x(), moved.y()));
    EXPECT_EQ(up.count(), 0) << "ring presses raise no ButtonUp";
}

TEST_F(ControllerFixture, CompassClickRaisesItsAngleAndResetRefreshReleasesAHeldPress)
{
    ShadingControllerButton& button = *dialog.Button();
    QSignalSpy news(&button, &ShadingControllerButton::ButtonClickNews);
    const QPointF east = Ring(91);
    Press(PadPoint(east.x(), east.y()));
    ASSERT_EQ(news.count(), 1);
    EXPECT_DOUBLE_EQ(news.at(0).at(0).toDouble(), 90);
    Release(PadPoint(east.x(), east.y()));

    // Created after the compass click, so it counts the Top press alone.
    QSignalSpy up(&button, &ShadingControllerButton::ButtonUp);
    Press(PadPoint(80, 40));
    EXPECT_TRUE(button.IsDown());
    button.ResetRefresh();
    EXPECT_EQ(up.count(), 1);
    EXPECT_FALSE(button.IsDown());
}

} // namespace
} // namespace Tarnic::Shading::Testing
