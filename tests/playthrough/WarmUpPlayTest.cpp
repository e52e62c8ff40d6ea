#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "GameWarmUp.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Renderer.h"
#include "display/Stage.h"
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

// The menus' art is prepared again once the window takes a new size on the game screen: the
// settings menu's first frames at 1080 x 1920 then have little left to make.
TEST(WarmUpPlay, ANewWindowSizeOnTheGameScreenPreparesTheMenusAgain) {
    int made[2] = {};
    for (bool warmUp : {false, true}) {
        SCOPED_TRACE(warmUp ? "warm" : "cold");
        KezMain::warmUpArt = warmUp;
        GameRandom::seed(21);
        PlayThrough play;
        ASSERT_TRUE(play.playNewGame("Cog", 2));
        play.skipTime(5 * 60 * 1000.0, 5000);
        SaveLoadController().saveSO();
        play.quit();
        display::SvgCache::shared().clear();
        play.launch();
        const auto framesWhile = [&](const std::function<bool()>& going) {
            for (int f = 0; f < 900 && going(); ++f) {
                play.frames(1);
                if (display::SvgCache::shared().picturesPending() > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        framesWhile([&] { return !play.find("gameScreen"); });
        ASSERT_TRUE(play.settleOnGameScreen());
        framesWhile([&] { return play.root()->warmUp() != nullptr; });
        // The window grows, and its frames are drawn at the new size from then on.
        auto& stage = *play.root()->stageRaw();
        stage.setDisplaySize(1080, 1920);
        display::Renderer window;
        display::BitmapData out;
        const double scale = stage.displayScale();
        window.render(stage, out, scale);
        framesWhile([&] { return play.root()->warmUp() == nullptr; });
        framesWhile([&] { return play.root()->warmUp() != nullptr; });
        EXPECT_EQ(play.root()->warmUp(), nullptr);
        const int before = display::SvgCache::shared().rasterisations();
        ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.settingsMenuBTN"));
        for (int f = 0; f < 20; ++f) {
            play.frames(1);
            window.update(stage, out, scale);
        }
        made[warmUp] = display::SvgCache::shared().rasterisations() - before;
        KezMain::warmUpArt = true;
    }
    EXPECT_GT(made[0], 10);
    EXPECT_LT(made[1], made[0] / 4) << "warm " << made[1] << ", cold " << made[0];
}

}  // namespace
