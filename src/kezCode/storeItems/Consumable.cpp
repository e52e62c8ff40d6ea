/*
 * Fills a consumable's record from its type, after the charge-only constructor has set the charge.
 */
#include "storeItems/Consumable.h"

#include "storeItems/ItemType.h"

Consumable::Consumable(const ItemType& type, kez::Int charge) : Consumable(charge) {
    setItemName(type.name());
    setPrice(type.price);
    setReference(type.reference);
    setThumbName(type.thumbName);
    subInventory(type.consumableIndex);
    setDetails(type.details());
    setAgeRequirement(type.ageReq, type.ageReqCaps);
}
