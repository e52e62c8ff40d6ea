// Mood, care, eyes, the status texts, what the pet likes to wear and the super bonuses.
#include <gtest/gtest.h>

#include <memory>

#include "BaseBrain.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"
#include "headless/FakeClock.h"

namespace {

// Runs the pet on a fake clock, so the time between two ticks is exactly what a test asks for.
class KezmindMoodTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        kez = std::make_shared<Kezmind>();
        // The birth time comes from the fake clock too, so that age and ticks are measured on the
        // same time line.
        kez->giveLife("Bolt", 0, 2 /* Red */, clock->nowMs());
    }

    // The clock counts milliseconds. The pet works out the gap from the clock, so time must move
    // before the tick is run. A gap of 0 is allowed and is used to recompute rates without
    // draining charge.
    void tickAfter(double seconds) {
        clock->advance(seconds * 1000);
        kez->internalTaskManager();
    }
    static void setAllStats(double v) {
        for (double* s : {&BaseBrain::happiness, &BaseBrain::anger, &BaseBrain::fear,
                          &BaseBrain::hunger, &BaseBrain::comfort, &BaseBrain::energy,
                          &BaseBrain::entertainment, &BaseBrain::companionship,
                          &BaseBrain::physicalImprovement, &BaseBrain::mentalStimulation})
            *s = v;
    }

    // Members are initialized in the order of declaration, and clock is taken from guard, so guard
    // has to stay first. The pet comes last and is therefore destroyed before the clock.
    headless::ClockGuard guard;
    std::shared_ptr<headless::FakeClock> clock = guard.shared();
    std::shared_ptr<Kezmind> kez;
};

// A bare pet at half charge: the tick leaves hunger 50 and improvement 1 and nudges the rest,
// so eight equal values of (10 m - 51) / 8 give a mind of m.
TEST_F(KezmindMoodTest, EyesFollowTheMindAndKeepTheirLookBetweenEightyAndEightyFour) {
    // The rows sit on the edges of the bands: 85 and up smiles, 60 to 79 is large and happy, 40 to
    // 59 normal, 20 to 39 bored, and below 20 very sad. From 80 to 84 the eyes keep the look they
    // had, so the before column matters there.
    struct Case {
        int mind;
        const char* before;
        const char* after;
    } cases[] = {
        {85, "normalSmall", "smileEyes"},          {84, "smileEyes", "smileEyes"},
        {82, "largeHappyEyes", "largeHappyEyes"},  {80, "normalSmall", "normalSmall"},
        {79, "smileEyes", "largeHappyEyes"},       {60, "normalSmall", "largeHappyEyes"},
        {59, "smileEyes", "normalSmall"},          {40, "smileEyes", "normalSmall"},
        {39, "smileEyes", "largeNBoredEyes"},      {20, "smileEyes", "largeNBoredEyes"},
        {19, "smileEyes", "verySadDepressedEyes"}, {6, "smileEyes", "verySadDepressedEyes"},
    };
    for (const auto& c : cases) {
        // For a mind of 85 each value is 799 / 8 = 99.875; eight of them plus 50 and 1 make 850, a
        // tenth of which is 85. The method reaches minds from 6 to 85 only: 86 would need values
        // above 100 and 5 would need negative ones.
        setAllStats((10.0 * c.mind - 51) / 8);
        Kezmind::currentCharge = 50000;
        // A tick drains at the rate left by the tick before and then sets a new rate, so this has
        // to be cleared for each row to hold the charge at half.
        Kezmind::currentConsumptionRate = 0;
        kez->eyeState = c.before;
        tickAfter(1);
        // Confirms that the stats gave the intended mind. Otherwise a wrong look could come from
        // the set-up and not from the bands.
        ASSERT_EQ(kez->baseBrain->getStateOfMind(), c.mind);
        EXPECT_EQ(kez->eyeState, c.after) << c.mind << " after " << c.before;
    }
}

// The lower edge belongs to the better band, and nothing is rounded first: 89.5 is still Good. No
// tick runs here, so the stats stay exactly as set.
TEST_F(KezmindMoodTest, MoodTextBands) {
    struct Case {
        double stats;
        const char* text;
    } cases[] = {{95, "Great"},  {90, "Great"}, {89.5, "Good"},          {70, "Good"},
                 {69.9, "Okay"}, {50, "Okay"},  {49, "Could be better"}, {30, "Could be better"},
                 {29, "Bad"},    {10, "Bad"},   {9.9, "Terrible"},       {1, "Terrible"}};
    for (const auto& c : cases) {
        setAllStats(c.stats);
        EXPECT_EQ(kez->getBestMood(), c.text) << c.stats;
    }
}

