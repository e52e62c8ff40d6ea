// The life simulation's clock handling, creation, age, name and charge readings, and the first
// tick of a new pet.
#include <gtest/gtest.h>

#include <memory>

#include "BaseBrain.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"
#include "display/Timer.h"
#include "headless/FakeClock.h"

namespace {

// Drives a new pet by hand on a fake clock and reads back what one tick, or the passing of time
// alone, has changed. tickAfter moves the clock and then calls internalTaskManager, which works
// out the gap since the previous reading and drains charge for it; the first gap runs from
// giveLife. Most readings are Kezmind statics shared by the pets of a test, hence the resets in
// SetUp. The last tests let the pet's own timer call the tick through runDueTimers.
class KezmindTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        kez = std::make_shared<Kezmind>();
        kez->giveLife("Bolt", 0, 0, clock->nowMs());
    }

    // One tick, `ms` after the previous reading of the clock.
    void tickAfter(double ms) {
        clock->advance(ms);
        kez->internalTaskManager();
    }

    // Must stay declared before the clock, whose initialiser takes the fake from it. Both exist
    // before SetUp runs, so giveLife already reads fake time.
    headless::ClockGuard guard;
    std::shared_ptr<headless::FakeClock> clock = guard.shared();
    std::shared_ptr<Kezmind> kez;
};

TEST_F(KezmindTest, ResetPutsEveryStaticBackToItsStartValue) {
    Kezmind::currentCharge = 3;
    Kezmind::burnupCoundown = -4;
    Kezmind::currentRechargeableBAttery = "Battery07";
    Kezmind::currentHdd = "Hdd001";
    Kezmind::tempArrayForUpdatingSystemStats = {"Hdd001"};
    Kezmind::hasCharge = false;
    Kezmind::timeOfDeath = "x";
    Kezmind::beingPlayedWith = false;
    Kezmind::resetStatics();
    EXPECT_EQ(Kezmind::currentCharge, 50000);
    EXPECT_EQ(Kezmind::maxChargeX, 100000);
    EXPECT_EQ(Kezmind::burnupCoundown, 20);
    // No rechargeable battery is the empty string, whereas an unfitted drive slot reads Stock.
    EXPECT_EQ(Kezmind::currentRechargeableBAttery, "");
    EXPECT_EQ(Kezmind::currentHdd, "Stock");
    EXPECT_TRUE(Kezmind::tempArrayForUpdatingSystemStats.empty());
    EXPECT_TRUE(Kezmind::hasCharge);
    EXPECT_EQ(Kezmind::timeOfDeath, "");
    EXPECT_TRUE(Kezmind::beingPlayedWith);
    EXPECT_EQ(Kezmind::thermalPasteQuality, 100);
    EXPECT_EQ(Kezmind::positiveCareLevel, 1);
    EXPECT_EQ(Kezmind::redanceEvery30Seconds, 30);
    EXPECT_EQ(Kezmind::myLifeStage, "larva");
    EXPECT_EQ(Kezmind::deathAnimation, "oldAge");
}

TEST_F(KezmindTest, EggChoiceRaisesItsOwnModifier) {
    struct Case {
        // Eggs 1, 2 and 3 raise speed, space and power by a fifth; a number outside that set, such
        // as 7, is accepted and leaves the three modifiers at 1.
        int egg;
        double speed, space, power;
    } cases[] = {{0, 1, 1, 1}, {1, 1.2, 1, 1}, {2, 1, 1.2, 1}, {3, 1, 1, 1.2}, {7, 1, 1, 1}};
    for (const auto& c : cases) {
        Kezmind k;
        k.giveLife("Bolt", c.egg, 0, clock->nowMs());
        EXPECT_DOUBLE_EQ(k.baseSpeedModifier, c.speed) << c.egg;
        EXPECT_DOUBLE_EQ(k.baseSpaceModifier, c.space) << c.egg;
        EXPECT_DOUBLE_EQ(k.basePowerModifier, c.power) << c.egg;
        EXPECT_EQ(k.baseAgeModifier, 1);
        EXPECT_EQ(k.baseHeatModifier, 1);
    }
    EXPECT_EQ(Kezmind::currentHeatOutput, 30);
    EXPECT_EQ(Kezmind::currentConsumptionRate, 22);
    // 864000 is ten days in seconds, the plain threshold while there is no lifespan bonus.
    EXPECT_EQ(kez->getBaseAge("mature"), 864000);
}

