#pragma once
// The value types the game's global record is written in, and the number rules every rule of
// the game follows (rounding halves upward, int fields that drop the fraction).
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kez {

using Number = double;  // a 64-bit real; no value is NaN
using Int = int32_t;    // a 32-bit signed integer

// A calendar instant as milliseconds since the Unix epoch; none until first set.
using Date = std::optional<double>;

// A list of item references. Inventories hand out the live lists (shared), and a reload
// fills them in place so every holder keeps seeing the same list.
using RefList = std::vector<std::string>;
using RefListPtr = std::shared_ptr<RefList>;

inline constexpr Number NaN = std::numeric_limits<double>::quiet_NaN();

// A Number stored into an int field: the fraction goes toward zero and the value wraps to 32
// bits; NaN and the infinities give 0.
inline Int toInt(Number v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    const double m = std::fmod(t, 4294967296.0);
    const double u = m < 0 ? m + 4294967296.0 : m;
    const uint32_t bits = static_cast<uint32_t>(u);
    return static_cast<Int>(bits);
}

// Rounding to a whole number: halves go upward, also for negative numbers (floor of x + 0.5).
inline Number roundHalfUp(Number v) { return std::floor(v + 0.5); }

}  // namespace kez
