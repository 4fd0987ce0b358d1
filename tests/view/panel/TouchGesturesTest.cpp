// Press-and-tap and two-finger tap: the recognisers on their own, and the view's keys they give.
#include "view/panel/TouchGestures.h"
#include "PanelFixture.h"
#include "measure/MeasureState.h"

#include <QPointingDevice>
#include <QTest>

namespace {

using namespace PanelTest;

// The device is created on first use and shared by all the tests, both for the events built by
// hand in Feed and for those QTest sends to the panel.
QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Feeds one recogniser touch events with the times given.
class Feed
{
public:
    // Calls the recogniser directly, without Qt's gesture manager, so the one gesture made here
    // carries the state from each Send to the next.
    explicit Feed(TouchTapRecognizer::Kinds kind)
        : recognizer(kind)
        , gesture(static_cast<TouchTapGesture*>(recognizer.create(nullptr)))
    { }
    // The gesture was created without a target and is known only to this object, so it has to be
    // deleted here.
    ~Feed() { delete gesture; }

    // Times are milliseconds supplied by the test, so holds and timeouts need no real waiting. The
    // mask strips hint flags such as ConsumeEventHint, leaving a plain state to compare with.
    QGestureRecognizer::Result Send(QEvent::Type type, qint64 time, const QList<QEventPoint>& points)
    {
        QTouchEvent event(type, touchScreen(), Qt::NoModifier, points);
        event.setTimestamp(quint64(time));
        return recognizer.recognize(gesture, nullptr, &event) & QGestureRecognizer::ResultState_Mask;
    }
    // The last argument is ignored: scene and global position are both `at`. A finger moves only
    // by a later event giving it another position.
    static QEventPoint Point(int id, QEventPoint::State state, const QPointF& at, const QPointF&)
    {
        return QEventPoint(id, state, at, at);
    }

