#include <gtest/gtest.h>

#include "GameScreen.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

// What the player would call "the same pet": who it is, how it looks and how it is doing.
struct PetRecord {
    std::string name;
    double chassis = 0;
    int incubator = 0;
    int favColour = 0;
    std::vector<double> nubs;
    double born = 0;
    int charge = 0;
    double dataBits = 0;
    std::string walletText;

    static PetRecord now(PlayThrough& play) {
        PetRecord r;
        r.name = KezMain::yourKezName;
        r.chassis = KezMain::chassisNumber;
        r.incubator = KezMain::duruSelection;
        r.favColour = KezMain::favColour;
        r.nubs = KezMain::nubTypes;
        r.born = play.clock().nowMs() - Kezmind::getAge();
        r.charge = Kezmind::currentCharge;
        r.dataBits = WalletController::getDataBits();
        r.walletText = play.textOf("gameScreen.topIcons.wallet");
        return r;
    }
};

TEST(RelaunchPlay, QuittingSavesThePetAndANewProcessContinuesIt) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Sprocket", 3));
    // Some life lived: the charge has gone down from full.
    play.skipTime(10 * 60 * 1000.0, 5000);
    ASSERT_TRUE(play.settleOnGameScreen());
    const PetRecord before = PetRecord::now(play);
    ASSERT_GT(before.born, 0);
    ASSERT_FALSE(before.nubs.empty());
    ASSERT_TRUE(Kezmind::hasCharge);

    // The app goes to the background and is closed there.
    play.deactivate();
    play.quit();
    EXPECT_NE(KezMain::yourKezName, before.name) << "the process's state was not forgotten";

    play.clock().advance(30 * 1000.0);
    play.launch();
    ASSERT_TRUE(play.settleOnGameScreen());
    play.shot("relaunch1GameScreen");
    auto screen = play.root()->gameScreen;
    ASSERT_TRUE(screen && screen->miv);
    EXPECT_FALSE(screen->miv->isHusk());
    EXPECT_TRUE(play.shown("gameScreen.holderMIV"));

    const PetRecord after = PetRecord::now(play);
    EXPECT_EQ(after.name, "Sprocket");
    EXPECT_EQ(after.chassis, before.chassis);
    EXPECT_EQ(after.incubator, 3);
    EXPECT_EQ(after.favColour, before.favColour);
    EXPECT_EQ(after.nubs, before.nubs);
    EXPECT_EQ(after.born, before.born);
    EXPECT_EQ(after.dataBits, before.dataBits);
    EXPECT_EQ(after.walletText, before.walletText);
    // Thirty seconds away cost at most a little charge, and the pet lives on.
    EXPECT_LE(after.charge, before.charge);
    EXPECT_GE(after.charge, before.charge - 1);
    EXPECT_TRUE(Kezmind::hasCharge);

    // The pet's life goes on in the new process: its charge keeps falling.
    play.skipTime(10 * 60 * 1000.0, 5000);
    EXPECT_LT(Kezmind::currentCharge, after.charge);
    EXPECT_TRUE(Kezmind::hasCharge);
}

// The desktop host keeps the timers running while the app is in the background. When the pet's
// charge runs out there, the return must not bring back a pet that looks alive but no longer
// lives: either its death plays out, or it lives on with its tick running.
TEST(RelaunchPlay, APetWhoseChargeRanOutWhileAwayDoesNotFreeze) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Sleepy", 1));
    ASSERT_TRUE(play.waitUntil(
        [&] {
            play.skipTime(30 * 1000.0, 5000);
            return Kezmind::currentCharge < 5000;
        },
        "the charge running low", 200));
    ASSERT_TRUE(Kezmind::hasCharge);
    play.deactivate();
    ASSERT_TRUE(play.waitUntil(
        [&] {
            play.skipTime(30 * 1000.0, 5000);
            return !Kezmind::hasCharge;
        },
        "the charge running out in the background", 200));
    play.activate();
    play.skipTime(60 * 1000.0, 5000);
    if (Kezmind::hasCharge) {
        const int charge = Kezmind::currentCharge;
        play.skipTime(60 * 1000.0, 5000);
        EXPECT_LT(Kezmind::currentCharge, charge)
            << "a living pet whose tick has stopped: its charge stays at " << charge;
    } else {
        EXPECT_TRUE(play.waitTappable("continueBtn", 90 * 30)) << "the death plays out";
    }
}

}  // namespace
