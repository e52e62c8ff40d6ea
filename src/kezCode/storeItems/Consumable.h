#pragma once
// The record of an item bought in any number and used up: batteries and repair kits.
#include <string>

#include "storeItems/StoreItem.h"

struct ItemType;

class Consumable : public StoreItem {
public:
    static inline const std::string INVENTORY_TYPE = "consumableInventory";
    // The index a consumable answers until its type sets one.
    static constexpr kez::Int UNSET_SUB_INVENTORY = 999999;
    static constexpr kez::Int BATTERIES = 0;
    static constexpr kez::Int REPAIR_KITS = 1;

    explicit Consumable(kez::Int charge = 0) { setCharge(charge); }
    // The record of a catalogued type; the charge is what the type hands its base.
    Consumable(const ItemType& type, kez::Int charge);

    kez::Int getCharge() const { return charge; }
    void setCharge(kez::Int value) { charge = value; }

    const std::string& inventoryType() const override { return INVENTORY_TYPE; }

    // 0 batteries, 1 repair kits.
    kez::Int getSubInventory() const { return subInventoryIndex; }
    void subInventory(kez::Int index) { subInventoryIndex = index; }

private:
    kez::Int subInventoryIndex = UNSET_SUB_INVENTORY;
    kez::Int charge = 0;
};