// The gap is read off the charge: a bare pet drains 22 units a second.
TEST_F(KezmindTest, GapIsWholeSecondsWithHalvesUpward) {
    struct Case {
        double ms;
        int gap;
    } cases[] = {{1000, 1}, {1500, 2}, {1490, 1}, {499, 0}, {0, 0}, {3600400, 3600}};
    for (const auto& c : cases) {
        // Charge and rate are set again for each case because a tick changes both: it drains the
        // charge and adds gathered dust to the rate.
        Kezmind::currentCharge = 100000;
        Kezmind::currentConsumptionRate = 22;
        tickAfter(c.ms);
        EXPECT_EQ(Kezmind::currentCharge, 100000 - 22 * c.gap) << c.ms;
        // The reading moves on even when the gap rounds to 0, and the cut-off part is not carried
        // over: 490 ms left from the third case plus the 499 ms of the fourth would make 989 ms, a
        // whole second, yet that case expects 0.
        EXPECT_EQ(Kezmind::timeOfPreviousTick, clock->nowMs());
    }
}

TEST_F(KezmindTest, ClockSetBackNeitherFeedsNorWearsThePet) {
    tickAfter(1000);
    const auto charge = Kezmind::currentCharge;
    const auto dust = Kezmind::dustBuildup;
    const auto paste = Kezmind::thermalPasteQuality;
    const auto credit = Kezmind::baseHealthModifier;
    // A gap of -3600 taken at face value would hand back 22 * 3600 = 79200 units of charge. The
    // earlier reading must still become the new previous tick, or the tick after it would see a
    // negative gap again and gather no dust.
    tickAfter(-3600 * 1000.0);
    EXPECT_EQ(Kezmind::currentCharge, charge);
    EXPECT_EQ(Kezmind::dustBuildup, dust);
    EXPECT_EQ(Kezmind::thermalPasteQuality, paste);
    EXPECT_EQ(Kezmind::baseHealthModifier, credit);
    // From the new reading on the pet ticks as usual.
    tickAfter(1000);
    EXPECT_GT(Kezmind::dustBuildup, dust);
}

TEST_F(KezmindTest, PausedTickOnlyMovesThePreviousTickTime) {
    tickAfter(1000);
    const auto charge = Kezmind::currentCharge;
    const auto dust = Kezmind::dustLevel;
    KezMain::gamePaused = true;
    // If this tick did not move the previous tick time, the first one after the pause would drain
    // 3601 seconds, 79222 units, more than the pet has left.
    tickAfter(3600 * 1000.0);
    EXPECT_EQ(Kezmind::timeOfPreviousTick, clock->nowMs());
    EXPECT_EQ(Kezmind::currentCharge, charge);
    EXPECT_EQ(Kezmind::dustLevel, dust);
    KezMain::gamePaused = false;
    tickAfter(1000);
    EXPECT_GT(Kezmind::currentCharge, charge - 100);  // one second's drain, not an hour's
    // The age keeps running on the wall clock through the pause.
    EXPECT_EQ(Kezmind::getAge(), 3602 * 1000.0);
}

TEST_F(KezmindTest, AgeTextCountsWeeksToSecondsAndFreezesAtDeath) {
    EXPECT_EQ(Kezmind::getAgeInTimeCode(), "0 Weeks 0 Days 0 Hours 0 Minutes 0 Seconds");
    // 604800 + 86400 + 3600 + 60 + 1 seconds, one of each unit, so the singular forms show. Zero
    // takes the plural, as above.
    clock->advance(694861000);
    EXPECT_EQ(Kezmind::getAgeInTimeCode(), "1 Week 1 Day 1 Hour 1 Minute 1 Second");
    clock->advance(604800000.0 * 2 + 3600000 + 2000);
    EXPECT_EQ(Kezmind::getAgeInTimeCode(), "3 Weeks 1 Day 2 Hours 1 Minute 3 Seconds");
    Kezmind::timeOfDeath = "frozen";
    // Both are needed: the stored text is returned once the pet has no charge, and until then the
    // age is counted from the clock.
    Kezmind::hasCharge = false;
    EXPECT_EQ(Kezmind::getAgeInTimeCode(), "frozen");
}

