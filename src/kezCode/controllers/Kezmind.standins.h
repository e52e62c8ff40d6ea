#pragma once
// TEMPORARY STAND-INS, to be deleted once the text catalogue and the item registry are in the
// tree. Only the members the life simulation uses are here, under the names
// the real ones carry.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "KezTypes.h"

struct AllGameText {
    static std::optional<std::string> getTextForTF(const std::string& key) {
        static const std::map<std::string, std::string> texts = {
            {"state01", "Terrible"},
            {"state02", "Bad"},
            {"state03", "Could be better"},
            {"state04", "Okay"},
            {"state05", "Good"},
            {"state06", "Great"},
            {"careLevel01", "Loved."},
            {"careLevel02", "Cared for."},
            {"careLevel03", "Well maintained."},
            {"careLevel04", "Minimally maintained."},
            {"careLevel05", "Neglected."},
            {"careLevel06", "Unloved."},
        };
        auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

// Stats (heat, power, space, speed, memory) of the few parts the tests fit.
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
