/*
 * Checks the edge cases of the two number conversions in kez, toInt and roundHalfUp, with one
 * table each.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KezTypes.h"

namespace {

// Values wrap modulo 2^32, so 4294967297 becomes 1. NaN and both infinities give 0.
TEST(KezTypes, StoreIntoIntDropsTheFractionTowardZeroAndWraps) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{2.9, 2},         {-2.9, -2},         {0.5, 0},          {-0.5, 0},
                 {2147483647.0, 2147483647},           {2147483648.0, -2147483647 - 1},
                 {4294967297.0, 1}, {std::nan(""), 0}, {INFINITY, 0},     {-INFINITY, 0}};
    for (const auto& c : cases) EXPECT_EQ(kez::toInt(c.in), c.out) << c.in;
}

// Halves move toward positive infinity: -1.5 gives -1, whereas std::round would give -2.
TEST(KezTypes, RoundingTakesHalvesUpwardAlsoBelowZero) {
    struct Case {
        double in, out;
    } cases[] = {{1.5, 2}, {1.49, 1}, {-1.5, -1}, {-1.51, -2}, {0, 0}, {2.5, 3}};
    for (const auto& c : cases) EXPECT_EQ(kez::roundHalfUp(c.in), c.out) << c.in;
}

}  // namespace
