/*
 * Plays a first launch through to a charged, living pet on the game screen, then checks that
 * skipping time costs the pet the same charge as playing it frame by frame.
 */
#include <gtest/gtest.h>

#include "GameScreen.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "support/PlayThrough.h"

namespace {

TEST(NewGamePlay, FromTheFirstLaunchToALivingPetOnTheGameScreen) {
    testsupport::PlayThrough play;
    play.launch();
    ASSERT_TRUE(play.waitFor("nextBtn", 600));
    ASSERT_TRUE(play.playNewGame("Bolt", 2));
    play.shot("newGame10GameScreen");

    auto screen = play.root()->gameScreen;
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->miv);
    EXPECT_FALSE(screen->miv->isHusk());
    EXPECT_TRUE(Kezmind::MIVisCharged());
    EXPECT_EQ(KezMain::yourKezName, "Bolt");
    EXPECT_EQ(KezMain::duruSelection, 2);
    EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"), "1500");
    EXPECT_TRUE(play.messages().empty());
}

// Skipping time by big steps keeps the clock honest: the pet drains as it does frame by frame.
TEST(NewGamePlay, SkippedTimeDrainsThePetAsPlayedTime) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    for (double step : {100.0, 1000.0, 10000.0}) {
        const double start = Kezmind::currentCharge;
        play.playFor(30000);
        const double played = start - Kezmind::currentCharge;
        // The charge is read again because the played half minute has already lowered it. The
        // skipped loss may differ from the played one by 5 percent, so a played loss of 200 allows
        // 190 to 210.
        const double before = Kezmind::currentCharge;
        const double clock = play.clock().nowMs();
        play.skipTime(30000, step);
        EXPECT_NEAR(play.clock().nowMs() - clock, 30000, 40) << step;
        EXPECT_NEAR(before - Kezmind::currentCharge, played, played * 0.05) << step;
    }
}

}  // namespace
