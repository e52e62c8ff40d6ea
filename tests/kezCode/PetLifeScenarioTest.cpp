// A pet lived through on a fake clock: tick by tick and in large jumps of time away, neglected
// and cared for. The test plays the parts of the pet display (stage changes, old age), the
// charger and the service bay the way the game does.
#include <gtest/gtest.h>

#include <memory>

#include "BaseBrain.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"
#include "storeItems/BatteryItem.h"
#include "headless/FakeClock.h"

namespace {

class PetLifeScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        KezMain::currentDataBits = KezMain::incomeToDate = KezMain::earnedBits = 1500;
        KezMain::referenceTime = clock->nowMs();
        kez = std::make_shared<Kezmind>();
        kez->giveLife("Bolt", 1, 3, KezMain::referenceTime);
        kez->updateSystemStats();
    }

    bool alive() const { return Kezmind::MIVisCharged() && KezMain::lifeStage != "death"; }
    // Dead of anything but old age.
    static bool diedEarly() {
        return !Kezmind::MIVisCharged() && Kezmind::deathAnimation != "oldAge";
    }

    // One tick `seconds` after the last, then what the pet display does on its next frame.
    void tick(double seconds) {
        clock->advance(seconds * 1000);
        kez->internalTaskManager();
        grow();
    }

    void grow() {
        if (!Kezmind::MIVisCharged()) return;
        const double age = Kezmind::getAge() / 1000;
        const std::string& stage = KezMain::lifeStage;
        if (age < kez->getBaseAge(stage)) return;
        if (stage == "mature") {
            KezMain::lifeStage = "death";
            Kezmind::deathAnimation = "oldAge";
            if (Kezmind::timeOfDeath.empty()) Kezmind::timeOfDeath = Kezmind::getAgeInTimeCode();
            kez->stopMIVTimers();  // the mature clip's old-age segment
            return;
        }
        struct Next {
            const char* from;
            const char* to;
            double modifier;
        } steps[] = {{"larva", "young", 1.1}, {"young", "adult", 1.2}, {"adult", "mature", 1.4}};
        for (const auto& s : steps)
            if (stage == s.from) {
                KezMain::lifeStage = Kezmind::myLifeStage = s.to;
                kez->baseAgeModifier = s.modifier;
                kez->updateSystemStats();
                ++stageChanges;
                return;
            }
    }

    // The player's round: batteries into the drawer until it is full, and a full service. The
    // drain follows the clean casing from the next tick on, so the player stays a second or more
    // before leaving.
    void care() {
        if (!Kezmind::MIVisCharged()) return;
        while (Kezmind::currentCharge < 99000) {
            auto cell = std::dynamic_pointer_cast<BatteryItem>(
                ItemsForCompiler::createConsumable("Battery06"));
            kez->baseBrain->setStat("happiness", cell->happiness);
            kez->corrode(cell->corrosion);
            kez->charge(*cell);
        }
        Kezmind::dustBuildup = 0;
        Kezmind::drawerCorrosion = 0;
        Kezmind::thermalPasteQuality = 100;
    }

    headless::ClockGuard guard;
    std::shared_ptr<headless::FakeClock> clock = guard.shared();
    std::shared_ptr<Kezmind> kez;
    int stageChanges = 0;
};

TEST_F(PetLifeScenarioTest, NeglectedPetRunsOutOfChargeTickByTick) {
    int ticks = 0;
    while (alive() && ticks < 100000) {
        tick(1);
        ++ticks;
    }
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
    EXPECT_GT(ticks, 1000);  // 50000 units at 22 a second and more as the dust gathers
    EXPECT_LT(ticks, 2300);
    EXPECT_EQ(Kezmind::currentCharge, 0);
    EXPECT_FALSE(Kezmind::timeOfDeath.empty());
    EXPECT_EQ(kez->getCareLevel(), "Unloved.");
}

TEST_F(PetLifeScenarioTest, ChargedButNeverServicedPetOverheats) {
    int ticks = 0;
    while (alive() && ticks < 100000) {
        if (Kezmind::currentCharge < 50000) {
            auto cell = ItemsForCompiler::createConsumable("Battery06");
            kez->charge(*cell);
        }
        tick(1);
        ++ticks;
    }
    EXPECT_EQ(Kezmind::deathAnimation, "overheat");
    // About 10000 s of paste, 20 s of burn-up.
    EXPECT_GT(ticks, 9000);
    EXPECT_LT(ticks, 10100);
    EXPECT_FALSE(Kezmind::timeOfDeath.empty());
}

TEST_F(PetLifeScenarioTest, NeglectedPetLeftForHoursIsFoundDead) {
    tick(1);
    tick(3 * 3600);
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
}

TEST_F(PetLifeScenarioTest, ChargedButNeverServicedPetLeftAlonePlentyOverheats) {
    for (int round = 0; round < 20 && alive(); ++round) {
        while (Kezmind::currentCharge < 90000)
            kez->charge(*ItemsForCompiler::createConsumable("Battery06"));
        tick(1800);
        for (int i = 0; i < 5 && alive(); ++i) tick(1);
    }
    EXPECT_EQ(Kezmind::deathAnimation, "overheat");
}

// A day tick by tick, then the rest of the life in ten-minute absences with a minute of play
// after each (a day of play has made the dust gather fast): the pet reaches old age, and no
// return costs it its life.
TEST_F(PetLifeScenarioTest, CaredForPetLivesToOldAge) {
    care();
    while (alive() && KezMain::lifeStage == "larva") {
        tick(1);
        if (Kezmind::currentCharge < 50000 || Kezmind::thermalPasteQuality < 60) care();
    }
    ASSERT_TRUE(alive()) << Kezmind::deathAnimation;
    EXPECT_EQ(KezMain::lifeStage, "young");
    int returns = 0;
    while (alive() && returns < 3000) {
        care();
        tick(1);
        tick(600);
        ASSERT_FALSE(diedEarly()) << "died on return " << returns;
        ++returns;
        for (int i = 0; i < 60 && alive(); ++i) tick(1);
    }
    EXPECT_EQ(KezMain::lifeStage, "death");
    EXPECT_EQ(Kezmind::deathAnimation, "oldAge");
    EXPECT_EQ(stageChanges, 3);
    EXPECT_GE(Kezmind::getAge() / 1000, kez->getBaseAge("mature"));
    EXPECT_GT(Kezmind::lifeExpectBonus, 0);
    EXPECT_FALSE(Kezmind::timeOfDeath.empty());
    EXPECT_EQ(kez->eyeState.empty(), false);
}

// The whole life in half-hour absences: each return is one catch-up tick, then a second of play.
TEST_F(PetLifeScenarioTest, CaredForPetSurvivesEveryReturnFromLongAbsences) {
    int returns = 0;
    while (alive() && returns < 2000) {
        care();
        tick(1);
        tick(1800);
        ASSERT_FALSE(diedEarly()) << "died on return " << returns;
        tick(1);
        ASSERT_FALSE(diedEarly()) << "died a second after return " << returns;
        ++returns;
    }
    EXPECT_EQ(Kezmind::deathAnimation, "oldAge");
    EXPECT_EQ(stageChanges, 3);
}

}  // namespace
