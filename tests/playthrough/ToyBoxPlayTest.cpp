/*
 * Plays one toy's whole round through the menus: a toy box without it, the purchase, the toy in
 * play and the toy removed. What is on the screen is checked through display paths, and the toy's
 * effect through BaseBrain::entertainment, a static value read before and after stretches of play.
 * The steps build on each other: the box is looked into before buying, and the fish has to be out
 * before it can be removed.
 */
#include <gtest/gtest.h>

#include "BaseBrain.h"
#include "GameScreen.h"
#include "KezMain.h"
#include "controllers/WalletController.h"
#include "funStuff/toys/BobayBish.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

const std::string BOX = "holderTopMenus.";

// Looks only at the first child of the toy layer. Null comes back when the layer is not found, is
// no container, is empty or holds something else first.
std::shared_ptr<BobayBish> fishSwimming(PlayThrough& play) {
    auto layer = play.find("gameScreen.toysFG");
    auto c = layer ? layer->asContainer() : nullptr;
    if (!c || c->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<BobayBish>(c->getChildAt(0));
}

// The fish bought in the store, put on the screen from the toy box, swimming and cheering the
// pet; then packed away again.
TEST(ToyBoxPlay, TheFishIsPutOnTheScreenAndPackedAway) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Fishy", 1));
    // The toy costs more than a new player holds: the wallet is topped up as a purchase.
    WalletController::updateDataBits(10000, true, false);
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.toyBoxBTN"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable(BOX + ".closeBtn"));
    EXPECT_FALSE(play.find(BOX + ".inventory.ToyBobayBish")) << "no toy owned yet";
    ASSERT_TRUE(play.tapOn(BOX + ".closeBtn"));
    ASSERT_TRUE(play.settleOnGameScreen());

    ASSERT_TRUE(testsupport::buyInStore(play, "FunStuffPage", "TOYS", "ToyBobayBish"));
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.toyBoxBTN"));
    ASSERT_TRUE(play.waitTappable(BOX + ".inventory.ToyBobayBish"));
    play.shot("toyBox1Open");
    ASSERT_TRUE(play.tapOn(BOX + ".inventory.ToyBobayBish"));
    ASSERT_TRUE(play.settleOnGameScreen());
    EXPECT_TRUE(play.shown("gameScreen.topIcons"));
    auto fish = fishSwimming(play);
    ASSERT_TRUE(fish);

    const double fun = BaseBrain::entertainment;
    const double x = fish->x();
    play.playFor(1500);
    play.shot("toyBox2Fish");
    play.playFor(1500);
    EXPECT_LT(fish->x(), x) << "the fish swims in from the right";
    EXPECT_GT(BaseBrain::entertainment, fun);
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.toyBoxBTN"));
    ASSERT_TRUE(play.waitTappable(BOX + ".removeToy"));
    ASSERT_TRUE(play.tapOn(BOX + ".removeToy"));
    play.frames();
    EXPECT_FALSE(fishSwimming(play));
    EXPECT_TRUE(play.shown(BOX + ".closeBtn")) << "the box stays open after packing away";
    ASSERT_TRUE(play.tapOn(BOX + ".closeBtn"));
    ASSERT_TRUE(play.settleOnGameScreen());
    // Read afresh once the fish is gone, since the earlier reading leaves out what the fish added.
    // An equal value passes too: it may stand still but not climb.
    const double after = BaseBrain::entertainment;
    play.playFor(2000);
    EXPECT_LE(BaseBrain::entertainment, after);
}

}  // namespace
