/*
 * Checks what a reset does to a saved game, field by field, for the modes "died" and "wipe". A
 * game in progress is set up and saved, a snapshot is taken, the reset runs, and a second snapshot
 * is held against a table of new-pet values or against the first one. Snapshots line up by index
 * with SaveLoadController::keys(), which is how a value is matched to its name. The game state is
 * static and shared, so a test clears it before it starts. At the end the state is cleared again
 * and loaded, to show that the store holds the same as memory did.
 */
#include <gtest/gtest.h>

#include <map>

#include "headless/SaveLoadTestState.h"
#include "platform/KeyValueStore.h"
#include "headless/FakeServices.h"
#include "headless/TempPrefDir.h"

namespace {

using platform::StoreValue;
using SV = StoreValue;

// Wraps the names as a string list value; called with {} it gives the empty list that many fields
// are reset to.
SV strings(std::vector<std::string> v) {
    return SV::stringList(v);
}

// What every reset gives, whatever the mode.
const std::map<std::string, SV>& newPetValues() {
    // Built on the first call and shared by both modes. A key belongs here only if its new value
    // is the same after a death and a wipe; a key that differs by mode goes in WALLET or RECORDS,
    // and one left out of all three is expected to be kept. The workshop inventory is absent
    // because the test checks it as a tree.
    static const std::map<std::string, SV> m = {
        {"stored_showAd", SV::integer(1)},
        {"stored_importedBG", SV::null()},
        {"stored_currentBackground", SV::string("Background001")},
        {"stored_backgroundType", SV::string("inGame")},
        {"stored_backgroundAnimation", SV::boolean(false)},
        {"stored_backgroundDepth", SV::boolean(false)},
        {"stored_currentBackgroundMusic", SV::integer(3)},
        {"stored_haveStasis", SV::boolean(false)},
        {"stored_firstTimeRecharge", SV::boolean(true)},
        {"stored_stepsToRatePopup", SV::integer(3)},
        {"stored_yourKezName", SV::string("MIVNAME")},
        {"stored_nubTypes", SV::list({SV::number(0), SV::number(0), SV::number(0)})},
        {"stored_gameHasBegun", SV::boolean(false)},
        {"stored_dateOfExit", SV::null()},
        {"stored_dateOfReturn", SV::null()},
        {"stored_newGame", SV::boolean(true)},
        {"stored_nextScreen", SV::string("menuScreen")},
        {"stored_themeColour", SV::string("blue")},
        {"stored_gamePaused", SV::boolean(false)},
        {"stored_maxHeat", SV::number(211)},
        {"stored_maxSpeed", SV::number(6400)},
        {"stored_maxDraw", SV::number(247)},
        {"stored_maxSpace", SV::number(0)},
        {"stored_maxFragmentation", SV::number(100)},
        {"stored_maxTPQuality", SV::number(100)},
        {"stored_maxCorruption", SV::number(100)},
        {"stored_maxDryJoints", SV::number(100)},
        {"stored_maxCorrosion", SV::number(100)},
        {"stored_maxDust", SV::number(100)},
        {"stored_duruSelection", SV::integer(0)},
        {"stored_ageInDays", SV::number(0)},
        {"stored_lifeStage", SV::string("larva")},
        {"stored_previouslyEatenBatteries", SV::string("")},
        {"stored_previousDragItem", SV::string("")},
        {"stored_amountOfBatteriesInDrawer", SV::integer(0)},
        {"stored_bodyMod", SV::string("Unmodified")},
        {"stored_bodyDecal", SV::string("Unmodified")},
        {"stored_bodyColour", SV::string("Unmodified")},
        {"stored_eyeMod", SV::string("Unmodified")},
        {"stored_legMod", SV::string("Unmodified")},
        {"stored_headMod", SV::string("Unmodified")},
        {"stored_headColour", SV::string("Unmodified")},
        {"stored_wingMod", SV::string("Unmodified")},
        {"stored_wingDecalRight", SV::string("Unmodified")},
        {"stored_wingDecalLeft", SV::string("Unmodified")},
        {"stored_wingColour", SV::string("Unmodified")},
        {"stored_haloMod", SV::string("Unmodified")},
        {"stored_haloColour", SV::string("Unmodified")},
        // The first eye colour straight away, not an untinted eye until the next start-up.
        {"stored_eyeColour", SV::number(0x33ACCD)},
        {"stored_currentEyeColour", SV::string("Unmodified")},
        {"stored_referenceTime", SV::null()},
        {"stored_favColour", SV::integer(0)},
        {"stored_whichMIV", SV::number(4)},
        {"stored_boredomCoefficient", SV::number(1600)},
        {"stored_chassisNumber", SV::number(0)},
        {"stored_youngAgeModifier", SV::number(1.1)},
        {"stored_adultAgeModifier", SV::number(1.2)},
        {"stored_matureAgeModifier", SV::number(1.4)},
        {"stored_hasGrown", SV::boolean(false)},
        {"stored_currentAge", SV::number(0)},
        {"stored_consumableInventory", SV::list({strings({}), strings({})})},
        {"stored_installedProgramsArray", strings({})},
        {"stored_Kez_myLifeStage", SV::string("larva")},
        {"stored_Kez_timeOfPreviousTick", SV::number(0)},
        {"stored_Kez_deathAnimation", SV::string("oldAge")},
        {"stored_Kez_hasCharge", SV::boolean(true)},
        {"stored_Kez_baseHealthModifier", SV::number(0)},
        {"stored_Kez_lifeExpectBonus", SV::number(0)},
        {"stored_Kez_dustLevel", SV::number(0)},
        {"stored_Kez_dustBuildup", SV::number(0)},
        {"stored_Kez_drawerCorrosion", SV::number(0)},
        {"stored_Kez_corruption", SV::number(0)},
        {"stored_Kez_freeSpace", SV::number(0)},
        {"stored_Kez_fragmentation", SV::number(0)},
        {"stored_Kez_dryJoints", SV::integer(0)},
        {"stored_Kez_tempFiles", SV::number(0)},
        {"stored_Kez_undeletedRegEntries", SV::integer(0)},
        {"stored_Kez_currentBaselineHeatOutput", SV::number(0)},
        {"stored_Kez_currentHeatOutput", SV::number(0)},
        {"stored_Kez_currentBaselinePowerDraw", SV::number(0)},
        {"stored_Kez_currentConsumptionRate", SV::number(0)},
        {"stored_Kez_currentHardDriveUsage", SV::number(0)},
        {"stored_Kez_currentCoreSpeed", SV::number(0)},
        {"stored_Kez_currentMemory", SV::number(0)},
        {"stored_Kez_thermalPasteQuality", SV::number(100)},
        {"stored_Kez_burnupCoundown", SV::integer(20)},
        {"stored_Kez_haveDanced", SV::boolean(false)},
        {"stored_Kez_equippedForDancing", SV::boolean(false)},
        {"stored_Kez_usingRechargableBattery", SV::boolean(false)},
        {"stored_Kez_currentRechargeableBAttery", SV::string("")},
        {"stored_Kez_originalBatteryCharges", SV::integer(0)},
        {"stored_Kez_chargesLeft", SV::integer(0)},
        {"stored_Kez_currentCharge", SV::integer(50000)},
        {"stored_Kez_diminishing", SV::number(0)},
        {"stored_Kez_positiveCareLevel", SV::number(1)},
        {"stored_Kez_negativeCareLevel", SV::number(1)},
        {"stored_Kez_currentCosmeticsArrayLarva", strings({})},
        {"stored_Kez_currentCosmeticsArrayYoung", strings({})},
        {"stored_Kez_currentCosmeticsArrayAdult", strings({})},
        {"stored_Kez_currentCosmeticsArrayMature", strings({})},
        {"stored_Kez_tempArrayForUpdatingSystemStats", strings({})},
        {"stored_Kez_redanceEvery30Seconds", SV::integer(30)},
        {"stored_Kez_currentBatteryCaddy", SV::string("Stock")},
        {"stored_Kez_currentDrawer", SV::string("Stock")},
        {"stored_Kez_currentBrain", SV::string("Stock")},
        {"stored_Kez_currentComms", SV::string("Stock")},
        {"stored_Kez_currentMem", SV::string("Stock")},
        {"stored_Kez_currentCore", SV::string("Stock")},
        {"stored_Kez_currentHeatsink", SV::string("Stock")},
        {"stored_Kez_currentCPUFan", SV::string("Stock")},
        {"stored_Kez_currentSYSTEMFan", SV::string("Stock")},
        {"stored_Kez_currentHdd", SV::string("Stock")},
        {"stored_Kez_currentPower", SV::string("Stock")},
        {"stored_Kez_headNubsOn", SV::boolean(true)},
        {"stored_Kez_Brain_happiness", SV::number(50)},
        {"stored_Kez_Brain_anger", SV::number(50)},
        {"stored_Kez_Brain_fear", SV::number(50)},
        {"stored_Kez_Brain_hunger", SV::number(50)},
        {"stored_Kez_Brain_comfort", SV::number(50)},
        {"stored_Kez_Brain_energy", SV::number(50)},
        {"stored_Kez_Brain_entertainment", SV::number(50)},
        {"stored_Kez_Brain_companionship", SV::number(50)},
        {"stored_Kez_Brain_mentalStimulation", SV::number(50)},
        {"stored_Kez_Brain_physicalImprovement", SV::number(50)},
    };
    return m;
}

// These five keys are kept by a death and set to starting amounts by a wipe. They must stay out of
// newPetValues(), since that table is looked up first and would hide the difference.
const std::vector<std::string> WALLET = {"stored_currentDataBits", "stored_spendToDate",
                                         "stored_incomeToDate", "stored_earnedBits",
                                         "stored_purchasedBits"};
// Kept by a death, emptied by a wipe.
const std::vector<std::string> RECORDS = {"stored_Player_playerAchievements",
                                          "stored_Player_mivNames"};

// The parameter is the mode string handed to resetKezSO, so the same checks run once per mode and
// branch on it where the two differ.
class ResetTest : public ::testing::TestWithParam<std::string> {
protected:
    // The members below are built before SetUp runs, so the preference directory and the fake
    // services are in place by the time the state is cleared.
    void SetUp() override { savetest::freshProcess(); }

    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
};

// Exact, case-sensitive match by linear search, which is enough for lists this short.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_P(ResetTest, EveryFieldTakesItsNewPetValueOrIsKept) {
    const std::string mode = GetParam();
    savetest::gameInProgress();
    // Must differ from the 1500 a wipe gives, or the balance could not tell a kept wallet from a
    // new one.
    KezMain::currentDataBits = 300;
    // Puts the old game in the store, so that a reset which changed memory alone would be caught
    // by the reload at the end.
    ASSERT_TRUE(SaveLoadController().saveSO());
    // Taken after the balance is set to 300, so that a death is expected to keep that amount.
    const auto before = savetest::snapshot();
    // Remembers one list of the old pet by identity. A list that was merely emptied and used again
    // would pass the check for emptiness, but not the comparison with this.
    auto oldCores = KezMain::workshopInventory[2][0][1];
    // These are given the opposite of what a reset should leave, because a flag that already had
    // its cleared value would prove nothing. The same goes for sitting, jiggleAmount and
    // timeOfDeath below.
    KezMain::chargingMode = KezMain::standAloneAnimation = KezMain::compartmentFull = true;
    KezMain::eligibleForChargeBonus = KezMain::takingPic = true;
    KezMain::sitting = false;
    KezMain::jiggleAmount = 7;
    Kezmind::timeOfDeath = "2 Days";

