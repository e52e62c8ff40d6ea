/*
 * Checks that the game's static fields survive the trip into the key store and back, and that
 * partial, damaged or failed saves leave usable values. A typical test fills the fields with
 * savetest::gameInProgress, writes them with saveSO, puts them back to their start values with
 * freshProcess, reads with loadSO and compares snapshots, whose entry i belongs to
 * SaveLoadController::keys()[i]. The fields are shared by the whole process, so the reset between
 * save and load is what proves that a value came from the store; tests without it change the
 * fields by other means first. Tests of damaged or older saves write to the store directly, past
 * the controller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "controllers/InventoryController.h"
#include "headless/SaveLoadTestState.h"
#include "platform/KeyValueStore.h"
#include "platform/PngEncoder.h"
#include "headless/FakeServices.h"
#include "headless/TempPrefDir.h"

namespace {

using platform::KeyValueStore;
using platform::StoreValue;
using T = StoreValue::Type;

// One row of the expected table. A row's position counts as much as its name, because the table is
// compared with SaveLoadController::keys() index by index: a key added, removed or moved there
// needs the same change here.
struct KeyType {
    const char* key;
    // The type stored when the field has a value. A date or picture that is unset is stored as
    // null instead, so this holds only for a save in which every field is filled.
    T type;
};

// The saved game's keys, in order, with the type each value is stored as. Saved games of every
// build depend on these names, misspellings included.
const KeyType EXPECTED_KEYS[] = {
    {"stored_dontShowAgain", T::List},
    {"stored_showAd", T::Int},
    {"stored_importedBG", T::Bytes},
    {"stored_currentBackground", T::String},
    {"stored_backgroundType", T::String},
    {"stored_backgroundAnimation", T::Boolean},
    {"stored_backgroundDepth", T::Boolean},
    {"stored_startingMusicVolume", T::Number},
    {"stored_currentBackgroundMusic", T::Int},
    {"stored_haveStasis", T::Boolean},
    {"stored_firstTimeRecharge", T::Boolean},
    {"stored_dontWantToRate", T::Boolean},
    {"stored_stepsToRatePopup", T::Int},
    {"stored_alreadyRated", T::Boolean},
    {"stored_gameOver", T::Boolean},
    {"stored_yourKezName", T::String},
    {"stored_nubTypes", T::List},
    {"stored_currentDataBits", T::Number},
    {"stored_spendToDate", T::Number},
    {"stored_incomeToDate", T::Number},
    {"stored_earnedBits", T::Number},
    {"stored_purchasedBits", T::Number},
    {"stored_soundStatus", T::String},
    {"stored_tempSoundStatus", T::String},
    {"stored_musicStatus", T::String},
    {"stored_tempMusicStatus", T::String},
    {"stored_gameHasBegun", T::Boolean},
    {"stored_dateOfExit", T::Date},
    {"stored_dateOfReturn", T::Date},
    {"stored_stageQuality", T::String},
    {"stored_newGame", T::Boolean},
    {"stored_nextScreen", T::String},
    {"stored_themeColour", T::String},
    {"stored_helpStatus", T::String},
    {"stored_screenCaptureNumber", T::Int},
    {"stored_gamePaused", T::Boolean},
    {"stored_maxHeat", T::Number},
    {"stored_maxSpeed", T::Number},
    {"stored_maxDraw", T::Number},
    {"stored_maxSpace", T::Number},
    {"stored_maxFragmentation", T::Number},
    {"stored_maxTPQuality", T::Number},
    {"stored_maxCorruption", T::Number},
    {"stored_maxDryJoints", T::Number},
    {"stored_maxCorrosion", T::Number},
    {"stored_maxDust", T::Number},
    {"stored_duruSelection", T::Int},
    {"stored_ageInDays", T::Number},
    {"stored_lifeStage", T::String},
    {"stored_previouslyEatenBatteries", T::String},
    {"stored_previousDragItem", T::String},
    {"stored_amountOfBatteriesInDrawer", T::Int},
    {"stored_bodyMod", T::String},
    {"stored_bodyDecal", T::String},
    {"stored_bodyColour", T::String},
    {"stored_eyeMod", T::String},
    {"stored_legMod", T::String},
    {"stored_headMod", T::String},
    {"stored_headColour", T::String},
    {"stored_wingMod", T::String},
    {"stored_wingDecalRight", T::String},
    {"stored_wingDecalLeft", T::String},
    {"stored_wingColour", T::String},
    {"stored_haloMod", T::String},
    {"stored_haloColour", T::String},
    {"stored_eyeColour", T::Number},
    {"stored_currentEyeColour", T::String},
    {"stored_referenceTime", T::Date},
    {"stored_favColour", T::Int},
    {"stored_whichMIV", T::Number},
    {"stored_boredomCoefficient", T::Number},
    {"stored_chassisNumber", T::Number},
    {"stored_youngAgeModifier", T::Number},
    {"stored_adultAgeModifier", T::Number},
    {"stored_matureAgeModifier", T::Number},
    {"stored_hasGrown", T::Boolean},
    {"stored_currentAge", T::Number},
    {"stored_consumableInventory", T::List},
    {"stored_workshopInventory", T::List},
    {"stored_installedProgramsArray", T::List},
    {"stored_Player_playerAchievements", T::List},
    {"stored_Player_mivNames", T::List},
    {"stored_Player_topScore_mg001_memoryCard", T::Number},
    {"stored_Player_topScore_mg002_gemDrop", T::Number},
    {"stored_Player_topScore_mg003_repeater_GROW", T::Number},
    {"stored_Player_topScore_mg003_repeater_RANDOM", T::Number},
    {"stored_Player_topScore_mg004_lightsOff", T::Number},
    {"stored_Player_topScores", T::List},
    {"stored_Kez_myLifeStage", T::String},
    {"stored_Kez_timeOfPreviousTick", T::Number},
    {"stored_Kez_deathAnimation", T::String},
    {"stored_Kez_hasCharge", T::Boolean},
    {"stored_Kez_baseHealthModifier", T::Number},
    {"stored_Kez_dustLevel", T::Number},
    {"stored_Kez_dustBuildup", T::Number},
    {"stored_Kez_thermalPasteQuality", T::Number},
    {"stored_Kez_drawerCorrosion", T::Number},
    {"stored_Kez_corruption", T::Number},
    {"stored_Kez_freeSpace", T::Number},
    {"stored_Kez_fragmentation", T::Number},
    {"stored_Kez_dryJoints", T::Int},
    {"stored_Kez_tempFiles", T::Number},
    {"stored_Kez_undeletedRegEntries", T::Int},
    {"stored_Kez_currentBaselineHeatOutput", T::Number},
    {"stored_Kez_currentHeatOutput", T::Number},
    {"stored_Kez_currentBaselinePowerDraw", T::Number},
    {"stored_Kez_currentConsumptionRate", T::Number},
    {"stored_Kez_burnupCoundown", T::Int},
    {"stored_Kez_haveDanced", T::Boolean},
    {"stored_Kez_equippedForDancing", T::Boolean},
    {"stored_Kez_usingRechargableBattery", T::Boolean},
    {"stored_Kez_currentRechargeableBAttery", T::String},
    {"stored_Kez_originalBatteryCharges", T::Int},
    {"stored_Kez_currentCharge", T::Int},
    {"stored_Kez_chargesLeft", T::Int},
    {"stored_Kez_diminishing", T::Number},
    {"stored_Kez_positiveCareLevel", T::Number},
    {"stored_Kez_negativeCareLevel", T::Number},
    {"stored_Kez_currentCosmeticsArrayLarva", T::List},
    {"stored_Kez_currentCosmeticsArrayYoung", T::List},
    {"stored_Kez_currentCosmeticsArrayAdult", T::List},
    {"stored_Kez_currentCosmeticsArrayMature", T::List},
    {"stored_Kez_tempArrayForUpdatingSystemStats", T::List},
    {"stored_Kez_redanceEvery30Seconds", T::Int},
    {"stored_Kez_lifeExpectBonus", T::Number},
    {"stored_Kez_currentBatteryCaddy", T::String},
    {"stored_Kez_currentDrawer", T::String},
    {"stored_Kez_currentBrain", T::String},
    {"stored_Kez_currentComms", T::String},
    {"stored_Kez_currentMem", T::String},
    {"stored_Kez_currentCore", T::String},
    {"stored_Kez_currentHeatsink", T::String},
    {"stored_Kez_currentCPUFan", T::String},
    {"stored_Kez_currentSYSTEMFan", T::String},
    {"stored_Kez_currentHdd", T::String},
    {"stored_Kez_currentPower", T::String},
    {"stored_Kez_headNubsOn", T::Boolean},
    {"stored_Kez_currentHardDriveUsage", T::Number},
    {"stored_Kez_currentCoreSpeed", T::Number},
    {"stored_Kez_currentMemory", T::Number},
    {"stored_Kez_Brain_happiness", T::Number},
    {"stored_Kez_Brain_anger", T::Number},
    {"stored_Kez_Brain_fear", T::Number},
    {"stored_Kez_Brain_hunger", T::Number},
    {"stored_Kez_Brain_comfort", T::Number},
    {"stored_Kez_Brain_energy", T::Number},
    {"stored_Kez_Brain_entertainment", T::Number},
    {"stored_Kez_Brain_companionship", T::Number},
    {"stored_Kez_Brain_mentalStimulation", T::Number},
    {"stored_Kez_Brain_physicalImprovement", T::Number},
};

// Gives each test its own store folder and fake services. GoogleTest builds a new fixture object
// for each test, so no saved file passes from one test to the next; the static game fields would,
// which is why SetUp resets them.
class SaveLoadTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the temporary folder and the fakes are
    // already in place when the fields are reset. Tests can take a snapshot on their first line
    // and treat it as the start values.
    void SetUp() override { savetest::freshProcess(); }

    headless::TempPrefDir prefs;
    headless::FakeServices fakes;

    static std::map<std::string, size_t> indexByKey() {
        std::map<std::string, size_t> m;
        const auto& keys = SaveLoadController::keys();
        for (size_t i = 0; i < keys.size(); ++i) m[keys[i].key] = i;
        return m;
    }
    // Writes raw values straight into the store, as another build (or damage) might have.
    static void writeRaw(const std::map<std::string, StoreValue>& values) {
        // Nothing is removed first, so keys already in the store keep their values unless they are
        // named in the map. The corruption test relies on this to lay its second pass over its
        // first. The function has to return void, because ASSERT_TRUE leaves it with a plain
        // return.
        KeyValueStore store(KezMain::SHARED_OBJECT);
        for (const auto& [k, v] : values) ASSERT_TRUE(store.set(k, v)) << k;
        ASSERT_TRUE(store.flush());
    }
};

TEST_F(SaveLoadTest, TheHundredAndFiftyKeysWithTheirNamesGroupsAndStoredTypes) {
    const auto& keys = SaveLoadController::keys();
    // Must be an ASSERT: the loop below indexes EXPECTED_KEYS by positions taken from keys, and
    // would read past the table if the controller had more keys than it.
    ASSERT_EQ(keys.size(), std::size(EXPECTED_KEYS));
    // Counts the keys in each group. The four expected counts add up to the whole save, 80 + 8 +
    // 52 + 10 = 150, so a key moved from one group to another fails here even though its name and
    // position are unchanged.
    std::map<SaveLoadController::Group, int> perGroup;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, EXPECTED_KEYS[i].key) << i;
        ++perGroup[keys[i].group];
    }
    EXPECT_EQ(perGroup[SaveLoadController::Group::Global], 80);
    EXPECT_EQ(perGroup[SaveLoadController::Group::Player], 8);
    EXPECT_EQ(perGroup[SaveLoadController::Group::Pet], 52);
    EXPECT_EQ(perGroup[SaveLoadController::Group::Brain], 10);

    // The types are read from a real save rather than from the key list, and they need a game
    // whose nullable fields are all set. An unset date, for instance, would be stored as null and
    // fail against T::Date.
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().saveSO());
    KeyValueStore store(KezMain::SHARED_OBJECT, KeyValueStore::Mode::ReadOnly);
    EXPECT_EQ(store.keys().size(), 150u);
    for (const KeyType& e : EXPECTED_KEYS) {
        auto v = store.get(e.key);
        ASSERT_TRUE(v) << e.key;
        EXPECT_EQ(v->type(), e.type) << e.key;
    }
}

TEST_F(SaveLoadTest, EveryFieldComesBackExactlyAcrossARelaunch) {
    // The start values, kept to show that the game in progress differs from them in every field.
    // Without that, a key whose load did nothing would still pass the comparison after the
    // relaunch, since its field would hold the right value anyway.
    const auto start = savetest::snapshot();
    savetest::gameInProgress();
    const auto saved = savetest::snapshot();
    const auto& keys = SaveLoadController::keys();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_FALSE(saved[i] == start[i]) << keys[i].key << " is at its start value";
    // Taken before the relaunch, because by the time the pixels are compared importedBG holds the
    // picture decoded from the store.
    const auto picture = savetest::pictureOf(KezMain::importedBG);
    ASSERT_TRUE(SaveLoadController().saveSO());
    EXPECT_TRUE(SaveLoadController::lastSaveSucceeded());

    savetest::freshProcess();
    SaveLoadController().loadSO();
    EXPECT_EQ(SaveLoadController::lastRefusedCount(), 0u);
    const auto loaded = savetest::snapshot();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(loaded[i] == saved[i]) << keys[i].key;

    // A few by hand: int against Number, dates to the fraction, -0 and huge numbers, the picture.
    EXPECT_EQ(KezMain::dateOfExit, 1718000000123.456);
    EXPECT_EQ(KezMain::maxFragmentation, 1e300);
    // Negative zero compares equal to zero, so the equality alone would also accept a save that
    // lost the sign. std::signbit tells the two apart.
    EXPECT_TRUE(KezMain::maxTPQuality == 0 && std::signbit(KezMain::maxTPQuality));
    EXPECT_EQ(Kezmind::currentCharge, 73000);
    ASSERT_NE(KezMain::importedBG, nullptr);
    const auto& back = savetest::pictureOf(KezMain::importedBG);
    // Both sizes are asserted before the pixel loop, whose bounds come from the loaded picture: a
    // size mismatch ends the test here instead of sending getPixel32 outside the original.
    ASSERT_EQ(back.width(), picture.width());
    ASSERT_EQ(back.height(), picture.height());
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            EXPECT_EQ(back.getPixel32(x, y), picture.getPixel32(x, y));
}

TEST_F(SaveLoadTest, NullsLoadAsNullAndAbsentKeysLeaveTheirFieldsAsTheyWere) {
    // An older build's save: only a handful of keys.
    writeRaw({{"stored_currentDataBits", StoreValue::number(300)},
              {"stored_dateOfReturn", StoreValue::null()},
              {"stored_Kez_currentCharge", StoreValue::integer(5)}});

    // The fields are filled after the store is written and are not saved. They therefore hold
    // values that are neither in the store nor the start values, and a load that reset absent keys
    // to their start values would be caught as well as one that invented something.
    savetest::gameInProgress(1);
    KezMain::dateOfExit = 1.0;
    KezMain::dateOfReturn = 2.0;
    const auto before = savetest::snapshot();
    SaveLoadController().loadSO();
    const auto after = savetest::snapshot();
    const auto& keys = SaveLoadController::keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // These three keys are the only ones in the store, so they are the only fields allowed to
        // change; each is checked by hand below.
        if (keys[i].key == "stored_currentDataBits" || keys[i].key == "stored_dateOfReturn" ||
            keys[i].key == "stored_Kez_currentCharge")
            continue;
        EXPECT_TRUE(after[i] == before[i]) << keys[i].key << " changed";
    }
    EXPECT_EQ(KezMain::currentDataBits, 300);
    // The two dates show the difference between null and absent. dateOfReturn was 2.0 and has a
    // stored null, so it becomes empty; dateOfExit was 1.0 and has no key at all, so it stays 1.0.
    EXPECT_FALSE(KezMain::dateOfReturn.has_value());  // a stored null is a value
    EXPECT_EQ(KezMain::dateOfExit, 1.0);
    EXPECT_EQ(Kezmind::currentCharge, 5);
}

TEST_F(SaveLoadTest, StoredNullDateAndPictureComeBackAsNull) {
    savetest::gameInProgress();
    KezMain::dateOfExit.reset();
    KezMain::importedBG.reset();
    ASSERT_TRUE(SaveLoadController().saveSO());
    // Both fields get a value again after the save, so the load has to clear them actively. Left
    // empty, they would pass even if stored nulls were skipped.
    KezMain::dateOfExit = 5.0;
    KezMain::importedBG = savetest::makePicture(2, 2);
    SaveLoadController().loadSO();
    EXPECT_FALSE(KezMain::dateOfExit.has_value());
    EXPECT_EQ(KezMain::importedBG, nullptr);
}

TEST_F(SaveLoadTest, GroupLoadsAndSingleKeyReadsTouchOnlyTheirOwn) {
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().saveSO());
    savetest::freshProcess();
    const auto fresh = savetest::snapshot();
    // Loads the Pet and Brain groups and nothing else. The comparison below works in both
    // directions: keys of those groups must differ from the fresh state, which holds because the
    // saved game has no field at its start value, and the others must still equal it.
    SaveLoadController().loadMIVStats();
    const auto after = savetest::snapshot();
    const auto& keys = SaveLoadController::keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool group2 = keys[i].group == SaveLoadController::Group::Pet ||
                            keys[i].group == SaveLoadController::Group::Brain;
        EXPECT_EQ(after[i] == fresh[i], !group2) << keys[i].key;
    }
    // The fields are reset again so that the single-key reads start from a state in which nothing
    // has been loaded.
    savetest::freshProcess();
    SaveLoadController c;
    EXPECT_TRUE(c.loadKey("stored_newGame"));
    EXPECT_FALSE(KezMain::newGame);
    EXPECT_TRUE(c.loadKey("stored_spendToDate"));
    EXPECT_EQ(KezMain::spendToDate, 10.25);
    // The save holds an amount for this key too, but only stored_newGame and stored_spendToDate
    // were asked for, so the balance must still be the one a fresh process starts with.
    EXPECT_EQ(KezMain::currentDataBits, KezMain::START_DATA_BITS);
    // An unknown name is reported by the return value, so a misspelt key can be told from one that
    // was loaded.
    EXPECT_FALSE(c.loadKey("stored_noSuchField"));
    EXPECT_TRUE(c.getSO().has("stored_newGame"));
}

TEST_F(SaveLoadTest, AReloadFillsTheLiveInventoryListsInPlace) {
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().saveSO());
    // An open store page and the charger hold their lists while the app is away and back.
    auto cores = InventoryController::getInventory("workshopInventory", {2, 0, 1});
    auto batteries = InventoryController::getInventory("consumableInventory", {0});
    cores->push_back("Core009");
    batteries->clear();
    SaveLoadController().loadSO();
    // Compares pointers, not contents. The load must refill the existing list objects: if it put
    // new lists into the tree, a page still holding the old one would go on showing and changing a
    // list that is never saved. The contents are checked next: the added Core009 is gone and the
    // cleared batteries are back.
    EXPECT_EQ(cores, KezMain::workshopInventory[2][0][1]);
    EXPECT_EQ(batteries, KezMain::consumableInventory[0]);
    EXPECT_EQ(*cores, (kez::RefList{"Core003"}));
    EXPECT_EQ(*batteries, (kez::RefList{"Battery01", "Battery01", "Battery04"}));
    // A purchase through the list the page held lands in the inventory that is saved next.
    cores->push_back("Core001");
    ASSERT_TRUE(SaveLoadController().saveSO());
    savetest::freshProcess();
    SaveLoadController().loadSO();
    EXPECT_EQ(*KezMain::workshopInventory[2][0][1], (kez::RefList{"Core003", "Core001"}));
    // The placeholder list stays shared and empty.
    for (int b = 0; b < 6; ++b) {
        // The six slots share one list object, so an item loaded into any of them would appear in
        // all six. The reload must keep both the sharing and the emptiness.
        EXPECT_EQ(KezMain::workshopInventory[1][b][0], KezMain::workshopInventory[1][0][0]);
        EXPECT_TRUE(KezMain::workshopInventory[1][b][0]->empty());
    }
}

TEST_F(SaveLoadTest, ANewGameInAFreshProcessGetsBackWhatThePlayerHad) {
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().resetKezSO("died"));  // the pet died, the app was closed
    // The reference is the state the reset leaves behind, not the game before it, because
    // resetKezSO may itself change what the player keeps.
    const auto afterReset = savetest::snapshot();

    savetest::freshProcess();
    KezMain::screenCaptureNumber = 1;
    SaveLoadController().loadPlayerRecords();
    const auto restored = savetest::snapshot();
    // The lambda is called on the spot and resets the live fields once more, so the restored
    // snapshot has to be taken before it. From here on the comparison uses the snapshots only.
    const auto start = [] {
        savetest::freshProcess();
        return savetest::snapshot();
    }();
    const auto& keys = SaveLoadController::keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each key must fall on one side: player-level keys come back as the reset left them, and
        // all others stay at their start value, so nothing of the dead pet's game leaks into the
        // new one.
        if (keys[i].playerLevel) {
            EXPECT_TRUE(restored[i] == afterReset[i]) << keys[i].key;
        } else {
            EXPECT_TRUE(restored[i] == start[i]) << keys[i].key;
        }
    }
    std::vector<std::string> expected = {
        "stored_dontShowAgain", "stored_startingMusicVolume", "stored_dontWantToRate",
        "stored_alreadyRated",  "stored_soundStatus",         "stored_tempSoundStatus",
        "stored_musicStatus",   "stored_tempMusicStatus",     "stored_stageQuality",
        "stored_helpStatus",    "stored_screenCaptureNumber"};
    // Guards the playerLevel flag itself. A Global key that newly carries it fails here until it
    // is added to the list on purpose, since the comparison above would accept it either way. Keys
    // of the Player group are not held against this list.
    for (const auto& k : keys) {
        if (k.playerLevel && k.group == SaveLoadController::Group::Global) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), k.key), expected.end()) << k.key;
        }
    }
}

TEST_F(SaveLoadTest, TheCaptureCounterNeverGoesBack) {
    savetest::gameInProgress();  // 42 captures saved
    ASSERT_TRUE(SaveLoadController().saveSO());
    KezMain::screenCaptureNumber = 50;  // taken since, not saved yet
    SaveLoadController().loadSO();
    // The store says 42 and memory says 50, so a plain overwrite would give 42. Both the full load
    // and the player-records load have to leave the higher number. From a fresh process the stored
    // 42 does load, as the round-trip test shows.
    EXPECT_EQ(KezMain::screenCaptureNumber, 50);
    SaveLoadController().loadPlayerRecords();
    EXPECT_EQ(KezMain::screenCaptureNumber, 50);
}

// A save where every key holds something this game cannot use: each field keeps its start
// value, nothing crashes, and every inventory path can still be read.
TEST_F(SaveLoadTest, ASaveWithEveryKeyCorruptedKeepsTheStartValues) {
    const auto start = savetest::snapshot();
    const auto& keys = SaveLoadController::keys();
    // Passed to StoreValue::list below, this makes the tree [[[1]]]: nested as deep as the
    // workshop inventory, but with a number where the third level should hold a list of item
    // names. It shows that the check goes down to the leaves and not just to the outer type.
    StoreValue::List deep = {StoreValue::list({StoreValue::list({StoreValue::integer(1)})})};
    // Values of the right type but unusable, for the keys that select things.
    const std::map<std::string, StoreValue> wrongValue = {
        {"stored_importedBG", StoreValue::bytes({0x89, 'P', 'N', 'G', 0, 1, 2})},
        {"stored_currentBackground", StoreValue::string("Core001")},
        {"stored_backgroundType", StoreValue::string("../../etc")},
        {"stored_startingMusicVolume", StoreValue::number(7)},
        {"stored_currentBackgroundMusic", StoreValue::integer(6)},
        {"stored_stepsToRatePopup", StoreValue::integer(-1)},
        {"stored_yourKezName", StoreValue::string("ABCDEFGHIJKLMNOPQ")},
        {"stored_nubTypes",
         StoreValue::list({StoreValue::number(1), StoreValue::number(15), StoreValue::number(1)})},
        {"stored_currentDataBits", StoreValue::number(kez::NaN)},
        {"stored_soundStatus", StoreValue::string("loud")},
        {"stored_dateOfExit", StoreValue::date(kez::NaN)},
        {"stored_stageQuality", StoreValue::string("ULTRA")},
        {"stored_nextScreen", StoreValue::string("arcadeScreen")},
        {"stored_themeColour", StoreValue::string("beige")},
        {"stored_screenCaptureNumber", StoreValue::integer(-5)},
        {"stored_duruSelection", StoreValue::integer(4)},
        {"stored_lifeStage", StoreValue::string("ancient")},
        {"stored_previousDragItem", StoreValue::string("Battery99")},
        {"stored_amountOfBatteriesInDrawer", StoreValue::integer(-3)},
        {"stored_bodyMod", StoreValue::string("CosmeticHeadMod001")},
        {"stored_wingDecalLeft", StoreValue::string("CosmeticBodyDecal002")},
        {"stored_eyeColour", StoreValue::number(0x1000000)},
        {"stored_currentEyeColour", StoreValue::string("CosmeticEyeColour999")},
        {"stored_favColour", StoreValue::integer(9)},
        {"stored_whichMIV", StoreValue::number(4.5)},
        {"stored_consumableInventory", StoreValue::list({StoreValue::stringList({})})},
        {"stored_workshopInventory", StoreValue::list(deep)},
        {"stored_Player_topScores", StoreValue::list({StoreValue::number(1)})},
        {"stored_Kez_myLifeStage", StoreValue::string("egg")},
        {"stored_Kez_deathAnimation", StoreValue::string("exploded")},
        {"stored_Kez_currentRechargeableBAttery", StoreValue::string("Core001")},
        {"stored_Kez_currentHdd", StoreValue::string("CosmeticBodyMod001")},
        {"stored_Kez_Brain_anger", StoreValue::number(kez::NaN)},
    };
    // Pass 0 stores a value of the wrong type under every key. Pass 1 then replaces those listed
    // in wrongValue with a value of the right type that the game cannot use, such as an item of
    // another kind, an unknown word, a NaN or a number out of range. The two passes exercise
    // different checks, and both must end in the start values.
    for (int pass = 0; pass < 2; ++pass) {
        std::map<std::string, StoreValue> raw;
        for (const auto& k : keys) {
            if (pass == 1) {
                auto it = wrongValue.find(k.key);
                if (it == wrongValue.end()) continue;
                raw[k.key] = it->second;
            } else {
                // The wrong type: a number where text belongs, text everywhere else.
                const auto written = k.write();
                const bool isText = written && written->type() == T::String;
                raw[k.key] = isText ? StoreValue::integer(7) : StoreValue::string("garbage");
            }
        }
        writeRaw(raw);
        // Puts the fields back to their start values after the store is spoilt and before it is
        // read, so whatever differs afterwards was let in by this load.
        savetest::freshProcess();
        SaveLoadController().loadSO();
        // Pass 1 leaves the other keys as pass 0 spoilt them: every present value is refused.
        EXPECT_EQ(SaveLoadController::lastRefusedCount(), keys.size()) << "pass " << pass;
        const auto after = savetest::snapshot();
        for (size_t i = 0; i < keys.size(); ++i) {
            // Loading always leaves a whole inventory tree in place of none.
            if (keys[i].key == "stored_workshopInventory" ||
                keys[i].key == "stored_consumableInventory")
                continue;
            EXPECT_TRUE(after[i] == start[i]) << "pass " << pass << ": " << keys[i].key;
        }
        // The inventories are left out of the comparison above, so they are checked here: with its
        // stored tree refused, the workshop must still own its starting background.
        EXPECT_EQ(*KezMain::workshopInventory[4][0][1], (kez::RefList{"Background001"}));
        // Walks every path the shape allows. Its innermost number is a count of lists, so c runs
        // below it, and each path must lead to a list and not to null.
        for (size_t a = 0; a < ArrayController::workshopShape().size(); ++a)
            for (size_t b = 0; b < ArrayController::workshopShape()[a].size(); ++b)
                for (size_t c = 0; c < ArrayController::workshopShape()[a][b]; ++c)
                    EXPECT_NE(InventoryController::getInventory("workshopInventory",
                                                                {int(a), int(b), int(c)}),
                              nullptr);
        EXPECT_NE(InventoryController::getInventory("consumableInventory", {1}), nullptr);
    }
}

TEST_F(SaveLoadTest, UnknownItemsInListsAreDroppedOrStandAsEmptySlots) {
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().saveSO());
    StoreValue::List cats;
    {
        // The saved tree with a stranger in the cores list and a kit among the batteries.
        KeyValueStore store(KezMain::SHARED_OBJECT);
        // A copy of the stored list, as are the two levels taken from it below. Changing a copy
        // does not touch the store, so the edited list is put back from the inside out: upgrades
        // into improvements, improvements into the tree, and the tree into the store.
        auto tree = *store.get("stored_workshopInventory")->asList();
        StoreValue::List improvements = *tree[2].asList();
        StoreValue::List upgrades = *improvements[0].asList();
        upgrades[1] = StoreValue::stringList({"Core003", "Core999", "Hdd001"});
        improvements[0] = StoreValue::list(upgrades);
        tree[2] = StoreValue::list(improvements);
        store.set("stored_workshopInventory", StoreValue::list(tree));
        store.set("stored_consumableInventory",
                  StoreValue::list({StoreValue::stringList({"Battery01", "Repairkit001", "x"}),
                                    StoreValue::stringList({"Repairkit001"})}));
        store.set("stored_Kez_currentCosmeticsArrayYoung",
                  StoreValue::stringList({"CosmeticBodyMod002", "NotAThing", "Unmodified"}));
        store.set("stored_Kez_tempArrayForUpdatingSystemStats",
                  StoreValue::stringList({"Drawer002", "Brain404", "Comms001"}));
        store.set("stored_Player_mivNames",
                  StoreValue::stringList({"Bolt", "A name much too long for a pet", "Zed"}));
        ASSERT_TRUE(store.flush());
    }
    savetest::freshProcess();
    SaveLoadController().loadSO();
    // Inventory lists close up: Core999 is unknown and vanishes, leaving two entries. Hdd001 stays
    // although it is no core, so a workshop list keeps any item the game knows.
    EXPECT_EQ(*KezMain::workshopInventory[2][0][1], (kez::RefList{"Core003", "Hdd001"}));
    // The consumable lists are stricter than the workshop ones: Repairkit001 is a known item, as
    // the second list shows, but it is dropped from among the batteries.
    EXPECT_EQ(*KezMain::consumableInventory[0], (kez::RefList{"Battery01"}));
    EXPECT_EQ(*KezMain::consumableInventory[1], (kez::RefList{"Repairkit001"}));
    // Here the position of an entry has a meaning, so an unknown item may not be removed, or the
    // later ones would move up a slot. The list keeps its three entries and NotAThing turns into
    // the empty-slot name Unmodified.
    EXPECT_EQ(Kezmind::currentCosmeticsArrayYoung,
              (kez::RefList{"CosmeticBodyMod002", "Unmodified", "Unmodified"}));
    // The same rule with another empty-slot name: Brain404 becomes Stock, and Comms001 keeps its
    // third place.
    EXPECT_EQ(Kezmind::tempArrayForUpdatingSystemStats,
              (kez::RefList{"Drawer002", "Stock", "Comms001"}));
    // Names have no fixed slot, so the overlong one is simply left out and the list shrinks from
    // three to two.
    EXPECT_EQ(PlayerInfo::mivNames, (kez::RefList{"Bolt", "Zed"}));
}

TEST_F(SaveLoadTest, AFailedSaveIsReportedKeepsThePreviousSaveAndTheNextSaveRetries) {
    namespace fs = std::filesystem;
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().saveSO());
    const auto first = savetest::snapshot();

    // A second, different state, so that the first save and the one that fails can be told apart
    // when the store is read back.
    savetest::gameInProgress(1);
    const auto second = savetest::snapshot();
    // The folder is taken away (its path becomes a plain file), so nothing can be written.
    const fs::path away = prefs.path().string() + ".away";
    fs::rename(prefs.path(), away);
    std::ofstream(prefs.path()) << "x";
    // These checks are EXPECTs on purpose: an ASSERT would leave the test at once, with the folder
    // still under its other name and a plain file in its place.
    EXPECT_FALSE(SaveLoadController().saveSO());
    EXPECT_FALSE(SaveLoadController::lastSaveSucceeded());
    EXPECT_FALSE(SaveLoadController::lastSaveError().empty());
    // The plain file has to go first, because a directory cannot be renamed onto an existing file.
    fs::remove(prefs.path());
    fs::rename(away, prefs.path());

    savetest::freshProcess();  // relaunched: the first save is there, whole
    SaveLoadController().loadSO();
    const auto loaded = savetest::snapshot();
    const auto& keys = SaveLoadController::keys();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(loaded[i] == first[i]) << keys[i].key;

    // The relaunch and load above overwrote the fields with the first save, so the second state is
    // built again before the retry. The same argument gives the same values, which is why the
    // result can be compared with the snapshot taken before the failure.
    savetest::gameInProgress(1);
    EXPECT_TRUE(SaveLoadController().saveSO());
    EXPECT_TRUE(SaveLoadController::lastSaveSucceeded());
    savetest::freshProcess();
    SaveLoadController().loadSO();
    const auto retried = savetest::snapshot();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(retried[i] == second[i]) << keys[i].key;
}

TEST_F(SaveLoadTest, APictureThatCannotBeWrittenKeepsTheStoredOne) {
    savetest::gameInProgress();
    ASSERT_TRUE(SaveLoadController().saveSO());
    // A picture that is no bitmap cannot be written: the stored one stays.
    KezMain::importedBG = std::make_shared<display::DisplayObject>();
    // The save as a whole still succeeds; only the picture's key is passed over. This differs from
    // an empty importedBG, which is a value of its own and replaces the stored picture with null.
    ASSERT_TRUE(SaveLoadController().saveSO());
    savetest::freshProcess();
    SaveLoadController().loadSO();
    ASSERT_NE(KezMain::importedBG, nullptr);
    EXPECT_EQ(savetest::pictureOf(KezMain::importedBG).width(), 6);
}

// A picture encoded ahead (off the game thread) is the one the next save writes, even when the
// save comes before the encoder is done; a picture changed since is encoded anew.
TEST_F(SaveLoadTest, APictureEncodedAheadIsTheOneSaved) {
    savetest::gameInProgress();
    auto picture = savetest::makePicture(480, 800);
    KezMain::importedBG = picture;
    // The save follows immediately, so the encoder may well still be at work on the 480 by 800 =
    // 384,000 pixels. saveSO has to write the complete picture in that case too, and may not skip
    // it or store part of it.
    SaveLoadController::encodePictureAhead(picture);
    ASSERT_TRUE(SaveLoadController().saveSO());
    const auto expected = platform::encodePng(savetest::pictureOf(picture));
    {
        KeyValueStore store(KezMain::SHARED_OBJECT, KeyValueStore::Mode::ReadOnly);
        ASSERT_TRUE(store.get("stored_importedBG")->asBytes());
        // Compares the stored bytes with a direct encoding of the same picture, so encoding ahead
        // must give exactly what encoding at save time would.
        EXPECT_EQ(*store.get("stored_importedBG")->asBytes(), expected);
    }
    auto other = savetest::makePicture(4, 3);
    SaveLoadController::encodePictureAhead(other);
    // The picture encoded ahead is 4 wide and the one now in the game is 5 wide. The width of 5
    // after the relaunch shows that an encoding is used only for the picture it was made from, and
    // that a stale one does not end up in the save.
    KezMain::importedBG = savetest::makePicture(5, 2);  // replaced before the save
    ASSERT_TRUE(SaveLoadController().saveSO());
    savetest::freshProcess();
    SaveLoadController().loadSO();
    ASSERT_NE(KezMain::importedBG, nullptr);
    EXPECT_EQ(savetest::pictureOf(KezMain::importedBG).width(), 5);
}

}  // namespace