// The text depends on how the two levels compare, not on the good one alone: 1 against 1 reads the
// same as 74 against 26, while 4 against 96 is Unloved.
TEST_F(KezmindMoodTest, CareTextBands) {
    struct Case {
        double good, poor;
        const char* text;
    } cases[] = {{95, 5, "Loved."},
                 {94, 6, "Cared for."},
                 {75, 25, "Cared for."},
                 {74, 26, "Well maintained."},
                 {1, 1, "Well maintained."},
                 {49, 51, "Minimally maintained."},
                 {25, 75, "Minimally maintained."},
                 {24, 76, "Neglected."},
                 {5, 95, "Neglected."},
                 {4, 96, "Unloved."}};
    for (const auto& c : cases) {
        Kezmind::positiveCareLevel = c.good;
        Kezmind::negativeCareLevel = c.poor;
        EXPECT_EQ(kez->getCareLevel(), c.text) << c.good << "/" << c.poor;
    }
}

// The result is the average of five percentages, with dust, heat and corrosion counted as what is
// left of 100. First row: 100 for dust, about 86 for heat (30 of 211), 50 for charge, 100 and 100,
// so 436 / 5 gives 87%. In the second row only dust contributes, and 50 / 5 gives 10%.
TEST_F(KezmindMoodTest, ConditionFromFiveWholePercentages) {
    struct Case {
        double dustLevel, heat;
        int charge;
        double corrosion, paste;
        const char* text;
    } cases[] = {{0, 30, 50000, 0, 100, "87%"},
                 {50, 211, 0, 100, 0, "10%"},
                 {10.5, 105.5, 100000, 0, 99.9, "88%"}};
    for (const auto& c : cases) {
        Kezmind::dustLevel = c.dustLevel;
        Kezmind::currentHeatOutput = c.heat;
        Kezmind::currentCharge = c.charge;
        Kezmind::drawerCorrosion = c.corrosion;
        Kezmind::thermalPasteQuality = c.paste;
        EXPECT_EQ(kez->getCurrentCondition(), c.text);
    }
}

// While the pet is played with, a charge of 85000 adds 1 and a charge of 15000 takes 2; the values
// just inside, 84000 and 16000, change nothing.
TEST_F(KezmindMoodTest, HappinessFromChargeWhilePlayedWith) {
    struct Case {
        int charge;
        bool played;
        double happiness;
    } cases[] = {{85000, true, 51}, {84000, true, 50},  {16000, true, 50},
                 {15000, true, 48}, {90000, false, 50}, {10000, false, 50}};
    for (const auto& c : cases) {
        BaseBrain::happiness = 50;
        Kezmind::beingPlayedWith = c.played;
        Kezmind::currentCharge = c.charge;
        // Without this the tick would first drain some charge and move the rows off their
        // thresholds.
        Kezmind::currentConsumptionRate = 0;
        tickAfter(1);
        EXPECT_DOUBLE_EQ(BaseBrain::happiness, c.happiness) << c.charge << " " << c.played;
    }
}

