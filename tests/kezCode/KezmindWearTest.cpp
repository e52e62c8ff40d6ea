// Consumption, wear and heat, the lifespan credit and the deaths the tick finds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BaseBrain.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"
#include "headless/FakeClock.h"

namespace {

// Sets charge, paste, dust or heat to chosen values, runs internalTaskManager after a fake gap and
// checks what the tick made of them. Within a tick the charge is drained first and the wear step
// follows, and the rate and heat it leaves behind are what the next tick starts from. Tests
// therefore often set a baseline together with its current value: the current one serves the
// coming tick, the baseline feeds the figures worked out anew. The deaths found on the way set the
// cause and freeze the age text.
class KezmindWearTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        kez = std::make_shared<Kezmind>();
        kez->giveLife("Bolt", 0, 0, clock->nowMs());
    }

    // Takes seconds and turns them into the clock's milliseconds. A gap of 0 is allowed and still
    // runs a full tick.
    void tickAfter(double seconds) {
        clock->advance(seconds * 1000);
        kez->internalTaskManager();
    }

    // Declared ahead of the clock because the clock's initialiser calls it.
    headless::ClockGuard guard;
    std::shared_ptr<headless::FakeClock> clock = guard.shared();
    std::shared_ptr<Kezmind> kez;
};

TEST_F(KezmindWearTest, EmptyChargeKillsTwoTicksFromThirty) {
    Kezmind::currentCharge = 30;
    Kezmind::currentBaselinePowerDraw = 22;
    tickAfter(1);
    EXPECT_EQ(Kezmind::currentCharge, 8);
    EXPECT_TRUE(Kezmind::MIVisCharged());
    // 8 units cannot cover another 22, so the charge stops at 0 instead of going to -14, and the
    // pet dies in that same tick.
    tickAfter(1);
    EXPECT_EQ(Kezmind::currentCharge, 0);
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
    EXPECT_EQ(Kezmind::timeOfDeath, "0 Weeks 0 Days 0 Hours 0 Minutes 2 Seconds");
    // The text stays at the moment of death.
    clock->advance(3600000);
    EXPECT_EQ(Kezmind::getAgeInTimeCode(), "0 Weeks 0 Days 0 Hours 0 Minutes 2 Seconds");
}

TEST_F(KezmindWearTest, BonusIsArmedOnlyBelowHalfCharge) {
    struct Case {
        int charge;
        bool armed;
    } cases[] = {{50001, false}, {50000, true}};
    // The test is made after the drain and is strict: 50001 drops to 50000, exactly half, and does
    // not arm the bonus, while 50000 drops to 49999 and does.
    for (const auto& c : cases) {
        KezMain::eligibleForChargeBonus = false;
        // Set in each pass, because the tick rebuilds the rate from the baseline draw of 22.
        Kezmind::currentConsumptionRate = 1;
        Kezmind::currentCharge = c.charge;
        tickAfter(1);
        EXPECT_EQ(Kezmind::currentCharge, c.charge - 1);
        EXPECT_EQ(KezMain::eligibleForChargeBonus, c.armed) << c.charge;
    }
}

TEST_F(KezmindWearTest, PowerSavingPartsNeverFillPastFull) {
    // A negative draw charges the pet. Five seconds at -10 would take 99990 to 100040, so the
    // upper limit has to cut in.
    Kezmind::currentBaselinePowerDraw = -10;
    Kezmind::currentConsumptionRate = -10;
    Kezmind::currentCharge = 99990;
    tickAfter(5);
    EXPECT_EQ(Kezmind::currentCharge, 100000);
    tickAfter(3600);
    EXPECT_EQ(Kezmind::currentCharge, 100000);
    EXPECT_EQ(BaseBrain::hunger, 100);
}

