#include "view/InterruptRender.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace Tarnic::Shading {

namespace {

int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A handler that keeps posting work (a zero-interval timer) must not hold the frame forever.
constexpr int MaxPumpRounds = 64;

} // namespace

InterruptRender::InterruptRender()
    : InterruptRender(Clock(steadyMilliseconds))
{ }

InterruptRender::InterruptRender(Clock clock)
    : clock(clock ? std::move(clock) : Clock(steadyMilliseconds))
{
    ResetClock();
}

bool InterruptRender::IsFlushTimeOver() const
{
    if (Cancel)
        return false;
    return clock() - clk > FlushClock;
}

void InterruptRender::Flush()
{
    PumpMessage();
    ResetClock();
}

void InterruptRender::ResetClock()
{
    clk = clock();
}

void InterruptRender::PumpMessage()
{
    if (!QCoreApplication::instance())
        return;
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (!dispatcher)
        return;
    // Each round delivers what is pending (posted events, input, timers); event filters and
    // shortcut handling run inside Qt's own delivery, as for any event.
    for (int round = 0; round < MaxPumpRounds && !Cancel; ++round) {
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

} // namespace Tarnic::Shading
