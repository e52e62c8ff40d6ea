#pragma once
#include <memory>

#include "display/Clock.h"

namespace headless {

// A clock that only moves when told. Wall-clock and monotonic time move together; local dates
// are read at a fixed offset from UTC, so tests do not depend on the machine's time zone.
class FakeClock : public display::Clock {
public:
    explicit FakeClock(double startEpochMs = 1700000000000.0, int utcOffsetMinutes = 0);

    double nowMs() const override { return nowMs_; }
    display::LocalDate localDate(double epochMs) const override;
    double monotonicMs() const override { return monotonicMs_; }

    // Moves both clocks on (a negative step moves only the wall clock back).
    void advance(double ms);
    // Sets the wall clock; the monotonic clock keeps going forward only.
    void setNow(double epochMs);
    void setUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

    // Makes a fake clock the runtime's clock; the system clock comes back when the returned
    // guard goes.
    static std::shared_ptr<FakeClock> install(double startEpochMs = 1700000000000.0);

private:
    double nowMs_;
    double monotonicMs_ = 1000.0;
    int utcOffsetMinutes_;
};

// Puts the system clock back when it goes out of scope.
class ClockGuard {
public:
    ClockGuard();
    ~ClockGuard();
    ClockGuard(const ClockGuard&) = delete;
    ClockGuard& operator=(const ClockGuard&) = delete;
    FakeClock& clock() { return *clock_; }
    std::shared_ptr<FakeClock> shared() const { return clock_; }

private:
    std::shared_ptr<FakeClock> clock_;
};

}  // namespace headless