    ASSERT_TRUE(SaveLoadController().resetKezSO(mode));
    const auto after = savetest::snapshot();
    const auto& keys = SaveLoadController::keys();
    const auto& expected = newPetValues();
    // Counts the fields that fall through to the last branch. A death keeps 25; a wipe keeps 18,
    // which is 25 less the five wallet keys and the two record keys. A newly stored field that is
    // kept changes the count, so whoever adds one has to decide here what a reset does to it.
    size_t kept = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i].key;
        auto it = expected.find(key);
        // The order of the branches matters: values common to both modes come first, then the two
        // groups that a wipe alone changes, and what remains must equal the earlier snapshot.
        if (it != expected.end()) {
            EXPECT_TRUE(after[i] == it->second) << key;
        } else if (mode == "wipe" && contains(WALLET, key)) {
            // The 1500 a wiped game starts with counts as income and as earned bits as well as
            // balance, while the spent and purchased totals go back to 0.
            const double want =
                key == "stored_spendToDate" || key == "stored_purchasedBits" ? 0 : 1500;
            EXPECT_TRUE(after[i] == SV::number(want)) << key;
        } else if (mode == "wipe" && contains(RECORDS, key)) {
            EXPECT_TRUE(after[i] == strings({})) << key;
        } else if (key != "stored_workshopInventory") {
            EXPECT_TRUE(after[i] == before[i]) << key << " should be kept";
            ++kept;
        }
    }
    // Settings, tutorial choices, rating flags, capture counter and high scores survive both;
    // a death also keeps the wallet and the records.
    EXPECT_EQ(kept, mode == "died" ? 25u : 18u);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 9001.5);
    EXPECT_EQ(KezMain::dontShowAgain, (std::vector<std::string>{"gameScreen", "store"}));
    EXPECT_EQ(KezMain::currentDataBits, mode == "died" ? 300 : 1500);

    // Only the first background is left; nothing of the last pet's lists is reused.
    const auto& tree = KezMain::workshopInventory;
    // The inventory nests three deep, by category, group and leaf, and a leaf is reached through a
    // pointer. This one holds the single item a new pet owns.
    EXPECT_EQ(*tree[4][0][1], (kez::RefList{"Background001"}));
    for (const auto& category : tree)
        for (const auto& group : category)
            for (const auto& leaf : group) {
                // Compares pointers, not contents, so it fails if the old list is still hooked
                // into the tree.
                EXPECT_NE(leaf, oldCores);
                // Skips the background list by identity; the other leaves have to be empty.
                if (leaf != tree[4][0][1]) {
                    EXPECT_TRUE(leaf->empty());
                }
            }
    EXPECT_EQ(KezMain::headNubCountPerType.size(), 5u);

    // The flags of the last pet and its screens are cleared.
    EXPECT_FALSE(KezMain::chargingMode || KezMain::standAloneAnimation ||
                 KezMain::compartmentFull || KezMain::eligibleForChargeBonus || KezMain::takingPic);
    // Unlike the flags above, sitting is true for a new pet, which is why the test set it to false
    // beforehand.
    EXPECT_TRUE(KezMain::sitting);
    EXPECT_EQ(KezMain::jiggleAmount, 0);
    EXPECT_EQ(Kezmind::timeOfDeath, "");

    // The store agrees with memory when the call returns.
    savetest::freshProcess();
    // Memory was cleared just before, so what the next snapshot shows has to come from the store.
    SaveLoadController().loadSO();
    const auto reloaded = savetest::snapshot();
    for (size_t i = 0; i < keys.size(); ++i) {
        // These two are left out of the comparison with the reload; the first loop has already
        // checked both right after the reset.
        if (keys[i].key == "stored_screenCaptureNumber" || keys[i].key == "stored_importedBG")
            continue;
        EXPECT_TRUE(reloaded[i] == after[i]) << keys[i].key;
    }
}

// Each value becomes a test of its own with a new fixture, so one mode's reset cannot affect the
// other's.
INSTANTIATE_TEST_SUITE_P(BothModes, ResetTest, ::testing::Values("died", "wipe"));

// A plain test without the fixture, so it makes its own preference directory and clears the state
// itself.
TEST(ResetModeTest, AnUnknownModeChangesNothing) {
    headless::TempPrefDir prefs;
    savetest::freshProcess();
    savetest::gameInProgress();
    const auto before = savetest::snapshot();
    // Modes are matched by exact case: "Died" is not "died", and the call reports false.
    EXPECT_FALSE(SaveLoadController().resetKezSO("Died"));
    const auto after = savetest::snapshot();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(after[i] == before[i]);
    // Nothing was saved in this test, so any key found here would have been written by the refused
    // reset.
    platform::KeyValueStore store(KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadOnly);
    EXPECT_TRUE(store.keys().empty());
}

}  // namespace