TEST_F(KezmindTest, NameLimitCountsCharacters) {
    EXPECT_EQ(kez->getName(), "Bolt");
    kez->setName("");
    EXPECT_EQ(kez->getName(), "Bolt");
    kez->setName("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(kez->getName(), "ABCDEFGHIJKLMNOP");
    // A refused name must leave the earlier one in place, which the check after the catch
    // confirms. An empty name, by contrast, is ignored without an exception.
    try {
        kez->setName("ABCDEFGHIJKLMNOPQ");
        FAIL() << "a 17-character name was taken";
    } catch (const Kezmind::NameTooLong& e) {
        EXPECT_STREQ(e.what(), "Name too long");
    }
    EXPECT_EQ(kez->getName(), "ABCDEFGHIJKLMNOP");
    // Sixteen two-byte characters are 32 bytes but still sixteen characters.
    std::string accented;
    for (int i = 0; i < 16; ++i) accented += "\xC3\xA9";
    kez->setName(accented);
    EXPECT_EQ(kez->getName(), accented);
    // Sixteen two-byte characters and one of three bytes: 35 bytes, but refused because they are
    // seventeen characters.
    EXPECT_THROW(kez->setName(accented + "\xE2\x82\xAC"), Kezmind::NameTooLong);
}

TEST_F(KezmindTest, ChargePercentageRoundsHalvesUp) {
    struct Case {
        int charge;
        double percent;
    } cases[] = {{50500, 51}, {50499, 50}, {0, 0}, {100000, 100}, {84500, 85}};
    for (const auto& c : cases) {
        Kezmind::currentCharge = c.charge;
        EXPECT_EQ(Kezmind::getChargePercentage(true), c.percent) << c.charge;
        EXPECT_DOUBLE_EQ(Kezmind::getChargePercentage(false), c.charge / 100000.0);
    }
}

TEST_F(KezmindTest, FirstTickOfANewPet) {
    Kezmind::tellMIVWhatItsWearing();
    EXPECT_EQ(kez->getCareLevel(), "Well maintained.");
    tickAfter(1000);
    // 50000 - 22 for one second of a bare pet. That is just under half of the maximum, which is
    // also why the charge bonus is armed at the end of this test.
    EXPECT_EQ(Kezmind::currentCharge, 49978);
    EXPECT_EQ(BaseBrain::physicalImprovement, 1);
    EXPECT_EQ(kez->baseBrain->getStateOfMind(), 45);
    EXPECT_EQ(Kezmind::negativeCareLevel, 2);
    EXPECT_EQ(Kezmind::positiveCareLevel, 1);
    EXPECT_EQ(kez->eyeState, "normalSmall");
    EXPECT_EQ(BaseBrain::hunger, 50);
    EXPECT_NEAR(BaseBrain::fear, 50.02, 1e-9);
    EXPECT_NEAR(BaseBrain::companionship, 50.05, 1e-9);
    EXPECT_EQ(kez->getStateInfo(),
              (std::vector<std::string>{"Minimally maintained.", "Could be better", "87%"}));
    EXPECT_TRUE(KezMain::eligibleForChargeBonus);
}

}  // namespace

namespace {

TEST_F(KezmindTest, HeartbeatTicksOncePerSecondUntilStopped) {
    kez->addMIVTimers();
    ASSERT_TRUE(kez->internalMIVTimer);
    EXPECT_EQ(kez->internalMIVTimer->delay(), 1000);
    EXPECT_TRUE(kez->internalMIVTimer->running());
    for (int i = 0; i < 3; ++i) {
        // The clock only supplies the time; runDueTimers is what fires the timer. Going second by
        // second gives each tick a gap of 1.
        clock->advance(1000);
        display::runDueTimers();
    }
    EXPECT_EQ(kez->internalMIVTimer->currentCount(), 3);
    EXPECT_NEAR(Kezmind::currentCharge, 50000 - 3 * 22, 2);  // and a trace of dust
    // Stopping does more than halt the timer: the pet also counts as uncharged afterwards, unlike
    // after removeListeners.
    kez->stopMIVTimers();
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_FALSE(kez->internalMIVTimer->running());
    const auto charge = Kezmind::currentCharge;
    clock->advance(5000);
    display::runDueTimers();
    EXPECT_EQ(Kezmind::currentCharge, charge);
}

TEST_F(KezmindTest, RemovedPetHearsNoMoreTicks) {
    kez->addMIVTimers();
    kez->removeListeners();
    EXPECT_TRUE(kez->internalMIVTimer->running());  // detached, not stopped
    // The timer is still running when these three seconds fall due, so an unchanged charge shows
    // that the pet no longer listens.
    clock->advance(3000);
    display::runDueTimers();
    EXPECT_EQ(Kezmind::currentCharge, 50000);
    EXPECT_TRUE(Kezmind::MIVisCharged());
}

}  // namespace
