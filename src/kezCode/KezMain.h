#pragma once
// The game's global record: the static fields and constants every screen, menu, controller and
// the pet read and write by name (KezMain::currentDataBits, KezMain::lifeStage, ...).
//
// Every field that can change lives in one struct, Record, with its start value as a default
// member initialiser; the public static members are references into the one Record instance.
// So resetRecordForTests() puts the whole record back with a single assignment and no field
// can be forgotten. A new mutable field goes into Record, with its reference below.
//
// Constants are static constexpr (numbers, flags) or static inline const (strings, lists).
// Service identifiers, the store name and the web links come from the build settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSettings.h"
#include "KezTypes.h"
#include "display/MovieClip.h"

// Types that later steps of the game bring; the record only holds (null) handles to them.
namespace display {
class DisplayObject;
class MovieClip;
}  // namespace display
namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform
class StoreItem;
class AdsController;
class SaveLoadController;
class IntroAnimations;
class MenuScreens;
class GameScreen;
class DataBitCoinBonus;
class TestingOverlay;
class GameWarmUp;
namespace display {
class DisplayObjectContainer;
class Event;
}  // namespace display

// The app's root display clip (one frame, at the bottom of the tree for the whole process) and
// the game's global record. The root starts the game, switches screens on "navigate", starts
// over after a death or a wipe, and pauses and resumes with the app.
class KezMain : public display::MovieClip {
public:
    // ---- Screens, navigation and the game's phase ----
    static inline const std::string INTRO_SCREEN = "introScreen";
    static inline const std::string MENU_SCREEN = "menuScreen";
    static inline const std::string GAME_SCREEN = "gameScreen";
    static inline const std::string MAIN_SCREEN_TO_DELETE = "gameScreen";
    static inline const std::string SCREEN_TO_START_NEW_GAME_ON = INTRO_SCREEN;
    static inline const std::string EVENT_FOR_NAVIGATION = "navigate";
    // The end card sends EVENT_FOR_DELETION, the rate prompt EVENT_FOR_RATE_BONUS; senders and
    // listeners only ever use the constants.
    static inline const std::string EVENT_FOR_DELETION = "rateBoxChoiceMade";
    static inline const std::string EVENT_FOR_RATE_BONUS = "deleteAndGoToGameScreen";
    static inline const std::string EVENT_FOR_DELETION_RESET = "deleteAndGoToGameScreenByChoice";

    // ---- Developer switches (all off in a release) ----
    static constexpr bool SKIP_START = false;
    static constexpr bool TESTING = GameSettings::TESTING;  // the developer overlay
    static constexpr kez::Number TESTING_OVERLAY_X = 0;
    static constexpr kez::Number TESTING_OVERLAY_Y = 80;
    static inline const std::string TESTING_SCREEN_SELECTION = GAME_SCREEN;
    static constexpr kez::Int TESTING_DURU_SELECTION = 1;
    static constexpr bool SHOW_MEMORY = true;
    static constexpr bool SHOW_FPS = true;
    static constexpr bool SHOW_STATS = true;
    static constexpr kez::Number NUMBER_TO_DIVIDE_MEM_BY = 1048576;

    // ---- Service identifiers and the saved game's store (build settings) ----
    static inline const std::string PLAY_APP_ID = GameSettings::STORE_REVIEW_ID;
    static inline const std::string PLAY_STORE_BASE_URI = "market://details?id=";
    static inline const std::string PLAY_REVIEW = "&reviewId=0";
    static inline const std::string FB_APP_ID = GameSettings::FB_APP_ID;
    static inline const std::string ADD_UNIT_ID_1 = GameSettings::AD_UNIT_ID;
    // A build without a store name still needs one to keep its saved game under: it falls back
    // to the game's own fixed name, so saves of every such build find each other.
    static inline const std::string SHARED_OBJECT =
        GameSettings::STORE_NAME[0] != '\0'
            ? std::string(GameSettings::STORE_NAME)
            : std::string("Kez_SO_4817203956102837465NEW_105_FINAL_BETA_RELEASE_0001_DO_NOT_ALTER");

    // ---- Wallet and economy (dataBits) ----
    static constexpr kez::Number START_DATA_BITS = 1500;
    static constexpr kez::Number RESET_VALUE_FOR_WALLET = 0;
    static constexpr kez::Number BONUS_DATABITS_FOR_DAILY_LOGIN = 1500;
    static constexpr kez::Number BONUS_DATABITS_FOR_RATE = 5000;
    static constexpr kez::Number BONUS_DATABITS_FOR_TP = 150;
    static constexpr kez::Number BONUS_DATABITS_FOR_DUST = 150;
    static constexpr kez::Number BONUS_DATABITS_FOR_HDD = 65;
    static constexpr kez::Number BONUS_DATABITS_FOR_DJ = 150;
    static constexpr kez::Number BONUS_DATABITS_FOR_CORROSION = 150;
    static constexpr kez::Number BONUS_DATABITS_FOR_BIG_CHARGE = 150;

