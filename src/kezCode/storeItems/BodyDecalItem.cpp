/*
 * Builds a decal from its row, adding the wing flag to the workshop record.
 */
#include "storeItems/BodyDecalItem.h"

#include "storeItems/ItemType.h"

BodyDecalItem::BodyDecalItem(const ItemType& type)
    : WorkshopInventoryItem(type), wingAlso(type.wingAlso) {}
