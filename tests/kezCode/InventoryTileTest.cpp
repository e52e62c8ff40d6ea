/*
 * Builds item tiles and checks their picture, caption, owned veil and count badge, along with how
 * they draw and take taps. ItemTile::create gives the store's tile, which keeps its badge hidden
 * until a count is written, and ItemTile::inventoryTile gives the counted tile. The small helpers
 * find parts by child name, so renaming a child breaks them. Two tests walk the whole item
 * registry, so a new item is covered as soon as it is registered, though the expected totals may
 * then have to change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ItemsForCompiler.h"
#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/MovieClip.h"
#include "display/Renderer.h"
#include "display/SvgShape.h"
#include "display/TextField.h"
#include "inventory/ConsumablesInventoryItem.h"
#include "inventory/InventoryTile.h"
#include "inventory/ItemTile.h"
#include "inventory/WorkshopInventoryItem.h"
#include "platform/Assets.h"
#include "storeItems/WorkshopInventoryItem.h"
#include "headless/StageHarness.h"

namespace {

using display::DisplayObject;
using display::DisplayObjectContainer;
using display::MovieClip;
using display::TextField;

// Cuts the common prefix off each registered name, leaving the short reference that
// ItemTile::create takes.
std::vector<std::string> everyReference() {
    std::vector<std::string> refs;
    for (const auto& full : ItemsForCompiler::namesWithPrefix(ItemsForCompiler::STORE_ITEMS))
        refs.push_back(full.substr(ItemsForCompiler::STORE_ITEMS.size()));
    return refs;
}

std::shared_ptr<DisplayObjectContainer> holderOf(const DisplayObjectContainer& tile) {
    return tile.getChildByNameAs<DisplayObjectContainer>("overlayHolder");
}

std::shared_ptr<DisplayObjectContainer> badgeOf(const DisplayObjectContainer& tile) {
    auto holder = holderOf(tile);
    return holder ? holder->getChildByNameAs<DisplayObjectContainer>("cornerOverlay") : nullptr;
}

// Gives "<no badge>" when the badge or its field is missing, which keeps that apart from a badge
// whose text is still empty.
std::string badgeText(const DisplayObjectContainer& tile) {
    auto badge = badgeOf(tile);
    auto field = badge ? badge->getChildByNameAs<TextField>("howMany") : nullptr;
    return field ? field->text() : "<no badge>";
}

// The drawn picture of a tile, wherever the tile keeps it: straight on the tile, or inside the
// clip the player drags.
std::shared_ptr<display::SvgShape> pictureOf(const DisplayObjectContainer& tile) {
    // The first name that leads to a shape or a container decides; a container without a "picture"
    // child gives null and the later names are not tried.
    for (const char* name : {"thumb", "dragItemB", "innerFish"}) {
        auto child = tile.getChildByName(name);
        if (auto shape = std::dynamic_pointer_cast<display::SvgShape>(child)) return shape;
        if (auto clip = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
            return clip->getChildByNameAs<display::SvgShape>("picture");
    }
    return nullptr;
}

// The parts every tile has, and a picture that draws.
void expectTileParts(const DisplayObjectContainer& tile, const std::string& ref) {
    // An ASSERT here leaves only this helper, so the caller goes on with its own checks; the trace
    // adds the reference to each failure message.
    SCOPED_TRACE(ref);
    auto picture = pictureOf(tile);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->valid()) << "no art element " << picture->elementId();
    EXPECT_EQ(picture->elementId(), ref);
    EXPECT_TRUE(tile.getChildByNameAs<TextField>("name_TF"));
    auto purch = tile.getChildByName("purch");
    ASSERT_TRUE(purch);
    EXPECT_EQ(purch->alpha(), 0) << "the owned veil shows before the store marks the item";
    auto badge = badgeOf(tile);
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->mouseEnabled());
}

TEST(InventoryTile, EveryItemOfTheRegistryIsItsOwnStoreTileAndHasACountedTile) {
    const auto refs = everyReference();
    // A fixed total catches an item that drops out of the registry, which the loop alone would
    // pass over in silence.
    ASSERT_EQ(refs.size(), 324u);
    for (const auto& ref : refs) {
        auto item = ItemTile::create(ref);
        ASSERT_TRUE(item) << ref;
        // The label names the picture; the art element, the frame and the counted tile are all
        // checked against it.
        const std::string label = ItemTile::frameLabel(*item);
        expectTileParts(*item, label);
        // One picture, resting on its only frame, with the item's caption.
        EXPECT_EQ(item->totalFrames(), 1) << ref;
        EXPECT_EQ(item->currentLabel(), label);
        EXPECT_FALSE(item->isPlaying()) << ref;
        EXPECT_EQ(item->getChildByNameAs<TextField>("name_TF")->text(), item->getThumbName());
        EXPECT_FALSE(holderOf(*item)->visible()) << "a store tile shows no count of its own";
        // The store lays tiles out by their drawn size, four to a row.
        EXPECT_NEAR(item->width(), 100, 1) << ref;
        EXPECT_NEAR(item->height(), 104, 1) << ref;

        auto tile = ItemTile::inventoryTile(label);
        ASSERT_TRUE(tile) << ref;
        EXPECT_EQ(tile->name(), label);
        EXPECT_EQ(tile->currentFrameLabel(), label);
        expectTileParts(*tile, label);
    }
    EXPECT_EQ(ItemTile::frameLabel(*ItemTile::create("Stock")), "Stock");
}

TEST(InventoryTile, EveryThumbNameFitsItsCaption) {
    // Fonts come first, since the widths measured below depend on them.
    display::registerFonts(platform::assetPath("fonts"));
    int named = 0;
    for (const auto& ref : everyReference()) {
        auto item = ItemTile::create(ref);
        if (item->getThumbName().empty()) continue;
        ++named;
        auto store = item->getChildByNameAs<TextField>("name_TF");
        // The text must leave 4 units of the field's width free: a field 100 wide takes text up to
        // 96.
        EXPECT_LE(store->textWidth(), store->width() - 4) << ref;
        EXPECT_EQ(store->numLines(), 1) << ref;
        auto tile = ItemTile::inventoryTile(ref);
        auto caption = tile->getChildByNameAs<TextField>("name_TF");
        EXPECT_EQ(caption->text(), item->getThumbName());
        EXPECT_LE(caption->textWidth(), caption->width() - 4) << ref;
        EXPECT_LE(caption->numLines(), 2) << ref;
    }
    // Items without a thumb name are skipped above, so the count proves that the loop did not skip
    // them all.
    EXPECT_EQ(named, 39);
}

TEST(InventoryTile, UnknownReferencesAndBareRecordsGetNoTile) {
    EXPECT_FALSE(ItemTile::create("Core999"));
    EXPECT_FALSE(ItemTile::inventoryTile("Core999"));
    EXPECT_FALSE(ItemTile::inventoryTile(""));
    WorkshopInventoryItem bare;
    // A default-built record has to be refused before any child is added to it.
    EXPECT_FALSE(ItemTile::dress(bare));
    EXPECT_EQ(bare.numChildren(), 0);
}

TEST(InventoryTile, ACountedTileStartsAtOneAndItsBadgeReadsOnlyOnceWritten) {
    ConsumablesInventoryItem tile;
    EXPECT_EQ(tile.getCount(), 1);
    ASSERT_TRUE(tile.cornerOverlay);
    EXPECT_EQ(tile.cornerOverlay, badgeOf(tile)) << "the badge lives in overlayHolder";
    EXPECT_EQ(tile.cornerOverlay->name(), "cornerOverlay");
    EXPECT_DOUBLE_EQ(tile.cornerOverlay->x(), 107);
    EXPECT_DOUBLE_EQ(tile.cornerOverlay->y(), 164);
    EXPECT_FALSE(tile.cornerOverlay->mouseEnabled());
    // The field exists but is empty: the count is already 1, yet nothing has been written.
    EXPECT_EQ(badgeText(tile), "");

    tile.setTextCount();
    EXPECT_EQ(badgeText(tile), "x 1");
    tile.incrementCount();
    tile.incrementCount();
    EXPECT_EQ(tile.getCount(), 3);
    EXPECT_EQ(badgeText(tile), "x 1") << "the badge changes only when written";
    tile.setTextCount();
    EXPECT_EQ(badgeText(tile), "x 3");
}

TEST(InventoryTile, BatteryTileHasAFramePerBatteryWithItsDraggablePicture) {
    ConsumablesInventoryItem tile;
    ASSERT_EQ(tile.totalFrames(), 11);
    for (int n = 1; n <= 11; ++n) {
        // References are padded to two digits: 3 gives Battery03 and 11 gives Battery11.
        const std::string ref = std::string("Battery") + (n < 10 ? "0" : "") + std::to_string(n);
        ASSERT_EQ(tile.frameOfLabel(ref), n) << ref;
        tile.gotoAndStop(ref);
        auto drag = tile.getChildByNameAs<MovieClip>("dragItemB");
        ASSERT_TRUE(drag) << ref;
        // The picture sits inside dragItemB, so pictureOf reaches it through the clip, and it must
        // follow the frame just shown.
        EXPECT_EQ(pictureOf(tile)->elementId(), ref);
        // The badge stays on the tile whatever frame it shows.
        EXPECT_EQ(badgeOf(tile), tile.cornerOverlay);
    }
}

TEST(InventoryTile, ToyTileShowsTheFishAndItsHiddenHolderHidesTheBadge) {
    inventory::WorkshopInventoryItem tile;
    ASSERT_EQ(tile.frameOfLabel("ToyBobayBish"), 1);
    tile.gotoAndStop("ToyBobayBish");
    EXPECT_TRUE(tile.getChildByNameAs<MovieClip>("innerFish"));
    EXPECT_EQ(tile.getCount(), 1);
    // The toy box hides the holder; the badge is then not drawn.
    // A point inside the left end of the pill: the badge art is 256 x 144.
    const int bx = static_cast<int>(InventoryItem::BADGE_X + 20 * InventoryItem::BADGE_SCALE);
    const int by = static_cast<int>(InventoryItem::BADGE_Y + 72 * InventoryItem::BADGE_SCALE);
    display::Renderer renderer;
    // Two bitmaps of one size let the same pixel be compared with the holder shown and hidden. The
    // count was never written, so the difference comes from the badge's art and not from digits.
    display::BitmapData shown(272, 256), hidden(272, 256);
    renderer.drawObject(tile, shown);
    holderOf(tile)->setVisible(false);
    renderer.drawObject(tile, hidden);
    EXPECT_NE(shown.getPixel32(bx, by), hidden.getPixel32(bx, by));
}

// How the charger fills its tray: one tile per battery type in text order, counted.
TEST(InventoryTile, UnitsOfOneTypeShareOneTileInSortedOrder) {
    std::vector<std::string> owned = {"Battery07", "Battery02", "Battery07", "Battery07"};
    std::sort(owned.begin(), owned.end());
    auto tray = std::make_shared<display::Sprite>();
    for (const auto& ref : owned) {
        // The tile's name is the key that groups units. Sorted, the list is 02, 07, 07, 07: the
        // first two make a tile each, and the last two raise Battery07 to 2 and then 3.
        if (auto tile = tray->getChildByNameAs<InventoryItem>(ref)) {
            tile->incrementCount();
            tile->setTextCount();
            continue;
        }
        auto tile = std::make_shared<ConsumablesInventoryItem>();
        tile->setScaleX(0.25);
        tile->setScaleY(0.25);
        // Set before the next round, where getChildByNameAs looks for it.
        tile->setName(ref);
        tile->gotoAndStop(ref);
        tray->addChild(tile);
        tile->setTextCount();
    }
    ASSERT_EQ(tray->numChildren(), 2);
    auto first = std::dynamic_pointer_cast<InventoryItem>(tray->getChildAt(0));
    auto second = std::dynamic_pointer_cast<InventoryItem>(tray->getChildAt(1));
    EXPECT_EQ(first->name(), "Battery02");
    EXPECT_EQ(badgeText(*first), "x 1");
    EXPECT_EQ(second->name(), "Battery07");
    EXPECT_EQ(badgeText(*second), "x 3");
}

TEST(InventoryTile, TapsOnTheBadgeAndTheVeilReachTheTile) {
    headless::StageHarness h;
    auto tile = ItemTile::inventoryTile("Battery03");
    ASSERT_TRUE(tile);
    tile->setTextCount();
    h.stage().addChild(tile);
    // The middle of the badge, and the middle of the tile under the veil.
    const auto at =
        h.objectAt(107 + 30 * InventoryItem::BADGE_SCALE, 164 + 18 * InventoryItem::BADGE_SCALE);
    ASSERT_TRUE(at);
    // A hit may land on a child deep inside the tile, so the whole parent chain is searched for
    // the badge.
    for (const DisplayObject* o = at.get(); o; o = o->parentRaw())
        EXPECT_NE(o->name(), "cornerOverlay") << "the badge took the tap";

    auto item = ItemTile::create("Core003");
    // Keeps this tile apart from the first one at the origin; stage x 347 below is therefore 47 in
    // the tile's own space.
    item->setX(300);
    h.stage().addChild(item);
    // The veil starts at alpha 0, so it is made visible here to test a tap on a tile marked as
    // owned.
    item->getChildByName("purch")->setAlpha(0.9);
    const auto under = h.objectAt(300 + 47, 55);
    ASSERT_TRUE(under);
    for (const DisplayObject* o = under.get(); o; o = o->parentRaw()) EXPECT_NE(o->name(), "purch");
}

TEST(InventoryTile, AStoreTileShowsItsBadgeOnceACountIsWritten) {
    auto item = ItemTile::create("Repairkit002");
    ASSERT_TRUE(item);
    const double bare = item->width();
    // Writing the count also turns the hidden overlayHolder on, so callers need not do it
    // themselves.
    ItemTile::setTextCount(*item, 4);
    EXPECT_TRUE(holderOf(*item)->visible());
    EXPECT_EQ(badgeText(*item), "x 4");
    EXPECT_NEAR(item->width(), bare, 1) << "the badge stays inside the tile";
}

}  // namespace
