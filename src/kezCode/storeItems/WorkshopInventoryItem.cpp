/*
 * Copies a table row into a record: path, stats and ages stay shared lists, and name() triggers
 * the row's text read.
 */
#include "storeItems/WorkshopInventoryItem.h"

#include "storeItems/ItemType.h"

WorkshopInventoryItem::WorkshopInventoryItem(const ItemType& type) {
    setItemName(type.name());
    setPrice(type.price);
    setReference(type.reference);
    setThumbName(type.thumbName);
    subInventory(type.path);
    setDetails(type.details());
    setStats(type.stats);
    setAgeRequirement(type.ageReq, type.ageReqCaps);
}
