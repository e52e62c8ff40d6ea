#pragma once
#include <cstdint>
#include <memory>

namespace display {

// A calendar date in local time, as the game reads it off a wall-clock instant.
struct LocalDate {
    int year = 1970;
    int month = 0;      // 0 = January
    int day = 1;        // day of the month, 1..31
    int dayOfWeek = 4;  // 0 = Sunday
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

// Every reading of time goes through one injected clock, so tests can run days in a step.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock milliseconds since the Unix epoch.
    virtual double nowMs() const = 0;
    // The local calendar date of a wall-clock instant.
    virtual LocalDate localDate(double epochMs) const = 0;
    // Milliseconds on a clock that never goes back; frames and timers run on it.
    virtual double monotonicMs() const = 0;
};

// The system's clock, local time zone of the machine.
class SystemClock : public Clock {
public:
    double nowMs() const override;
    LocalDate localDate(double epochMs) const override;
    double monotonicMs() const override;
};

// The clock in use; the system clock unless one was installed.
Clock& clock();
// Installs a clock (tests install a fake); null puts the system clock back.
void setClock(std::shared_ptr<Clock> c);

}  // namespace display
