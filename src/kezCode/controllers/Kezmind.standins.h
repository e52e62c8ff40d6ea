#pragma once
// TEMPORARY STAND-IN, to be deleted once the item registry is in the tree: the stats of the
// few parts the tests fit.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "KezTypes.h"

// Heat, power, space, speed, memory.
inline std::optional<std::array<kez::Number, 5>> standinItemStats(const std::string& ref) {
    static const std::map<std::string, std::array<kez::Number, 5>> stats = {
        {"Hdd001", {10, 10, 190, 0, 0}},
        {"Brain001", {5, 10, 50, 0, 0}},
        {"Program03spaceSaver", {0, 0, -150, 0, 0}},
        {"Power005", {0, -30, 0, 0, 0}},
        {"Fan006", {-60, 5, 0, 0, 0}},
        {"Drawer002", {0, 0, 0, 0, 0}},
    };
    auto it = stats.find(ref);
    if (it == stats.end()) return std::nullopt;
    return it->second;
}