TEST_F(KezmindWearTest, DustGathersFasterEachTickAndStopsAtAHundred) {
    int ticks = 0;
    while (Kezmind::dustBuildup < 100 && ticks < 5000) {
        Kezmind::currentCharge = Kezmind::maxChargeX;  // kept alive: a dead pet gathers nothing
        tickAfter(1);
        ++ticks;
    }
    // The count fits a dust level that starts at 0, grows by 0.00007 a tick and is then added to
    // the buildup: 1690 ticks sum to 1690 * 1691 / 2 * 0.00007, about 100.02, and 1689 to only
    // about 99.90.
    EXPECT_EQ(ticks, 1690);
    // Close enough to the top that one second at a level near 0.5 would overshoot to about 100.49.
    Kezmind::dustBuildup = 99.99;
    Kezmind::dustLevel = 0.5 - 0.00007;
    tickAfter(1);
    EXPECT_EQ(Kezmind::dustBuildup, 100);
}

// The rate is a rate per second: after time away the dust of the absence is drained once, by
// the catch-up tick, and the tick after it drains one second's worth.
TEST_F(KezmindWearTest, TickAfterAReturnDrainsOneSecondOfDust) {
    // A full charge is needed to live through the absence: 3600 seconds at 22 take 79200 units
    // before any dust is counted.
    Kezmind::currentCharge = 100000;
    Kezmind::dustLevel = 0.01;
    tickAfter(3600);  // 36 units of dust gathered while away
    EXPECT_NEAR(Kezmind::dustBuildup, 36.0, 0.3);
    // About 22 + 36.25 / 1.5, or 46 units a second; the baseline draw is the fixed part and the
    // dust comes on top.
    const double rate = 22 + Kezmind::dustBuildup / 1.5;
    EXPECT_DOUBLE_EQ(Kezmind::currentConsumptionRate, rate);
    const auto before = Kezmind::currentCharge;
    tickAfter(1);
    EXPECT_TRUE(Kezmind::MIVisCharged());
    EXPECT_NEAR(before - Kezmind::currentCharge, rate, 1.0);
}

TEST_F(KezmindWearTest, PasteDecaysAndAHotPetLosesAPointMore) {
    // Less than one second's decay of 0.01, so the paste must stop at 0 and not fall to -0.005.
    Kezmind::thermalPasteQuality = 0.005;
    tickAfter(1);
    EXPECT_EQ(Kezmind::thermalPasteQuality, 0);
    EXPECT_EQ(Kezmind::currentHeatOutput, 211);
    EXPECT_EQ(Kezmind::burnupCoundown, 19);
    // Heat 211 is above 85 % of the scale: the next tick takes one point on top of the decay.
    Kezmind::thermalPasteQuality = 80;
    tickAfter(1);
    EXPECT_DOUBLE_EQ(Kezmind::thermalPasteQuality, 80 - 0.01 - 1);
    // The point is lost to the heat left by the previous tick. The same tick then works out the
    // heat from the renewed paste, which brings it back to 30 and refills the countdown.
    EXPECT_EQ(Kezmind::burnupCoundown, 20);
    EXPECT_EQ(Kezmind::currentHeatOutput, 30);
}

TEST_F(KezmindWearTest, HeatTiersFollowThePaste) {
    // Paste up to and including 25 multiplies the baseline by 1.5, up to and including 50 by 1.25,
    // and above that by 1. The result is capped at 211: 150 at paste 20 would otherwise be 225.
    struct Case {
        double baseline, paste, heat;
    } cases[] = {{150, 20, 211}, {150, 40, 187.5}, {150, 60, 150}, {100, 20, 150},
                 {100, 40, 125}, {30, 25, 45},     {30, 50, 37.5}, {30, 50.02, 30}};
    for (const auto& c : cases) {
        Kezmind::currentBaselineHeatOutput = c.baseline;
        Kezmind::currentHeatOutput = c.baseline;
        Kezmind::thermalPasteQuality = c.paste;
        Kezmind::burnupCoundown = 20;
        kez->internalTaskManager();  // gap 0: decay does not move the tier
        EXPECT_DOUBLE_EQ(Kezmind::currentHeatOutput, c.heat) << c.baseline << " " << c.paste;
    }
}

