#pragma once
// The shapes of an item's fixed values. Each list is shared: every instance of one type hands out
// the very same list object, and callers only read it.
#include <memory>
#include <string>
#include <vector>

#include "KezTypes.h"

// Three indices into the workshop inventory: category, group, list.
using ItemPath = std::shared_ptr<const std::vector<kez::Int>>;
// Heat, power draw, drive space (a drive's capacity), core speed, memory.
using ItemStats = std::shared_ptr<const std::vector<kez::Number>>;
// The life stages in which an item may be bought.
using AgeList = std::shared_ptr<const std::vector<std::string>>;

namespace itemValues {

inline constexpr std::size_t STAT_COUNT = 5;
inline constexpr std::size_t STAT_HEAT = 0;
inline constexpr std::size_t STAT_POWER = 1;
inline constexpr std::size_t STAT_SPACE = 2;
inline constexpr std::size_t STAT_SPEED = 3;
inline constexpr std::size_t STAT_MEMORY = 4;

// The four age requirements in use, by label: "LARVA", "YOUNG", "ADULT", "MATURE". Unknown
// labels give nothing.
AgeList stagesForLabel(const std::string& label);
// The record's default: every stage, label "LARVA". One shared list.
const AgeList& allStages();

}  // namespace itemValues
