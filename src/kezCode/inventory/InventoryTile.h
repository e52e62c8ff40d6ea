#pragma once
// A counted tile for any item: one frame per item type, labelled by its reference ("Stock" and
// "Unmodified" for the empty slots), with the parts of every tile.
#include "inventory/InventoryItem.h"

class InventoryTile : public InventoryItem {
public:
    static inline const std::string SYMBOL = "InventoryTile";
    InventoryTile();
};
