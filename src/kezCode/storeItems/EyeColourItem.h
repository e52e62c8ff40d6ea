#pragma once
// An eye colour: the pet's eyes are painted with its tint rather than with artwork frames.
#include <cstdint>

#include "storeItems/WorkshopInventoryItem.h"

class EyeColourItem : public WorkshopInventoryItem {
public:
    explicit EyeColourItem(const ItemType& type);

    // 24-bit RGB.
    uint32_t getTint() const { return tint; }

private:
    uint32_t tint = 0;
};
