#include "display/Timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/Clock.h"

namespace display {

namespace {
struct Entry {
    Timer* timer;
    uint64_t id;
};
// Running timers, in the order they were started. A timer leaves the list when it stops or
// is destroyed, so the list never points at a timer that is gone.
std::vector<Entry>& runningTimers() {
    // Never destroyed: timers held in static fields of the game outlive any static here.
    static auto* list = new std::vector<Entry>;
    return *list;
}
uint64_t nextId = 1;

void unregister(Timer* t) {
    auto& l = runningTimers();
    l.erase(std::remove_if(l.begin(), l.end(), [t](const Entry& e) { return e.timer == t; }),
            l.end());
}

bool isRegistered(const Entry& e) {
    for (const Entry& r : runningTimers())
        if (r.timer == e.timer && r.id == e.id) return true;
    return false;
}

double safeDelay(double ms) {
    return std::isfinite(ms) && ms > 0 ? ms : 0;
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount)
    : delay_(safeDelay(delayMs)), repeatCount_(std::max(0, repeatCount)) {}

Timer::~Timer() {
    unregister(this);
}

void Timer::start() {
    if (running_) return;
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_) currentCount_ = 0;
    running_ = true;
    nextDue_ = clock().monotonicMs() + delay_;
    runningTimers().push_back({this, nextId++});
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    unregister(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setRepeatCount(int n) {
    repeatCount_ = std::max(0, n);
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::setDelay(double ms) {
    delay_ = safeDelay(ms);
    if (running_) nextDue_ = clock().monotonicMs() + delay_;
}

void Timer::fireIfDue(double nowMs) {
    if (!running_ || nowMs < nextDue_) return;
    const auto keep = selfRef();
    ++currentCount_;
    nextDue_ += delay_;
    if (nextDue_ <= nowMs) nextDue_ = nowMs + delay_;
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

void runDueTimers() {
    const double now = clock().monotonicMs();
    // Most frames no timer is due: those take no copy of the list.
    const auto& running = runningTimers();
    if (std::none_of(running.begin(), running.end(),
                     [now](const Entry& e) { return e.timer->dueBy(now); }))
        return;
    const std::vector<Entry> due = running;
    for (const Entry& e : due) {
        // A handler may have stopped or destroyed a timer later in the list.
        if (isRegistered(e)) e.timer->fireIfDue(now);
    }
}

int runningTimerCount() {
    return static_cast<int>(runningTimers().size());
}

}  // namespace display
