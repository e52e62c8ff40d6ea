// The figures that fitted parts and installed programs give the pet.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BaseBrain.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"

namespace {

// Fits parts and programs by writing reference strings into Kezmind's static slots, calls
// updateSystemStats, and checks the heat, power draw and drive figures it leaves behind. Those
// figures are statics of Kezmind and KezMain, not fields of one pet, so SetUp resets the shared
// state before it builds the inventory and gives life. Owning a drive and fitting it are separate
// steps: ownDrive puts the reference in the inventory, while currentHdd names the fitted one.
class KezmindStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        // The workshop inventory's improvements branch, with the owned drives at 2, 0, 2.
        KezMain::workshopInventory.assign(3, {});
        KezMain::workshopInventory[2].assign(1, {});
        for (int i = 0; i < 10; ++i)
            KezMain::workshopInventory[2][0].push_back(std::make_shared<kez::RefList>());
        kez = std::make_shared<Kezmind>();
        kez->giveLife("Bolt", 0, 0, 1.7e12);
    }
    static void ownDrive(const std::string& ref) {
        KezMain::workshopInventory[2][0][2]->push_back(ref);
    }

    std::shared_ptr<Kezmind> kez;
};

TEST_F(KezmindStatsTest, BarePetHasNoDriveAndAFiniteFreeSpace) {
    // The caddy is derived from the drawer slot, so this leftover has to be overwritten: with no
    // drawer fitted it goes back to Stock.
    Kezmind::currentBatteryCaddy = "Drawer001";
    kez->updateSystemStats();
    EXPECT_EQ(Kezmind::currentHeatOutput, 30);
    EXPECT_EQ(Kezmind::currentBaselineHeatOutput, 30);
    EXPECT_EQ(Kezmind::currentConsumptionRate, 22);
    EXPECT_EQ(Kezmind::currentBaselinePowerDraw, 22);
    EXPECT_EQ(KezMain::maxSpace, 0);
    EXPECT_EQ(Kezmind::currentHardDriveUsage, 0);
    EXPECT_EQ(Kezmind::currentCoreSpeed, 0);
    EXPECT_EQ(Kezmind::currentMemory, 0);
    EXPECT_EQ(Kezmind::currentBatteryCaddy, "Stock");
    EXPECT_EQ(Kezmind::freeSpace, 0);  // saved with the game, so never NaN
    EXPECT_EQ(Kezmind::tempArrayForUpdatingSystemStats, kez::RefList(10, "Stock"));
}

TEST_F(KezmindStatsTest, DriveWithABrainByStageAndEgg) {
    // Drive and brain bring heat from 30 to 45 and draw from 22 to 42. An age modifier of 1.1
    // makes that 49.5 and 46.2, expected as 49 and 46, so fractions are dropped there. Usage keeps
    // its fraction: egg 2 divides 50 by 1.2, about 41.67.
    struct Case {
        int egg;
        double ageModifier;
        double heat, draw, usage;
    } cases[] = {{0, 1, 45, 42, 50}, {0, 1.1, 49, 46, 55}, {2, 1, 45, 42, 50 / 1.2}};
    for (const auto& c : cases) {
        Kezmind k;
        k.giveLife("Bolt", c.egg, 0, 1.7e12);
        k.baseAgeModifier = c.ageModifier;
        // Runs once per case, so the list ends with three copies of Hdd001; maxSpace still reads
        // 190, so copies do not add up.
        ownDrive("Hdd001");
        Kezmind::currentHdd = "Hdd001";
        Kezmind::currentBrain = "Brain001";
        k.updateSystemStats();
        EXPECT_EQ(Kezmind::currentHeatOutput, c.heat) << c.egg << " " << c.ageModifier;
        EXPECT_EQ(Kezmind::currentConsumptionRate, c.draw);
        EXPECT_EQ(KezMain::maxSpace, 190);
        EXPECT_DOUBLE_EQ(Kezmind::currentHardDriveUsage, c.usage);
    }
    // The statics still hold the last case, egg 2: (190 - 41.67) / 190 is about 78.07 %. The
    // fixture's pet has egg 0, so its update works out the same parts with a usage of 50.
    EXPECT_NEAR(Kezmind::freeSpace, (190 - 50 / 1.2) / 190 * 100, 1e-9);
    kez->updateSystemStats();
    EXPECT_NEAR(Kezmind::freeSpace, 73.68421, 1e-5);
}

TEST_F(KezmindStatsTest, SpaceSaverGrowsTheDriveNotTheUsage) {
    ownDrive("Hdd001");
    Kezmind::currentHdd = "Hdd001";
    KezMain::installedProgramsArray = {"Program03spaceSaver"};
    kez->updateSystemStats();
    EXPECT_EQ(KezMain::maxSpace, 340);
    EXPECT_EQ(Kezmind::currentHardDriveUsage, 0);
}

TEST_F(KezmindStatsTest, TakingOffTheSpaceSaverWithItsRoomInUseLeavesNoFreeSpace) {
    ownDrive("Hdd001");
    Kezmind::currentHdd = "Hdd001";
    Kezmind::tempFiles = 300;  // fits the 340 the saver gives, not the drive's own 190
    KezMain::installedProgramsArray = {"Program03spaceSaver"};
    kez->updateSystemStats();
    EXPECT_GT(Kezmind::freeSpace, 0);
    KezMain::installedProgramsArray.clear();
    kez->updateSystemStats();
    EXPECT_EQ(KezMain::maxSpace, 190);
    EXPECT_GT(Kezmind::currentHardDriveUsage, KezMain::maxSpace);
    // With 300 used of 190 the formula would give about -58 %, so the figure is held at 0.
    EXPECT_EQ(Kezmind::freeSpace, 0);
}

TEST_F(KezmindStatsTest, DriveNotOwnedCountsAsUsage) {
    // A marker value: it survives the update, which shows that an unowned drive leaves maxSpace
    // untouched and does not zero it.
    KezMain::maxSpace = 77;
    Kezmind::currentHdd = "Hdd001";
    kez->updateSystemStats();
    EXPECT_EQ(KezMain::maxSpace, 77);
    EXPECT_EQ(Kezmind::currentHardDriveUsage, 190);
}

TEST_F(KezmindStatsTest, FittedDrawerBecomesTheCaddy) {
    Kezmind::currentDrawer = "Drawer002";
    kez->updateSystemStats();
    EXPECT_EQ(Kezmind::currentBatteryCaddy, "Drawer002");
}

// The slots and the program list come from the saved game; what no item type answers to is
// taken as the stock part or no program at all.
TEST_F(KezmindStatsTest, UnknownReferencesCountAsStock) {
    Kezmind::currentDrawer = "Drawer999";
    // An empty slot string ends the same way as an unknown reference: both show up as Stock in the
    // ten-entry working list.
    Kezmind::currentHdd = "";
    Kezmind::currentCore = "Core007'); DROP";
    KezMain::installedProgramsArray = {"Program99", "Program03spaceSaver"};
    kez->updateSystemStats();
    EXPECT_EQ(Kezmind::currentHeatOutput, 30);
    EXPECT_EQ(Kezmind::currentConsumptionRate, 22);
    EXPECT_EQ(Kezmind::currentBatteryCaddy, "Stock");
    EXPECT_EQ(Kezmind::tempArrayForUpdatingSystemStats, kez::RefList(10, "Stock"));
    EXPECT_EQ(kez->checkForUprgrades(), 0);
    EXPECT_EQ(Kezmind::currentDrawer, "Drawer999");  // the player's slot itself is left alone
}

}  // namespace
