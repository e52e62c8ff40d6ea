#pragma once
// A battery: a consumable with a charge, the caddy it fits and what an insertion does to the pet.
// Unlike other items it reads its texts at each creation and joins its details with its numbers.
#include <string>

#include "storeItems/Consumable.h"

class BatteryItem : public Consumable {
public:
    // A charge of 0 or below takes the type's default charge.
    explicit BatteryItem(const ItemType& type, kez::Int charge = 0);

    // "Stock", "Drawer001" or "Drawer002": the caddy the pet's drawer must hold.
    const std::string& getRequiredCaddy() const { return requiredCaddy; }

    // Read directly by the charger; never changed after construction.
    kez::Number corrosion = 0;  // drawer corrosion added at each insertion (0 to 100 scale)
    kez::Number happiness = 0;  // change of happiness at each insertion
    bool rechargeable = false;
    kez::Int numCharges = 0;      // recharges after the insertion
    kez::Number diminishVal = 0;  // charge lost per recharge used; 0 on single-use types

private:
    std::string requiredCaddy;
};