TEST_F(KezmindWearTest, SpentPasteOverheatsOnTheTwentyFirstTick) {
    Kezmind::thermalPasteQuality = 0;
    // Each tick at the heat ceiling takes one off the countdown of 20. Reaching 0 does not kill
    // yet; the tick that finds it at 0 does.
    for (int i = 0; i < 20; ++i) tickAfter(1);
    EXPECT_EQ(Kezmind::burnupCoundown, 0);
    EXPECT_TRUE(Kezmind::MIVisCharged());
    const auto heat = Kezmind::currentHeatOutput;
    const auto charge = Kezmind::currentCharge;
    tickAfter(1);
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_EQ(Kezmind::deathAnimation, "overheat");
    EXPECT_EQ(Kezmind::currentHeatOutput, heat);
    EXPECT_LT(Kezmind::currentCharge, charge);  // this tick's drain ran before the wear step
    // The age at death is kept, as for every death.
    EXPECT_EQ(Kezmind::timeOfDeath, "0 Weeks 0 Days 0 Hours 0 Minutes 21 Seconds");
}

TEST_F(KezmindWearTest, CountdownAtZeroOverheatsEvenWithFreshPaste) {
    // The countdown is looked at before the paste can refill it, so good paste comes too late
    // here.
    Kezmind::burnupCoundown = 0;
    Kezmind::thermalPasteQuality = 100;
    tickAfter(1);
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_EQ(Kezmind::deathAnimation, "overheat");
    EXPECT_FALSE(Kezmind::timeOfDeath.empty());
}

// A pet dies once: a second rule met in the same tick, or any later tick, changes nothing.
TEST_F(KezmindWearTest, TheFirstDeathStaysWhatItWasAndADeadPetLivesNoTick) {
    // Both rules are met at once: 10 units cannot cover the drain and the countdown is spent. The
    // drain runs first, so its cause is the one that stays.
    Kezmind::currentCharge = 10;
    Kezmind::burnupCoundown = 0;
    tickAfter(1);
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
    const auto paste = Kezmind::thermalPasteQuality;
    const auto dust = Kezmind::dustBuildup;
    const auto happiness = BaseBrain::happiness;
    tickAfter(43200);
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
    EXPECT_EQ(Kezmind::burnupCoundown, 0);
    EXPECT_EQ(Kezmind::thermalPasteQuality, paste);
    EXPECT_EQ(Kezmind::dustBuildup, dust);
    EXPECT_EQ(BaseBrain::happiness, happiness);
    // An old pet in its old-age death keeps that cause when its charge runs out.
    Kezmind::hasCharge = true;
    Kezmind::deathAnimation = KezMain::BASIC_DEATH_TYPE;
    KezMain::lifeStage = "death";
    // The countdown is still 0 from above, so this tick meets the overheat rule as well as the
    // empty charge, and neither may replace the cause.
    Kezmind::currentCharge = 10;
    tickAfter(1);
    EXPECT_EQ(Kezmind::deathAnimation, KezMain::BASIC_DEATH_TYPE);
}

TEST_F(KezmindWearTest, PoppingKeepsTheAgeAtDeath) {
    clock->advance(65000);
    // No tick runs in this test, so the age has to be recorded by these outside calls themselves.
    kez->externallySetCharge(0);
    kez->externallySetChargeStatus(false);
    kez->stopMIVTimers();
    EXPECT_EQ(Kezmind::timeOfDeath, "0 Weeks 0 Days 0 Hours 1 Minute 5 Seconds");
    clock->advance(65000);
    EXPECT_EQ(Kezmind::getAgeInTimeCode(), "0 Weeks 0 Days 0 Hours 1 Minute 5 Seconds");
}

