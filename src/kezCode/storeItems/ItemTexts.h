#pragma once
// The item catalogue's window on the text catalogue: a key it lacks is the empty text, so a
// missing key never reaches a join as nothing.
#include <string>
#include <vector>

#include "KezTypes.h"
#include "storeItems/ItemType.h"

namespace itemTexts {

std::string lookup(const std::string& key);

// A number as the details show it: plain digits, no separators, no decimals when whole.
std::string formatNumber(kez::Number value);

// A battery's details, joined from its pieces with the given charge and its own numbers.
std::string joinBatteryDetails(const BatteryValues& battery, kez::Int charge);

}  // namespace itemTexts
