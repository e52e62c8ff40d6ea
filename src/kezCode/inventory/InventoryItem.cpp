/*
 * Builds a counted tile stopped on one frame and keeps the count apart from the badge, so a new
 * count shows only after setTextCount().
 */
#include "inventory/InventoryItem.h"

#include <limits>

#include "display/TextField.h"
#include "reuse/GameSymbols.h"

InventoryItem::InventoryItem(const std::string& symbol) : MovieClip(GameSymbols::timeline(symbol)) {
    stop();
    cornerOverlay = std::make_shared<CornerOverlay>(BADGE_X, BADGE_Y, "cornerOverlay", false);
    cornerOverlay->setScaleX(BADGE_SCALE);
    cornerOverlay->setScaleY(BADGE_SCALE);
    // Artwork without the holder leaves the badge off the tile, but cornerOverlay still exists, so
    // setTextCount() can use it unchecked.
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("overlayHolder"))
        holder->addChild(cornerOverlay);
}

void InventoryItem::incrementCount() {
    // The count only grows; it stops at the largest count it can hold rather than wrap.
    if (itemCount < std::numeric_limits<kez::Int>::max()) ++itemCount;
}

void InventoryItem::setTextCount() {
    if (auto field = cornerOverlay->getChildByNameAs<display::TextField>("howMany"))
        field->setHtmlText("x " + std::to_string(itemCount));
}
