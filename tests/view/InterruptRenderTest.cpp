/*
 * Checks when a running render has to pause for pending Qt events, and what ends that pause. Most
 * tests inject a hand-set clock, so elapsed time is exact and no test has to wait; those that
 * deliver events use real zero-delay timers.
 */
#include "view/InterruptRender.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>

using Tarnic::Shading::InterruptRender;

namespace {

// The returned clock captures this, so the FakeClock must stay in place and outlive the
// InterruptRender reading it. The tests declare it first for that reason.
struct FakeClock
{
    int64_t now = 0;
    InterruptRender::Clock Source()
    {
        return [this] { return now; };
    }
};

} // namespace

TEST(InterruptRender, FlushTimeOverOnlyAfterMoreThanFlushClock)
{
    FakeClock time;
    InterruptRender render(time.Source());
    render.FlushClock = 100;
    // The comparison is strict: 100 elapsed against a limit of 100 is not over, 101 is.
    time.now = 100;
    EXPECT_FALSE(render.IsFlushTimeOver());
    time.now = 101;
    EXPECT_TRUE(render.IsFlushTimeOver());
    render.ResetClock();
    EXPECT_FALSE(render.IsFlushTimeOver());
}

TEST(InterruptRender, CancelledIsNeverOverHoweverLong)
{
    FakeClock time;
    InterruptRender render(time.Source());
    render.FlushClock = 10;
    render.Cancel = true;
    for (int64_t elapsed : {int64_t(11), int64_t(1) << 31, int64_t(1) << 40}) {
        time.now = elapsed;
        EXPECT_FALSE(render.IsFlushTimeOver()) << elapsed;
    }
}

TEST(InterruptRender, ClockBeyondThirtyTwoBitsDoesNotWrap)
{
    // A 32-bit millisecond count wraps after about 24.8 days of uptime.
    FakeClock time;
    // Starts 5 below 2^31, so adding 20 crosses the 32-bit boundary. Elapsed time is then 20,
    // within the limit of 50, and later 60, beyond it.
    time.now = (int64_t(1) << 31) - 5;
    InterruptRender render(time.Source());
    render.FlushClock = 50;
    time.now += 20;
    EXPECT_FALSE(render.IsFlushTimeOver());
    time.now += 40;
    EXPECT_TRUE(render.IsFlushTimeOver());
}

TEST(InterruptRender, FlushRunsPendingEventsAndResetsClock)
{
    FakeClock time;
    InterruptRender render(time.Source());
    render.FlushClock = 0;
    int delivered = 0;
    QTimer::singleShot(0, [&] { ++delivered; });
    time.now = 30;
    ASSERT_TRUE(render.IsFlushTimeOver());
    render.Flush();
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(render.IsFlushTimeOver());
}

TEST(InterruptRender, CancelSetByAHandlerStopsThePump)
{
    InterruptRender render;
    int later = 0;
    QTimer::singleShot(0, [&] {
        render.Cancel = true;
        // Re-arms itself: only the cancel check ends the pump.
        QTimer::singleShot(0, [&] { ++later; });
    });
    render.PumpMessage();
    EXPECT_TRUE(render.Cancel);
    EXPECT_EQ(later, 0);
    // The re-armed timer still refers to the local counter. Running it here keeps it from firing
    // in a later test, after that variable is gone.
    QCoreApplication::processEvents();
}
