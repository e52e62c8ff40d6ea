// Charging from batteries, drawer corrosion and the full-recharge bonus.
#include <gtest/gtest.h>

#include <memory>

#include "BaseBrain.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"
#include "storeItems/Consumable.h"
#include "headless/FakeServices.h"

namespace {

// The pet keeps its charge, corrosion and battery data in statics, so all three static owners are
// reset before a pet is made.
class KezmindChargeTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        KezMain::currentDataBits = 1500;
        // Both totals are NaN after the reset, and a bonus added to NaN could not be compared.
        KezMain::incomeToDate = KezMain::earnedBits = 1500;
        kez = std::make_shared<Kezmind>();
        kez->giveLife("Bolt", 0, 0, 1.7e12);
    }
    // The helper returns a value, so it can't use ASSERT, which returns void from the function it
    // stands in.
    static std::shared_ptr<Consumable> battery(const char* ref) {
        auto b = ItemsForCompiler::createConsumable(ref);
        EXPECT_TRUE(b) << ref;
        return b;
    }

    std::shared_ptr<Kezmind> kez;
};

// Corrosion takes its percentage off the gain: Battery01 adds 5000 at 0 and 2500 at 50, and at 100
// a battery adds nothing. The result is capped at 100000.
TEST_F(KezmindChargeTest, GainShrinksWithCorrosionAndStopsAtFull) {
    struct Case {
        int start;
        const char* ref;
        double corrosion;
        int after;
    } cases[] = {{60000, "Battery01", 0, 65000},
                 {60000, "Battery01", 50, 62500},
                 {95000, "Battery02", 0, 100000},
                 {99000, "Battery06", 0, 100000},
                 {60000, "Battery06", 100, 60000}};
    for (const auto& c : cases) {
        Kezmind::currentCharge = c.start;
        Kezmind::drawerCorrosion = c.corrosion;
        kez->charge(*battery(c.ref));
        EXPECT_EQ(Kezmind::currentCharge, c.after) << c.start << " " << c.ref << " " << c.corrosion;
    }
}

// Zero charge is final, which is why other tests start at 1 when they want a nearly empty pet.
TEST_F(KezmindChargeTest, EmptyPetTakesNoCharge) {
    Kezmind::currentCharge = 0;
    kez->charge(*battery("Battery06"));
    EXPECT_EQ(Kezmind::currentCharge, 0);
}

// The bonus needs both the flag and a full charge. In the last row 90000 + 5000 stops at 95000, so
// nothing is paid and the flag stays set for a later charge.
TEST_F(KezmindChargeTest, FullRechargePaysOnlyWhenArmed) {
    struct Case {
        int start;
        const char* ref;
        bool armed;
        double paid;
        bool armedAfter;
    } cases[] = {{95000, "Battery02", true, 150, false},
                 {95000, "Battery02", false, 0, false},
                 {90000, "Battery01", true, 0, true}};
    for (const auto& c : cases) {
        // Made anew for each row, so the effects counted below come from this row's charge alone.
        headless::FakeServices fakes;
        KezMain::currentDataBits = KezMain::incomeToDate = KezMain::earnedBits = 1500;
        KezMain::eligibleForChargeBonus = c.armed;
        Kezmind::currentCharge = c.start;
        kez->charge(*battery(c.ref));
        EXPECT_EQ(KezMain::currentDataBits, 1500 + c.paid) << c.start << " " << c.armed;
        EXPECT_EQ(KezMain::incomeToDate, 1500 + c.paid);
        EXPECT_EQ(KezMain::earnedBits, 1500 + c.paid);
        EXPECT_EQ(KezMain::eligibleForChargeBonus, c.armedAfter);
        EXPECT_EQ(fakes.sound->effects.size(), c.paid > 0 ? 1u : 0u);  // the coin sound
    }
}

// Armed by a tick below half charge, paid by the charge that fills the pet, then quiet.
TEST_F(KezmindChargeTest, BonusCycleThroughTheTick) {
    Kezmind::currentCharge = 40000;
    // Sets the last tick to the present, so the tick sees almost no elapsed time to drain charge
    // for.
    Kezmind::timeOfPreviousTick = display::clock().nowMs();
    kez->internalTaskManager();
    ASSERT_TRUE(KezMain::eligibleForChargeBonus);
    kez->charge(*battery("Battery05"));  // 77000
    kez->charge(*battery("Battery05"));
    EXPECT_EQ(Kezmind::currentCharge, 100000);
    EXPECT_EQ(KezMain::currentDataBits, 1650);
    // The pet is full again after this charge, but paying has cleared the flag, so the balance
    // stays at 1650.
    kez->charge(*battery("Battery01"));
    EXPECT_EQ(KezMain::currentDataBits, 1650);
}

// 99.8 + 0.5 would be 100.3 and is held at 100.
TEST_F(KezmindChargeTest, CorrosionStopsAtAHundred) {
    Kezmind::drawerCorrosion = 99.8;
    kez->corrode(0.5);
    EXPECT_EQ(Kezmind::drawerCorrosion, 100);
    Kezmind::drawerCorrosion = 10;
    kez->corrode(0.5);
    EXPECT_EQ(Kezmind::drawerCorrosion, 10.5);
}

TEST_F(KezmindChargeTest, RechargeableBatteryLosesItsDiminishingValuePerRechargeUsed) {
    auto cell = battery("Battery07");
    ASSERT_EQ(cell->getCharge(), 19000);
    // As the charger inserts it.
    Kezmind::usingRechargableBattery = true;
    // The loss is 150 for each charge used, counted as original minus left. With both at 45 the
    // first charge is undiminished.
    Kezmind::originalBatteryCharges = Kezmind::chargesLeft = 45;
    Kezmind::diminishing = 150;
    Kezmind::currentCharge = 1;
    kez->charge(*cell);
    EXPECT_EQ(Kezmind::currentCharge, 1 + 19000);
    // As the recharge button takes one charge each time.
    struct Case {
        double corrosion;
        int gain;
    } recharges[] = {{0, 18850}, {0, 18700}, {10, 16695}};
    for (const auto& r : recharges) {
        Kezmind::chargesLeft -= 1;
        Kezmind::drawerCorrosion = r.corrosion;
        // Going back to 1 keeps the charge clear of both the empty case and the cap, so the gain
        // can be read directly.
        Kezmind::currentCharge = 1;
        kez->charge(*battery("Battery07"));
        EXPECT_EQ(Kezmind::currentCharge, 1 + r.gain) << Kezmind::chargesLeft;
    }
}

}  // namespace
