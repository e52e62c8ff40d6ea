#pragma once
// What every item record answers, whichever base it has: the store grid, the purchase page and
// the slots hold either kind through this. The inventory path and the stats belong to the two
// bases, since a workshop item's path is a list and a consumable's is one index. An item is also
// its own picture, a timeline clip resting on its first frame, so the store can show the very
// instance it reads.
#include <string>

#include "KezTypes.h"
#include "display/MovieClip.h"
#include "storeItems/ItemValues.h"

class StoreItem : public display::MovieClip {
public:
    ~StoreItem() override = default;

    // "workshopInventory" or "consumableInventory".
    virtual const std::string& inventoryType() const = 0;

    // The display name. Its setter is not called setName: that name belongs to the display
    // object's own name, which the store sets to the reference when it lays out a tile.
    const std::string& getName() const { return itemName; }
    void setItemName(std::string name) { itemName = std::move(name); }
    const std::string& getThumbName() const { return thumbName; }
    void setThumbName(std::string label) { thumbName = std::move(label); }
    const std::string& getReference() const { return itemReference; }
    void setReference(std::string reference) { itemReference = std::move(reference); }
    const std::string& getDetails() const { return itemDetails; }
    void setDetails(std::string details) { itemDetails = std::move(details); }
    // Unset is not a number, which no balance covers, so an unpriced record is never sold.
    kez::Number getPrice() const { return itemPrice; }
    void setPrice(kez::Number price) { itemPrice = price; }

    void setAgeRequirement(AgeList stages, std::string label);
    const AgeList& getAgeRequirement() const { return ageReq; }
    const std::string& getAgeRequirementCaps() const { return ageReqCaps; }

protected:
    StoreItem() { stop(); }

private:
    std::string itemName;
    std::string itemDetails;
    kez::Number itemPrice = kez::NaN;
    std::string itemReference;
    AgeList ageReq = itemValues::allStages();
    std::string ageReqCaps = "LARVA";
    std::string thumbName;
};
