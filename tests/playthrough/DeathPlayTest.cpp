#include <gtest/gtest.h>

#include "EndCard.h"
#include "GameScreen.h"
#include "KezMain.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

// Nobody looks after the pet: minutes pass until its charge runs out (three hours at most).
::testing::AssertionResult leftAloneUntilItDies(PlayThrough& play) {
    return play.waitUntil(
        [&] {
            play.skipTime(60 * 1000.0, 5000);
            return !Kezmind::hasCharge;
        },
        "the pet dying", 3 * 60);
}

TEST(DeathPlay, APetLeftAloneDiesAndTheEndCardLeadsToANewLivingPet) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Ozzy", 1));
    const double chassis = KezMain::chassisNumber;
    const double dataBits = WalletController::getDataBits();

    // Nobody looks after it: its charge runs down until it dies.
    ASSERT_TRUE(leftAloneUntilItDies(play));
    play.shot("death1Dead");
    const std::string cause = Kezmind::deathAnimation;

    // The death plays out, then the end card stands over everything with its CONTINUE.
    ASSERT_TRUE(play.waitTappable("continueBtn", 90 * 30));
    play.playFor(1000);
    play.shot("death2EndCard");
    EXPECT_FALSE(play.find("gameScreen")) << "the game screen goes with the pet";
    EXPECT_EQ(play.textOf("gameOverHeadingTF"), "GAME OVER");
    EXPECT_TRUE(play.showsText("Ozzy", "gameOverTextTF"));
    const std::map<std::string, std::string> causes = {{"noCharge", "Ran out of charge!"},
                                                       {"overheat", "Overheated."},
                                                       {"popped", "Popping."},
                                                       {"oldAge", "Old age."}};
    ASSERT_TRUE(causes.count(cause)) << cause;
    EXPECT_TRUE(play.showsText(causes.at(cause), "gameOverCauseOfDeathBodyTF"))
        << play.textOf("gameOverCauseOfDeathBodyTF");
    // A tap anywhere else on the card is swallowed.
    play.tapAt(240, 400);
    play.frames(5);
    EXPECT_TRUE(play.shown("continueBtn"));

    ASSERT_TRUE(play.tapOn("continueBtn"));
    // The new-game pages come back without the intro, and a new pet hatches.
    ASSERT_TRUE(play.waitTappable("nextBtn", 300));
    EXPECT_FALSE(play.find("continueBtn"));
    play.shot("death3NewGamePages");
    ASSERT_TRUE(play.playNewGame("Ozzy Two", 2));
    play.shot("death4NewPet");

    auto screen = play.root()->gameScreen;
    ASSERT_TRUE(screen && screen->miv);
    EXPECT_FALSE(screen->miv->isHusk());
    EXPECT_TRUE(Kezmind::hasCharge);
    EXPECT_EQ(KezMain::yourKezName, "Ozzy Two");
    EXPECT_EQ(KezMain::soundStatus, "soundOff") << "the next pet starts in silence";
    EXPECT_EQ(KezMain::musicStatus, "musicOff");
    EXPECT_NE(KezMain::chassisNumber, chassis);
    EXPECT_EQ(WalletController::getDataBits(), dataBits) << "a death keeps the wallet";
    EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"),
              std::to_string(static_cast<long long>(dataBits)));
    // The new pet lives on as time passes.
    const int charge = Kezmind::currentCharge;
    play.skipTime(5 * 60 * 1000.0, 5000);
    EXPECT_TRUE(Kezmind::hasCharge);
    EXPECT_LT(Kezmind::currentCharge, charge);
}

// A pet that spent some of its 1500 dies; the next pet starts with the floor of 1500, and the
// wallet overlay's figures add up to what the icon shows.
TEST(DeathPlay, TheWalletLiftedAfterADeathAgreesWithItself) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Spender", 1));
    ASSERT_TRUE(testsupport::buyInStore(play, "ConsumablesPage", "BATTERY_CELLS", "Battery04"));
    ASSERT_EQ(WalletController::getDataBits(), 1250);
    ASSERT_TRUE(leftAloneUntilItDies(play));
    ASSERT_TRUE(play.waitTappable("continueBtn", 90 * 30));
    ASSERT_TRUE(play.tapOn("continueBtn"));
    ASSERT_TRUE(play.playNewGame("Saver", 1));
    EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"), "1500");

    testsupport::WalletFigures w;
    ASSERT_TRUE(testsupport::readWallet(play, w, "death5Wallet"));
    EXPECT_EQ(w.balance, 1500) << "the wallet overlay shows " << w.balance << " (income "
                               << w.income << " - spend " << w.spend
                               << ") while the icon shows 1500";
    EXPECT_EQ(w.income - w.spend, w.balance);
    EXPECT_EQ(w.earned + w.purchased, w.income);
}

// The pet dies while the player is in a mini-game: the game goes with the arcade, its banner
// with it, and the end card still leads to a new pet.
TEST(DeathPlay, APetDyingDuringAMiniGameEndsTheGameAndShowsTheEndCard) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Gamer", 1));
    // The game costs more than a new player holds: the wallet is topped up as a purchase.
    WalletController::updateDataBits(10000, true, false);
    ASSERT_TRUE(testsupport::buyInStore(play, "GamesPage", "GAMES_PUZZLE", "Game004"));
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.arcadeBTN"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable("gamesHolder.MiniLightsOffGame"));
    ASSERT_TRUE(play.tapOn("gamesHolder.MiniLightsOffGame"));
    ASSERT_TRUE(play.waitTappable("startBox.startBtn"));
    ASSERT_TRUE(play.tapOn("startBox.startBtn"));
    ASSERT_TRUE(play.waitTappable("easy"));
    ASSERT_TRUE(play.tapOnAt("miniGameHolder", 142 + 98, 438 + 26));
    ASSERT_TRUE(play.waitFor("gridContainer"));
    ASSERT_TRUE(play.services().ads->bannerShown);

    ASSERT_TRUE(leftAloneUntilItDies(play));
    ASSERT_TRUE(play.waitTappable("continueBtn", 90 * 30));
    play.shot("death6DuringAGame");
    EXPECT_FALSE(play.find("gridContainer"));
    EXPECT_FALSE(play.find("gameScreen"));
    EXPECT_FALSE(play.services().ads->bannerShown) << "the game's banner outlived it";
    play.playFor(3000);
    ASSERT_TRUE(play.tapOn("continueBtn"));
    ASSERT_TRUE(play.playNewGame("Gamer Two", 1));
    EXPECT_TRUE(Kezmind::hasCharge);
    EXPECT_FALSE(play.services().ads->bannerShown);
}

}  // namespace
