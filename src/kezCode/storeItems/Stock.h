#pragma once
// The stock part: what an empty hardware slot ("Stock") shows. It has no texts, no stats and no
// capacity, so a slot holding it adds nothing and leaves the pet with no drive.
#include "storeItems/WorkshopInventoryItem.h"

class Stock : public WorkshopInventoryItem {
public:
    static inline const std::string REFERENCE = "Stock/Internal";
    Stock();
};
