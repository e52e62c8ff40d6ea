/*
 * Drives the store mostly through taps at screen points and reads back what stands on the display
 * tree. The path runs from the home page to a store page, on to a sub page with a grid of tiles,
 * and then to a purchase page; HOME, BACK and the close control lead out again. Static fields of
 * KezMain, such as lifeStage or an inventory, are set before the page that depends on them is
 * opened. The page buttons' rule and the price badges are tested directly, without taps.
 */
#include <gtest/gtest.h>

#include "IGM/StoreValue.h"
#include "IGM/storePages/StorePage.h"
#include "TutorialOverlay.h"
#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "kezCode/StoreTestSupport.h"
#include "models/StoreModel.h"

namespace {

using storetest::StoreFixture;

class StoreTest : public StoreFixture {};

TEST_F(StoreTest, HomeButtonsOpenTheirPagesAndTapsBesideThemDoNothing) {
    open();
    EXPECT_EQ(store->x(), 20);
    EXPECT_EQ(text(store, "btnCloseTF"), "CLOSE");
    EXPECT_EQ(text(store, "homePage.btnFunStuffTF"), "FUN STUFF");
    // Beside the buttons and on a label: the home page stays.
    tapAt(56 + 100, 215 + 50);
    tapAt(20, 400);
    EXPECT_TRUE(store->homePage()->visible());
    EXPECT_FALSE(openPage());

    const struct {
        int index;
        const char* title;
        bool multi;
        int buttons;
    } pages[] = {
        {0, "COSMETICS", false, 6}, {1, "MODIFICATIONS", false, 6}, {2, "UPGRADES", false, 9},
        {3, "PROGRAMS", false, 1},  {4, "REPAIR KITS", true, 1},    {5, "CONSUMABLES", true, 4},
        {6, "FUN STUFF", false, 7}, {7, "GAMES", false, 3},         {8, "EDUCATION", false, 0},
        {9, "INTERFACE", false, 0}, {10, "BACKGROUNDS", false, 2},  {11, "DATABITS", true, 0}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.title);
        // Starts from the opposite value, so the check below passes only if opening the page sets
        // the flag itself. Otherwise a value left by the page before could already match.
        KezMain::multiBuyEnabled = !p.multi;
        tapHome(p.index);
        auto page = std::dynamic_pointer_cast<StorePage>(openPage());
        ASSERT_TRUE(page);
        EXPECT_FALSE(store->homePage()->visible());
        EXPECT_EQ(KezMain::currentStorePageType, Store::homePageBtnNames[p.index]);
        EXPECT_EQ(KezMain::multiBuyEnabled, p.multi);
        EXPECT_EQ(text(page, "storePageHeaderTF"), p.title);
        EXPECT_EQ(text(page, "gameMenuBtnHomeTF"), "HOME");
        EXPECT_EQ(std::dynamic_pointer_cast<display::MovieClip>(page->getChildByName("logoIcon"))
                      ->currentLabel(),
                  Store::homePageBtnNames[p.index]);
        EXPECT_EQ(static_cast<int>(page->buttons().size()), p.buttons);
        // The panel beside the buttons leads nowhere.
        tapAt(45, 195);
        EXPECT_EQ(openPage(), page);
        tapAt(365, 135);  // HOME
        EXPECT_FALSE(openPage());
        EXPECT_TRUE(store->homePage()->visible());
    }
    // The multi-buy flag outlives the store until the next page starts.
    tapHome(4);
    store->closeThis(nullptr);
    EXPECT_TRUE(KezMain::multiBuyEnabled);
}

