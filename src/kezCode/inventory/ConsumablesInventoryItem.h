#pragma once
// The charger's battery tile: one frame per battery type, labelled by its reference, with the
// battery picture `dragItemB` that the player drags onto the pet.
#include "inventory/InventoryItem.h"

class ConsumablesInventoryItem : public InventoryItem {
public:
    static inline const std::string SYMBOL = "InventoryTileConsumables";
    ConsumablesInventoryItem();
};
