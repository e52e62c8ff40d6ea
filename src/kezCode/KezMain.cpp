#include "KezMain.h"

#include <cmath>

#include "AllGameText.h"
#include "EndCard.h"
#include "GameScreen.h"
#include "IntroAnimations.h"
#include "ItemsForCompiler.h"
#include "MenuScreens.h"
#include "MessageBox.h"
#include "RateBox.h"
#include "TutorialOverlay.h"
#include "controllers/AdsController.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Clock.h"
#include "display/Event.h"
#include "display/RenderQuality.h"
#include "display/Stage.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "overlays/TestingOverlay.h"
#include "platform/MemoryUse.h"
#include "platform/SoundChannel.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GameRandom.h"
#include "reuse/TextJoins.h"

// One assignment from a fresh Record: every mutable field gets its start value back.
void KezMain::resetRecordForTests() {
    record_ = Record{};
}

namespace {
// The root in play, for pop-ups raised from code that has no display object of its own.
std::weak_ptr<display::DisplayObject> g_root;

}  // namespace

KezMain::KezMain() : MovieClip(nullptr) {
    addFrameScript(1, [this] { stop(); });
    aController = std::make_shared<AdsController>();
    aController->init();
    // The pet's death puts the end card on the root.
    SVSynthMIV__base::endCardMaker = [] { return std::make_shared<EndCard>(); };
    // The start-up pass needs the root in the tree; it runs when the root reaches the stage.
    addEventListener(display::Event::ADDED_TO_STAGE, this,
                     static_cast<void (KezMain::*)(display::Event&)>(&KezMain::init));
    listeningForStage_ = true;
}

KezMain::~KezMain() = default;

display::DisplayObjectContainer* KezMain::topLayer() {
    auto root = g_root.lock();
    if (!root) return nullptr;
    if (auto* stage = root->stageRaw()) return stage;
    return dynamic_cast<display::DisplayObjectContainer*>(root.get());
}

void KezMain::init(display::Event&) {
    if (listeningForStage_) {
        removeEventListener(display::Event::ADDED_TO_STAGE, this,
                            static_cast<void (KezMain::*)(display::Event&)>(&KezMain::init));
        listeningForStage_ = false;
    }
    init();
}

void KezMain::init() {
    g_root = selfObject();
    // Broken text or item tables stop the game here rather than leave holes later.
    AllGameText::ensureLoaded();
    ItemsForCompiler::ensureLoaded();
    addFrameworkListeners();

    SaveLoadController so;
    so.loadKey("stored_newGame");

    WalletController::setStartingDataBits(START_DATA_BITS);
    so.loadKey("stored_currentDataBits");
    if (!(currentDataBits >= START_DATA_BITS)) currentDataBits = START_DATA_BITS;
    for (const char* key :
         {"stored_spendToDate", "stored_incomeToDate", "stored_earnedBits", "stored_purchasedBits"})
        so.loadKey(key);

    if (newGame) {
        // A fresh process holds the start values of everything that outlives a pet; take the
        // player's own back first so the save below writes nothing of theirs away.
        so.loadPlayerRecords();
        eyeColour = eyeColours.empty() ? START_EYE_COLOUR : eyeColours.front();
        currentEyeColour =
            eyeColoursRefArray.empty() ? UNMODIFIED_STRING : eyeColoursRefArray.front();
        auto start = ArrayController().setupStartingArrays();
        headNubCountPerType = std::move(start.headNubCountPerType);
        bodyNubCountPerType = std::move(start.bodyNubCountPerType);
        if (consumableInventory.empty()) consumableInventory = std::move(start.consumableInventory);
        if (workshopInventory.empty()) workshopInventory = std::move(start.workshopInventory);
        if (auto* stage = stageRaw()) stageQuality = stage->quality();
        MIVPopped = false;
        nextScreen = gameOver ? MENU_SCREEN : INTRO_SCREEN;
        AFTER_INTRO = MENU_SCREEN;
        const double r = GameRandom::fraction();
        const double r2 = GameRandom::fraction();
        chassisNumber = std::floor(r * CHASSIS_NUMBER_MULTIPLIER) + CHASSIS_NUMBER_ADDITIONAL;
        favColour = static_cast<kez::Int>(
            std::floor(r2 * static_cast<double>(colourLikesLengthRef.size())));
    } else {
        so.loadSO();
        nextScreen = INTRO_SCREEN;
        AFTER_INTRO = GAME_SCREEN;
    }

    SFXController::preLoadSFX();
    SFXController::useIdleChannel();
    if constexpr (SKIP_START) {
        nextScreen = TESTING_SCREEN_SELECTION;
        duruSelection = TESTING_DURU_SELECTION;
    }
    so.saveSO();
    guiNavigation();
    if constexpr (TESTING) addTestingOverlay();
}