TEST_F(StoreTest, EveryCategoryButtonListsItsItemsInStoreOrder) {
    // With a younger pet some of these grids would show the age blocker, and the check for its
    // absence below would fail.
    KezMain::lifeStage = "mature";
    open();
    StoreModel model;
    int grids = 0;
    for (int i = 0; i < 12; ++i) {
        tapHome(i);
        auto page = std::dynamic_pointer_cast<StorePage>(openPage());
        // A copy of the names, taken before HOME is tapped; each grid is then opened from the home
        // page. openGrid counts buttons from 1, hence b + 1 below.
        const auto buttons = page->values().buttons;
        const std::string title = text(page, "storePageHeaderTF");
        tapAt(365, 135);
        for (size_t b = 0; b < buttons.size(); ++b) {
            SCOPED_TRACE(buttons[b]);
            auto sub = openGrid(i, static_cast<int>(b) + 1);
            ASSERT_TRUE(sub);
            ++grids;
            EXPECT_EQ(sub->subType, buttons[b]);
            EXPECT_EQ(text(sub, "storePageHeaderTF"), title);
            const auto& list = model.requestStoreItems(buttons[b]);
            auto tiles = sub->sController->storeItemsHolder();
            // A page holds at most 16 tiles: DECALS with 111 items shows 16, CORES with 9 shows 9,
            // and an empty category none.
            ASSERT_EQ(tiles->numChildren(), static_cast<int>(std::min<size_t>(16, list.size())));
            for (int t = 0; t < tiles->numChildren(); ++t) {
                auto tile = tiles->getChildAt(t);
                EXPECT_EQ(tile->name(), list[t]);
                // Four columns, 105 apart: tiles 0 to 3 stand at 42, 147, 252 and 357, and tile 4
                // is back at 42.
                EXPECT_DOUBLE_EQ(tile->x(), 42 + (100 + 5) * (t % 4));
            }
            EXPECT_FALSE(sub->ageBlocker()->visible());
            EXPECT_NE(text(sub, "storePageSubHeaderTF").find(" - PAGE 1"), std::string::npos);
            tapAt(365, 135);  // HOME
            EXPECT_TRUE(store->homePage()->visible());
        }
    }
    // The button counts in the home page test add up to this: 6 + 6 + 9 + 1 + 1 + 4 + 7 + 3 + 2,
    // the other three pages having none. A page that lost its buttons would otherwise just skip
    // the inner loop and pass.
    EXPECT_EQ(grids, 39);
}

TEST_F(StoreTest, EmptyCategoryAndCoOpNameHaveNoTilesNoPagingNoBlocker) {
    open();
    auto sub = openGrid(6, 6);  // CO-OP
    ASSERT_TRUE(sub);
    EXPECT_EQ(KezMain::currentStorePage, "CO-OP");
    EXPECT_EQ(sub->sController->storeItemsHolder()->numChildren(), 0);
    EXPECT_FALSE(sub->sController->windowPart("btnPrev")->visible());
    EXPECT_FALSE(sub->sController->windowPart("btnNext")->visible());
    EXPECT_FALSE(sub->ageBlocker()->visible());
    EXPECT_EQ(
        text(sub, "storePageSubHeaderTF").substr(text(sub, "storePageSubHeaderTF").size() - 9),
        " - PAGE 1");
}

TEST_F(StoreTest, DecalsPageThroughSevenPagesTheLastWithFifteen) {
    open();
    auto sub = openGrid(0, 1);
    auto c = sub->sController;
    auto prev = c->windowPart("btnPrev");
    auto next = c->windowPart("btnNext");
    EXPECT_FALSE(prev->visible());
    EXPECT_TRUE(next->visible());
    // 111 decals fill six pages of 16 and leave 15. The index counts from 0, so page 7 has index 6
    // and begins with item 6 * 16 + 1 = 97.
    for (int page = 2; page <= 7; ++page) {
        tapAt(399 + 20, 171 + 20);
        EXPECT_EQ(c->currentPageIndex, page - 1);
        EXPECT_TRUE(prev->visible());
        EXPECT_EQ(next->visible(), page < 7);
    }
    // The same holder is refilled when the page changes, so this pointer also sees the 16 tiles
    // after the step back.
    auto tiles = c->storeItemsHolder();
    ASSERT_EQ(tiles->numChildren(), 15);
    EXPECT_EQ(tiles->getChildAt(0)->name(), "CosmeticBodyDecal097");
    EXPECT_EQ(tiles->getChildAt(14)->name(), "CosmeticBodyDecal111");
    EXPECT_NE(text(sub, "storePageSubHeaderTF").find("PAGE 7"), std::string::npos);
    tapAt(1 + 20, 171 + 20);
    EXPECT_EQ(c->currentPageIndex, 5);
    EXPECT_EQ(tiles->numChildren(), 16);
    EXPECT_TRUE(next->visible());
}

