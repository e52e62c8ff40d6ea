/*
 * Pins down the values that the static fields of KezMain hold after a reset, and proves that the
 * reset restores them once they have been changed. The fixture resets the record before each test,
 * so the tests can run in any order although they share these fields. Tables cover numbers, flags
 * and texts, whole-vector comparisons cover the lists, and a separate test covers the fields that
 * start as NaN, unset, empty or null. Two tests write to the fields: one resets them again halfway
 * through, the other stores converted doubles and leaves them changed for the next reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSettings.h"
#include "KezMain.h"

namespace {

using Strings = std::vector<std::string>;
using Numbers = std::vector<double>;

// GoogleTest builds a new fixture object for each test, but the KezMain fields are static and
// outlive it. Without the reset in SetUp, a value written by one test would be seen by the next.
class KezMainTest : public ::testing::Test {
protected:
    // There is no matching TearDown, so the last test of this group leaves its values behind. A
    // fixture elsewhere that reads KezMain has to make this call itself, as the charge and mood
    // fixtures do.
    void SetUp() override { KezMain::resetRecordForTests(); }
};

// One row per field, with all values held as double so that a single loop can compare them. The
// int fields need the explicit double(...), because brace initialization rejects a narrowing
// conversion from a non-constant int. A constant and the field that starts from it have separate
// rows, for example START_DATA_BITS and currentDataBits, both 1500, so a new start value has to be
// changed in both. The base ages are whole days in seconds: 86400 is 1 day, 259200 is 3, 604800 is
// 7 and 864000 is 10.
TEST_F(KezMainTest, NumbersStartAtTheirValues) {
    struct Case {
        // Printed when a row fails, since the loop expression itself reads the same for every row.
        const char* name;
        // The value is copied when the table is built, so a later change to the field would not be
        // seen by the loop.
        double actual, expected;
    } cases[] = {
        {"START_DATA_BITS", KezMain::START_DATA_BITS, 1500},
        {"RESET_VALUE_FOR_WALLET", KezMain::RESET_VALUE_FOR_WALLET, 0},
        {"currentDataBits", KezMain::currentDataBits, 1500},
        {"BONUS_DATABITS_FOR_DAILY_LOGIN", KezMain::BONUS_DATABITS_FOR_DAILY_LOGIN, 1500},
        {"BONUS_DATABITS_FOR_RATE", KezMain::BONUS_DATABITS_FOR_RATE, 5000},
        {"BONUS_DATABITS_FOR_TP", KezMain::BONUS_DATABITS_FOR_TP, 150},
        {"BONUS_DATABITS_FOR_DUST", KezMain::BONUS_DATABITS_FOR_DUST, 150},
        {"BONUS_DATABITS_FOR_HDD", KezMain::BONUS_DATABITS_FOR_HDD, 65},
        {"BONUS_DATABITS_FOR_DJ", KezMain::BONUS_DATABITS_FOR_DJ, 150},
        {"BONUS_DATABITS_FOR_CORROSION", KezMain::BONUS_DATABITS_FOR_CORROSION, 150},
        {"BONUS_DATABITS_FOR_BIG_CHARGE", KezMain::BONUS_DATABITS_FOR_BIG_CHARGE, 150},
        {"TESTING_OVERLAY_Y", KezMain::TESTING_OVERLAY_Y, 80},
        {"TESTING_DURU_SELECTION", double(KezMain::TESTING_DURU_SELECTION), 1},
        {"NUMBER_TO_DIVIDE_MEM_BY", KezMain::NUMBER_TO_DIVIDE_MEM_BY, 1048576},
        {"HOW_MANY_TABS_BEFORE_ASKING_TO_RATE",
         double(KezMain::HOW_MANY_TABS_BEFORE_ASKING_TO_RATE), 3},
        {"stepsToRatePopup", double(KezMain::stepsToRatePopup), 3},
        {"HOW_LONG_TO_WAIT_BEFORE_NEXT_INTERSTITIAL",
         double(KezMain::HOW_LONG_TO_WAIT_BEFORE_NEXT_INTERSTITIAL), 3},
        {"showAd", double(KezMain::showAd), 1},
        {"screenCaptureNumber", double(KezMain::screenCaptureNumber), 1},
        {"START_BG_MUSIC_VOL", KezMain::START_BG_MUSIC_VOL, 0.25},
        {"startingMusicVolume", KezMain::startingMusicVolume, 0.25},
        {"START_BG_MUSIC_TRACK", double(KezMain::START_BG_MUSIC_TRACK), 3},
        {"currentBackgroundMusic", double(KezMain::currentBackgroundMusic), 3},
        {"MAX_NAME_LENGTH", KezMain::MAX_NAME_LENGTH, 16},
        {"CHASSIS_NUMBER_MULTIPLIER", KezMain::CHASSIS_NUMBER_MULTIPLIER, 90000001},
        {"CHASSIS_NUMBER_ADDITIONAL", KezMain::CHASSIS_NUMBER_ADDITIONAL, 1000000},
        {"favColour", double(KezMain::favColour), 0},
        {"DEFAULT_DURU_SELECTION", double(KezMain::DEFAULT_DURU_SELECTION), 0},
        {"duruSelection", double(KezMain::duruSelection), 0},
        {"whichMIV", KezMain::whichMIV, 4},
        {"ageInDays", KezMain::ageInDays, 0},
        {"BASELINE_BOREDOM_LEVEL", KezMain::BASELINE_BOREDOM_LEVEL, 1600},
        {"boredomCoefficient", KezMain::boredomCoefficient, 1600},
        {"BASELINE_RANDOM_FACTOR", KezMain::BASELINE_RANDOM_FACTOR, 1},
        {"youngAgeModifier", KezMain::youngAgeModifier, 1.1},
        {"adultAgeModifier", KezMain::adultAgeModifier, 1.2},
        {"matureAgeModifier", KezMain::matureAgeModifier, 1.4},
        {"MIV_HEARTBEAT", KezMain::MIV_HEARTBEAT, 1000},
        {"MAX_CHARGE", KezMain::MAX_CHARGE, 100000},
        {"BASE_LINE_FOR_EMOTIONS", KezMain::BASE_LINE_FOR_EMOTIONS, 50},
        {"DANCE_DELAY", KezMain::DANCE_DELAY, 30},
        {"STARTING_SPEED_MODIFIER", KezMain::STARTING_SPEED_MODIFIER, 1},
        {"STARTING_HEALTH_RELATED_LIFESPAN_MODIFIER",
         KezMain::STARTING_HEALTH_RELATED_LIFESPAN_MODIFIER, 0},
        {"BASELINE_DUST_INCREASE", KezMain::BASELINE_DUST_INCREASE, 0.00007},
        {"THERMAL_PASTE_DECAY_RATE", KezMain::THERMAL_PASTE_DECAY_RATE, 0.01},
        {"MIV_BURNUP_COUNTDOWN", KezMain::MIV_BURNUP_COUNTDOWN, 20},
        {"BASELINE_HEAT_LEVEL", KezMain::BASELINE_HEAT_LEVEL, 30},
        {"BASELINE_POWER_DRAW", KezMain::BASELINE_POWER_DRAW, 22},
        {"TOPLINE_OTHER_STATS", KezMain::TOPLINE_OTHER_STATS, 100},
        {"LARVA_BASE_AGE_IN_SECONDS", KezMain::LARVA_BASE_AGE_IN_SECONDS, 86400},
        {"YOUNG_BASE_AGE_IN_SECONDS", KezMain::YOUNG_BASE_AGE_IN_SECONDS, 259200},
        {"ADULT_BASE_AGE_IN_SECONDS", KezMain::ADULT_BASE_AGE_IN_SECONDS, 604800},
        {"MATURE_BASE_AGE_IN_SECONDS", KezMain::MATURE_BASE_AGE_IN_SECONDS, 864000},
        {"maxHeat", KezMain::maxHeat, 211},
        {"maxSpeed", KezMain::maxSpeed, 6400},
        {"maxDraw", KezMain::maxDraw, 247},
        {"maxSpace", KezMain::maxSpace, 0},
        {"maxDust", KezMain::maxDust, 100},
        {"maxCorrosion", KezMain::maxCorrosion, 100},
        {"maxDryJoints", KezMain::maxDryJoints, 100},
        {"maxCorruption", KezMain::maxCorruption, 100},
        {"maxTPQuality", KezMain::maxTPQuality, 100},
        {"maxFragmentation", KezMain::maxFragmentation, 100},
        {"MIV_HOLDER_X", KezMain::MIV_HOLDER_X, 146},
        {"MIV_HOLDER_Y", KezMain::MIV_HOLDER_Y, 350},
        {"MIV_HOLDER_SCALE", KezMain::MIV_HOLDER_SCALE, 0.16},
        {"MIV_HUSK_X", KezMain::MIV_HUSK_X, 61},
        {"MIV_HUSK_Y", KezMain::MIV_HUSK_Y, 589},
        {"MIV_HUSK_SCALE", KezMain::MIV_HUSK_SCALE, 0.4},
        {"STANDARD_VARIANT_X", KezMain::STANDARD_VARIANT_X, 212},
        {"ELEMENTS_X", KezMain::ELEMENTS_X, -206},
        {"ELEMENTS_Y", KezMain::ELEMENTS_Y, 31},
        {"SCALE_FOR_CORNER_COUNTER_FOR_SERVICE_BAY",
         KezMain::SCALE_FOR_CORNER_COUNTER_FOR_SERVICE_BAY, 0.25},
        {"amountOfBatteriesInDrawer", double(KezMain::amountOfBatteriesInDrawer), 0},
        {"howManyToBuy", double(KezMain::howManyToBuy), 1},
        {"earsNub", KezMain::earsNub, 0},
    };
    // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, which suits
    // fractions such as 0.00007. It fails for NaN on either side, so fields that start as NaN
    // can't be listed here and are tested with std::isnan further down. EXPECT rather than ASSERT
    // lets one run report all the wrong rows.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.name;
}

// The flags are kept apart from the numbers so that a failure prints true or false. Several start
// as true (newGame, SHOW_FPS, firstTimeRecharge, sitting), so clearing the whole record to zero
// would not be a correct reset.
TEST_F(KezMainTest, FlagsStartAtTheirValues) {
    struct Case {
        const char* name;
        bool actual, expected;
    } cases[] = {
        {"newGame", KezMain::newGame, true},
        {"gameOver", KezMain::gameOver, false},
        {"gameHasBegun", KezMain::gameHasBegun, false},
        {"SKIP_START", KezMain::SKIP_START, false},
        {"SHOW_FPS", KezMain::SHOW_FPS, true},
        {"eligibleForChargeBonus", KezMain::eligibleForChargeBonus, false},
        {"dontWantToRate", KezMain::dontWantToRate, false},
        {"alreadyRated", KezMain::alreadyRated, false},
        {"firstTimeRecharge", KezMain::firstTimeRecharge, true},
        {"backgroundAnimation", KezMain::backgroundAnimation, false},
        {"backgroundDepth", KezMain::backgroundDepth, false},
        {"hasGrown", KezMain::hasGrown, false},
        {"sitting", KezMain::sitting, true},
        {"standAloneAnimation", KezMain::standAloneAnimation, false},
        {"MIVPopped", KezMain::MIVPopped, false},
        {"chargingMode", KezMain::chargingMode, false},
        {"gamePaused", KezMain::gamePaused, false},
        {"haveStasis", KezMain::haveStasis, false},
        {"compartmentFull", KezMain::compartmentFull, false},
        {"takingPic", KezMain::takingPic, false},
        {"multiBuyEnabled", KezMain::multiBuyEnabled, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Rows whose expected value comes from GameSettings check that KezMain passes the setting on
// unchanged. They keep passing when the setting is edited, while the rows with a literal fail as
// soon as the text changes.
TEST_F(KezMainTest, TextsStartAtTheirValues) {
    struct Case {
        const char* name;
        // Both sides are std::string so that EXPECT_EQ compares characters. With const char* it
        // would compare addresses.
        std::string actual, expected;
    } cases[] = {
        {"INTRO_SCREEN", KezMain::INTRO_SCREEN, "introScreen"},
        {"MENU_SCREEN", KezMain::MENU_SCREEN, "menuScreen"},
        {"GAME_SCREEN", KezMain::GAME_SCREEN, "gameScreen"},
        {"MAIN_SCREEN_TO_DELETE", KezMain::MAIN_SCREEN_TO_DELETE, "gameScreen"},
        {"SCREEN_TO_START_NEW_GAME_ON", KezMain::SCREEN_TO_START_NEW_GAME_ON, "introScreen"},
        {"AFTER_INTRO", KezMain::AFTER_INTRO, "menuScreen"},
        {"nextScreen", KezMain::nextScreen, ""},
        {"EVENT_FOR_NAVIGATION", KezMain::EVENT_FOR_NAVIGATION, "navigate"},
        {"EVENT_FOR_DELETION", KezMain::EVENT_FOR_DELETION, "rateBoxChoiceMade"},
        {"EVENT_FOR_RATE_BONUS", KezMain::EVENT_FOR_RATE_BONUS, "deleteAndGoToGameScreen"},
        {"EVENT_FOR_DELETION_RESET", KezMain::EVENT_FOR_DELETION_RESET,
         "deleteAndGoToGameScreenByChoice"},
        {"TESTING_SCREEN_SELECTION", KezMain::TESTING_SCREEN_SELECTION, "gameScreen"},
        {"PLAY_STORE_BASE_URI", KezMain::PLAY_STORE_BASE_URI, "market://details?id="},
        {"PLAY_REVIEW", KezMain::PLAY_REVIEW, "&reviewId=0"},
        {"PLAY_APP_ID", KezMain::PLAY_APP_ID, GameSettings::STORE_REVIEW_ID},
        {"FB_APP_ID", KezMain::FB_APP_ID, GameSettings::FB_APP_ID},
        {"ADD_UNIT_ID_1", KezMain::ADD_UNIT_ID_1, GameSettings::AD_UNIT_ID},
        {"linkHint", KezMain::linkHint, GameSettings::LINK_HINT},
        {"linkStore", KezMain::linkStore, GameSettings::LINK_STORE},
        {"STRING_FOR_SOUND_OFF", KezMain::STRING_FOR_SOUND_OFF, "soundOff"},
        {"STRING_FOR_MUSIC_OFF", KezMain::STRING_FOR_MUSIC_OFF, "musicOff"},
        {"soundStatus", KezMain::soundStatus, "soundOn"},
        {"tempSoundStatus", KezMain::tempSoundStatus, "soundOn"},
        {"musicStatus", KezMain::musicStatus, "musicOn"},
        {"tempMusicStatus", KezMain::tempMusicStatus, "musicOn"},
        {"themeColour", KezMain::themeColour, "blue"},
        {"helpStatus", KezMain::helpStatus, "helpOn"},
        {"currentBackground", KezMain::currentBackground, "Background001"},
        {"backgroundType", KezMain::backgroundType, "inGame"},
        {"yourKezName", KezMain::yourKezName, "MIVNAME"},
        {"lifeStage", KezMain::lifeStage, "larva"},
        {"BASIC_DEATH_TYPE", KezMain::BASIC_DEATH_TYPE, "oldAge"},
        {"START_MIV_EYES", KezMain::START_MIV_EYES, "normalSmall"},
        {"MIV_LOOP_BACK_FRAME", KezMain::MIV_LOOP_BACK_FRAME, "LOOPBACK"},
        {"UNMODIFIED_STRING", KezMain::UNMODIFIED_STRING, "Unmodified"},
        {"STOCK_STRING", KezMain::STOCK_STRING, "Stock"},
        {"bodyMod", KezMain::bodyMod, "Unmodified"},
        {"wingDecalLeft", KezMain::wingDecalLeft, "Unmodified"},
        {"haloColour", KezMain::haloColour, "Unmodified"},
        {"previousDragItem", KezMain::previousDragItem, ""},
        {"previouslyEatenBatteries", KezMain::previouslyEatenBatteries, ""},
        {"currentStorePageType", KezMain::currentStorePageType, ""},
        {"currentStoreHeaderType", KezMain::currentStoreHeaderType, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Comparing whole vectors checks the length, the spelling and the order together. Order matters
// because lists are also read by index, as with BGMNames below.
TEST_F(KezMainTest, ListsHoldTheirEntriesInOrder) {
    // The parentheses around Strings{...} are required: the preprocessor does not treat braces as
    // grouping, so each comma in the list would otherwise start a new macro argument.
    EXPECT_EQ(
        KezMain::SFXarray,
        (Strings{"170229_camera-shutter", "63532_success", "duruSlideClick", "heartBeat",
                 "174628_steamHissShort", "kezTheme_beatlabOrig", "135936_collectcoin", "clink",
                 "tink", "clunk", "interface_shortBeep", "miv_DrawerClick", "miv_SlideDrawer"}));
    EXPECT_EQ(KezMain::BGMNames,
              (Strings{"Up Tempo Chillout", "Mellow Contemplation", "Space Atmosphere",
                       "Funky Robotic Lab", "Uplifting Flyby", "Melancholy Keys"}));
    // START_BG_MUSIC_TRACK is 3 and counts from zero, so it picks the fourth title. Inserting a
    // title ahead of it would silently change the starting music, and this line catches that.
    EXPECT_EQ(KezMain::BGMNames[KezMain::START_BG_MUSIC_TRACK], "Funky Robotic Lab");
    EXPECT_EQ(KezMain::baseSVTypes, (Strings{"SVBigheadMIV", "SVCubicMIV", "SVSectoidMIV",
                                             "SVSpheralMIV", "SVSynthMIV"}));
    EXPECT_EQ(KezMain::lifeStages, (Strings{"larva", "young", "adult", "mature", "death"}));
    // The colours are stored as doubles. A 24-bit integer fits a double exactly, so plain equality
    // works without a tolerance.
    EXPECT_EQ(KezMain::eyeColours,
              (Numbers{0x33ACCD, 0xCC0033, 0x0066FF, 0xFFCC33, 0x990066, 0x339900, 0xFF6633,
                       0xFF6699, 0xFF00FF, 0xFFFFFF, 0x333333}));
    // ASSERT stops the test here if the size is wrong, because the loop below indexes up to 10 and
    // reading past the end of a vector is undefined. Eleven is also the length of eyeColours
    // above.
    ASSERT_EQ(KezMain::eyeColoursRefArray.size(), 11u);
    EXPECT_EQ(KezMain::eyeColoursRefArray[0], "Unmodified");
    // Entry 0 is the unmodified look, so index and number agree from 1 onward: entry 1 is
    // CosmeticEyeColour001 and entry 10 is CosmeticEyeColour010.
    for (int i = 1; i <= 10; ++i) {
        char ref[32];
        // The text takes 17 letters, 3 digits and the terminator, 21 bytes in all, so the buffer
        // of 32 does not cut it off.
        std::snprintf(ref, sizeof ref, "CosmeticEyeColour%03d", i);
        EXPECT_EQ(KezMain::eyeColoursRefArray[i], ref);
    }
    EXPECT_EQ(KezMain::MIV_DEATH_ANIM_TYPES,
              (Strings{"popped", "noCharge", "overheat", "dataCorruption"}));
    EXPECT_EQ(KezMain::MIV_BASIC_STATES,
              (Strings{"Terrible", "Bad", "Not Great", "Average", "Okay", "Good", "Brilliant"}));
    EXPECT_EQ(
        KezMain::TOP_LEVEL_UPGRADES,
        (Strings{"Core007", "Core008", "Core009", "Hdd003", "Fan005", "Fan006", "Heatsink003",
                 "Drawer002", "Brain001", "Comms004", "Mem007", "Mem008", "Power004", "Power005"}));
    // This is not a subset of TOP_LEVEL_UPGRADES: Hdd004 appears here but not there. One list
    // can't be derived from the other.
    EXPECT_EQ(KezMain::upgradesRequiringBiosFlash,
              (Strings{"Power004", "Power005", "Mem007", "Mem008", "Core007", "Core008", "Core009",
                       "Hdd003", "Hdd004"}));
    // Comms001 to Comms003 are in this list only, while Comms004 and Brain001 are also among the
    // top level upgrades.
    EXPECT_EQ(KezMain::upgradesRequiringHdd,
              (Strings{"Comms001", "Comms002", "Comms003", "Comms004", "Brain001"}));
}

// Each favourite colour has five cosmetics that share one three-digit suffix. Yellow, for example,
// is 001, so its list runs CosmeticBodyColour001, CosmeticHeadColour001, CosmeticHaloColour001,
// CosmeticWingColour001 and CosmeticBodyColour001 again. The numbers skip 009 and 010.
TEST_F(KezMainTest, FavouriteColourListsFollowTheirColourNumber) {
    struct Case {
        // A reference is enough, as the lists are statics that outlive the table.
        const Strings& list;
        const char* number;
    } cases[] = {
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_YELLOW, "001"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_BLUE, "002"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_RED, "003"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_GREEN, "004"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_PURPLE, "005"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_ORANGE, "006"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_CYAN, "007"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_PINK, "008"},
        {KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_BLACK, "011"},
    };
    for (const auto& c : cases) {
        // The suffix has to become a std::string first, since two character pointers can't be
        // joined with +.
        const std::string n = c.number;
        // The body colour is expected twice, first and last. Removing the duplicate from a list
        // would fail this test.
        EXPECT_EQ(c.list, (Strings{"CosmeticBodyColour" + n, "CosmeticHeadColour" + n,
                                   "CosmeticHaloColour" + n, "CosmeticWingColour" + n,
                                   "CosmeticBodyColour" + n}))
            << n;
    }
}

// Only the bighead and synth heads have counts above zero. The other kinds still hold three zeros
// rather than an empty vector, so index 0 to 2 can be read for all of them.
TEST_F(KezMainTest, NubCountsPerKind) {
    EXPECT_EQ(KezMain::bighead_HeadNubCount, (Numbers{9, 14, 11}));
    EXPECT_EQ(KezMain::synth_HeadNubCount, (Numbers{9, 14, 11}));
    // Pointers avoid copying nine vectors into the initializer list. The failure message shows
    // only *zeros, so the name of the wrong list has to be found by its position.
    for (const Numbers* zeros :
         {&KezMain::cubic_HeadNubCount, &KezMain::sectoid_HeadNubCount,
          &KezMain::spheral_HeadNubCount, &KezMain::bighead_BodyNubCount,
          &KezMain::cubic_BodyNubCount, &KezMain::sectoid_BodyNubCount,
          &KezMain::spheral_BodyNubCount, &KezMain::synth_BodyNubCount, &KezMain::nubTypes})
        EXPECT_EQ(*zeros, (Numbers{0, 0, 0}));
}

// Covers the fields for which zero or an empty text would not be the right start. NaN marks a
// number that has not been set, and it spreads: NaN plus 150 is still NaN, so code that adds to
// earnedBits or incomeToDate must have given them a number before.
TEST_F(KezMainTest, FieldsWithoutAStartValueHoldNone) {
    // The braces only compile if all the entries have the same type, so a field changed to int has
    // to move out of this list.
    for (double n :
         {KezMain::incomeToDate, KezMain::earnedBits, KezMain::purchasedBits, KezMain::spendToDate,
          KezMain::chassisNumber, KezMain::currentAge, KezMain::eyeColour, KezMain::jiggleAmount})
        EXPECT_TRUE(std::isnan(n));
    // The times use an optional instead of NaN, so callers check has_value before reading them.
    EXPECT_FALSE(KezMain::dateOfExit.has_value());
    EXPECT_FALSE(KezMain::dateOfReturn.has_value());
    EXPECT_FALSE(KezMain::referenceTime.has_value());
    EXPECT_TRUE(KezMain::stageQuality.empty());
    EXPECT_TRUE(KezMain::currentEyeColour.empty());
    EXPECT_TRUE(KezMain::headNubCountPerType.empty());
    EXPECT_TRUE(KezMain::bodyNubCountPerType.empty());
    EXPECT_TRUE(KezMain::consumableInventory.empty());
    EXPECT_TRUE(KezMain::workshopInventory.empty());
    EXPECT_TRUE(KezMain::installedProgramsArray.empty());
    EXPECT_TRUE(KezMain::dontShowAgain.empty());
    EXPECT_TRUE(KezMain::referenceForStoreRefresh.empty());
    EXPECT_EQ(KezMain::importedBG, nullptr);
    EXPECT_EQ(KezMain::storeItem, nullptr);
    EXPECT_EQ(KezMain::BGM_SoundChannel, nullptr);
}

// The name has two sources: the setting when one is given, otherwise a generated name of fixed
// shape. The digits differ from the other parts in that only their count and kind are checked, not
// their value.
TEST_F(KezMainTest, SavedGameStoreHasAName) {
    const std::string& name = KezMain::SHARED_OBJECT;
    // Looking at the first character is enough to tell whether a name is set, because an empty
    // string still has its terminator there.
    if (GameSettings::STORE_NAME[0] != '\0') {
        EXPECT_EQ(name, GameSettings::STORE_NAME);
        // The remaining checks describe the generated name only and would reject a name taken from
        // the settings.
        return;
    }
    // "Kez_SO_", nineteen digits, then the release tag.
    const std::string head = "Kez_SO_", tag = "NEW_105_FINAL_BETA_RELEASE_0001_DO_NOT_ALTER";
    // The length is 7 + 19 + 44 = 70. It is asserted before any cutting, because substr throws
    // when its start lies beyond the end and the later offsets count on this length.
    ASSERT_EQ(name.size(), head.size() + 19 + tag.size()) << name;
    EXPECT_EQ(name.substr(0, head.size()), head);
    const std::string digits = name.substr(head.size(), 19);
    // The parameter is unsigned char because std::isdigit is undefined for negative values, which
    // a plain char can hold.
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
    })) << name;
    // The tag starts at index 26, right after the prefix and the digits. As the total length is
    // known by now, nothing can follow it.
    EXPECT_EQ(name.substr(head.size() + 19), tag);
}

// Changes fields of many kinds, namely text, flag, number, optional, list and nested list, and
// resets them within the test. Unlike the tables above, this shows that the reset really writes to
// the fields instead of the fields merely starting out right.
TEST_F(KezMainTest, ResetPutsAChangedRecordBack) {
    std::string& heldScreen = KezMain::nextScreen;  // a holder keeps its reference
    KezMain::nextScreen = "gameScreen";
    KezMain::newGame = false;
    KezMain::currentDataBits = 300;
    KezMain::earnedBits = 42;
    KezMain::dateOfExit = 1.0e12;
    KezMain::dontShowAgain.push_back("store");
    KezMain::screenCaptureNumber = 7;
    // This list does not start empty, so the reset has to refill it. Clearing all the lists would
    // not do.
    KezMain::SFXarray.clear();
    KezMain::eyeColour = 0xCC0033;
    KezMain::headMod = "CosmeticHeadMod003";
    KezMain::maxSpace = 150;
    KezMain::nubTypes = {3, 4, 5};
    KezMain::headNubCountPerType = {{9, 14, 11}};
    KezMain::consumableInventory = {std::make_shared<kez::RefList>(kez::RefList{"Battery01"})};
    // A second owner of the same list. It keeps the list alive after the inventory has dropped its
    // entry.
    const kez::RefListPtr heldList = KezMain::consumableInventory[0];
    KezMain::workshopInventory = {{{std::make_shared<kez::RefList>()}}};
    KezMain::howManyToBuy = 4;
    KezMain::gameType = "PUZZLE";

    // SetUp has already called this once, before the changes were made. This second call is the
    // one under test.
    KezMain::resetRecordForTests();

    // The reset has to assign into the existing string. Code that took a reference earlier then
    // sees the start value instead of a stale one.
    EXPECT_EQ(&heldScreen, &KezMain::nextScreen);
    EXPECT_EQ(heldScreen, "");
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_EQ(KezMain::currentDataBits, 1500);
    EXPECT_TRUE(std::isnan(KezMain::earnedBits));
    EXPECT_FALSE(KezMain::dateOfExit.has_value());
    EXPECT_TRUE(KezMain::dontShowAgain.empty());
    EXPECT_EQ(KezMain::screenCaptureNumber, 1);
    // Thirteen is the length of the SFXarray list checked above.
    EXPECT_EQ(KezMain::SFXarray.size(), 13u);
    EXPECT_TRUE(std::isnan(KezMain::eyeColour));
    // headMod, like gameType at the end, has no row in the text table, so its start value is
    // checked only here.
    EXPECT_EQ(KezMain::headMod, "Unmodified");
    EXPECT_EQ(KezMain::maxSpace, 0);
    // nubTypes returns to three zeros, while headNubCountPerType below returns to an empty vector.
    // The two start values must not be mixed up.
    EXPECT_EQ(KezMain::nubTypes, (Numbers{0, 0, 0}));
    EXPECT_TRUE(KezMain::headNubCountPerType.empty());
    EXPECT_TRUE(KezMain::consumableInventory.empty());
    EXPECT_TRUE(KezMain::workshopInventory.empty());
    EXPECT_EQ(*heldList, kez::RefList{"Battery01"});  // an old holder keeps its own list
    EXPECT_EQ(KezMain::howManyToBuy, 1);
    EXPECT_TRUE(KezMain::gameType.empty());
}

TEST_F(KezMainTest, NumbersStoredIntoIntFieldsDropTheirFraction) {
    KezMain::howManyToBuy = kez::toInt(2.9);
    KezMain::stepsToRatePopup = kez::toInt(-0.5);
    KezMain::currentBackgroundMusic = kez::toInt(-1.7);
    KezMain::favColour = kez::toInt(std::nan(""));
    // This is one more than the largest 32-bit int, so it wraps to the smallest one.
    KezMain::screenCaptureNumber = kez::toInt(2147483648.0);
    EXPECT_EQ(KezMain::howManyToBuy, 2);
    EXPECT_EQ(KezMain::stepsToRatePopup, 0);
    EXPECT_EQ(KezMain::currentBackgroundMusic, -1);
    EXPECT_EQ(KezMain::favColour, 0);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so the
    // literal with a minus sign would have a wider type.
    EXPECT_EQ(KezMain::screenCaptureNumber, -2147483647 - 1);
}

}  // namespace
