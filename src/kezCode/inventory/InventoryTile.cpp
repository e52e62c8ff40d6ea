/*
 * Passes the general tile's symbol to InventoryItem, which builds the rest.
 */
#include "inventory/InventoryTile.h"

InventoryTile::InventoryTile() : InventoryItem(SYMBOL) {}
