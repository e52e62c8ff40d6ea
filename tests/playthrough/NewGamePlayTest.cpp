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
    play.shot("newGame1Welcome");
    ASSERT_TRUE(play.playNewGame("Bolt", 2));
    play.shot("newGame9GameScreen");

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

}  // namespace
