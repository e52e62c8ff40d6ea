/*
 * Copies a battery row into a store item, filling the base record itself on top of the charge-only
 * `Consumable` constructor.
 */
#include "storeItems/BatteryItem.h"

#include "storeItems/ItemTexts.h"
#include "storeItems/ItemType.h"

BatteryItem::BatteryItem(const ItemType& type, kez::Int charge)
    : Consumable(charge > 0 ? charge : type.battery.defaultCharge),
      corrosion(type.battery.corrosion),
      happiness(type.battery.happiness),
      rechargeable(type.battery.rechargeable),
      numCharges(type.battery.numCharges),
      diminishVal(type.battery.diminishVal),
      requiredCaddy(type.battery.requiredCaddy) {
    setItemName(itemTexts::lookup(type.nameKey));
    // Uses the settled charge: with a default of 500, a `charge` of 0 gives details for 500.
    setDetails(itemTexts::joinBatteryDetails(type.battery, getCharge()));
    setPrice(type.price);
    subInventory(type.consumableIndex);
    setReference(type.reference);
    setThumbName(type.thumbName);
    setAgeRequirement(type.ageReq, type.ageReqCaps);
}
