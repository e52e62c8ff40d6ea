#include <gtest/gtest.h>

#include "GameScreen.h"
#include "KezMain.h"
#include "RateBox.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

constexpr double MINUTE = 60 * 1000.0;

// Monday 23:55 UTC: the player leaves for ten minutes and comes back on Tuesday.
TEST(AppReturnPlay, ComingBackOnANewDayPaysTheDailyBonusWithAMessage) {
    PlayThrough play(PlayThrough::DEFAULT_START + 11 * 60 * MINUTE + 55 * MINUTE);
    ASSERT_TRUE(play.playNewGame("Daily", 1));
    const double before = WalletController::getDataBits();
    play.deactivate();
    play.clock().advance(10 * MINUTE);
    play.activate();
    std::string text;
    play.frames(5);
    play.shot("return1DailyBonus");
    ASSERT_TRUE(testsupport::okayMessage(play, &text));
    EXPECT_NE(text.find("1500"), std::string::npos) << text;
    ASSERT_TRUE(play.settleOnGameScreen());
    const std::string icon = play.textOf("gameScreen.topIcons.wallet");
    // The wallet overlay shows the new balance.
    ASSERT_TRUE(play.waitTappable("gameScreen.holderBTNs.walletBTN"));
    EXPECT_TRUE(play.tapOn("gameScreen.holderBTNs.walletBTN"));
    ASSERT_TRUE(play.waitTappable("holderTopMenus..closeBtn"));
    EXPECT_NE(play.textOf("holderTopMenus..bitsBalance").find("3000"), std::string::npos);
    ASSERT_TRUE(play.tapOn("holderTopMenus..closeBtn"));
    EXPECT_EQ(WalletController::getDataBits(), before + 1500);
    ASSERT_TRUE(play.settleOnGameScreen());
    EXPECT_TRUE(Kezmind::hasCharge);

    // Back again the same day: no second bonus.
    play.deactivate();
    play.clock().advance(MINUTE);
    play.activate();
    play.frames(10);
    EXPECT_TRUE(play.messages().empty());
    EXPECT_EQ(WalletController::getDataBits(), before + 1500);
    EXPECT_EQ(icon, std::to_string(static_cast<long long>(before + 1500)))
        << "the wallet icon shows the bonus as soon as it is paid";
}

std::shared_ptr<display::DisplayObject> rateBoxShown(PlayThrough& play) {
    std::vector<std::shared_ptr<display::DisplayObject>> all;
    display::collectTree(play.harness().stagePtr(), all);
    for (auto& o : all)
        if (std::dynamic_pointer_cast<RateBox>(o) && PlayThrough::isShown(*o)) return o;
    return nullptr;
}

// This build has no store review link: however often the player comes back, no prompt offers
// dataBits for a rating that could not be given.
TEST(AppReturnPlay, WithoutAStoreLinkNoRatePromptIsOffered) {
    ASSERT_TRUE(KezMain::PLAY_APP_ID.empty()) << "a build with a review link";
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Rater", 1));
    const double before = WalletController::getDataBits();
    bool offered = false;
    for (int trip = 0; trip < 2 * KezMain::HOW_MANY_TABS_BEFORE_ASKING_TO_RATE + 1; ++trip) {
        play.deactivate();
        play.clock().advance(1000);
        play.activate();
        play.frames(10);
        if (auto box = rateBoxShown(play)) {
            offered = true;
            play.shot("return2RatePrompt");
            // The player would tap RATE! and be paid for a page that never opens.
            ASSERT_TRUE(play.tapOnObject(headless::StageHarness::find(box, "rateBtn")));
            play.frames(5);
            break;
        }
    }
    EXPECT_FALSE(offered) << "the rate prompt is offered without a store review link; RATE! paid "
                          << WalletController::getDataBits() - before << " dataBits and opened "
                          << play.services().links->opened.size() << " page(s)";
    EXPECT_EQ(WalletController::getDataBits(), before);
}

}  // namespace