    // ---- Prompts, counters and dates ----
    static constexpr kez::Int HOW_MANY_TABS_BEFORE_ASKING_TO_RATE = 3;
    static constexpr kez::Int HOW_LONG_TO_WAIT_BEFORE_NEXT_INTERSTITIAL = 3;

    // ---- Player settings: the two values of each switch and the defaults ----
    static inline const std::string STRING_FOR_SOUND_ON = "soundOn";
    static inline const std::string STRING_FOR_SOUND_OFF = "soundOff";
    static inline const std::string STRING_FOR_MUSIC_ON = "musicOn";
    static inline const std::string STRING_FOR_MUSIC_OFF = "musicOff";
    static constexpr kez::Number START_BG_MUSIC_VOL = 0.25;
    static constexpr kez::Int START_BG_MUSIC_TRACK = 3;  // "Funky Robotic Lab"
    static inline const std::string START_COLOUR_THEME = "blue";
    static inline const std::string START_HELP_STATUS = "helpOn";
    static inline const std::string START_BG_NAME = "Background001";
    static inline const std::string START_BG_TYPE = "inGame";
    static constexpr bool START_BG_ANIM = false;
    static constexpr bool START_BG_DEPTH = false;

    // ---- The pet's profile and life ----
    static inline const std::string MIV_STARTING_NAME = "MIVNAME";
    static constexpr kez::Number MAX_NAME_LENGTH = 16;
    static constexpr kez::Number CHASSIS_NUMBER_MULTIPLIER = 90000001;
    static constexpr kez::Number CHASSIS_NUMBER_ADDITIONAL = 1000000;
    static constexpr kez::Int DEFAULT_DURU_SELECTION = 0;
    static inline const std::string STARTING_LIFE_STAGE = "larva";
    static constexpr kez::Number BASELINE_BOREDOM_LEVEL = 1600;
    static constexpr kez::Number BASELINE_RANDOM_FACTOR = 1;
    static constexpr kez::Number YOUNG_AGE_MODIFIER = 1.1;
    static constexpr kez::Number ADULT_AGE_MODIFIER = 1.2;
    static constexpr kez::Number MATURE_AGE_MODIFIER = 1.4;