TEST_F(StoreTest, PageButtonsFollowTheIndexAfterTheLastTile) {
    open();
    auto c = openGrid(0, 1)->sController;
    const struct {
        int placed, length;
        bool prev, next;
    } cases[] = {{0, 0, false, false},  {16, 16, false, false}, {16, 17, false, true},
                 {17, 17, true, false}, {32, 40, true, true},   {5, 5, false, false}};
    for (const auto& k : cases) {
        // Sets the controller's state by hand. Placed is the index after the last tile shown: 16
        // of 17 leaves one for a next page, while 17 of 17 has gone beyond the first 16, so there
        // is a page before it but none after.
        c->currentItemIndex = k.placed;
        c->currentItemArray.assign(k.length, "x");
        c->checkWhichPageWeAreOn();
        EXPECT_EQ(c->windowPart("btnPrev")->visible(), k.prev) << k.placed << "/" << k.length;
        EXPECT_EQ(c->windowPart("btnNext")->visible(), k.next) << k.placed << "/" << k.length;
    }
}

TEST_F(StoreTest, PriceBadgeBandsAtTheirEdges) {
    // An upper limit belongs to its own band: 1000 still gets the first label, 1001 the second,
    // and 5000 stays in the second.
    const struct {
        double price;
        const char* label;
    } cases[] = {{1000, "1-1000"},       {1001, "1001-5000"},       {5000, "1001-5000"},
                 {15001, "15001-30000"}, {960000, "480001-960000"}, {960001, "960000Plus"},
                 {2, "1-1000"}};
    for (const auto& k : cases) {
        StoreValue v(62, 57, k.price);
        EXPECT_EQ(v.currentLabel(), k.label) << k.price;
        EXPECT_EQ(v.x(), 62);
    }
    // Prices of 1 or less and NaN rest on the first frame. Showing 50000 moves the badge to frame
    // 5, so the second check proves that a low price brings it back, not just that a new badge
    // starts there.
    for (double low : {1.0, 0.0, -5.0, kez::NaN}) {
        StoreValue v(0, 0, low);
        EXPECT_EQ(v.currentFrame(), 1) << low;
        v.showValue(50000);
        v.showValue(low);
        EXPECT_EQ(v.currentFrame(), 1) << low;
    }
}

// A badge shows its band's place among the ten as a picture, one more lit for each band up,
// and never a number, which would read as the item's price.
TEST_F(StoreTest, EachPriceBandHasItsOwnPictureAndNoNumber) {
    const double prices[] = {500, 2000, 6000, 20000, 50000, 100000, 200000, 400000, 900000, 2e6};
    int lastInk = 0;
    for (int band = 1; band <= 10; ++band) {
        SCOPED_TRACE(band);
        auto st = std::make_shared<display::Stage>();
        auto v = st->addChild(std::make_shared<StoreValue>(62, 157, prices[band - 1]));
        EXPECT_EQ(v->currentFrame(), band);
        // Walks the whole tree under the badge with an explicit stack, so a text field nested at
        // any depth is found.
        std::vector<const display::DisplayObject*> todo{v.get()};
        while (!todo.empty()) {
            const auto* o = todo.back();
            todo.pop_back();
            EXPECT_FALSE(dynamic_cast<const display::TextField*>(o)) << o->name();
            if (const auto* c = o->asContainer())
                for (int i = 0; i < c->numChildren(); ++i) todo.push_back(c->getChildAt(i).get());
        }
        const auto b = v->stageBounds();
        ASSERT_TRUE(b);
        display::BitmapData out;
        display::Renderer().render(*st, out);
        // The bars are drawn dark on the pill: more of them lit, more dark ink.
        int ink = 0;
        // Counts dark pixels by their green channel, bits 8 to 15 of the colour. Staying 4 pixels
        // inside the bounds keeps the badge's rim out of the count.
        for (int y = int(b->y) + 4; y < int(b->y + b->height) - 4; ++y)
            for (int x = int(b->x) + 4; x < int(b->x + b->width) - 4; ++x)
                if (((out.getPixel32(x, y) >> 8) & 0xff) < 100) ++ink;
        // Must rise with each band; as lastInk starts at 0, the first band too needs at least one
        // dark pixel.
        EXPECT_GT(ink, lastInk);
        lastInk = ink;
    }
}

