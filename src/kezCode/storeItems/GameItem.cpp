/*
 * Copies the row's mini-game class name, which may be empty.
 */
#include "storeItems/GameItem.h"

#include "storeItems/ItemType.h"

GameItem::GameItem(const ItemType& type)
    : WorkshopInventoryItem(type), gameReference(type.gameClassName) {}
