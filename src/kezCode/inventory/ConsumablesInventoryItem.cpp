/*
 * Hands its symbol to InventoryItem, which builds the tile and badge.
 */
#include "inventory/ConsumablesInventoryItem.h"

ConsumablesInventoryItem::ConsumablesInventoryItem() : InventoryItem(SYMBOL) {}
