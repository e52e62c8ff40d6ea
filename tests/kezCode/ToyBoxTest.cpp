#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseBrain.h"
#include "GameSeams.h"
#include "KezMain.h"
#include "appMenus/PetHost.h"
#include "controllers/ArrayController.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "funStuff/toys/BobayBish.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "overlays/ToyBoxOverlay.h"

namespace {

// The play screen as the toy box and the fish see it: the toy layer over the pet, the holder
// the box sits in, the pet's simulation, and an ear for the box's closing.
struct Screen : display::Sprite, PetHost {
    // A separate layer from the menu holder, so a fish stays when the box that brought it has
    // gone.
    std::shared_ptr<display::Sprite> toysFG = std::make_shared<display::Sprite>();
    std::shared_ptr<display::Sprite> holderTopMenus = std::make_shared<display::Sprite>();
    std::shared_ptr<Kezmind> pet = std::make_shared<Kezmind>();
    int toggles = 0;
    std::shared_ptr<Kezmind> petSimulation() override { return pet; }
    // One count per closing event; tests use it to tell a button's close from a silent removal.
    void hear(display::Event&) { ++toggles; }
};

// Stage points inside the first tile and on the two buttons, which share one height.
constexpr double TILE0_X = 70, TILE0_Y = 375;
constexpr double PACK_X = 267, CLOSE_X = 387, BTN_Y = 715;

class ToyBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::workshopInventory = built.workshopInventory;
        BaseBrain::resetStats();
        Kezmind::hasCharge = true;
        screen = h.stage().addChild(std::make_shared<Screen>());
        // The simulation must be running before a fish can cheer the pet.
        screen->pet->activateBaseBrain();
        screen->toysFG->setName("toysFG");
        screen->addChild(screen->toysFG);
        screen->addChild(screen->holderTopMenus);
        // The screen listens to itself, so an event sent further down reaches it only by way of
        // the display tree.
        screen->addEventListener("toggleMenuIcons", screen, &Screen::hear);
        // Replaces chance with the queued numbers, taken from the front; once the queue is empty
        // each draw is 0.5. The lambda holds the fixture's address, and draws, declared first, is
        // destroyed after the stage and screen.
        GameSeams::toyRandom = [this] {
            const double r = draws.empty() ? 0.5 : draws.front();
            if (!draws.empty()) draws.erase(draws.begin());
            return r;
        };
    }
    // One test takes the charge away, and the flag is static, so it is put back for whatever runs
    // next.
    void TearDown() override { Kezmind::hasCharge = true; }
    // Gives a reference to the live owned list, so assigning to it changes what the next opened
    // box offers.
    kez::RefList& toys() {
        return *InventoryController::getInventory("workshopInventory", {3, 0, 2});
    }
    std::shared_ptr<ToyBoxOverlay> open() {
        box = screen->holderTopMenus->addChild(std::make_shared<ToyBoxOverlay>());
        h.step();
        return box;
    }
    // Reads the first child of the toy layer; null when the layer is empty or holds something
    // else.
    std::shared_ptr<BobayBish> fish() {
        return screen->toysFG->numChildren()
                   ? std::dynamic_pointer_cast<BobayBish>(screen->toysFG->getChildAt(0))
                   : nullptr;
    }
    // The inner drawing carries the size, while the fish's own scaleX carries the direction it
    // faces. A fish must be present.
    double innerScale() { return fish()->getChildByName("innerFish")->scaleX(); }

    std::vector<double> draws;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<ToyBoxOverlay> box;
};

TEST_F(ToyBoxTest, TextsAndAnEmptyBoxThatStillWorks) {
    open();
    EXPECT_EQ(box->getChildByNameAs<display::TextField>("toyInfo")->text(),
              "SELECT A TOY FOR YOUR MIV TO PLAY WITH, TOYS WIL BE PURCHASEABLE IN THE STORE AS "
              "AND WHEN THEY ARE DEVELOPED");
    EXPECT_EQ(box->getChildByNameAs<display::TextField>("removeBtnTF")->text(),
              "PACK AWAY ANY TOYS");
    EXPECT_EQ(box->getChildByNameAs<display::TextField>("closeBtnTF")->text(), "CLOSE");
    EXPECT_EQ(box->getChildByNameAs<display::DisplayObjectContainer>("inventory")->numChildren(),
              0);
    // This fish was not picked from the box; packing away clears the layer all the same, and
    // leaves the box open without an event.
    auto stray = screen->toysFG->addChild(std::make_shared<BobayBish>());
    h.tap(PACK_X, BTN_Y);
    EXPECT_EQ(screen->toysFG->numChildren(), 0);
    EXPECT_TRUE(box->parent());
    EXPECT_EQ(screen->toggles, 0);
    h.tap(CLOSE_X, BTN_Y);
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(box->parent());

    open();
    // Called directly, closeThis takes the box off but sends no toggle, so the count stays at 1.
    box->closeThis(nullptr);
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_EQ(screen->holderTopMenus->numChildren(), 0);
}

