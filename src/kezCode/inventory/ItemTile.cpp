/*
 * Turns store items and references into pictures by matching frame labels in the tile timelines.
 * create() takes an item from the registry and passes it to dress(), which swaps in a one-frame
 * timeline from pictureTimeline(), writes the caption and hangs a badge. setTextCount() later
 * finds that badge by name, so it has an effect only on an item dressed before. inventoryTile()
 * goes another way and builds a separate InventoryItem clip from the first symbol that has the
 * label.
 */
#include "inventory/ItemTile.h"

#include <map>

#include "ItemsForCompiler.h"
#include "display/TextField.h"
#include "inventory/ConsumablesInventoryItem.h"
#include "inventory/InventoryTile.h"
#include "inventory/WorkshopInventoryItem.h"
#include "reuse/CornerOverlay.h"
#include "reuse/GameSymbols.h"
#include "storeItems/ItemTables.h"
#include "storeItems/Stock.h"

namespace {

bool hasLabel(const std::string& symbol, const std::string& label) {
    for (const auto& l : GameSymbols::timeline(symbol)->labels)
        if (l.name == label) return true;
    return false;
}

// The one frame of an item's picture, taken out of the store tile's timeline, so that an item
// rests on its first frame like any clip of one picture. Built once per item type.
std::shared_ptr<const display::TimelineDescription> pictureTimeline(const std::string& label) {
    static std::shared_ptr<const display::TimelineDescription> source;
    static std::map<std::string, std::shared_ptr<const display::TimelineDescription>> made;
    const auto all = GameSymbols::timeline(ItemTile::STORE_SYMBOL);
    // The cache belongs to one store timeline object: when GameSymbols hands out another, the
    // pictures cut from the former one are dropped.
    if (all != source) {
        source = all;
        made.clear();
    }
    if (auto it = made.find(label); it != made.end()) return it->second;
    // Frames count from 1, so 0 can stand for a label that was not found.
    int frame = 0;
    for (const auto& l : all->labels)
        if (l.name == label) frame = l.frame;
    if (frame == 0) return nullptr;
    auto one = std::make_shared<display::TimelineDescription>();
    one->totalFrames = 1;
    one->labels.push_back({label, 1});
    for (const auto& child : all->children) {
        // For frame 7, a child on frames 5 to 9 is kept and one on frames 8 to 12 is left out.
        if (frame < child.firstFrame || frame > child.lastFrame) continue;
        display::TimelineChild c = child;
        c.firstFrame = c.lastFrame = 1;
        // Tiles hold still: the child keeps the placement of its last keyframe up to the frame.
        if (!c.keyframes.empty()) {
            // With keyframes at 1, 5 and 9 and frame 7, the one at 5 is kept and renumbered to 1
            // to fit the single frame.
            display::TimelineKeyframe k = c.keyframes.front();
            for (const auto& key : child.keyframes)
                if (key.frame <= frame) k = key;
            k.frame = 1;
            c.keyframes = {k};
        }
        one->children.push_back(std::move(c));
    }
    made[label] = one;
    return one;
}

void writeCaption(display::DisplayObjectContainer& tile, const std::string& caption) {
    // Thumb names are our own table's plain words; written as plain text all the same.
    if (auto field = tile.getChildByNameAs<display::TextField>("name_TF")) field->setText(caption);
}

}  // namespace

std::string ItemTile::frameLabel(const StoreItem& item) {
    return item.getReference() == Stock::REFERENCE ? std::string("Stock") : item.getReference();
}

bool ItemTile::hasThumbnail(const std::string& label) {
    return hasLabel(STORE_SYMBOL, label);
}

std::shared_ptr<StoreItem> ItemTile::create(std::string_view reference) {
    auto item = ItemsForCompiler::createItem(reference);
    // When dress() finds no picture, the item is still returned, undressed.
    if (item) dress(*item);
    return item;
}

bool ItemTile::dress(StoreItem& item) {
    const auto picture = pictureTimeline(frameLabel(item));
    if (!picture) return false;
    // The timeline goes in first, because the caption field and the badge holder are then looked
    // up among the item's children.
    item.setTimeline(picture);
    item.stop();
    writeCaption(item, item.getThumbName());
    if (auto holder = item.getChildByNameAs<display::DisplayObjectContainer>("overlayHolder")) {
        auto badge =
            std::make_shared<CornerOverlay>(STORE_BADGE_X, STORE_BADGE_Y, "cornerOverlay", false);
        badge->setScaleX(STORE_BADGE_SCALE);
        badge->setScaleY(STORE_BADGE_SCALE);
        holder->addChild(badge);
    }
    return true;
}

void ItemTile::setTextCount(StoreItem& item, kez::Int count) {
    auto holder = item.getChildByNameAs<display::DisplayObjectContainer>("overlayHolder");
    if (!holder) return;
    auto badge = holder->getChildByNameAs<display::DisplayObjectContainer>("cornerOverlay");
    if (!badge) return;
    if (auto field = badge->getChildByNameAs<display::TextField>("howMany"))
        field->setHtmlText("x " + std::to_string(count));
    holder->setVisible(true);
}

std::shared_ptr<InventoryItem> ItemTile::inventoryTile(const std::string& reference) {
    std::shared_ptr<InventoryItem> tile;
    // The general tile is tried last: it covers any item and would otherwise take batteries and
    // toys too. The reference is matched as it stands, without the mapping of frameLabel().
    if (hasLabel(ConsumablesInventoryItem::SYMBOL, reference))
        tile = std::make_shared<ConsumablesInventoryItem>();
    else if (hasLabel(inventory::WorkshopInventoryItem::SYMBOL, reference))
        tile = std::make_shared<inventory::WorkshopInventoryItem>();
    else if (hasLabel(InventoryTile::SYMBOL, reference))
        tile = std::make_shared<InventoryTile>();
    else
        return nullptr;
    tile->setName(reference);
    tile->gotoAndStop(reference);
    const ItemType* type = ItemTables::instance().find(reference);
    // A reference that the item tables do not know gets an empty caption.
    writeCaption(*tile, type ? type->thumbName : std::string());
    return tile;
}
