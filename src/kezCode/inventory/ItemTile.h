#pragma once
// Builds the tiles that show items. An item is its own store tile: the store grid, the purchase
// page and the workshop slots show the very instance they read, so dressing an item gives it its
// thumbnail and the parts every tile has: the caption `name_TF`, the owned veil `purch`
// (transparent until the store marks the item) and `overlayHolder` with the count badge
// `cornerOverlay` (hidden until a count is written). The counted tiles of the charger and the toy
// box are InventoryItem clips; inventoryTile() makes the right one for any reference.
#include <memory>
#include <string>
#include <string_view>

#include "KezTypes.h"
#include "inventory/InventoryItem.h"
#include "storeItems/StoreItem.h"

class ItemTile {
public:
    ItemTile() = delete;

    static inline const std::string STORE_SYMBOL = "InventoryTileStore";
    // The store tile's badge, in its top right corner (the price badge takes the lower right).
    static constexpr double STORE_BADGE_X = 36;
    static constexpr double STORE_BADGE_Y = 2;
    // The badge is drawn large; on the small store tile it stands at a quarter of its size.
    static constexpr double STORE_BADGE_SCALE = 0.25;

    // The frame label that shows an item: its reference, but "Stock" (the slot value) for the
    // stock part, whose own reference is "Stock/Internal".
    static std::string frameLabel(const StoreItem& item);
    // Whether the tiles have a picture for the label.
    static bool hasThumbnail(const std::string& label);

    // The registry's item of that reference, dressed; null when the registry has no such item.
    static std::shared_ptr<StoreItem> create(std::string_view reference);
    // Gives the item its picture and the tile's parts, with its thumb name in `name_TF`; the
    // item's timeline becomes the one frame of its picture, on which it stops. False, and the
    // item left as it was, when there is no picture for it.
    static bool dress(StoreItem& item);
    // Writes "x " and the count into a dressed item's badge and shows the badge.
    static void setTextCount(StoreItem& item, kez::Int count);

    // A counted tile for the reference, named by it and stopped on its frame, its caption the
    // item's thumb name: the battery tile for a battery, the toy box's tile for a toy, the tile
    // for any item otherwise. Null when no tile shows the reference.
    static std::shared_ptr<InventoryItem> inventoryTile(const std::string& reference);
};