TEST_F(ToyBoxTest, TilesSixToARowInTextOrderAndAToyWithoutAFishAddsNothing) {
    // Given out of order on purpose. In text order a name comes before a longer one that starts
    // with it, so "ToyB" precedes "ToyBobayBish".
    toys() = {"ToyBobayBish", "ToyG", "ToyF", "ToyE", "ToyD", "ToyC", "ToyB"};
    open();
    auto grid = box->getChildByNameAs<display::DisplayObjectContainer>("inventory");
    ASSERT_EQ(grid->numChildren(), 7);
    const char* order[] = {"ToyB", "ToyBobayBish", "ToyC", "ToyD", "ToyE", "ToyF", "ToyG"};
    auto first = grid->getChildAt(0);
    for (int i = 0; i < 7; ++i) {
        auto t = grid->getChildAt(i);
        EXPECT_EQ(t->name(), order[i]);
        EXPECT_DOUBLE_EQ(t->scaleX(), 0.25);
        // Tiles 0 to 5 fill the first row one tile width apart; tile 6 starts the second row at x
        // = 0, one tile height down.
        EXPECT_DOUBLE_EQ(t->x(), i < 6 ? first->width() * i : 0) << i;
        EXPECT_DOUBLE_EQ(t->y(), i < 6 ? 0 : first->height()) << i;
        EXPECT_FALSE(std::dynamic_pointer_cast<display::DisplayObjectContainer>(t)
                         ->getChildByName("overlayHolder")
                         ->visible());
    }
    // A fish is already out, to show that picking a toy clears the layer even when nothing takes
    // its place.
    screen->toysFG->addChild(std::make_shared<BobayBish>());
    h.tap(TILE0_X, TILE0_Y);  // "ToyB": no such toy
    EXPECT_EQ(screen->toysFG->numChildren(), 0);
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(box->parent());
    // The box sorts the owned list in place and takes nothing from it.
    EXPECT_EQ(toys(),
              (kez::RefList{"ToyB", "ToyBobayBish", "ToyC", "ToyD", "ToyE", "ToyF", "ToyG"}));
}

TEST_F(ToyBoxTest, PickingTheFishAgainReplacesItWithAFreshOne) {
    toys() = {"ToyBobayBish"};
    open();
    h.tap(TILE0_X, TILE0_Y);
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(box->parent());
    auto first = fish();
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->x(), 500 - 4);  // placed at 500, it swam once in that frame
    EXPECT_DOUBLE_EQ(first->y(), 500);
    // Lets the first fish swim and flick for a while, so that its successor's starting values can
    // be told from a fish simply left in place.
    h.advanceMs(2000);
    EXPECT_GT(first->tailFlickCounter, 0);
    EXPECT_LT(first->x(), 500);

    open();
    h.tap(TILE0_X, TILE0_Y);
    ASSERT_EQ(screen->toysFG->numChildren(), 1);
    auto second = fish();
    // The test still holds the first fish, so the new one cannot share its address and the
    // comparison is sound.
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->parent());
    // The replaced fish must also drop its timer, or it would go on cheering the pet unseen.
    EXPECT_FALSE(first->tailTimer);
    EXPECT_EQ(second->curentTailFlickDelay, 1u);
    EXPECT_EQ(second->tailFlickCounter, 0);
    EXPECT_DOUBLE_EQ(second->x(), 500 - 4);
    EXPECT_DOUBLE_EQ(second->y(), 500);
    EXPECT_EQ(screen->toggles, 2);
}

