#pragma once

#include <cstdint>
#include <functional>

namespace Tarnic::Shading {

// Paces a long frame: the renderer asks IsFlushTimeOver between pieces of work and calls Flush,
// which lets pending input run; an input handler may set Cancel to cut the frame short.
class InterruptRender
{
public:
    // Milliseconds of a monotonic clock. The default is the process's steady clock; a test may
    // hand in its own.
    using Clock = std::function<int64_t()>;

    InterruptRender();
    explicit InterruptRender(Clock clock);

    // Allowed milliseconds between flushes.
    int32_t FlushClock = 0;
    bool Cancel = false;
    // For the renderer's own use.
    bool EndSceneException = false;

    // False while cancelled; else whether more than FlushClock milliseconds passed since the
    // last reset.
    bool IsFlushTimeOver() const;
    void Flush();
    void ResetClock();
    // Runs the pending UI events; stops early once a handler sets Cancel.
    void PumpMessage();

private:
    Clock clock;
    int64_t clk = 0;
};

} // namespace Tarnic::Shading