void KezMain::addFrameworkListeners() {
    using K = KezMain;
    addEventListener(EVENT_FOR_NAVIGATION, this,
                     static_cast<void (K::*)(display::Event&)>(&K::guiNavigation));
    addEventListener(EVENT_FOR_DELETION, this, &K::deleteTing);
    addEventListener(EVENT_FOR_DELETION_RESET, this, &K::deleteTingFromReset);
    addEventListener(display::Event::DEACTIVATE, this, &K::handleDeactivate);
    addEventListener(display::Event::ACTIVATE, this, &K::handleActivate);
}

void KezMain::removeFrameworkListeners() {
    using K = KezMain;
    removeEventListener(EVENT_FOR_NAVIGATION, this,
                        static_cast<void (K::*)(display::Event&)>(&K::guiNavigation));
    removeEventListener(EVENT_FOR_DELETION, this, &K::deleteTing);
    removeEventListener(EVENT_FOR_DELETION_RESET, this, &K::deleteTingFromReset);
    removeEventListener(display::Event::DEACTIVATE, this, &K::handleDeactivate);
    removeEventListener(display::Event::ACTIVATE, this, &K::handleActivate);
}

void KezMain::guiNavigation(display::Event&) {
    guiNavigation();
}

void KezMain::guiNavigation() {
    if (nextScreen == INTRO_SCREEN) {
        intro = std::make_shared<IntroAnimations>();
        addChild(intro);
    } else if (nextScreen == MENU_SCREEN) {
        menuScreen = std::make_shared<MenuScreens>(gameOver);
        addChild(menuScreen);
    } else if (nextScreen == GAME_SCREEN) {
        gameScreen = std::make_shared<GameScreen>();
        gameScreen->setName("gameScreen");
        addChild(gameScreen);
        if (musicStatus == STRING_FOR_MUSIC_ON && !gameHasBegun) startMusic();
        gameHasBegun = true;
        if (TutorialOverlay::checkForTute("gameScreen")) {
            auto tute = std::make_shared<TutorialOverlay>();
            addChild(tute);
            tute->helpMe("gameScreen", "bottomRight");
        }
        showBalanceOnGameScreen();
    }
    keepDailyMessageOnTop();
}

// The bonus is paid while the intro plays; the screen that follows must not hide its message.
void KezMain::keepDailyMessageOnTop() {
    auto box = dailyMessage_.lock();
    if (box && box->parentRaw() == this) setChildIndex(box, numChildren() - 1);
}

void KezMain::startMusic() {
    SFXController::newSoundChannelPlease();
}

void KezMain::showBalanceOnGameScreen() {
    if (gameScreen) gameScreen->updateWalletIcon();
}

void KezMain::handleDeactivate(display::Event&) {
    if (!dontWantToRate && !alreadyRated && stepsToRatePopup > 0) --stepsToRatePopup;
    tempSoundStatus = soundStatus;
    tempMusicStatus = musicStatus;
    Kezmind::beingPlayedWith = false;
    dateOfExit = display::clock().nowMs();
    if (!newGame) SaveLoadController().saveSO();
    if (BGM_SoundChannel) BGM_SoundChannel->stop();
}

