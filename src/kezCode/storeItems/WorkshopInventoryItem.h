#pragma once
// The record of an item owned at most once: hardware parts, programs, colours, modifications,
// decals, backgrounds, games, the toy, the education and interface items, the stasis pods and the
// two empty-slot placeholders.
#include <string>

#include "storeItems/StoreItem.h"

struct ItemType;

class WorkshopInventoryItem : public StoreItem {
public:
    static inline const std::string INVENTORY_TYPE = "workshopInventory";

    // A bare record: every value at its default (no path, no stats, all four stages).
    WorkshopInventoryItem() = default;
    // The record of a catalogued type, its values copied from the type's row.
    explicit WorkshopInventoryItem(const ItemType& type);

    const std::string& inventoryType() const override { return INVENTORY_TYPE; }

    // The path in the workshop inventory; absent on a bare record.
    const ItemPath& getSubInventory() const { return subInventoryPath; }
    void subInventory(ItemPath path) { subInventoryPath = std::move(path); }
    // Absent for everything but the hardware parts and the programs.
    const ItemStats& getStats() const { return stats; }
    void setStats(ItemStats values) { stats = std::move(values); }

private:
    ItemPath subInventoryPath;
    ItemStats stats;
};