TEST_F(ToyBoxTest, OneFullCycleOfFlicksCheersThePetBySixtyTwoHundredths) {
    screen->toysFG->addChild(std::make_shared<BobayBish>());
    const double fun = BaseBrain::entertainment, happy = BaseBrain::happiness;
    // Each tick adds 0.01, so 31 of them make 0.31. The delay index is 1 in the fast phase and 0
    // in the slow one, and the flick counter starts again at the change.
    h.advanceMs(6250);  // 31 fast ticks, then the slow phase begins
    EXPECT_EQ(fish()->curentTailFlickDelay, 0u);
    EXPECT_EQ(fish()->tailFlickCounter, 0);
    EXPECT_NEAR(BaseBrain::entertainment - fun, 0.31, 1e-9);
    // The slow phase adds the other 0.31 and takes about four times as long; then the index
    // returns to 1.
    h.advanceMs(24850);
    EXPECT_EQ(fish()->curentTailFlickDelay, 1u);
    // Adding 0.01 over and over is not exact in doubles, hence the tolerance.
    EXPECT_NEAR(BaseBrain::entertainment - fun, 0.62, 1e-9);
    EXPECT_NEAR(BaseBrain::happiness - happy, 0.62, 1e-9);

    // One more tick would give 100.005, so an exact 100 shows the cap.
    BaseBrain::happiness = 99.995;
    h.advanceMs(250);
    EXPECT_EQ(BaseBrain::happiness, 100);
}

TEST_F(ToyBoxTest, SizeAndHeightChangeOnlyAtTheTurningPoints) {
    // Queued before the fish exists, so even a draw made while it is being created comes from this
    // list.
    draws = {0.2, 0.5, 0.9, 0.0};
    screen->toysFG->addChild(std::make_shared<BobayBish>());
    h.step();
    auto f = fish();
    EXPECT_DOUBLE_EQ(f->x(), 496);
    EXPECT_DOUBLE_EQ(f->y(), 500);
    EXPECT_DOUBLE_EQ(f->scaleX(), 1);
    EXPECT_DOUBLE_EQ(innerScale(), 1);
    // At 4 px a frame, 174 frames take it from 496 to 496 - 696 = -200. It has reached the edge
    // but not yet turned, so size and height are still the first ones.
    h.step(174);
    EXPECT_DOUBLE_EQ(f->x(), -200);
    EXPECT_DOUBLE_EQ(innerScale(), 1);
    EXPECT_DOUBLE_EQ(f->y(), 500);
    h.step();  // the turn: smallest size, 10 + 710 * 0.5
    EXPECT_DOUBLE_EQ(innerScale(), 0.365);
    EXPECT_DOUBLE_EQ(f->y(), 365);
    // The flip and the first stroke back show one frame after the new size and height.
    h.step();
    EXPECT_DOUBLE_EQ(f->scaleX(), -1);
    EXPECT_GT(f->x(), -200);
    // Ten frames into the return nothing has been redrawn by chance; size and height hold until
    // the next turn.
    h.step(10);
    EXPECT_DOUBLE_EQ(innerScale(), 0.365);
    EXPECT_DOUBLE_EQ(f->y(), 365);
}

TEST_F(ToyBoxTest, APetWithoutChargeSendsTheFishAwayAtItsNextTick) {
    screen->toysFG->addChild(std::make_shared<BobayBish>());
    h.advanceMs(500);
    const double fun = BaseBrain::entertainment;
    Kezmind::hasCharge = false;
    // Long enough for one fast tick. That tick removes the fish instead of cheering the pet, so
    // entertainment stays exactly as it was.
    h.advanceMs(250);
    EXPECT_EQ(screen->toysFG->numChildren(), 0);
    EXPECT_EQ(BaseBrain::entertainment, fun);
}

TEST_F(ToyBoxTest, AFishTakenAwayWithItsScreenStopsWorking) {
    auto f = screen->toysFG->addChild(std::make_shared<BobayBish>());
    h.advanceMs(500);
    // The fixture and the test still hold the screen and the fish, so neither is destroyed:
    // leaving the stage is by itself what must stop the timer.
    h.stage().removeChild(screen);
    const double fun = BaseBrain::entertainment;
    h.advanceMs(2000);
    EXPECT_EQ(BaseBrain::entertainment, fun);
    EXPECT_FALSE(f->tailTimer);
}

}  // namespace
