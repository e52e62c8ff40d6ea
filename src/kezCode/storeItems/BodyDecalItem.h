#pragma once
// A body decal: its name and details are its own texts, and it may be worn on the wings too.
#include "storeItems/WorkshopInventoryItem.h"

class BodyDecalItem : public WorkshopInventoryItem {
public:
    explicit BodyDecalItem(const ItemType& type);

    // True when the decal can also be worn on the wings; the purchase then files it among the
    // wing decals as well.
    bool wingAlso = false;
};
