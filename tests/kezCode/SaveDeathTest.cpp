// A pet that dies in the catch-up after a long absence keeps the cause it died of: through a
// quit during its death and the next launch, on the end card and in the save.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "EndCard.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/KeyValueStore.h"

namespace {

using platform::StoreValue;
using Snapshot = std::map<std::string, StoreValue>;

std::shared_ptr<EndCard> findEndCard(display::DisplayObjectContainer& in) {
    for (int i = 0; i < in.numChildren(); ++i) {
        auto child = in.getChildAt(i);
        if (auto card = std::dynamic_pointer_cast<EndCard>(child)) return card;
        if (auto box = std::dynamic_pointer_cast<display::DisplayObjectContainer>(child))
            if (auto card = findEndCard(*box)) return card;
    }
    return nullptr;
}

Snapshot petKeys() {
    Snapshot out;
    platform::KeyValueStore store(KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadOnly);
    for (const auto& k : SaveLoadController::keys())
        if (k.group == SaveLoadController::Group::Pet ||
            k.group == SaveLoadController::Group::Brain)
            if (auto v = store.get(k.key)) out.emplace(k.key, *v);
    return out;
}

std::string causeOnCard(const EndCard& card) {
    auto content = card.getChildByNameAs<display::MovieClip>("contentMC");
    return content->getChildByNameAs<display::TextField>("gameOverCauseOfDeathBodyTF")->text();
}

TEST(SaveDeathTest, APetThatDiedWhileAwayKeepsItsCauseThroughAQuitAndARelaunch) {
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    savetest::freshProcess();
    savetest::gameInProgress();
    const double now = h.clock().nowMs();
    KezMain::referenceTime = now - 2 * 86400000.0;
    KezMain::dateOfExit = now - 12 * 3600000.0;
    KezMain::lifeStage = Kezmind::myLifeStage = "larva";
    KezMain::gamePaused = false;
    KezMain::gameOver = false;
    Kezmind::hasCharge = true;
    Kezmind::deathAnimation = KezMain::BASIC_DEATH_TYPE;
    Kezmind::timeOfPreviousTick = now - 12 * 3600000.0;
    Kezmind::currentCharge = 50000;
    Kezmind::thermalPasteQuality = 80;
    Kezmind::burnupCoundown = 20;
    ASSERT_TRUE(SaveLoadController().saveSO());

    auto launch = [&] {
        savetest::freshProcess();
        auto root = h.stage().addChild(std::make_shared<KezMain>());
        h.stage().activate();
        h.step(IntroAnimations::LAST_FRAME + 1);
        return root;
    };
    // The first tick charges the whole absence: the pet runs out of charge.
    auto root = launch();
    ASSERT_TRUE(root->gameScreen);
    h.advanceMs(1500);
    ASSERT_FALSE(Kezmind::hasCharge);
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
    EXPECT_FALSE(findEndCard(h.stage()));  // still in its death
    h.stage().deactivate();                // the quit saves
    h.stage().removeChildren();
    const Snapshot died = petKeys();
    ASSERT_TRUE(died.at("stored_Kez_deathAnimation").asString());
    EXPECT_EQ(*died.at("stored_Kez_deathAnimation").asString(), "noCharge");

    // The next launch plays the same death to its end; nothing of the pet moves.
    launch();
    h.advanceMs(60000);
    auto card = findEndCard(h.stage());
    ASSERT_TRUE(card);
    EXPECT_EQ(causeOnCard(*card).rfind("Ran out of charge!", 0), 0u) << causeOnCard(*card);
    h.stage().deactivate();
    h.stage().removeChildren();
    // Heat and drain are worked out from the fitted parts whenever the pet is built.
    const std::set<std::string> fromParts = {
        "stored_Kez_currentBaselineHeatOutput", "stored_Kez_currentHeatOutput",
        "stored_Kez_currentBaselinePowerDraw", "stored_Kez_currentConsumptionRate"};
    const Snapshot again = petKeys();
    for (const auto& [key, value] : died)
        if (!fromParts.count(key)) {
            EXPECT_TRUE(again.at(key) == value) << key;
        }
}

}  // namespace
