// Every int of the saved game at the ends of the int range: each is refused (its field keeps a
// value play can reach), and the game then starts, plays, ticks, pauses and resumes on it
// without any arithmetic overflowing (the sanitizer build aborts on one).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "GameScreen.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/SaveLoadController.h"
#include "headless/SaveLoadTestState.h"
#include "platform/KeyValueStore.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

using platform::StoreValue;

TEST(SaveLoadRangeTest, IntsAtTheEndsOfTheirRangeAreRefusedAndTheGamePlaysOn) {
    for (const int extreme : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(extreme);
        headless::TempPrefDir prefs;
        headless::FakeServices fakes;
        headless::StageHarness h;
        savetest::freshProcess();
        savetest::gameInProgress();
        const double now = h.clock().nowMs();
        KezMain::referenceTime = now - 3600000;
        KezMain::lifeStage = Kezmind::myLifeStage = "larva";
        KezMain::gamePaused = false;
        Kezmind::timeOfPreviousTick = now;
        Kezmind::hasCharge = true;
        ASSERT_TRUE(SaveLoadController().saveSO());

        // Every key saved as an int gets the extreme.
        size_t ints = 0;
        {
            platform::KeyValueStore store(KezMain::SHARED_OBJECT);
            for (const auto& k : SaveLoadController::keys()) {
                const auto v = store.get(k.key);
                if (!v || !v->asInt()) continue;
                ++ints;
                store.set(k.key, StoreValue::integer(extreme));
            }
            ASSERT_TRUE(store.flush());
        }
        EXPECT_GE(ints, 14u);

        savetest::freshProcess();
        SaveLoadController().loadSO();
        EXPECT_EQ(SaveLoadController::lastRefusedCount(), ints);

        savetest::freshProcess();
        auto root = h.stage().addChild(std::make_shared<KezMain>());
        ASSERT_FALSE(KezMain::newGame);
        h.stage().activate();
        h.step(IntroAnimations::LAST_FRAME + 1);
        ASSERT_TRUE(root->gameScreen);
        for (int round = 0; round < 3; ++round) {
            h.advanceMs(40000);  // more than one dance delay of ticks
            h.stage().deactivate();
            h.advanceMs(5000);
            h.stage().activate();
        }
        EXPECT_GE(KezMain::showAd, 1);
        EXPECT_GE(KezMain::stepsToRatePopup, 0);
        EXPECT_GE(Kezmind::redanceEvery30Seconds, 1);
        EXPECT_GE(Kezmind::currentCharge, 0);
        h.stage().removeChildren();
    }
}

}  // namespace
