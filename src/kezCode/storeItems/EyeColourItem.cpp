/*
 * Copies the row's tint; a type without one yields 0, black.
 */
#include "storeItems/EyeColourItem.h"

#include "storeItems/ItemType.h"

EyeColourItem::EyeColourItem(const ItemType& type)
    : WorkshopInventoryItem(type), tint(type.tint.value_or(0)) {}