// Companionship goes from 50 to 49.99 while alone, to 39.99 on the return, and to 40.04 after a
// second together. The return tick charges for the whole absence because its gap is still 1000
// seconds.
TEST_F(KezmindMoodTest, CompanionshipAndFearFollowTheGap) {
    Kezmind::currentCharge = 100000;
    Kezmind::beingPlayedWith = false;
    tickAfter(1000);
    EXPECT_DOUBLE_EQ(BaseBrain::companionship, 50 - 0.01);
    Kezmind::beingPlayedWith = true;
    tickAfter(1000);  // back after 1000 s: the absence is felt, and nothing was frightening
    EXPECT_NEAR(BaseBrain::companionship, 50 - 0.01 - 10, 1e-9);
    EXPECT_DOUBLE_EQ(BaseBrain::fear, 50);
    tickAfter(1);
    EXPECT_NEAR(BaseBrain::companionship, 50 - 0.01 - 10 + 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(BaseBrain::fear, 50.02);
}

// Each worn item that is not Unmodified adds 0.2 to health, and each one in the favourite colour
// adds 0.2 to happiness. Colour 2 matches the suffix 003 and colour 0 matches 001. A colour number
// out of range, 99, falls back to Yellow, so red items please nobody but still count for health.
TEST_F(KezmindMoodTest, WornItemScores) {
    struct Case {
        const char* stage;
        kez::RefList worn;
        int colour;
        double happy, health;
    } cases[] = {
        {"young",
         {"Unmodified", "Unmodified", "CosmeticBodyColour003", "Unmodified", "Unmodified",
          "CosmeticHeadColour003"},
         2,
         0.4,
         0.4},
        {"mature",
         {"Unmodified", "Unmodified", "Unmodified", "Unmodified", "Unmodified", "Unmodified",
          "Unmodified", "Unmodified", "Unmodified", "Unmodified", "CosmeticWingColour001",
          "CosmeticHaloMod001", "Unmodified"},
         0,
         0.2,
         0.4},
        {"young", {}, 2, 0, 0},
        {"death", {"CosmeticBodyColour003", "CosmeticHeadColour003"}, 2, 0, 0},
        {"larva", {"CosmeticBodyColour003", "CosmeticHeadColour003"}, 99, 0, 0.4},  // Yellow
    };
    for (const auto& c : cases) {
        // A new pet for each row, because the favourite colour is handed over in giveLife.
        Kezmind k;
        k.giveLife("Bolt", 0, c.colour, clock->nowMs());
        Kezmind::myLifeStage = c.stage;
        // The same list goes to three stages, so the stage alone decides which one is read. The
        // adult list is left out, as no row uses that stage.
        Kezmind::currentCosmeticsArrayLarva = Kezmind::currentCosmeticsArrayYoung =
            Kezmind::currentCosmeticsArrayMature = c.worn;
        EXPECT_NEAR(k.checkForCosmeticHealthAndHappiness("Happy"), c.happy, 1e-9) << c.stage;
        EXPECT_NEAR(k.checkForCosmeticHealthAndHappiness("Health"), c.health, 1e-9) << c.stage;
        EXPECT_EQ(k.checkForCosmeticHealthAndHappiness("Wealth"), 0);
    }
}

// The lists grow with the stage, from 2 slots for a larva to 6 for a young and 13 for a mature
// pet. Positions are fixed: the head mod is at index 5 of the adult list and the halo colour is
// last in the mature one.
TEST_F(KezmindMoodTest, WornListsFollowTheSlots) {
    KezMain::bodyColour = "CosmeticBodyColour003";
    KezMain::headMod = "CosmeticHeadMod005";
    KezMain::haloColour = "CosmeticHaloColour002";
    // Copies the KezMain slots into the lists. Changing a slot has no effect on the pet until this
    // is called again.
    Kezmind::tellMIVWhatItsWearing();
    EXPECT_EQ(Kezmind::currentCosmeticsArrayLarva,
              (kez::RefList{"CosmeticBodyColour003", "Unmodified"}));
    EXPECT_EQ(Kezmind::currentCosmeticsArrayYoung.size(), 6u);
    EXPECT_EQ(Kezmind::currentCosmeticsArrayAdult[5], "CosmeticHeadMod005");
    EXPECT_EQ(Kezmind::currentCosmeticsArrayMature.size(), 13u);
    EXPECT_EQ(Kezmind::currentCosmeticsArrayMature[12], "CosmeticHaloColour002");
    // The favourite colour pleases the pet second by second.
    Kezmind::myLifeStage = "larva";
    Kezmind::currentCharge = 50000;
    Kezmind::currentConsumptionRate = 0;
    tickAfter(10);
    // One red item scores 0.2 for the Red pet; over 10 seconds, divided by 10, that adds 0.2.
    EXPECT_NEAR(BaseBrain::happiness, 50 + 0.2 * 10 / 10, 1e-9);
}

// Improvement is set from the score at each tick rather than added up, so an hour's gap still
// gives 5 for a score of 100.
TEST_F(KezmindMoodTest, UpgradeScoreSetsImprovementWhateverTheGap) {
    Kezmind::currentCharge = 100000;
    Kezmind::tempArrayForUpdatingSystemStats = {"Drawer002", "Brain001",    "Comms004", "Mem007",
                                                "Core007",   "Heatsink003", "Fan005",   "Fan006",
                                                "Hdd003",    "Power005"};
    EXPECT_EQ(kez->checkForUprgrades(), 100);
    tickAfter(3600);
    EXPECT_EQ(BaseBrain::physicalImprovement, 5);
    // A top part is worth 10, another fitted part 5, a stock slot or a part nobody makes 0.
    Kezmind::tempArrayForUpdatingSystemStats = {"Drawer002", "Hdd001", "Stock", "NoSuchPart"};
    // Drawer002 gives 10, Hdd001 gives 5 and the last two give nothing.
    EXPECT_EQ(kez->checkForUprgrades(), 15);
    Kezmind::tempArrayForUpdatingSystemStats.clear();
    EXPECT_EQ(kez->checkForUprgrades(), 0);
}

TEST_F(KezmindMoodTest, DressedAdultDancesOncePerWindow) {
    Kezmind::myLifeStage = "adult";
    KezMain::bodyMod = "CosmeticBodyMod009";
    KezMain::headMod = "CosmeticHeadMod005";
    Kezmind::tellMIVWhatItsWearing();
    Kezmind::currentCharge = 100000;
    tickAfter(1);
    EXPECT_TRUE(Kezmind::equippedForDancing);
    // The adult clip dances, then the flags hold it back until the window runs out.
    Kezmind::equippedForDancing = false;
    Kezmind::haveDanced = true;
    // The counter falls with each tick. The loop stops at 1, because the next tick restarts the
    // window at 30 and requests a dance again.
    while (Kezmind::redanceEvery30Seconds > 1) {
        tickAfter(1);
        EXPECT_FALSE(Kezmind::equippedForDancing);
    }
    tickAfter(1);
    EXPECT_EQ(Kezmind::redanceEvery30Seconds, 30);
    EXPECT_TRUE(Kezmind::equippedForDancing);
    // Taking the hat off clears both flags at the next tick.
    Kezmind::haveDanced = true;
    KezMain::headMod = "Unmodified";
    Kezmind::tellMIVWhatItsWearing();
    tickAfter(1);
    EXPECT_FALSE(Kezmind::equippedForDancing);
    EXPECT_FALSE(Kezmind::haveDanced);
}

// Needs the wing mod and Power005 together. The part must sit at index 9, the last of the ten
// system slots.
TEST_F(KezmindMoodTest, SolarWingsHalveTheNextDrain) {
    Kezmind::myLifeStage = "mature";
    KezMain::wingMod = "CosmeticWingMod007";
    Kezmind::tellMIVWhatItsWearing();
    Kezmind::tempArrayForUpdatingSystemStats.assign(10, "Stock");
    Kezmind::tempArrayForUpdatingSystemStats[9] = "Power005";
    Kezmind::currentBaselinePowerDraw = 90;
    Kezmind::currentCharge = 100000;
    // With no time elapsed, this tick only works out the new rate, half of 90. The charge pays it
    // from the next tick on.
    tickAfter(0);
    EXPECT_DOUBLE_EQ(Kezmind::currentConsumptionRate, 45);
    // Dust is cleared so that the drain below comes from the halved draw alone.
    Kezmind::dustBuildup = Kezmind::dustLevel = 0;
    tickAfter(2);
    // Two seconds at the rate of 45 set by the previous tick.
    EXPECT_EQ(Kezmind::currentCharge, 100000 - 90);
}

// Lists saved by a new pet are empty or short: a missing entry never matches and never crashes.
TEST_F(KezmindMoodTest, BonusesIgnoreMissingEntries) {
    Kezmind::currentCharge = 100000;
    Kezmind::myLifeStage = "adult";
    // A single entry, so the head mod slot that the dance also needs does not exist.
    Kezmind::currentCosmeticsArrayAdult = {"CosmeticBodyMod009"};
    tickAfter(1);
    EXPECT_FALSE(Kezmind::equippedForDancing);
    Kezmind::myLifeStage = "mature";
    Kezmind::currentCosmeticsArrayMature = {"CosmeticWingMod007"};
    // Power005 is at index 0 here and there is no index 9, so the draw is not halved and stays
    // above the baseline of 22.
    Kezmind::tempArrayForUpdatingSystemStats = {"Power005"};
    tickAfter(1);
    EXPECT_GT(Kezmind::currentConsumptionRate, 22);
}

}  // namespace