TEST_F(StoreTest, OwnedWorkshopTilesAreVeiledOnEveryBuildButConsumablesNever) {
    KezMain::workshopInventory[2][0][1]->push_back("Core003");
    open();
    auto sub = openGrid(2, 2);  // CORES
    ASSERT_TRUE(sub);
    auto tiles = sub->sController->storeItemsHolder();
    for (int t = 0; t < tiles->numChildren(); ++t) {
        auto tile =
            std::dynamic_pointer_cast<display::DisplayObjectContainer>(tiles->getChildAt(t));
        // Each tile carries the veil, and its alpha tells them apart: 0.9 on the owned core, 0 on
        // the others.
        EXPECT_DOUBLE_EQ(tile->getChildByName("purch")->alpha(),
                         tile->name() == "Core003" ? 0.9 : 0)
            << tile->name();
        EXPECT_TRUE(tile->getChildByName("storeValue"));
    }
    shot("StoreGrid");
    tapAt(365, 135);
    // Batteries held are never veiled.
    KezMain::consumableInventory[0]->push_back("Battery01");
    auto cells = openGrid(5, 1);
    auto first = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
        cells->sController->storeItemsHolder()->getChildAt(0));
    EXPECT_EQ(first->name(), "Battery01");
    EXPECT_DOUBLE_EQ(first->getChildByName("purch")->alpha(), 0);
}

TEST_F(StoreTest, TooYoungAPetSeesTheAgeBlockerOverTheWholeCategory) {
    // The stage asked for is a minimum: a young pet may enter the YOUNG category that blocks a
    // larva, but not a MATURE one.
    const struct {
        const char* stage;
        int home, button;
        const char* age;  // empty: no blocker
    } cases[] = {{"larva", 1, 1, "YOUNG"},  {"larva", 1, 6, "ADULT"}, {"adult", 1, 5, "MATURE"},
                 {"young", 0, 3, "MATURE"}, {"young", 1, 1, ""},      {"mature", 1, 5, ""},
                 {"larva", 2, 1, ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.stage) + " " + std::to_string(k.home) + "/" +
                     std::to_string(k.button));
        // Run again by hand, since gtest calls it once for the whole test and each row needs a
        // fresh start.
        SetUp();
        KezMain::lifeStage = k.stage;
        open();
        auto sub = openGrid(k.home, k.button);
        ASSERT_TRUE(sub);
        const bool blocked = *k.age != '\0';
        EXPECT_EQ(sub->ageBlocker()->visible(), blocked);
        // Taps the first tile's place. Under the blocker this must open nothing; without it the
        // purchase page comes up, which shows that the point does hit a tile.
        auto [x, y] = cellCentre(0, 0);
        tapAt(x, y);
        EXPECT_EQ(static_cast<bool>(purchasePage()), !blocked);
        if (blocked) {
            EXPECT_EQ(text(sub, "ageBlocker.age"), k.age);
            EXPECT_EQ(text(sub, "ageBlocker.cannotBuyYetTF").rfind("ONLY AVAILABLE", 0), 0u);
            if (std::string(k.age) == "YOUNG") shot("StoreAgeBlocker");
        }
        holderIGM->removeChildren();
    }
}

