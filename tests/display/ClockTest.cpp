/*
 * Checks that the system clock turns milliseconds since the epoch into local calendar fields and
 * that its monotonic reading, which may repeat, does not fall.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/Clock.h"

namespace {

TEST(SystemClock, LocalDateOfTheEpochInUtcIsAThursday) {
    setenv("TZ", "UTC", 1);
    tzset();
    display::SystemClock c;
    const auto d = c.localDate(0.0);
    EXPECT_EQ(d.year, 1970);
    EXPECT_EQ(d.month, 0);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.dayOfWeek, 4);
    // Three days after Thursday is Sunday, counted as 0; 3723004 is 3600000 + 2 * 60000 + 3 * 1000
    // + 4.
    const auto later = c.localDate(86400000.0 * 3 + 3723004.0);  // Sunday 01:02:03.004
    EXPECT_EQ(later.dayOfWeek, 0);
    EXPECT_EQ(later.hours, 1);
    EXPECT_EQ(later.minutes, 2);
    EXPECT_EQ(later.seconds, 3);
    EXPECT_EQ(later.milliseconds, 4);
    const auto bad = c.localDate(std::nan(""));
    EXPECT_EQ(bad.year, 1970);
}

TEST(SystemClock, MonotonicTimeNeverGoesBack) {
    display::SystemClock c;
    double last = c.monotonicMs();
    for (int i = 0; i < 1000; ++i) {
        const double now = c.monotonicMs();
        EXPECT_GE(now, last);
        last = now;
    }
}

}  // namespace
