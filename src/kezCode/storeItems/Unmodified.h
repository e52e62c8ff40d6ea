#pragma once
// What an empty cosmetic slot ("Unmodified") shows. It has no texts and is never sold.
#include "storeItems/WorkshopInventoryItem.h"

class Unmodified : public WorkshopInventoryItem {
public:
    static inline const std::string REFERENCE = "Unmodified";
    Unmodified();
};