TEST_F(StoreTest, ClosingFromTheGameScreenTakesEverythingAwaySilently) {
    open();
    auto sub = openGrid(2, 1);
    auto [x, y] = cellCentre(0, 0);
    tapAt(x, y);
    // The shared pointers keep the pages alive after closing, so their parent() can still be
    // asked.
    auto pPage = purchasePage();
    ASSERT_TRUE(pPage);
    store->closeThis(nullptr);
    EXPECT_FALSE(pPage->parent());
    EXPECT_FALSE(sub->parent());
    EXPECT_FALSE(store->parent());
    // Calling closeThis directly with a null event leaves the counter alone; the tap on the close
    // control further down raises it to 1.
    EXPECT_EQ(toggles->n, 0);

    open();
    openGrid(3, 1);
    tapAt(415, 135);  // the store's close control, over the sub page
    EXPECT_FALSE(store->parent());
    EXPECT_EQ(toggles->n, 1);
}

TEST_F(StoreTest, BackMakesANewCategoryPageAndReachesThePurchasePageFirst) {
    open();
    auto sub = openGrid(2, 3);  // STORAGE
    auto [x, y] = cellCentre(0, 1);
    tapAt(x, y);
    ASSERT_TRUE(purchasePage());
    // While the purchase page lies on top, the sub page's BACK is switched off, so one tap at the
    // shared point closes just one level.
    EXPECT_FALSE(sub->backBtn->mouseEnabled());
    tapAt(314, 135);  // BACK area: the purchase page's own BACK takes it
    EXPECT_FALSE(purchasePage());
    EXPECT_EQ(subPage(), sub);
    EXPECT_TRUE(sub->backBtn->mouseEnabled());
    tapAt(314, 135);  // now the sub page's BACK
    auto page = std::dynamic_pointer_cast<StorePage>(openPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->values().className, "UpgradesPage");
    // The new category page has taken the sub page's place in the holder and isn't laid over it.
    EXPECT_EQ(store->holderStorePage()->numChildren(), 1);
    EXPECT_FALSE(store->homePage()->visible());
    // HOME on a sub page with its purchase page open leads home.
    auto [sx, sy] = slotCentre(3, "UpgradesPage");
    tapAt(sx, sy);
    tapAt(x, y);
    ASSERT_TRUE(purchasePage());
    tapAt(365, 135);
    EXPECT_FALSE(openPage());
    EXPECT_TRUE(store->homePage()->visible());
    tapHome(7);
    EXPECT_TRUE(std::dynamic_pointer_cast<StorePage>(openPage()));
}

TEST_F(StoreTest, HelpPagesShowOnceForEachScreenWhileDue) {
    KezMain::helpStatus = "helpOn";
    const auto overlays = [this] {
        int n = 0;
        for (const auto& c : h.stagePtr()->children())
            if (std::dynamic_pointer_cast<TutorialOverlay>(c)) ++n;
        return n;
    };
    const auto clear = [this] {
        // A copy of the child list, since removing overlays changes the stage's children while the
        // loop runs.
        auto kids = h.stagePtr()->children();
        for (const auto& c : kids)
            if (std::dynamic_pointer_cast<TutorialOverlay>(c)) h.stage().removeChild(c.get());
    };
    open();
    shot("StoreHomeHelp");
    EXPECT_EQ(overlays(), 1);
    // Overlays are removed between steps, so each count of 1 stands for one put up by the screen
    // just opened, not for a leftover.
    clear();
    tapHome(2);
    EXPECT_EQ(overlays(), 1);
    clear();
    auto [x, y] = slotCentre(1, "UpgradesPage");
    tapAt(x, y);
    EXPECT_EQ(overlays(), 1);
    clear();
    auto [cx, cy] = cellCentre(0, 0);
    tapAt(cx, cy);
    EXPECT_EQ(overlays(), 1);
    clear();
    store->closeThis(nullptr);

    // helpStatus is still helpOn, so these four names are what keeps the overlays away on the same
    // walk from the store to the purchase page.
    KezMain::dontShowAgain = {"store", "storePage", "productsPage", "purchasePage"};
    open();
    openGrid(2, 1);
    tapAt(cx, cy);
    EXPECT_TRUE(purchasePage());
    EXPECT_EQ(overlays(), 0);
}

}  // namespace