    // ---- Life-simulation constants ----
    static constexpr kez::Number MIV_HEARTBEAT = 1000;  // ms per tick
    static constexpr kez::Number MAX_CHARGE = 100000;
    static inline const std::string BASIC_DEATH_TYPE = "oldAge";
    static inline const std::vector<std::string> MIV_DEATH_ANIM_TYPES = {
        "popped", "noCharge", "overheat", "dataCorruption"};
    static inline const std::vector<std::string> MIV_BASIC_STATES = {
        "Terrible", "Bad", "Not Great", "Average", "Okay", "Good", "Brilliant"};
    static inline const std::vector<std::string> TOP_LEVEL_UPGRADES = {
        "Core007",   "Core008",  "Core009",  "Hdd003", "Fan005", "Fan006",   "Heatsink003",
        "Drawer002", "Brain001", "Comms004", "Mem007", "Mem008", "Power004", "Power005"};
    // The colours each favourite colour likes; the body colour stands in each list twice.
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_YELLOW = {
        "CosmeticBodyColour001", "CosmeticHeadColour001", "CosmeticHaloColour001",
        "CosmeticWingColour001", "CosmeticBodyColour001"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_BLUE = {
        "CosmeticBodyColour002", "CosmeticHeadColour002", "CosmeticHaloColour002",
        "CosmeticWingColour002", "CosmeticBodyColour002"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_RED = {
        "CosmeticBodyColour003", "CosmeticHeadColour003", "CosmeticHaloColour003",
        "CosmeticWingColour003", "CosmeticBodyColour003"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_GREEN = {
        "CosmeticBodyColour004", "CosmeticHeadColour004", "CosmeticHaloColour004",
        "CosmeticWingColour004", "CosmeticBodyColour004"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_PURPLE = {
        "CosmeticBodyColour005", "CosmeticHeadColour005", "CosmeticHaloColour005",
        "CosmeticWingColour005", "CosmeticBodyColour005"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_ORANGE = {
        "CosmeticBodyColour006", "CosmeticHeadColour006", "CosmeticHaloColour006",
        "CosmeticWingColour006", "CosmeticBodyColour006"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_CYAN = {
        "CosmeticBodyColour007", "CosmeticHeadColour007", "CosmeticHaloColour007",
        "CosmeticWingColour007", "CosmeticBodyColour007"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_PINK = {
        "CosmeticBodyColour008", "CosmeticHeadColour008", "CosmeticHaloColour008",
        "CosmeticWingColour008", "CosmeticBodyColour008"};
    static inline const std::vector<std::string> MIV_FAVE_COLOUR_COSMETIC_LIST_BLACK = {
        "CosmeticBodyColour011", "CosmeticHeadColour011", "CosmeticHaloColour011",
        "CosmeticWingColour011", "CosmeticBodyColour011"};
    static constexpr kez::Number BASE_LINE_FOR_EMOTIONS = 50;
    static constexpr kez::Number DANCE_DELAY = 30;  // seconds
    static constexpr kez::Number STARTING_POWER_MODIFIER = 1;
    static constexpr kez::Number STARTING_SPEED_MODIFIER = 1;
    static constexpr kez::Number STARTING_SPACE_MODIFIER = 1;
    static constexpr kez::Number STARTING_HEAT_MODIFIER = 1;
    static constexpr kez::Number STARTING_AGE_MODIFIER = 1;
    static constexpr kez::Number STARTING_HEALTH_RELATED_LIFESPAN_MODIFIER = 0;
    static inline const std::string START_MIV_EYES = "normalSmall";
    static constexpr kez::Number BASELINE_DUST_INCREASE = 0.00007;
    static constexpr kez::Number THERMAL_PASTE_DECAY_RATE = 0.01;
    static constexpr kez::Number MIV_BURNUP_COUNTDOWN = 20;  // seconds
    static constexpr kez::Number BASELINE_HEAT_LEVEL = 30;
    static constexpr kez::Number BASELINE_POWER_DRAW = 22;
    static constexpr kez::Number BASELINE_OTHER_STATS = 0;
    static constexpr kez::Number TOPLINE_OTHER_STATS = 100;
    static constexpr kez::Number LARVA_BASE_AGE_IN_SECONDS = 86400;    // 1 day
    static constexpr kez::Number YOUNG_BASE_AGE_IN_SECONDS = 259200;   // 3 days
    static constexpr kez::Number ADULT_BASE_AGE_IN_SECONDS = 604800;   // 7 days
    static constexpr kez::Number MATURE_BASE_AGE_IN_SECONDS = 864000;  // 10 days
    static constexpr kez::Number MAX_POTENTIAL_HEAT = 211;
    static constexpr kez::Number MAX_POTENTIAL_SPEED = 6400;
    static constexpr kez::Number MAX_POTENTIAL_POWER_DRAW = 247;
    static constexpr kez::Number STARTING_MAX_SPACE = 0;
    static constexpr kez::Number MAX_POTENTIAL_DUST = 100;
    static constexpr kez::Number MAX_POTENTIAL_CORROSION = 100;
    static constexpr kez::Number OTHER_POTENTIAL_MAXVALS = 100;

    // ---- Placement of the pet's clips and small display constants ----
    static constexpr kez::Number MIV_HOLDER_X = 146;
    static constexpr kez::Number MIV_HOLDER_Y = 350;
    static constexpr kez::Number MIV_HOLDER_SCALE = 0.16;
    static constexpr kez::Number MIV_HUSK_X = 61;
    static constexpr kez::Number MIV_HUSK_Y = 589;
    static constexpr kez::Number MIV_HUSK_SCALE = 0.4;
    static constexpr kez::Number STANDARD_VARIANT_X = 212;
    static constexpr kez::Number STANDARD_VARIANT_Y = 0;
    static constexpr kez::Number ELEMENTS_X = -206;
    static constexpr kez::Number ELEMENTS_Y = 31;
    static inline const std::string MIV_LOOP_BACK_FRAME = "LOOPBACK";
    static constexpr kez::Number SCALE_FOR_CORNER_COUNTER_FOR_SERVICE_BAY = 0.25;

    // ---- Head nubs and eyes ----
    static constexpr kez::Number START_EYE_COLOUR = 0;
    static constexpr kez::Number START_EYE_COLOUR_REF = 0;

    // ---- Cosmetic slot and hardware slot placeholders ----
    static inline const std::string UNMODIFIED_STRING = "Unmodified";
    static inline const std::string STOCK_STRING = "Stock";

private:
    // Every field that changes, at its start value. A Number without a start value holds NaN,
    // a Date none, a handle null; a String or list without one is empty until its first writer.
    struct Record {
        // Screens, navigation and the game's phase
        std::string AFTER_INTRO = MENU_SCREEN;
        std::string nextScreen;
        bool newGame = true;
        bool gameOver = false;
        bool gameHasBegun = false;

        // Web links (build settings; never changed at run time)
        std::string linkHint = GameSettings::LINK_HINT;
        std::string linkYt = GameSettings::LINK_YT;
        std::string linkFb = GameSettings::LINK_FB;
        std::string linkTwit = GameSettings::LINK_TWIT;
        std::string linkKez = GameSettings::LINK_KEZ;
        std::string linkMore = GameSettings::LINK_MORE;
        std::string linkStore = GameSettings::LINK_STORE;

        // Wallet; the four totals get their values from the wallet start of every start-up
        kez::Number currentDataBits = START_DATA_BITS;
        kez::Number incomeToDate = kez::NaN;
        kez::Number earnedBits = kez::NaN;
        kez::Number purchasedBits = kez::NaN;
        kez::Number spendToDate = kez::NaN;
        bool eligibleForChargeBonus = false;

        // Prompts, counters and dates
        kez::Int stepsToRatePopup = HOW_MANY_TABS_BEFORE_ASKING_TO_RATE;
        bool dontWantToRate = false;
        bool alreadyRated = false;
        kez::Int showAd = 1;
        kez::Date dateOfExit;
        kez::Date dateOfReturn;
        bool firstTimeRecharge = true;
        std::vector<std::string> dontShowAgain;
        kez::Int screenCaptureNumber = 1;

        // Player settings
        std::string soundStatus = STRING_FOR_SOUND_ON;
        std::string tempSoundStatus = STRING_FOR_SOUND_ON;
        std::string musicStatus = STRING_FOR_MUSIC_ON;
        std::string tempMusicStatus = STRING_FOR_MUSIC_ON;
        kez::Number startingMusicVolume = START_BG_MUSIC_VOL;
        kez::Int currentBackgroundMusic = START_BG_MUSIC_TRACK;
        std::string stageQuality;  // a new game takes the platform's current quality
        std::string themeColour = START_COLOUR_THEME;
        std::string helpStatus = START_HELP_STATUS;
        std::string currentBackground = START_BG_NAME;
        std::string backgroundType = START_BG_TYPE;
        bool backgroundAnimation = START_BG_ANIM;
        bool backgroundDepth = START_BG_DEPTH;
        // The player's cropped picture: a display object the background menu builds.
        std::shared_ptr<display::DisplayObject> importedBG;

        // Sound assets. The six embedded tracks and the playlist are filled when the sound
        // service loads them; until then the handles are null.
        std::shared_ptr<platform::Sound> backgroundMusic_01;
        std::shared_ptr<platform::Sound> backgroundMusic_02;
        std::shared_ptr<platform::Sound> backgroundMusic_03;
        std::shared_ptr<platform::Sound> backgroundMusic_04;
        std::shared_ptr<platform::Sound> backgroundMusic_05;
        std::shared_ptr<platform::Sound> backgroundMusic_06;
        std::vector<std::shared_ptr<platform::Sound>> backGroundMusicPL;
        std::vector<std::string> BGMNames = {"Up Tempo Chillout", "Mellow Contemplation",
                                             "Space Atmosphere",  "Funky Robotic Lab",
                                             "Uplifting Flyby",   "Melancholy Keys"};
        std::vector<std::string> SFXarray = {"170229_camera-shutter",
                                             "63532_success",
                                             "duruSlideClick",
                                             "heartBeat",
                                             "174628_steamHissShort",
                                             "kezTheme_beatlabOrig",
                                             "135936_collectcoin",
                                             "clink",
                                             "tink",
                                             "clunk",
                                             "interface_shortBeep",
                                             "miv_DrawerClick",
                                             "miv_SlideDrawer"};
        std::shared_ptr<platform::SoundChannel> BGM_SoundChannel;

        // The pet's profile and life
        std::string yourKezName = MIV_STARTING_NAME;
        kez::Number chassisNumber = kez::NaN;
        kez::Int favColour = 0;
        kez::Int duruSelection = DEFAULT_DURU_SELECTION;
        kez::Number whichMIV = 4;  // only SVSynthMIV is ever built
        std::vector<std::string> baseSVTypes = {"SVBigheadMIV", "SVCubicMIV", "SVSectoidMIV",
                                                "SVSpheralMIV", "SVSynthMIV"};
        std::vector<std::string> lifeStages = {"larva", "young", "adult", "mature", "death"};
        std::string lifeStage = STARTING_LIFE_STAGE;
        kez::Date referenceTime;
        kez::Number currentAge = kez::NaN;
        kez::Number ageInDays = 0;
        bool hasGrown = false;
        kez::Number boredomCoefficient = BASELINE_BOREDOM_LEVEL;
        kez::Number youngAgeModifier = YOUNG_AGE_MODIFIER;
        kez::Number adultAgeModifier = ADULT_AGE_MODIFIER;
        kez::Number matureAgeModifier = MATURE_AGE_MODIFIER;

        // The pet's stat maxima (denominators of the stat bars)
        kez::Number maxHeat = MAX_POTENTIAL_HEAT;
        kez::Number maxSpeed = MAX_POTENTIAL_SPEED;
        kez::Number maxDraw = MAX_POTENTIAL_POWER_DRAW;
        kez::Number maxSpace = STARTING_MAX_SPACE;
        kez::Number maxDust = MAX_POTENTIAL_DUST;
        kez::Number maxCorrosion = MAX_POTENTIAL_CORROSION;
        kez::Number maxDryJoints = OTHER_POTENTIAL_MAXVALS;
        kez::Number maxCorruption = OTHER_POTENTIAL_MAXVALS;
        kez::Number maxTPQuality = OTHER_POTENTIAL_MAXVALS;
        kez::Number maxFragmentation = OTHER_POTENTIAL_MAXVALS;

        // Head nubs and eyes; counts are per slot: ear, hair, chin
        std::vector<kez::Number> bighead_HeadNubCount = {9, 14, 11};
        std::vector<kez::Number> synth_HeadNubCount = {9, 14, 11};
        std::vector<kez::Number> cubic_HeadNubCount = {0, 0, 0};
        std::vector<kez::Number> sectoid_HeadNubCount = {0, 0, 0};
        std::vector<kez::Number> spheral_HeadNubCount = {0, 0, 0};
        std::vector<kez::Number> bighead_BodyNubCount = {0, 0, 0};
        std::vector<kez::Number> cubic_BodyNubCount = {0, 0, 0};
        std::vector<kez::Number> sectoid_BodyNubCount = {0, 0, 0};
        std::vector<kez::Number> spheral_BodyNubCount = {0, 0, 0};
        std::vector<kez::Number> synth_BodyNubCount = {0, 0, 0};
        // Built per kind (baseSVTypes order) at a new game and a reset; empty until then.
        std::vector<std::vector<kez::Number>> headNubCountPerType;
        std::vector<std::vector<kez::Number>> bodyNubCountPerType;
        kez::Number earsNub = 0;
        kez::Number hairNub = 0;
        kez::Number chinNub = 0;
        std::vector<kez::Number> nubTypes = {0, 0, 0};
        // Eye tints (24-bit RGB), index-aligned with eyeColoursRefArray
        std::vector<kez::Number> eyeColours = {0x33ACCD, 0xCC0033, 0x0066FF, 0xFFCC33,
                                               0x990066, 0x339900, 0xFF6633, 0xFF6699,
                                               0xFF00FF, 0xFFFFFF, 0x333333};
        std::vector<std::string> eyeColoursRefArray = {
            "Unmodified",           "CosmeticEyeColour001", "CosmeticEyeColour002",
            "CosmeticEyeColour003", "CosmeticEyeColour004", "CosmeticEyeColour005",
            "CosmeticEyeColour006", "CosmeticEyeColour007", "CosmeticEyeColour008",
            "CosmeticEyeColour009", "CosmeticEyeColour010"};
        kez::Number eyeColour = kez::NaN;
        std::string currentEyeColour;  // a new game takes "Unmodified"

        // Cosmetic slots: an item reference, or "Unmodified" for an empty slot
        std::string bodyMod = UNMODIFIED_STRING;
        std::string bodyDecal = UNMODIFIED_STRING;
        std::string bodyColour = UNMODIFIED_STRING;
        std::string eyeMod = UNMODIFIED_STRING;
        std::string legMod = UNMODIFIED_STRING;
        std::string headMod = UNMODIFIED_STRING;
        std::string headColour = UNMODIFIED_STRING;
        std::string wingMod = UNMODIFIED_STRING;
        std::string wingDecalRight = UNMODIFIED_STRING;
        std::string wingDecalLeft = UNMODIFIED_STRING;
        std::string wingColour = UNMODIFIED_STRING;
        std::string haloMod = UNMODIFIED_STRING;
        std::string haloColour = UNMODIFIED_STRING;

        // Display and mode flags of the pet
        bool sitting = true;
        bool standAloneAnimation = false;
        bool MIVPopped = false;
        bool chargingMode = false;
        bool gamePaused = false;
        bool haveStasis = false;
        bool compartmentFull = false;
        std::string previousDragItem;
        std::string previouslyEatenBatteries;
        kez::Int amountOfBatteriesInDrawer = 0;
        bool takingPic = false;

        // Inventories and part requirements. The leaf lists are shared so that whoever holds
        // one keeps seeing the live list; both inventories are built for a new game.
        std::vector<kez::RefListPtr> consumableInventory;
        std::vector<std::vector<std::vector<kez::RefListPtr>>> workshopInventory;
        std::vector<std::string> installedProgramsArray;
        std::vector<std::string> upgradesRequiringBiosFlash = {"Power004", "Power005", "Mem007",
                                                               "Mem008",   "Core007",  "Core008",
                                                               "Core009",  "Hdd003",   "Hdd004"};
        std::vector<std::string> upgradesRequiringHdd = {"Comms001", "Comms002", "Comms003",
                                                         "Comms004", "Brain001"};

        // Transient store state (not saved). storeItem is an item type's instance, of either
        // record base; callers cast to the base they need.
        std::shared_ptr<StoreItem> storeItem;
        std::string currentStorePage;
        bool multiBuyEnabled = false;
        kez::Int howManyToBuy = 1;
        std::vector<std::vector<kez::Int>> referenceForStoreRefresh;  // inventory paths
        std::string currentStorePageType;
        std::string currentStoreHeaderType;

        // Used by the arcade and the shaken pet; no start value
        std::string gameType;
        kez::Number jiggleAmount = kez::NaN;
    };
    static Record record_;

public:
    // Screens, navigation and the game's phase
    static inline std::string& AFTER_INTRO = record_.AFTER_INTRO;
    static inline std::string& nextScreen = record_.nextScreen;
    static inline bool& newGame = record_.newGame;
    static inline bool& gameOver = record_.gameOver;
    static inline bool& gameHasBegun = record_.gameHasBegun;

    // Web links
    static inline std::string& linkHint = record_.linkHint;
    static inline std::string& linkYt = record_.linkYt;
    static inline std::string& linkFb = record_.linkFb;
    static inline std::string& linkTwit = record_.linkTwit;
    static inline std::string& linkKez = record_.linkKez;
    static inline std::string& linkMore = record_.linkMore;
    static inline std::string& linkStore = record_.linkStore;

    // Wallet
    static inline kez::Number& currentDataBits = record_.currentDataBits;
    static inline kez::Number& incomeToDate = record_.incomeToDate;
    static inline kez::Number& earnedBits = record_.earnedBits;
    static inline kez::Number& purchasedBits = record_.purchasedBits;
    static inline kez::Number& spendToDate = record_.spendToDate;
    static inline bool& eligibleForChargeBonus = record_.eligibleForChargeBonus;

    // Prompts, counters and dates
    static inline kez::Int& stepsToRatePopup = record_.stepsToRatePopup;
    static inline bool& dontWantToRate = record_.dontWantToRate;
    static inline bool& alreadyRated = record_.alreadyRated;
    static inline kez::Int& showAd = record_.showAd;
    static inline kez::Date& dateOfExit = record_.dateOfExit;
    static inline kez::Date& dateOfReturn = record_.dateOfReturn;
    static inline bool& firstTimeRecharge = record_.firstTimeRecharge;
    static inline std::vector<std::string>& dontShowAgain = record_.dontShowAgain;
    static inline kez::Int& screenCaptureNumber = record_.screenCaptureNumber;

    // Player settings
    static inline std::string& soundStatus = record_.soundStatus;
    static inline std::string& tempSoundStatus = record_.tempSoundStatus;
    static inline std::string& musicStatus = record_.musicStatus;
    static inline std::string& tempMusicStatus = record_.tempMusicStatus;
    static inline kez::Number& startingMusicVolume = record_.startingMusicVolume;
    static inline kez::Int& currentBackgroundMusic = record_.currentBackgroundMusic;
    static inline std::string& stageQuality = record_.stageQuality;
    static inline std::string& themeColour = record_.themeColour;
    static inline std::string& helpStatus = record_.helpStatus;
    static inline std::string& currentBackground = record_.currentBackground;
    static inline std::string& backgroundType = record_.backgroundType;
    static inline bool& backgroundAnimation = record_.backgroundAnimation;
    static inline bool& backgroundDepth = record_.backgroundDepth;
    static inline std::shared_ptr<display::DisplayObject>& importedBG = record_.importedBG;

    // Sound assets
    static inline std::shared_ptr<platform::Sound>& backgroundMusic_01 = record_.backgroundMusic_01;
    static inline std::shared_ptr<platform::Sound>& backgroundMusic_02 = record_.backgroundMusic_02;
    static inline std::shared_ptr<platform::Sound>& backgroundMusic_03 = record_.backgroundMusic_03;
    static inline std::shared_ptr<platform::Sound>& backgroundMusic_04 = record_.backgroundMusic_04;
    static inline std::shared_ptr<platform::Sound>& backgroundMusic_05 = record_.backgroundMusic_05;
    static inline std::shared_ptr<platform::Sound>& backgroundMusic_06 = record_.backgroundMusic_06;
    static inline std::vector<std::shared_ptr<platform::Sound>>& backGroundMusicPL =
        record_.backGroundMusicPL;
    static inline std::vector<std::string>& BGMNames = record_.BGMNames;
    static inline std::vector<std::string>& SFXarray = record_.SFXarray;
    static inline std::shared_ptr<platform::SoundChannel>& BGM_SoundChannel =
        record_.BGM_SoundChannel;

    // The pet's profile and life
    static inline std::string& yourKezName = record_.yourKezName;
    static inline kez::Number& chassisNumber = record_.chassisNumber;
    static inline kez::Int& favColour = record_.favColour;
    static inline kez::Int& duruSelection = record_.duruSelection;
    static inline kez::Number& whichMIV = record_.whichMIV;
    static inline std::vector<std::string>& baseSVTypes = record_.baseSVTypes;
    static inline std::vector<std::string>& lifeStages = record_.lifeStages;
    static inline std::string& lifeStage = record_.lifeStage;
    static inline kez::Date& referenceTime = record_.referenceTime;
    static inline kez::Number& currentAge = record_.currentAge;
    static inline kez::Number& ageInDays = record_.ageInDays;
    static inline bool& hasGrown = record_.hasGrown;
    static inline kez::Number& boredomCoefficient = record_.boredomCoefficient;
    static inline kez::Number& youngAgeModifier = record_.youngAgeModifier;
    static inline kez::Number& adultAgeModifier = record_.adultAgeModifier;
    static inline kez::Number& matureAgeModifier = record_.matureAgeModifier;

    // The pet's stat maxima
    static inline kez::Number& maxHeat = record_.maxHeat;
    static inline kez::Number& maxSpeed = record_.maxSpeed;
    static inline kez::Number& maxDraw = record_.maxDraw;
    static inline kez::Number& maxSpace = record_.maxSpace;
    static inline kez::Number& maxDust = record_.maxDust;
    static inline kez::Number& maxCorrosion = record_.maxCorrosion;
    static inline kez::Number& maxDryJoints = record_.maxDryJoints;
    static inline kez::Number& maxCorruption = record_.maxCorruption;
    static inline kez::Number& maxTPQuality = record_.maxTPQuality;
    static inline kez::Number& maxFragmentation = record_.maxFragmentation;

    // Head nubs and eyes
    static inline std::vector<kez::Number>& bighead_HeadNubCount = record_.bighead_HeadNubCount;
    static inline std::vector<kez::Number>& synth_HeadNubCount = record_.synth_HeadNubCount;
    static inline std::vector<kez::Number>& cubic_HeadNubCount = record_.cubic_HeadNubCount;
    static inline std::vector<kez::Number>& sectoid_HeadNubCount = record_.sectoid_HeadNubCount;
    static inline std::vector<kez::Number>& spheral_HeadNubCount = record_.spheral_HeadNubCount;
    static inline std::vector<kez::Number>& bighead_BodyNubCount = record_.bighead_BodyNubCount;
    static inline std::vector<kez::Number>& cubic_BodyNubCount = record_.cubic_BodyNubCount;
    static inline std::vector<kez::Number>& sectoid_BodyNubCount = record_.sectoid_BodyNubCount;
    static inline std::vector<kez::Number>& spheral_BodyNubCount = record_.spheral_BodyNubCount;
    static inline std::vector<kez::Number>& synth_BodyNubCount = record_.synth_BodyNubCount;
    static inline std::vector<std::vector<kez::Number>>& headNubCountPerType =
        record_.headNubCountPerType;
    static inline std::vector<std::vector<kez::Number>>& bodyNubCountPerType =
        record_.bodyNubCountPerType;
    static inline kez::Number& earsNub = record_.earsNub;
    static inline kez::Number& hairNub = record_.hairNub;
    static inline kez::Number& chinNub = record_.chinNub;
    static inline std::vector<kez::Number>& nubTypes = record_.nubTypes;
    static inline std::vector<kez::Number>& eyeColours = record_.eyeColours;
    static inline std::vector<std::string>& eyeColoursRefArray = record_.eyeColoursRefArray;
    static inline kez::Number& eyeColour = record_.eyeColour;
    static inline std::string& currentEyeColour = record_.currentEyeColour;

    // Cosmetic slots
    static inline std::string& bodyMod = record_.bodyMod;
    static inline std::string& bodyDecal = record_.bodyDecal;
    static inline std::string& bodyColour = record_.bodyColour;
    static inline std::string& eyeMod = record_.eyeMod;
    static inline std::string& legMod = record_.legMod;
    static inline std::string& headMod = record_.headMod;
    static inline std::string& headColour = record_.headColour;
    static inline std::string& wingMod = record_.wingMod;
    static inline std::string& wingDecalRight = record_.wingDecalRight;
    static inline std::string& wingDecalLeft = record_.wingDecalLeft;
    static inline std::string& wingColour = record_.wingColour;
    static inline std::string& haloMod = record_.haloMod;
    static inline std::string& haloColour = record_.haloColour;

    // Display and mode flags of the pet
    static inline bool& sitting = record_.sitting;
    static inline bool& standAloneAnimation = record_.standAloneAnimation;
    static inline bool& MIVPopped = record_.MIVPopped;
    static inline bool& chargingMode = record_.chargingMode;
    static inline bool& gamePaused = record_.gamePaused;
    static inline bool& haveStasis = record_.haveStasis;
    static inline bool& compartmentFull = record_.compartmentFull;
    static inline std::string& previousDragItem = record_.previousDragItem;
    static inline std::string& previouslyEatenBatteries = record_.previouslyEatenBatteries;
    static inline kez::Int& amountOfBatteriesInDrawer = record_.amountOfBatteriesInDrawer;
    static inline bool& takingPic = record_.takingPic;

    // Inventories and part requirements
    static inline std::vector<kez::RefListPtr>& consumableInventory = record_.consumableInventory;
    static inline std::vector<std::vector<std::vector<kez::RefListPtr>>>& workshopInventory =
        record_.workshopInventory;
    static inline std::vector<std::string>& installedProgramsArray = record_.installedProgramsArray;
    static inline std::vector<std::string>& upgradesRequiringBiosFlash =
        record_.upgradesRequiringBiosFlash;
    static inline std::vector<std::string>& upgradesRequiringHdd = record_.upgradesRequiringHdd;

    // Transient store state
    static inline std::shared_ptr<StoreItem>& storeItem = record_.storeItem;
    static inline std::string& currentStorePage = record_.currentStorePage;
    static inline bool& multiBuyEnabled = record_.multiBuyEnabled;
    static inline kez::Int& howManyToBuy = record_.howManyToBuy;
    static inline std::vector<std::vector<kez::Int>>& referenceForStoreRefresh =
        record_.referenceForStoreRefresh;
    static inline std::string& currentStorePageType = record_.currentStorePageType;
    static inline std::string& currentStoreHeaderType = record_.currentStoreHeaderType;

    // Arcade and shaken pet
    static inline std::string& gameType = record_.gameType;
    static inline kez::Number& jiggleAmount = record_.jiggleAmount;

    // Puts every field of the record back to its start value, as a fresh process has it. Tests
    // call it before each case; the game itself never does (its own reset keeps the settings).
    static void resetRecordForTests();

    // ---- The root object ----
    KezMain();
    ~KezMain() override;

    // The start-up pass; run when the root reaches the stage and again by deleteKezSO.
    void init();
    void init(display::Event& event);
    // Shows the screen named by nextScreen on top of the root.
    void guiNavigation();
    void guiNavigation(display::Event& event);
    void handleDeactivate(display::Event& event);
    void handleActivate(display::Event& event);
    void rateMyApp();
    void checkIfRated(display::Event& event);
    // Starts over once the saved game has been reset by the sender of the event.
    void deleteKezSO();
    void addDailyCoins();
    void addCoinsAnimation();
    // Builds the developer overlay once and keeps it on top, its readouts fed every frame.
    void addTestingOverlay();

    // The top of the display tree for pop-ups shown from code without a display object of its
    // own: the stage the root plays on, else the root; null while there is no root.
    static display::DisplayObjectContainer* topLayer();

    // ---- Reading the saved game at start-up ----
    // A save file another program holds is waited for this long, frame by frame, and a
    // message comes up when the wait passes STARTUP_NOTICE_MS.
    static constexpr double STARTUP_WAIT_LIMIT_MS = 8000;
    static constexpr double STARTUP_NOTICE_MS = 1000;
    // How long the closing message stays up before the app ends on its own.
    static constexpr double EXIT_NOTICE_MS = 6000;
    // Asked to end the app (the host's quit); set by the entry point.
    static inline std::function<void()> requestExit;
    // Non-zero when the app ended because the saved game could not be read.
    static inline int exitStatus = 0;
    // The start-up has read the saved game; until then nothing is written.
    bool startedUp() const { return startedUp_; }

    // While the intro plays before the game screen, the game screen's and the menus' art is
    // prepared off the stage a little each frame (GameWarmUp); tests turn it off to compare.
    static inline bool warmUpArt = true;
    // The preparation under way, null when there is none.
    const GameWarmUp* warmUp() const { return warmUp_.get(); }

    std::shared_ptr<AdsController> aController;
    // The last screen of each kind; nothing clears them when a screen removes itself.
    std::shared_ptr<IntroAnimations> intro;
    std::shared_ptr<MenuScreens> menuScreen;
    std::shared_ptr<GameScreen> gameScreen;
    std::shared_ptr<DataBitCoinBonus> dbBoom;
    // Only its length is used: the number of favourite colours.
    const std::vector<std::string> colourLikesLengthRef = {
        "Yellow", "Blue", "Red", "Green", "Purple", "Orange", "Cyan", "Pink", "Black"};
    std::shared_ptr<TestingOverlay> testingOverlay;
    kez::Int testingFrames = 0;
    kez::Number testingPrevTimer = 0;
    kez::Number testingCurTimer = 0;
    kez::Int decimalsToShow = 3;

private:
    void addFrameworkListeners();
    void removeFrameworkListeners();
    void deleteTing(display::Event& event);
    void deleteTingFromReset(display::Event& event);
    void startMusic();
    void showBalanceOnGameScreen();
    void keepDailyMessageOnTop();
    void updateTestingOverlay(display::Event& event);
    void startWarmUp();
    void stopWarmUp();
    void warmUpStep(display::Event& event);
    std::unique_ptr<GameWarmUp> warmUp_;
    double warmedScale_ = 0;  // the window's scale the last warm-up finished at
    bool listeningForStage_ = false;
    std::weak_ptr<display::DisplayObject> dailyMessage_;

    // The start-up's wait for a save file that could not be read yet.
    bool tryStartUp();
    void waitForStore(display::Event& event);
    // Tells the player (the catalogue text) and closes the game without writing the save.
    void giveUpOnStore(const char* textKey, const char* why);
    void waitToExit(display::Event& event);
    void finishStartUp(SaveLoadController& so);
    static void showNotice(const std::string& text);
    static void reportSave(bool ok);
    bool startedUp_ = false;
    bool waiting_ = false;
    bool waitNoticeShown_ = false;
    bool activateDue_ = false;
    bool paused_ = false;
    double waitStartedAt_ = 0;
    double lastLookAt_ = 0;
    double exitNoticeAt_ = 0;
    std::weak_ptr<display::DisplayObject> waitNotice_;
    std::weak_ptr<display::DisplayObject> exitNotice_;
};

inline KezMain::Record KezMain::record_{};
