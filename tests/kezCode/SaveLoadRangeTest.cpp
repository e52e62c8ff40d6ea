// Every int of the saved game at the ends of the int range: each is refused (its field keeps a
// value play can reach), and the game then starts, plays, ticks, pauses and resumes on it
// without any arithmetic overflowing (the sanitizer build aborts on one).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "GameScreen.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/KeyValueStore.h"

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

// Every Number and Date anywhere in a stored value is finite.
bool allFinite(const StoreValue& v) {
    if (auto n = v.asNumber()) return std::isfinite(*n);
    if (auto d = v.asDate()) return std::isfinite(*d);
    if (const auto* list = v.asList())
        for (const auto& e : *list)
            if (!allFinite(e)) return false;
    return true;
}

// The game launched on a save spoilt by `spoil`, played for a while with the pet ticking, then
// sent to the background, which saves it again.
void launchPlayAndLeave(headless::StageHarness& h, const std::function<void(double now)>& spoil) {
    savetest::freshProcess();
    savetest::gameInProgress();
    const double now = h.clock().nowMs();
    KezMain::referenceTime = now - 3 * 86400000.0;
    KezMain::dateOfExit = now - 60000;
    KezMain::lifeStage = Kezmind::myLifeStage = "larva";
    KezMain::gamePaused = false;
    Kezmind::timeOfPreviousTick = now - 60000;
    Kezmind::hasCharge = true;
    ASSERT_TRUE(SaveLoadController().saveSO());
    spoil(now);
    savetest::freshProcess();
    auto root = h.stage().addChild(std::make_shared<KezMain>());
    ASSERT_FALSE(KezMain::newGame);
    h.stage().activate();
    h.step(IntroAnimations::LAST_FRAME + 1);
    ASSERT_TRUE(root->gameScreen);
    h.advanceMs(5000);
    h.stage().deactivate();
    h.stage().removeChildren();
}

TEST(SaveLoadRangeTest, NumbersThatAreNotFiniteNeverReachThePetOrTheNextSave) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {inf, -inf, kez::NaN}) {
        SCOPED_TRACE(bad);
        headless::TempPrefDir prefs;
        headless::FakeServices fakes;
        headless::StageHarness h;
        size_t spoilt = 0;
        launchPlayAndLeave(h, [&](double) {
            // Every key saved as a Number or a Date gets the value.
            platform::KeyValueStore store(KezMain::SHARED_OBJECT);
            for (const auto& k : SaveLoadController::keys()) {
                const auto v = store.get(k.key);
                if (!v || !(v->asNumber() || v->asDate())) continue;
                ++spoilt;
                store.set(k.key, v->asDate() ? StoreValue::date(bad) : StoreValue::number(bad));
            }
            ASSERT_TRUE(store.flush());
        });
        EXPECT_GE(spoilt, 60u);
        platform::KeyValueStore saved(KezMain::SHARED_OBJECT,
                                      platform::KeyValueStore::Mode::ReadOnly);
        ASSERT_EQ(saved.keys().size(), SaveLoadController::keys().size());
        for (const auto& key : saved.keys()) EXPECT_TRUE(allFinite(*saved.get(key))) << key;
        // The pet was born, and ages: its birth date was repaired from its other times.
        const auto born = saved.get("stored_referenceTime");
        ASSERT_TRUE(born && born->asDate());
        EXPECT_LE(*born->asDate(), h.clock().nowMs());
    }
}

TEST(SaveLoadRangeTest, TimesOffTheClockCountAsNoTimeAwayAndABirthDateAheadIsRepaired) {
    const struct {
        const char* what;
        double lastTick;  // from now
        double born;      // from now
    } cases[] = {
        {"last tick before birth", -10 * 86400000.0, -86400000.0},
        {"last tick two days ahead", 2 * 86400000.0, -86400000.0},
        {"born two days ahead", -60000, 2 * 86400000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::TempPrefDir prefs;
        headless::FakeServices fakes;
        headless::StageHarness h;
        kez::Int charge = 0;
        double spoiltAt = 0;
        launchPlayAndLeave(h, [&](double now) {
            spoiltAt = now;
            platform::KeyValueStore store(KezMain::SHARED_OBJECT);
            store.set("stored_Kez_timeOfPreviousTick", StoreValue::number(now + c.lastTick));
            store.set("stored_referenceTime", StoreValue::date(now + c.born));
            charge = *store.get("stored_Kez_currentCharge")->asInt();
            ASSERT_TRUE(store.flush());
        });
        platform::KeyValueStore saved(KezMain::SHARED_OBJECT,
                                      platform::KeyValueStore::Mode::ReadOnly);
        const double now = h.clock().nowMs();
        const double born = *saved.get("stored_referenceTime")->asDate();
        EXPECT_LE(born, now);
        if (c.born < 0) {
            EXPECT_EQ(born, spoiltAt + c.born);  // a plausible birth date stays
        }
        // A few seconds of play drain a few seconds of charge, never days of it.
        const auto left = saved.get("stored_Kez_currentCharge")->asInt();
        ASSERT_TRUE(left);
        EXPECT_TRUE(Kezmind::hasCharge);
        EXPECT_GT(*left, charge / 2);
        const double tick = *saved.get("stored_Kez_timeOfPreviousTick")->asNumber();
        EXPECT_GE(tick, born);
        EXPECT_LE(tick, now);
    }
}

}  // namespace
