/*
 * Keeps time as plain numbers and splits a wall time into date fields by arithmetic alone.
 * localDate adds the offset, counts whole days and has civilFromDays turn them into a date.
 */
#include "FakeClock.h"

#include <cmath>

namespace headless {

FakeClock::FakeClock(double startEpochMs, int utcOffsetMinutes)
    : nowMs_(startEpochMs), utcOffsetMinutes_(utcOffsetMinutes) {}

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long z, int& y, int& m, int& d) {
    // Counts from 1 March of year 0 instead, so that a leap day falls at the end of its year.
    z += 719468;
    // Division truncates towards zero, so negative days are shifted to round down.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March: day 306 gives mp 10, which is 1 January and belongs to the next
    // calendar year.
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}
}  // namespace

display::LocalDate FakeClock::localDate(double epochMs) const {
    display::LocalDate out;
    if (!std::isfinite(epochMs)) return out;
    const double local = epochMs + utcOffsetMinutes_ * 60000.0;
    const double dayMs = 86400000.0;
    // Floor keeps the remainder positive before 1970: -1 ms is day -1 with 86399999 ms left.
    const long long days = static_cast<long long>(std::floor(local / dayMs));
    double rest = local - static_cast<double>(days) * dayMs;
    int y, m, d;
    civilFromDays(days, y, m, d);
    out.year = y;
    // Months are given from 0, so January is 0.
    out.month = m - 1;
    out.day = d;
    // Adding 11 keeps the sum positive: day 0 gives 4, Thursday, and day -1 gives 3.
    out.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    out.hours = static_cast<int>(rest / 3600000.0);
    rest -= out.hours * 3600000.0;
    out.minutes = static_cast<int>(rest / 60000.0);
    rest -= out.minutes * 60000.0;
    out.seconds = static_cast<int>(rest / 1000.0);
    out.milliseconds = static_cast<int>(rest - out.seconds * 1000.0);
    return out;
}

void FakeClock::advance(double ms) {
    if (!std::isfinite(ms)) return;
    nowMs_ += ms;
    if (ms > 0) monotonicMs_ += ms;
}

void FakeClock::setNow(double epochMs) {
    if (std::isfinite(epochMs)) nowMs_ = epochMs;
}

std::shared_ptr<FakeClock> FakeClock::install(double startEpochMs) {
    auto c = std::make_shared<FakeClock>(startEpochMs);
    display::setClock(c);
    return c;
}

ClockGuard::ClockGuard() : clock_(FakeClock::install()) {}
ClockGuard::~ClockGuard() {
    display::setClock(nullptr);
}

}  // namespace headless
