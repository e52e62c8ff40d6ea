/*
 * Reads wall time, local dates and steady time from the system, and holds the one process-wide
 * clock that clock() hands out and setClock() replaces.
 */
#include "display/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace display {

double SystemClock::nowMs() const {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

LocalDate SystemClock::localDate(double epochMs) const {
    LocalDate d;
    // An instant that is not finite, or that the system cannot convert, gives LocalDate's
    // defaults.
    if (!std::isfinite(epochMs)) return d;
    // Rounding down keeps milliseconds from going negative before the epoch: -1 becomes second -1
    // and 999 ms.
    const double secs = std::floor(epochMs / 1000.0);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon;
    d.day = tm.tm_mday;
    d.dayOfWeek = tm.tm_wday;
    d.hours = tm.tm_hour;
    d.minutes = tm.tm_min;
    d.seconds = tm.tm_sec;
    d.milliseconds = static_cast<int>(epochMs - secs * 1000.0);
    return d;
}

double SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

namespace {
std::shared_ptr<Clock>& installed() {
    // Made on first use, so static initialisers elsewhere can already call clock().
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
}  // namespace

Clock& clock() {
    return *installed();
}

void setClock(std::shared_ptr<Clock> c) {
    installed() = c ? std::move(c) : std::make_shared<SystemClock>();
}

}  // namespace display
