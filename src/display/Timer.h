#pragma once
#include <cstdint>

#include "display/EventDispatcher.h"
#include "display/TimerEvent.h"

namespace display {

// A timer on the monotonic clock, fired between frames by the stage (or by runDueTimers).
// Each due tick sends TimerEvent::TIMER; after repeatCount ticks (0: forever) it stops and
// sends TIMER_COMPLETE. A tick missed by more than one delay is not made up: the timer fires
// once and keeps its rhythm from now. A timer that nobody holds any more is gone, and stops.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n);
    double delay() const { return delay_; }
    void setDelay(double ms);

    // For the scheduler: fires if due at `nowMs`; false once the timer has been destroyed.
    void fireIfDue(double nowMs);
    // Whether it runs and its next tick is due by then.
    bool dueBy(double nowMs) const { return running_ && nowMs >= nextDue_; }

private:
    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double nextDue_ = 0;
};

// Fires every running timer that is due on the clock's monotonic time.
void runDueTimers();
// How many timers are running (for tests).
int runningTimerCount();

}  // namespace display