void KezMain::handleActivate(display::Event&) {
    SaveLoadController so;
    so.loadKey("stored_newGame");
    if (!newGame) so.loadSO();
    soundStatus = tempSoundStatus;
    musicStatus = tempMusicStatus;
    if (musicStatus == STRING_FOR_MUSIC_ON && gameHasBegun) startMusic();
    Kezmind::beingPlayedWith = true;
    dateOfReturn = display::clock().nowMs();
    if (dateOfExit && dateOfReturn) {
        const auto& c = display::clock();
        if (c.localDate(*dateOfReturn).dayOfWeek != c.localDate(*dateOfExit).dayOfWeek)
            addDailyCoins();
    }
    if (!dontWantToRate && !alreadyRated && stepsToRatePopup == 0) {
        rateMyApp();
        stepsToRatePopup += HOW_MANY_TABS_BEFORE_ASKING_TO_RATE;
    }
    --showAd;
    if (showAd == 0) {
        showAd += HOW_LONG_TO_WAIT_BEFORE_NEXT_INTERSTITIAL;
        AdsController::addInterstitial();
    }
}

void KezMain::addDailyCoins() {
    WalletController::updateDataBits(BONUS_DATABITS_FOR_DAILY_LOGIN, true);
    dateOfExit = dateOfReturn;
    auto box =
        std::make_shared<MessageBox>(TextJoins::dailyBonusMessage(BONUS_DATABITS_FOR_DAILY_LOGIN));
    addChild(box);
    dailyMessage_ = box;
    addCoinsAnimation();
}

void KezMain::addCoinsAnimation() {
    dbBoom = std::make_shared<DataBitCoinBonus>();
    if (auto* stage = stageRaw()) {
        stage->addChild(dbBoom);
        dbBoom->gotoAndPlay(2);
    }
}

void KezMain::rateMyApp() {
    if (!RateBox::canBeOffered()) return;
    auto box = std::make_shared<RateBox>(BONUS_DATABITS_FOR_RATE);
    if (auto* stage = stageRaw()) {
        stage->addChild(box);
        stage->addEventListener(EVENT_FOR_RATE_BONUS, this, &KezMain::checkIfRated);
    } else {
        addChild(box);
    }
}

void KezMain::checkIfRated(display::Event&) {
    if (alreadyRated && gameScreen) showBalanceOnGameScreen();
    if (auto* stage = stageRaw())
        stage->removeEventListener(EVENT_FOR_RATE_BONUS, this, &KezMain::checkIfRated);
}

void KezMain::deleteTing(display::Event&) {
    deleteKezSO();
}

void KezMain::deleteTingFromReset(display::Event&) {
    if (gameScreen) gameScreen->removeGameScreen();
    deleteKezSO();
}

void KezMain::deleteKezSO() {
    if (testingOverlay) removeFrameworkListeners();
    init();
}

void KezMain::addTestingOverlay() {
    if (!testingOverlay) {
        testingOverlay = std::make_shared<TestingOverlay>();
        testingOverlay->setX(TESTING_OVERLAY_X);
        testingOverlay->setY(TESTING_OVERLAY_Y);
        if (auto stats = testingOverlay->getChildByName("MIVStats")) stats->setVisible(SHOW_STATS);
        testingFrames = 0;
        testingPrevTimer = display::clock().monotonicMs();
    }
    addChild(testingOverlay);
    addEventListener(display::Event::ENTER_FRAME, this, &KezMain::updateTestingOverlay);
}

void KezMain::updateTestingOverlay(display::Event&) {
    if (!testingOverlay) return;
    if (testingOverlay->parentRaw() == this) setChildIndex(testingOverlay, numChildren() - 1);
    if constexpr (SHOW_MEMORY)
        testingOverlay->showMemory(static_cast<double>(platform::memoryInUseBytes()));
    if constexpr (SHOW_FPS) {
        ++testingFrames;
        testingCurTimer = display::clock().monotonicMs();
        const double elapsed = testingCurTimer - testingPrevTimer;
        if (elapsed >= 1000) {
            testingOverlay->showFrameRate(testingFrames * 1000.0 / elapsed);
            testingFrames = 0;
            testingPrevTimer = testingCurTimer;
        }
    }
}
