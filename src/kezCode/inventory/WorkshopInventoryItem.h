#pragma once
// The toy box's tile: one frame per toy, labelled by its reference, with the toy's picture
// `innerFish`. Not the item record of the same name (storeItems/WorkshopInventoryItem.h), hence
// its namespace.
#include "inventory/InventoryItem.h"

namespace inventory {

class WorkshopInventoryItem : public InventoryItem {
public:
    static inline const std::string SYMBOL = "InventoryTileToys";
    WorkshopInventoryItem();
};

}  // namespace inventory
