#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "GameWarmUp.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/SvgCache.h"
#include "reuse/GameRandom.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

// What a returning player's launch comes to: the game screen's first frame and the art it still
// had to make, the screen settled, the store's first opening, and the game's state.
struct Landing {
    bool warmedByHandOff = false;
    int madeByFirstFrame = 0;
    display::BitmapData firstFrame, settled, store;
    std::string state;
};

bool samePixels(const display::BitmapData& a, const display::BitmapData& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.height()) * a.strideBytes()) == 0;
}

// `kind`: the pet's kind index saved, or -1 for the one the new game gave it.
Landing returnToTheGame(bool warmUp, double kind) {
    Landing out;
    KezMain::warmUpArt = warmUp;
    GameRandom::seed(21);
    PlayThrough play;
    EXPECT_TRUE(play.playNewGame("Cog", 2));
    play.skipTime(5 * 60 * 1000.0, 5000);
    if (kind >= 0) KezMain::whichMIV = kind;
    SaveLoadController().saveSO();
    play.quit();
    // Nothing of the last process's art is left to find.
    display::SvgCache::shared().clear();
    play.launch();
    // The frames come as fast as they are stepped here: while the store's worker still makes the
    // warm-up's pictures, each waits a little for it, as a window's frame does.
    for (int f = 0; f < 600 && !play.find("gameScreen"); ++f) {
        play.frames(1);
        if (display::SvgCache::shared().picturesPending() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(play.find("gameScreen"));
    if (auto* w = play.root()->warmUp())
        out.warmedByHandOff = w->screen().done();
    else
        out.warmedByHandOff = warmUp;  // finished and let go
    const int before = display::SvgCache::shared().rasterisations();
    out.firstFrame = play.render();
    out.madeByFirstFrame = display::SvgCache::shared().rasterisations() - before;
    EXPECT_TRUE(play.settleOnGameScreen());
    out.settled = play.render();
    std::ostringstream state;
    state << KezMain::yourKezName << ' ' << KezMain::chassisNumber << ' ' << Kezmind::currentCharge
          << ' ' << Kezmind::getAge() << ' ' << WalletController::getDataBits() << ' '
          << GameRandom::fraction();
    for (double n : KezMain::nubTypes) state << ' ' << n;
    out.state = state.str();
    EXPECT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    play.frames(20);
    out.store = play.render();
    KezMain::warmUpArt = true;
    return out;
}

// The intro prepares the game screen's art off the stage, so its first frame has little left to
// make; what the player then sees and the game they play are the same as without it.
// The same for a pet saved as a kind that has no body of its own, which the game builds as the
// kind in play.
TEST(WarmUpPlay, TheIntroPreparesTheGameScreenAndChangesNothingOfIt) {
    ASSERT_FALSE(ItemsForCompiler::has(ItemsForCompiler::MIV_TYPES + KezMain::baseSVTypes[0]));
    for (double kind : {-1.0, 0.0}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const Landing cold = returnToTheGame(false, kind);
        const Landing warm = returnToTheGame(true, kind);
        EXPECT_FALSE(cold.warmedByHandOff);
        EXPECT_TRUE(warm.warmedByHandOff);
        EXPECT_GT(cold.madeByFirstFrame, 10);
        EXPECT_LT(warm.madeByFirstFrame, cold.madeByFirstFrame / 4)
            << "warm " << warm.madeByFirstFrame << ", cold " << cold.madeByFirstFrame;
        EXPECT_TRUE(samePixels(warm.firstFrame, cold.firstFrame));
        EXPECT_TRUE(samePixels(warm.settled, cold.settled));
        EXPECT_TRUE(samePixels(warm.store, cold.store));
        EXPECT_EQ(warm.state, cold.state);
    }
}

}  // namespace