    // Must stay declared before the gesture: members are initialised in declaration order, and the
    // gesture is made by this recogniser.
    TouchTapRecognizer recognizer;
    TouchTapGesture* gesture;
};

using R = QGestureRecognizer;
using S = QEventPoint;

TEST(TouchTapRecognizerTest, PressAndTapFinishesWhenTheSecondFingerLifts)
{
    Feed f(TouchTapRecognizer::Kinds::PressAndTap);
    const QPointF hold(100, 100), tap(160, 100);
    EXPECT_EQ(f.Send(QEvent::TouchBegin, 0, {Feed::Point(1, S::Pressed, hold, hold)}), R::MayBeGesture);
    // The second finger lands 300 ms after the first, which triggers the gesture; its own tap then
    // lasts 120 ms, from 300 to 420.
    EXPECT_EQ(f.Send(QEvent::TouchUpdate, 300,
                  {Feed::Point(1, S::Stationary, hold, hold), Feed::Point(2, S::Pressed, tap, tap)}),
        R::TriggerGesture);
    EXPECT_EQ(f.Send(QEvent::TouchUpdate, 420,
                  {Feed::Point(1, S::Stationary, hold, hold), Feed::Point(2, S::Released, tap, tap)}),
        R::FinishGesture);
    // The position reported is that of the held finger, not of the tapping one at (160, 100).
    EXPECT_EQ(f.gesture->Position, hold);
}

TEST(TouchTapRecognizerTest, HeldTooLongOrMovedIsNoPressAndTap)
{
    const QPointF hold(100, 100), tap(160, 100);
    {
        Feed f(TouchTapRecognizer::Kinds::PressAndTap);
        f.Send(QEvent::TouchBegin, 0, {Feed::Point(1, S::Pressed, hold, hold)});
        // Only the finger that changed is listed, so the recogniser has to remember the held one
        // from the event before.
        f.Send(QEvent::TouchUpdate, 200, {Feed::Point(2, S::Pressed, tap, tap)});
        EXPECT_NE(f.Send(QEvent::TouchUpdate, 200 + TouchTapRecognizer::TapTime + 1,
                      {Feed::Point(2, S::Released, tap, tap)}),
            R::FinishGesture);
    }
    {
        Feed f(TouchTapRecognizer::Kinds::PressAndTap);
        f.Send(QEvent::TouchBegin, 0, {Feed::Point(1, S::Pressed, hold, hold)});
        f.Send(QEvent::TouchUpdate, 200, {Feed::Point(2, S::Pressed, tap, tap)});
        // The held finger slides 40 pixels while the second is still down, which ends the attempt.
        EXPECT_NE(f.Send(QEvent::TouchUpdate, 220, {Feed::Point(1, S::Updated, hold + QPointF(40, 0), hold)}),
            R::TriggerGesture);
        // The rest of that touch is ignored.
        EXPECT_EQ(f.Send(QEvent::TouchUpdate, 230, {Feed::Point(2, S::Released, tap, tap)}), R::Ignore);
    }
    {
        // Fingers that land together are a two-finger tap, whichever lifts first.
        Feed f(TouchTapRecognizer::Kinds::PressAndTap);
        f.Send(QEvent::TouchBegin, 0, {Feed::Point(1, S::Pressed, hold, hold)});
        // The gap between the landings decides: 20 ms here, against 200 ms in the blocks above.
        f.Send(QEvent::TouchUpdate, 20, {Feed::Point(2, S::Pressed, tap, tap)});
        EXPECT_NE(f.Send(QEvent::TouchUpdate, 80, {Feed::Point(2, S::Released, tap, tap)}), R::FinishGesture);
    }
}

TEST(TouchTapRecognizerTest, TwoFingerTapNeedsBothFingersUpQuickly)
{
    const QPointF a(100, 100), b(200, 100);
    Feed f(TouchTapRecognizer::Kinds::TwoFingerTap);
    EXPECT_EQ(
        f.Send(QEvent::TouchBegin, 0, {Feed::Point(1, S::Pressed, a, a), Feed::Point(2, S::Pressed, b, b)}),
        R::TriggerGesture);
    // One finger up is not enough; the gesture stays triggered until the other lifts at 150 ms.
    EXPECT_EQ(f.Send(QEvent::TouchUpdate, 100,
                  {Feed::Point(1, S::Released, a, a), Feed::Point(2, S::Stationary, b, b)}),
        R::TriggerGesture);
    EXPECT_EQ(f.Send(QEvent::TouchEnd, 150, {Feed::Point(2, S::Released, b, b)}), R::FinishGesture);
    // The position is the midpoint of the two fingers: (100 + 200) / 2 = 150.
    EXPECT_EQ(f.gesture->Position, QPointF(150, 100));

    // One finger is a plain tap, which arrives as mouse input instead.
    EXPECT_EQ(f.Send(QEvent::TouchBegin, 1000, {Feed::Point(1, S::Pressed, a, a)}), R::MayBeGesture);
    // One Feed serves all four touches of this test with no reset in between, so each TouchBegin
    // must start afresh.
    EXPECT_EQ(f.Send(QEvent::TouchEnd, 1050, {Feed::Point(1, S::Released, a, a)}), R::Ignore);
    // A held first finger makes it a press-and-tap instead.
    f.Send(QEvent::TouchBegin, 1500, {Feed::Point(1, S::Pressed, a, a)});
    f.Send(QEvent::TouchUpdate, 1700, {Feed::Point(2, S::Pressed, b, b)});
    EXPECT_NE(f.Send(QEvent::TouchEnd, 1750,
                  {Feed::Point(1, S::Released, a, a), Feed::Point(2, S::Released, b, b)}),
        R::FinishGesture);
    // Too slow.
    f.Send(QEvent::TouchBegin, 2000, {Feed::Point(1, S::Pressed, a, a), Feed::Point(2, S::Pressed, b, b)});
    EXPECT_NE(f.Send(QEvent::TouchEnd, 2000 + TouchTapRecognizer::TapTime + 1,
                  {Feed::Point(1, S::Released, a, a), Feed::Point(2, S::Released, b, b)}),
        R::FinishGesture);
}

// Sends touches through Qt's own delivery to the panel, so recognition and the resulting key
// action are tested together.
class TouchPanelTest : public PanelFixture
{
};

TEST_F(TouchPanelTest, TwoFingerTapStepsTheMeasurementAndPressAndTapStepsBack)
{
    AddWall(9000);
    MeasureState state(document);
    panel.SetMeasurement(&state);
    window.Measuring = true;
    Press(Center());
    Release(Center());
    // Expiring the click timer by hand lets the single click take effect without a real wait.
    panel.LeftButtonClickedTimer().Expire();
    ASSERT_NE(state.MeasureBasePoints(), nullptr);
    ASSERT_EQ(state.MeasureBasePoints()->Current, 0);

    const QPoint a = Center() + QPoint(-60, 0), b = Center() + QPoint(60, 0);
    // Each touchEvent statement sends one event when its temporary is destroyed, so chaining both
    // presses makes the fingers land together.
    QTest::touchEvent(&panel, touchScreen()).press(0, a).press(1, b);
    QTest::touchEvent(&panel, touchScreen()).release(0, a).release(1, b);
    EXPECT_EQ(state.MeasureBasePoints()->Current, 1) << "two-finger tap is Space";

    // The first finger is held a while, then the second one taps beside it.
    QTest::touchEvent(&panel, touchScreen()).press(0, a);
    // These events can't be given a time, so the hold is a real wait, 30 ms beyond the limit for
    // landing together.
    QTest::qWait(int(TouchTapRecognizer::TogetherTime) + 30);
    QTest::touchEvent(&panel, touchScreen()).stationary(0).press(1, b);
    // A single step back from Current 1 drops the base points altogether.
    QTest::touchEvent(&panel, touchScreen()).stationary(0).release(1, b);
    EXPECT_EQ(state.MeasureBasePoints(), nullptr) << "press-and-tap is Back";
    // Lifting the held finger is no two-finger tap.
    QTest::touchEvent(&panel, touchScreen()).release(0, a);
    EXPECT_EQ(state.MeasureBasePoints(), nullptr);
    // The panel belongs to the fixture and outlives the local state, so it must let go of the
    // pointer first.
    panel.SetMeasurement(nullptr);
}

} // namespace