TEST_F(KezmindWearTest, CreditIsBankedOnceWhateverTheGap) {
    struct Case {
        double gap;
    } cases[] = {{3600}, {1}, {0}};
    for (const auto& c : cases) {
        Kezmind::baseHealthModifier = 1.5;
        Kezmind::lifeExpectBonus = 0;
        // Heat 30 and half charge earn no credit, and zero draw keeps the charge from draining at
        // the bare rate, so the 1.5 put in above is all there is to bank. Multiplied by the gap it
        // would come to 5400 in the first case.
        Kezmind::currentHeatOutput = Kezmind::currentBaselineHeatOutput = 30;
        Kezmind::currentCharge = 50000;
        Kezmind::currentBaselinePowerDraw = Kezmind::currentConsumptionRate = 0;
        Kezmind::thermalPasteQuality = 100;
        tickAfter(c.gap);
        EXPECT_DOUBLE_EQ(Kezmind::lifeExpectBonus, 1.5) << c.gap;
        EXPECT_NEAR(Kezmind::baseHealthModifier, 0, 1e-9) << c.gap;
    }
}

TEST_F(KezmindWearTest, CreditTermsPerSecond) {
    // The terms add up per second: heat 20 gives 0.2 and heat 195 takes 0.1, charge 90000 gives
    // 0.2 and 10000 takes 0.1, and each worn item gives 0.02. The last case is -0.1 - 0.1 + 0.02 =
    // -0.18.
    struct Case {
        double heat;
        int charge;
        int worn;  // items worn by the larva
        double perSecond;
    } cases[] = {
        {30, 50000, 0, 0},    {20, 50000, 0, 0.2}, {195, 50000, 0, -0.1}, {30, 90000, 0, 0.2},
        {30, 10000, 0, -0.1}, {20, 90000, 0, 0.4}, {30, 50000, 2, 0.04},  {195, 10000, 1, -0.18},
    };
    for (const auto& c : cases) {
        Kezmind::baseHealthModifier = 0;
        Kezmind::thermalPasteQuality = 100;
        Kezmind::currentHeatOutput = Kezmind::currentBaselineHeatOutput = c.heat;
        Kezmind::currentBaselinePowerDraw = Kezmind::currentConsumptionRate = 0;
        Kezmind::dustBuildup = Kezmind::dustLevel = 0;
        Kezmind::currentCharge = c.charge;
        Kezmind::currentCosmeticsArrayLarva = {c.worn > 0 ? "CosmeticBodyColour001" : "Unmodified",
                                               c.worn > 1 ? "CosmeticHeadColour005" : "Unmodified"};
        kez->internalTaskManager();  // gap 0 first, so the clock reading is fresh
        Kezmind::baseHealthModifier = 0;
        // What a tick earns is still in baseHealthModifier when it ends: 0.4 * 5 = 2 is read back
        // here, although 1.5 carried in from before a tick is moved to the lifespan bonus.
        tickAfter(5);
        EXPECT_NEAR(Kezmind::baseHealthModifier, c.perSecond * 5, 1e-9)
            << c.heat << " " << c.charge << " " << c.worn;
    }
}

TEST_F(KezmindWearTest, ThresholdsMoveWithTheLifespanBonus) {
    // The bonus counts once for larva, twice for young, three times for adult and four times for
    // mature, with the sum cut to whole seconds: 604800 + 30.9 gives 604830. The stage "death" has
    // no threshold and yields NaN, which compares false with every age.
    Kezmind::lifeExpectBonus = 10.3;
    EXPECT_EQ(kez->getBaseAge("larva"), 86410);
    EXPECT_EQ(kez->getBaseAge("young"), 259220);
    EXPECT_EQ(kez->getBaseAge("adult"), 604830);
    EXPECT_EQ(kez->getBaseAge("mature"), 864041);
    EXPECT_TRUE(std::isnan(kez->getBaseAge("death")));
}

}  // namespace
