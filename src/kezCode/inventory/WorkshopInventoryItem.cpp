/*
 * Passes the toy symbol to InventoryItem, which builds the tile.
 */
#include "inventory/WorkshopInventoryItem.h"

namespace inventory {

WorkshopInventoryItem::WorkshopInventoryItem() : InventoryItem(SYMBOL) {}

}  // namespace inventory
